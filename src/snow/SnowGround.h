#pragma once

#include <cstdint>
#include <vector>

#include "level/LevelStart.h"
#include "platform/canvas/GpuHandles.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "snow/FootInfo.h"

namespace dw {

class Gpu;

// The snow-covered ground: steps its foot trackers and redraws their prints into its path
// texture every frame while its trails are on, which is while the level's leaders walk and
// for one second after; the ground's own material shows that texture.
class SnowGround : public Behaviour {
public:
    static constexpr int kPathSize = 256;
    static constexpr int kPathDepthBits = 16;
    static constexpr float kSwitchOffDelay = 1.0f;
    // `block`: no switch-off scheduled since the board's counts last matched, or one is.
    static constexpr std::int32_t kNoSwitchOff = 0;
    static constexpr std::int32_t kSwitchOffScheduled = 2;

    bool on = true;
    Ref<LevelStart> levelStart;
    std::vector<FootInfo> snowGroundAdvance{1};

    ~SnowGround() override;
    void start() override;
    void update() override;

    std::int32_t block() const { return block_; }
    Vec2 uvsize() const { return uvsize_; }
    TextureId pathTexture() const { return pathRT_; }
    MaterialId footMaterial() const { return footMat_; }
    MaterialId groundMaterial() const { return groundMat_; }

    // The two halves of an update while the trails are on: step every tracker, then redraw
    // every live stamp into the path texture.
    void updateStepList();
    void updatePathRT();
    // Both at once, tracker by tracker, each stamp drawn as it is aged: what an update does.
    // The stamps come out as the two halves give them, and the random draws in the same order.
    void updateAndRedraw();

private:
    // The path texture as the target of a redraw, cleared; and back to how it was.
    Gpu& beginRedraw();
    void endRedraw(Gpu& gpu);

    std::int32_t block_ = kNoSwitchOff;
    TextureId pathRT_;
    MaterialId footMat_;
    MaterialId groundMat_;
    Vec2 uvsize_{1.0f, 1.0f};
};

}  // namespace dw
