/*
 * Converts between world space and viewport pixels for a camera that looks along +z. The
 * projection matrix, the projected point and the ray each work out the same vertical field of view
 * and aspect ratio, so a change to one must be made in the others. Only the object's position and
 * rotation count, not its scale.
 */
#include "platform/scene/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/World.h"

namespace dw {

namespace {
constexpr float kRadians = 0.017453292519943295f;
}

Vec2 Camera::viewportSize() const {
    return world().screenSize();
}

Mat4 Camera::viewMatrix() const {
    const Mat4 cameraToWorld =
        glm::translate(Mat4{1.0f}, object().position()) * glm::mat4_cast(object().rotation());
    // The camera looks along +z; the projection expects -z.
    return glm::scale(Mat4{1.0f}, Vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    const Vec2 size = viewportSize();
    const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    return glm::perspective(fieldOfView * kRadians, aspect, nearClip, farClip);
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Quat rotation = object().rotation();
    const Vec3 local = glm::inverse(rotation) * (world - object().position());
    const Vec2 size = viewportSize();
    const float tanHalf = std::tan(fieldOfView * kRadians * 0.5f);
    const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    // A point level with the camera would divide by almost zero, so it gets the viewport's centre.
    if (std::abs(local.z) < 1e-6f) {
        return {size.x * 0.5f, size.y * 0.5f, local.z};
    }
    // Behind the camera the negative z mirrors x and y, so callers need the returned z's sign.
    const float ndcX = local.x / (local.z * tanHalf * aspect);
    const float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * size.x, (1.0f - ndcY) * 0.5f * size.y, local.z};
}

ScreenRay Camera::screenPointToRay(Vec2 screen) const {
    const Vec2 size = viewportSize();
    const float tanHalf = std::tan(fieldOfView * kRadians * 0.5f);
    const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    const float ndcX = size.x > 0.0f ? screen.x / size.x * 2.0f - 1.0f : 0.0f;
    const float ndcY = size.y > 0.0f ? 1.0f - screen.y / size.y * 2.0f : 0.0f;
    // A point on the plane one unit ahead: at 60 degrees the top edge has y = tan 30, about 0.577.
    const Vec3 local{ndcX * tanHalf * aspect, ndcY * tanHalf, 1.0f};
    return {object().position(), glm::normalize(object().rotation() * local)};
}

}  // namespace dw
