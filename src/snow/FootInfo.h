#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas/GpuHandles.h"
#include "platform/math/Math.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"
#include "snow/StampRing.h"

namespace dw {

// Follows one scene object (a foot) and lays footprint stamps under it at a fixed interval,
// while its height probe is low enough; with melting on, ages its stamps and drops the melted.
class FootInfo {
public:
    static constexpr std::int32_t kDefaultMaxStamps = 4096;
    // Sixteen times the default: each stamp is redrawn every frame, and the list is allocated
    // whole, so a cap beyond this is a mistake that would take gigabytes.
    static constexpr std::int32_t kMostStamps = 65536;

    SceneObject targetObject;
    // The footprint image; the snow ground finds it by `snowShapeName` at start-up.
    TextureId snowShape;
    std::string snowShapeName;
    SceneObject attachObject;
    float attachOffsetY = 0.0f;
    float snowInterval = 0.01f;
    bool snowMelt = false;
    float snowMeltTime = 2.0f;
    float pathScale = 1.0f;
    Vec2 boundScale{1.0f, 1.0f};
    // With melting off nothing would ever leave the list: past this many the oldest goes.
    std::int32_t maxStamps = kDefaultMaxStamps;
    StampRing posList;

    // Takes the storage the stamps will need, so that stepping allocates nothing.
    void reserveStamps();
    // One frame: `deltaTime` scaled seconds, `floorPos` the snow ground's world position.
    void updateStep(float deltaTime, Vec3 floorPos, Random& random);
    // The same, then the quads of the stamps left go to `draw` (see StampRing::sendQuads),
    // oldest first: the stamps are redrawn every frame.
    template <class Draw>
    void updateStep(float deltaTime, Vec3 floorPos, Random& random, Draw draw);

    float recordTime() const { return recordTime_; }

private:
    bool probeLow() const;
    // Lays this frame's stamp if one is due; false when the tracked object is gone, and then
    // the stamps stand still.
    bool layStamp(float deltaTime, Vec3 floorPos, Random& random);

    float recordTime_ = 0.0f;
};

template <class Draw>
void FootInfo::updateStep(float deltaTime, Vec3 floorPos, Random& random, Draw draw) {
    updateStep(deltaTime, floorPos, random);
    posList.sendQuads(draw);
}

}  // namespace dw
