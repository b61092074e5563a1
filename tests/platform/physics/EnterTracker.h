// For the tests: which overlaps are new since the last detection, as the engine once kept them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace dw {

// Remembers which pairs of volumes overlapped at the last detection, so that only the overlaps
// that began since then are reported.
class EnterTracker {
public:
    using Pair = std::pair<BodyId, BodyId>;

    // Collects the overlaps of the current detection, in any order and with repeats.
    void beginDetection();
    void addOverlap(BodyId a, BodyId b);
    // The collected pairs that were not overlapping before, sorted, each with the lower id first.
    // The collected pairs become the remembered ones.
    const std::vector<Pair>& finishDetection();

    // The next detection treats every overlap of this body as new.
    void forget(BodyId body);
    // Room for this many overlapping pairs, so that detections allocate nothing below it.
    void reserve(std::size_t pairs);

private:
    static std::uint64_t keyOf(BodyId a, BodyId b);
    static Pair pairOf(std::uint64_t key);

    std::vector<std::uint64_t> previous_;
    std::vector<std::uint64_t> current_;
    std::vector<std::uint64_t> began_;
    std::vector<Pair> enters_;
};

}  // namespace dw
