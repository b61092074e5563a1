#include "platform/math/Random.h"

#include <cmath>

namespace dw {

float Random::range(float low, float high) {
    if (!(high > low)) {
        return low;
    }
    // Drawing from [low, next float above high) and clamping lets `high` itself come up.
    std::uniform_real_distribution<float> draw(low, std::nextafter(high, high + 1.0f));
    const float value = draw(engine_);
    return value > high ? high : value;
}

}  // namespace dw
