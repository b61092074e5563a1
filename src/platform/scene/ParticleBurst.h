#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace dw {

// A short burst of sparks (the game's effects); the object removes itself when it is over.
class ParticleBurst : public Behaviour {
public:
    Vec4 color{1.0f};
    std::int32_t count = 24;
    float lifetime = 0.8f;
    float speed = 2.5f;
    float size = 0.12f;

    struct Spark {
        Vec3 position;
        Vec3 velocity;
    };

    void onCreate() override;
    void update() override;
    const std::vector<Spark>& sparks() const { return sparks_; }
    float age() const { return age_; }

private:
    std::vector<Spark> sparks_;
    float age_ = 0.0f;
};

}  // namespace dw
