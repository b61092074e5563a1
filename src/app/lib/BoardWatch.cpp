/*
 * Checks a running board against rules that must hold from one look to the next, and describes the
 * first one broken. Each observe call takes a snapshot with read, compares it with the previous
 * one kept in last_, and runs the checks in turn. followersGone has to cover the same span as the
 * two snapshots, or the arrival check compares unlike things.
 */
#include "app/lib/BoardWatch.h"

#include "level/LevelStart.h"

namespace dw {

namespace {

// Same order as the flags filled in by read; kWin is an index into it, and the first four are the
// finish flags.
constexpr const char* kFlagNames[] = {"finish1", "finish2", "finish3", "finish4",
                                      "win",     "lose",    "destroy"};
constexpr int kWin = 4;

}  // namespace

BoardWatch::Seen BoardWatch::read(const LevelStart& board) {
    return Seen{{board.finish1, board.finish2, board.finish3, board.finish4, board.win, board.lose,
                 board.destroy},
                {board.finish1Count, board.finish2Count, board.finish3Count, board.finish4Count},
                board.block2};
}

std::optional<std::string> BoardWatch::observe(const LevelStart& board, int level,
                                               int followersGone) {
    const Seen now = read(board);
    // A new level number only sets the baseline, with nothing checked. If block2 is already
    // nonzero, that counts as its one departure from 0.
    if (level_ != level) {
        level_ = level;
        last_ = now;
        block2Departures_ = now.block2 != 0 ? 1 : 0;
        return std::nullopt;
    }
    const Seen before = last_;
    // Stored before the checks, so a broken rule is reported once and the next call compares with
    // the newer state.
    last_ = now;
    if (auto broken = flagWentBack(before, now)) {
        return broken;
    }
    if (auto broken = countOutranArrivals(before, now, followersGone)) {
        return broken;
    }
    // Only a change from 0 counts: 0, 1, 2 is one departure, while 0, 1, 0, 1 is two and gets
    // reported.
    if (before.block2 == 0 && now.block2 != 0 && ++block2Departures_ > 1) {
        return "block2 left 0 a second time";
    }
    return winWithHouseShort(board, before, now);
}

std::optional<std::string> BoardWatch::flagWentBack(const Seen& before, const Seen& now) {
    for (int i = 0; i < 7; ++i) {
        if (before.flags[i] && !now.flags[i]) {
            return std::string(kFlagNames[i]) + " went from true back to false";
        }
    }
    return std::nullopt;
}

// Rises are summed over the houses and held against all arrivals. If finish1 turns true and one
// follower has gone, there are two arrivals: finish1Count may go from 0 to 2, but 3 is reported. A
// falling count is reported too.
std::optional<std::string> BoardWatch::countOutranArrivals(const Seen& before, const Seen& now,
                                                           int followersGone) {
    // Leader and follower may reach the house in the same step; each counts once.
    int arrivals = followersGone;
    for (int i = 0; i < 4; ++i) {
        arrivals += now.flags[i] && !before.flags[i] ? 1 : 0;
    }
    int risen = 0;
    for (int i = 0; i < 4; ++i) {
        const std::int32_t step = now.counts[i] - before.counts[i];
        risen += step;
        if (step < 0 || risen > arrivals) {
            return "finish" + std::to_string(i + 1) + "Count went from " +
                   std::to_string(before.counts[i]) + " to " + std::to_string(now.counts[i]) +
                   " with " + std::to_string(arrivals) + " arrival(s)";
        }
    }
    return std::nullopt;
}

std::optional<std::string> BoardWatch::winWithHouseShort(const LevelStart& board,
                                                         const Seen& before, const Seen& now) {
    // Looks only at the step in which win turns true.
    if (!now.flags[kWin] || before.flags[kWin]) {
        return std::nullopt;
    }
    const std::int32_t needs[] = {board.finish1Needs, board.finish2Needs, board.finish3Needs,
                                  board.finish4Needs};
    // Houses past allPlayers are not in play and are skipped. With two players, needs of 10 and
    // counts of 10 and 9, the text ends in "house 2 at 9/10".
    for (int i = 0; i < board.allPlayers && i < 4; ++i) {
        if (now.counts[i] < needs[i]) {
            return "a win with house " + std::to_string(i + 1) + " at " +
                   std::to_string(now.counts[i]) + "/" + std::to_string(needs[i]);
        }
    }
    return std::nullopt;
}

}  // namespace dw
