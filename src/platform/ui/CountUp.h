#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace dw {

// Counts the first number of its label's text up from 0 once the object is shown, so a total
// lands with a little ceremony. The label's text stays the true value throughout; only what is
// drawn counts, and after `duration` seconds the text itself is drawn again.
class CountUp : public Behaviour {
public:
    float duration = 0.6f;

    void onCreate() override;
    void update() override;

    // `text` with its first number shown at `fraction` (0..1) of its way up from 0, rounded to
    // the nearest whole count; text with no number, and fraction 1, give `text` unchanged.
    static std::string countedText(const std::string& text, float fraction);

private:
    void show();

    float elapsed_ = 0.0f;
};

}  // namespace dw
