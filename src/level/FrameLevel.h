#pragma once

// Framing the shown level for the screen it is played on.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ViewFit.h"

namespace dw {

class ManagerLevels;

// Sits beside the level manager and frames the level it shows in the main camera's view: the
// camera keeps its authored set-up wherever every leader, house, waiting stickman and follower
// column of the level lies inside the view (where it stands a margin inside every edge, below
// the top bar and above a tutorial's window, its drawn figure whole on the screen and clear of
// both), and otherwise
// moves back just enough; on a screen wider than the authored shape it moves in
// as the level allows. It frames again whenever the screen changes size, from where the
// level's objects stood when it was shown, not where they have walked to.
class FrameLevel : public Behaviour {
public:
    // The interface bar along the top of the screen that the field stays below.
    SceneObject topBar;
    // Kept clear at every edge around where each object stands, as a fraction of the screen
    // width; its drawn figure keeps this margin at the top and bottom, `figureMargin` at the
    // sides.
    float margin = 0.04f;
    float figureMargin = 0.01f;
    float farthestBack = 20.0f;
    bool closerOnWider = true;

    void start() override;
    void update() override;

    // The screen the view was last framed for (zero before a level is shown), how far the
    // camera moved back for it, and the names of the level's objects that still lie outside.
    Vec2 framedScreen() const { return framedScreen_; }
    float back() const { return back_; }
    const std::vector<std::string>& cut() const { return cut_; }
    // The level framed, and the objects kept in its view, by name with where they stood.
    SceneObject framedLevel() const { return framedLevel_; }
    struct Kept {
        std::string name;
        Vec3 position{0.0f};
        std::vector<Vec3> corners;  // of the drawn figure's bounds
    };
    const std::vector<Kept>& kept() const { return kept_; }
    // What each object must keep clear of the edges of `screen`: where it stands, its figure.
    ScreenInsets standInsets(Vec2 screen) const;
    ScreenInsets figureInsets(Vec2 screen) const;

private:
    SceneObject shownLevel() const;
    float topBarBottom() const;
    float bottomPanelHeight(Vec2 screen) const;
    void frame(Vec2 screen);

    ManagerLevels* manager_ = nullptr;
    CameraSetUp authored_;
    bool haveCamera_ = false;
    SceneObject framedLevel_;
    SceneObject bottomPanel_;
    Vec2 framedScreen_{0.0f};
    float back_ = 0.0f;
    std::vector<Kept> kept_;
    std::vector<std::string> cut_;
};

}  // namespace dw
