#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CachedPart.h"

namespace dw {

class Label;
class MeshRenderer;

// Eases the drawn size of its object's mesh when something sets a new scale on the object (a
// house taking its selected size): the scale itself changes at once, the picture follows over
// `seconds` with a small overshoot instead of snapping.
class ScalePop : public Behaviour {
public:
    float seconds = 0.25f;

    void start() override;
    void update() override;
    // The drawn size over the object's own size: 1 once settled.
    float drawnFactor() const;

private:
    Vec3 meshSize_{1.0f};
    Vec3 lastScale_{1.0f};
    float from_ = 1.0f;
    float age_ = 0.0f;
    CachedPart<MeshRenderer> mesh_;
};

// Makes its label's text jump up in size and settle whenever the text changes (a house
// counter going up, "FULL").
class TextPop : public Behaviour {
public:
    float seconds = 0.3f;
    float grow = 0.6f;  // extra size at the start of a pop

    void start() override;
    void update() override;

private:
    std::string lastText_;
    float age_ = 0.0f;
    bool popping_ = false;
    CachedPart<Label> label_;
};

}  // namespace dw
