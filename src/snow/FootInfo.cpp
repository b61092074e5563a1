#include "snow/FootInfo.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

constexpr float kSlowestStep = 0.4f;
constexpr float kFastestStep = 2.0f;
// A stamp ageing at the slowest rate lives 1 / kSlowestStep melt times.
constexpr float kLongestLife = 1.0f / kSlowestStep;
// The shortest interval storage is planned for: a stamp each frame at 400 frames a second.
constexpr float kShortestPlannedInterval = 0.0025f;

}  // namespace

void FootInfo::reserveStamps() {
    posList.setCap(static_cast<std::size_t>(std::clamp<std::int32_t>(maxStamps, 1, kMostStamps)));
    std::size_t wanted = posList.cap();
    if (snowMelt && snowMeltTime > 0.0f) {
        const float interval = std::max(snowInterval, kShortestPlannedInterval);
        const float lives = std::ceil(kLongestLife * snowMeltTime / interval);
        wanted = std::min(wanted, static_cast<std::size_t>(lives) + 2);
    }
    posList.reserve(wanted);
}

bool FootInfo::probeLow() const {
    // A probe that was given but is gone cannot say the foot is down.
    if (attachObject.scene() == nullptr) {
        return true;
    }
    return attachObject.alive() && attachObject.position().y < attachOffsetY;
}

bool FootInfo::layStamp(float deltaTime, Vec3 floorPos, Random& random) {
    if (!targetObject.alive()) {
        return false;
    }
    const Vec3 standing = targetObject.position();
    if (recordTime_ > snowInterval) {
        recordTime_ = snowInterval;
    }
    recordTime_ -= deltaTime;
    // A hidden figure (a follower not yet collected) leaves no prints.
    if (recordTime_ <= 0.0f && targetObject.active() && probeLow()) {
        PosInfo stamp;
        stamp.pos = standing - floorPos;
        stamp.time = 0.0f;
        stamp.step = random.range(kSlowestStep, kFastestStep);
        stamp.genVertices(boundScale, pathScale);
        posList.push(stamp);
        recordTime_ = snowInterval;
    }
    return true;
}

void FootInfo::updateStep(float deltaTime, Vec3 floorPos, Random& random) {
    if (layStamp(deltaTime, floorPos, random) && snowMelt) {
        posList.ageAndRemoveMelted(deltaTime, snowMeltTime);
    }
}

}  // namespace dw
