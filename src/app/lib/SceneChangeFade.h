#pragma once

namespace dw {

// How the last picture of a scene gives way to the next one loaded after it (the restart and
// NEXT buttons, the reload after a loss). A new scene shows bare ground until its level
// manager wakes, 0.3 s after loading, and shows the interface and the level: the held picture
// covers it whole until then and only afterwards fades out, so no frame shows an empty field.
// Frame times only: the renderer that holds the picture is the caller's.
class SceneChangeFade {
public:
    static constexpr float kFadeSeconds = 0.3f;
    // A scene that never shows a level (a broken save with no level to fall back on, a scene
    // with no manager that fails to say so) is still seen after this long.
    static constexpr float kLongestCover = 2.0f;

    // The last picture of the going scene is held: cover the next one.
    void begin();
    // Stops at once: the held picture is gone (the GPU was lost and made again).
    void stop();
    bool running() const { return phase_ != Phase::Idle; }

    // Moves on by one frame of `seconds`; `levelShown` says whether the new scene shows its
    // level in this frame. The held picture's opacity for this frame: 1 while the new scene
    // is not ready and on its first ready frame, then falling to 0, when the fade is over.
    float advance(float seconds, bool levelShown);

private:
    enum class Phase { Idle, Covering, Fading };

    Phase phase_ = Phase::Idle;
    float covered_ = 0.0f;
    float faded_ = 0.0f;
};

}  // namespace dw
