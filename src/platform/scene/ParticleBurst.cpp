/*
 * Launches sparks from the object's position on creation, moves them each frame, and destroys the
 * object once their age reaches the lifetime.
 */
#include "platform/scene/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.h"

namespace dw {

void ParticleBurst::onCreate() {
    sparks_.clear();
    // A negative count would turn into a huge size in the cast.
    sparks_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    const Vec3 origin = object().position();
    for (std::int64_t i = 0; i < count; ++i) {
        // Evenly spread on a cone opening upwards; repeatable, no random source needed.
        const float around = static_cast<float>(i) * 2.39996323f;
        // With count 10, spark 3 gives 21 % 10 = 1, so up is 0.46.
        const float up =
            0.4f + 0.6f * static_cast<float>((i * 7) % count) / static_cast<float>(count);
        const Vec3 direction{std::cos(around) * (1.0f - up * 0.5f), up,
                             std::sin(around) * (1.0f - up * 0.5f)};
        sparks_.push_back({origin, glm::normalize(direction) * speed});
    }
}

void ParticleBurst::update() {
    const float dt = world().deltaTime();
    age_ += dt;
    for (Spark& spark : sparks_) {
        // Velocity changes first, so the move below already uses it.
        spark.velocity.y -= 6.0f * dt;
        spark.position += spark.velocity * dt;
    }
    if (age_ >= lifetime) {
        world().destroy(object());
    }
}

}  // namespace dw
