#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "app/lib/LevelProbe.h"

namespace dw {

// One JSON line per frame of what the game's state is: the frame's time, the board's fields,
// each slot's drawing state and dots, each follower's progress and visibility, and a hash of
// every object's position. Two runs of one script give the same lines byte for byte, so the
// first line that differs is where a run stopped being repeatable.
class FrameTrace {
public:
    FrameTrace(Runtime& runtime, std::ostream& out)
        : runtime_(runtime), probe_(runtime), out_(out) {}

    void record(std::int64_t frame, double time);
    // The system's error number of the first line that could not be written (ENOSPC on a full
    // disk), 0 while every line got out; nothing is written after it.
    int writeError() const { return writeError_; }

    // FNV-1a over the bits of every live object's position (local: with its parents' it makes
    // the world one, at a fraction of the cost) and its active flag, in creation order.
    static std::uint64_t positionHash(const Scene& scene);

private:
    // The slots' drawing state and the followers of the level in play, into `line`.
    void describeLevelInPlay(nlohmann::ordered_json& line) const;

    Runtime& runtime_;
    LevelProbe probe_;
    std::ostream& out_;
    int writeError_ = 0;
};

}  // namespace dw
