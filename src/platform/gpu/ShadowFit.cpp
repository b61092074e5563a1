#include "platform/gpu/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace dw {

namespace {

// How far behind the last caster a receiver may lie and still be shadowed.
constexpr float kReceiverDepth = 60.0f;

}  // namespace

ShadowFit::ShadowFit(Vec3 lightDirection) {
    Vec3 along = glm::normalize(lightDirection);
    Vec3 up = std::abs(along.y) > 0.99f ? kForwardAxis : kWorldUp;
    view_ = glm::lookAt(Vec3{0.0f}, along, up);
}

void ShadowFit::include(const Mat4& model, Vec3 boundsMin, Vec3 boundsMax) {
    Mat4 toLight = view_ * model;
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 local{(corner & 1) ? boundsMax.x : boundsMin.x,
                   (corner & 2) ? boundsMax.y : boundsMin.y,
                   (corner & 4) ? boundsMax.z : boundsMin.z};
        Vec3 point = Vec3(toLight * Vec4(local, 1.0f));
        low_ = empty_ ? point : glm::min(low_, point);
        high_ = empty_ ? point : glm::max(high_, point);
        empty_ = false;
    }
}

float ShadowFit::extent() const {
    return std::ceil(std::max(high_.x - low_.x, high_.y - low_.y) + 0.5f);
}

Mat4 ShadowFit::viewProjection(int mapSize) const {
    Vec3 low = low_;
    Vec3 high = high_;
    // Whole units of extent and a window snapped to texels keep shadows from crawling while
    // the casters move.
    float window = extent();
    float texel = window / static_cast<float>(mapSize);
    Vec2 centre = glm::floor(Vec2{low.x + high.x, low.y + high.y} * 0.5f / texel) * texel;
    float half = window * 0.5f;
    // The view looks down -z: near is the caster closest to the sun.
    Mat4 projection = glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                 -high.z - 1.0f, -low.z + kReceiverDepth);
    return projection * view_;
}

}  // namespace dw
