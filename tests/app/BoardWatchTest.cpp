/*
 * Feeds BoardWatch hand-made boards, one look per frame, and checks which broken rule it reports.
 * `observe` gets the board, the level number and how many followers left the scene in that frame,
 * and compares the board with the previous look. It returns the text of a broken rule, or nothing.
 * Counts may rise only by as many as arrived, so the tests pair each change of the board with the
 * number of followers gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "app/lib/BoardWatch.h"
#include "level/LevelStart.h"

namespace dw {
namespace {

// One frame's change to the board. The constructor is a template and not explicit so that a bare
// lambda can stand in a list of frames; going through std::function first would take two
// user-defined conversions, which the language does not do implicitly.
struct Change {
    template <class F>
    Change(F change, int gone = 0) : apply(std::move(change)), followersGone(gone) {}
    std::function<void(LevelStart&)> apply;
    int followersGone;
};

// A follower that reaches the house leaves the scene in the same frame.
Change followerHome(std::function<void(LevelStart&)> apply) {
    return Change(std::move(apply), 1);
}

// `broken` must match the whole message, and the frames before the last must pass without any
// report.
struct Play {
    const char* name;
    std::vector<Change> frames;  // applied one per frame, after a first look at a fresh board
    const char* broken;          // the rule reported at the last frame, or nullptr
};

TEST(BoardWatch, CatchesEachBrokenRuleAtTheFrameItBreaks) {
    const Play plays[] = {
        {.name = "a fair win: the leader and then a follower come home",
         .frames = {[](LevelStart& b) { b.finish1 = true, b.finish1Count = 1; },
                    followerHome([](LevelStart& b) { b.finish1Count = 2; }),
                    [](LevelStart& b) { b.win = true; }, [](LevelStart& b) { b.block2 = 1; }},
         .broken = nullptr},
        {.name = "a loss",
         .frames = {[](LevelStart& b) { b.destroy = true; }, [](LevelStart& b) { b.lose = true; }},
         .broken = nullptr},
        {.name = "a flag back to false",
         .frames = {[](LevelStart& b) { b.finish2 = true; },
                    [](LevelStart& b) { b.finish2 = false; }},
         .broken = "finish2 went from true back to false"},
        {.name = "a count that jumps",
         .frames = {[](LevelStart& b) { b.finish1Count = 2; }},
         .broken = "finish1Count went from 0 to 2 with 0 arrival(s)"},
        {.name = "a count that rises with no one arriving",
         .frames = {[](LevelStart& b) { b.finish2Count = 1; }},
         .broken = "finish2Count went from 0 to 1 with 0 arrival(s)"},
        {.name = "a count that falls",
         .frames = {[](LevelStart& b) { b.finish3 = true, b.finish3Count = 1; },
                    [](LevelStart& b) { b.finish3Count = 0; }},
         .broken = "finish3Count went from 1 to 0 with 0 arrival(s)"},
        {.name = "block2 leaving 0 twice",
         .frames = {[](LevelStart& b) { b.block2 = 1; }, [](LevelStart& b) { b.block2 = 0; },
                    [](LevelStart& b) { b.block2 = 10; }},
         .broken = "block2 left 0 a second time"},
        {.name = "a win with a house short",
         .frames = {[](LevelStart& b) { b.finish1 = true, b.finish1Count = 1; },
                    [](LevelStart& b) { b.win = true; }},
         .broken = "a win with house 1 at 1/2"},
    };
    for (const Play& play : plays) {
        SCOPED_TRACE(play.name);
        LevelStart board;
        board.allPlayers = 1;
        // House 1 needs two arrivals. The fair win reaches 2 before `win` is set, while the last
        // play sets it at 1 and is reported as 1/2.
        board.finish1Needs = 2;
        BoardWatch watch;
        // The first look gives the watch a state to compare with; the plays' changes come after
        // it.
        ASSERT_FALSE(watch.observe(board, 1));
        std::optional<std::string> broken;
        for (std::size_t i = 0; i < play.frames.size(); ++i) {
            play.frames[i].apply(board);
            broken = watch.observe(board, 1, play.frames[i].followersGone);
            // A report before the last frame fails the play at once, which ties the broken rule to
            // the exact frame that broke it.
            if (i + 1 < play.frames.size()) {
                ASSERT_FALSE(broken) << *broken;
            }
        }
        if (play.broken) {
            // A missing report is compared as "nothing", so the failure shows that word instead of
            // reading an empty optional.
            EXPECT_EQ(broken.value_or("nothing"), play.broken);
        } else {
            EXPECT_FALSE(broken) << *broken;
        }
    }
}

// The leader's arrival shows as finish1 turning true, the follower's as one gone from the scene,
// so 0 to 2 is allowed. In the next frame finish1 is already true, which leaves one arrival for a
// rise of two.
TEST(BoardWatch, ALeaderAndAFollowerArrivingInOneFrameCountTwo) {
    LevelStart board;
    BoardWatch watch;
    ASSERT_FALSE(watch.observe(board, 1));
    board.finish1 = true;
    board.finish1Count = 2;
    EXPECT_FALSE(watch.observe(board, 1, 1));
    board.finish1Count = 4;
    EXPECT_EQ(watch.observe(board, 1, 1).value_or("nothing"),
              "finish1Count went from 2 to 4 with 1 arrival(s)");
}

// On the first look a count of 3 is accepted as it stands. The drop to 0 and the flag going back
// to false would break rules within level 1, but pass because the level number changes to 2 in the
// same look.
TEST(BoardWatch, ANewLevelStartsFromItsOwnBoard) {
    LevelStart board;
    BoardWatch watch;
    board.finish1 = true;
    board.finish1Count = 3;
    ASSERT_FALSE(watch.observe(board, 1));
    board.finish1 = false;
    board.finish1Count = 0;
    EXPECT_FALSE(watch.observe(board, 2)) << "the reloaded level begins again";
    board.finish1 = true;
    board.finish1Count = 1;
    EXPECT_FALSE(watch.observe(board, 2));
}

}  // namespace
}  // namespace dw
