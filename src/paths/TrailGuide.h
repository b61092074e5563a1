#pragma once

#include <array>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/CachedPart.h"

namespace dw {

class GhostFinger;
class LevelStart;
struct SlotTable;

// Keeps a level from leaving the player stuck: it knows the level's own trails and sends the
// ghost finger along the one still missing, again and again after a press that found no
// leader or a few seconds without a touch (where the level says it may), and once for each
// press of the HINT button. It never draws a trail itself.
class TrailGuide : public Behaviour {
public:
    SceneObject levelStart;
    // Carries the GhostFinger.
    SceneObject finger;
    // The level's reference trails by slot, as ground points (x, z) from the leader.
    std::vector<Vec2> trail1;
    std::vector<Vec2> trail2;
    std::vector<Vec2> trail3;
    std::vector<Vec2> trail4;
    // The finger comes back by itself (the tutorial, a level bringing a new idea); without
    // it, only the HINT button shows it.
    bool comesBack = false;
    float idleSeconds = 4.0f;

    void start() override;
    void update() override;
    // Traces once the trail of the first leader still without an accepted trail; false when
    // every leader has one (or there is nothing to trace).
    bool hint();

private:
    const SlotTable* firstSlotWithoutTrail(const LevelStart& board) const;
    const std::vector<Vec2>& trailOf(const SlotTable& slot) const;
    bool waitsForTrails(const LevelStart& board) const;
    void showFinger(const LevelStart& board, bool once);

    CachedPart<LevelStart> board_;
    CachedPart<GhostFinger> ghost_;
    float untouched_ = 0.0f;
};

}  // namespace dw
