#pragma once

#include "platform/scene/Component.h"

namespace dw {

struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

// Where an interface element sits, in pixels of a 540 x 960 reference screen scaled to the
// real one. It is placed in its parent's rectangle (or the screen), or over a world point.
class UiElement : public Component {
public:
    static constexpr float kReferenceWidth = 540.0f;
    static constexpr float kReferenceHeight = 960.0f;

    Vec2 anchor{0.5f, 0.5f};  // in the parent's rectangle, 0..1 from the top left
    Vec2 pivot{0.5f, 0.5f};   // of this element, 0..1 from its top left
    Vec2 offset{0.0f};
    Vec2 size{100.0f, 40.0f};
    bool stretch = false;  // fill the parent's rectangle
    SceneObject follow;    // when set: centred over this object, projected by the camera
    Vec3 followOffset{0.0f};
    // A label over the world that other such labels never cover: the interface layout nudges
    // overlapping ones apart sideways (InterfaceLayout).
    bool keepApart = false;

    // Set by the interface layout before each frame is drawn. The width its label's texts need
    // in reference pixels (0: `size` holds), and how far it was moved to keep apart, in pixels.
    float fittedWidth = 0.0f;
    Vec2 nudge{0.0f};

    ScreenRect screenRect() const;
    // Pixels per reference pixel on the current screen.
    float scale() const;
    // False when following an object behind the camera.
    bool visible() const;
};

}  // namespace dw
