#include "platform/scene/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

constexpr float kRadians = 0.017453292519943295f;
// Of a pixel: float rounding between the fit and the camera's own projection.
constexpr float kEdgeTolerance = 0.01f;

// The least depth in front of the camera at which a coordinate across the view (x or y in the
// camera's frame) projects at or inside the normalised edges `low` < 0 < `high`, where
// `spread` turns depth into the half-width of the view at that depth.
std::optional<float> depthFor(float across, float low, float high, float spread) {
    if (across > 0.0f) {
        return high > 0.0f ? std::optional<float>(across / (high * spread)) : std::nullopt;
    }
    if (across < 0.0f) {
        return low < 0.0f ? std::optional<float>(across / (low * spread)) : std::nullopt;
    }
    return low <= 0.0f && high >= 0.0f ? std::optional<float>(0.0f) : std::nullopt;
}

}  // namespace

bool ScreenInsets::contain(Vec2 point, Vec2 screen) const {
    return point.x >= left - kEdgeTolerance && point.x <= screen.x - right + kEdgeTolerance &&
           point.y >= top - kEdgeTolerance && point.y <= screen.y - bottom + kEdgeTolerance;
}

std::optional<float> backToFit(const CameraSetUp& setUp, Vec2 screen,
                               std::span<const ViewTarget> targets) {
    if (targets.empty() || screen.x <= 0.0f || screen.y <= 0.0f) {
        return std::nullopt;
    }
    // The camera's projection (see Camera): normalised x = local x / (depth tan(fov/2) aspect),
    // normalised y = local y / (depth tan(fov/2)); moving back by b adds b to every depth and
    // changes nothing across, so each edge gives a least depth and the fit is the largest.
    const float tanHalf = std::tan(setUp.fieldOfView * kRadians * 0.5f);
    const float aspect = screen.x / screen.y;
    const Quat toCamera = glm::inverse(setUp.rotation);
    std::optional<float> back;
    for (const ViewTarget& target : targets) {
        const ScreenInsets& insets = target.insets;
        const float left = -1.0f + 2.0f * insets.left / screen.x;
        const float right = 1.0f - 2.0f * insets.right / screen.x;
        const float top = 1.0f - 2.0f * insets.top / screen.y;
        const float bottom = -1.0f + 2.0f * insets.bottom / screen.y;
        const Vec3 local = toCamera * (target.point - setUp.position);
        const auto across = depthFor(local.x, left, right, tanHalf * aspect);
        const auto up = depthFor(local.y, bottom, top, tanHalf);
        if (!across || !up) {
            return std::nullopt;
        }
        const float depth = std::max({*across, *up, setUp.nearClip});
        back = std::max(back.value_or(depth - local.z), depth - local.z);
    }
    return back;
}

Framing frameView(const CameraSetUp& setUp, Vec2 screen, std::span<const ViewTarget> targets,
                  const FramingRule& rule) {
    const Framing authored{0.0f, setUp.position};
    const std::optional<float> needed = backToFit(setUp, screen, targets);
    if (!needed || rule.authoredScreen.y <= 0.0f) {
        return authored;
    }
    const float aspect = screen.x / screen.y;
    const float authoredAspect = rule.authoredScreen.x / rule.authoredScreen.y;
    // Moving in: the field at the targets' mean depth spans the width the authored shape gives
    // it when that depth shrinks by the ratio of the shapes.
    float closest = 0.0f;
    if (rule.closerOnWider && aspect > authoredAspect) {
        const Quat toCamera = glm::inverse(setUp.rotation);
        float depth = 0.0f;
        for (const ViewTarget& target : targets) {
            depth += (toCamera * (target.point - setUp.position)).z;
        }
        depth /= static_cast<float>(targets.size());
        closest = std::min(0.0f, depth * (authoredAspect / aspect - 1.0f));
    }
    const float back = std::min(std::max(*needed, closest), rule.farthestBack);
    if (back == 0.0f) {
        return authored;
    }
    return {back, setUp.position - forwardOf(setUp.rotation) * back};
}

}  // namespace dw
