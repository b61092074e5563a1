#pragma once

// Fitting a perspective camera's view to a set of world points on any shape of screen.

#include <optional>
#include <span>

#include "platform/math/Math.h"

namespace dw {

// Pixels kept clear along each edge of the screen.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    // Whether a screen point (pixels from the top left) lies inside the insets of `screen`.
    // A hair of tolerance: the fitted view puts its outermost point exactly on the edge.
    bool contain(Vec2 point, Vec2 screen) const;
};

// A world point to keep in view, with the pixels it must keep clear of each edge.
struct ViewTarget {
    Vec3 point{0.0f};
    ScreenInsets insets;
};

// Where a perspective camera stands and how wide it sees, as its Camera draws it.
struct CameraSetUp {
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
};

// How a set-up authored for one screen shape adapts to another.
struct FramingRule {
    // The screen the set-up was authored on: only its shape counts.
    Vec2 authoredScreen{540.0f, 960.0f};
    // The farthest the camera may move back, world units; past it the points are too small to
    // play with and are better reported cut.
    float farthestBack = 20.0f;
    // On a screen wider than the authored shape, move in as far as the points allow, up to
    // where the field spans as much of the width as it does on the authored shape: the spare
    // width otherwise only shrinks the field on tablets and landscape screens.
    bool closerOnWider = true;
};

struct Framing {
    // World units moved back along the view from the set-up; negative when moved in, 0 when
    // the authored set-up is kept as it is.
    float back = 0.0f;
    Vec3 position{0.0f};
};

// The least distance to move back along the view so that every target projects inside its
// insets; negative when the targets would still fit that much closer. None when no distance
// does (some insets leave no room) or there are no targets.
std::optional<float> backToFit(const CameraSetUp& setUp, Vec2 screen,
                               std::span<const ViewTarget> targets);

// The set-up as it is wherever the targets fit it on a screen no wider than the authored
// shape; otherwise moved back just enough (at most `farthestBack`), or moved in on a wider
// screen as `closerOnWider` allows. Only the position changes: the rotation and the field of
// view stay authored, so the picture keeps its look.
Framing frameView(const CameraSetUp& setUp, Vec2 screen, std::span<const ViewTarget> targets,
                  const FramingRule& rule);

}  // namespace dw
