#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dw {

class LevelStart;

// What must hold of a level's board from frame to frame, whatever the player does: flags only
// go from false to true, house counts grow by one for each arrival (a leader whose finish flag
// comes on, a follower that leaves the scene), block2 leaves 0 at most once and a win comes
// only with every house full.
class BoardWatch {
public:
    // Compares the board with the one seen last; a new `level` (a scene load) starts afresh.
    // `followersGone`: followers of the level that were shown last frame and are not now.
    // The first rule broken, or nothing.
    std::optional<std::string> observe(const LevelStart& board, int level, int followersGone = 0);

private:
    struct Seen {
        bool flags[7];
        std::int32_t counts[4];
        std::int32_t block2;
    };
    static Seen read(const LevelStart& board);
    // One rule each: what broke it between `before` and `now`, or nothing.
    static std::optional<std::string> flagWentBack(const Seen& before, const Seen& now);
    static std::optional<std::string> countOutranArrivals(const Seen& before, const Seen& now,
                                                          int followersGone);
    static std::optional<std::string> winWithHouseShort(const LevelStart& board, const Seen& before,
                                                        const Seen& now);

    std::optional<int> level_;
    Seen last_{};
    int block2Departures_ = 0;
};

}  // namespace dw
