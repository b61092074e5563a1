#include "view/PopEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Label.h"

namespace dw {

namespace {

// From 0 to 1, a little past 1 on the way: a pop rather than a slide.
float easeOutBack(float t) {
    constexpr float kOvershoot = 1.7f;
    const float u = std::clamp(t, 0.0f, 1.0f) - 1.0f;
    return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}

}  // namespace

void ScalePop::start() {
    lastScale_ = object().localScale();
    if (auto* mesh = object().get<MeshRenderer>()) {
        meshSize_ = mesh->size;
    }
    age_ = seconds;
}

float ScalePop::drawnFactor() const {
    if (age_ >= seconds || seconds <= 0.0f) {
        return 1.0f;
    }
    return from_ + (1.0f - from_) * easeOutBack(age_ / seconds);
}

void ScalePop::update() {
    const Vec3 scale = object().localScale();
    if (scale != lastScale_ && scale.x != 0.0f) {
        // Start from what was drawn, so a pop during a pop carries on smoothly.
        from_ = drawnFactor() * lastScale_.x / scale.x;
        age_ = 0.0f;
        lastScale_ = scale;
    }
    age_ = std::min(age_ + world().deltaTime(), seconds);
    if (MeshRenderer* mesh = mesh_.get(object())) {
        mesh->size = meshSize_ * drawnFactor();
    }
}

void TextPop::start() {
    if (const Label* label = object().get<Label>()) {
        lastText_ = label->text;
    }
}

void TextPop::update() {
    Label* label = label_.get(object());
    if (!label) {
        return;
    }
    if (label->text != lastText_) {
        // The first text a label is given is no news; later changes are.
        if (!lastText_.empty()) {
            popping_ = true;
            age_ = 0.0f;
        }
        lastText_ = label->text;
    }
    if (!popping_) {
        return;
    }
    age_ += world().deltaTime();
    const float t = seconds > 0.0f ? std::min(age_ / seconds, 1.0f) : 1.0f;
    // Drawn larger, not made larger: the pill behind keeps the size of the label's own text.
    label->drawnScale = 1.0f + grow * (1.0f - t) * (1.0f - t);
    popping_ = t < 1.0f;
}

}  // namespace dw
