/*
 * Finds winning trails by playing the real game many times. solveLevel copies the level into a
 * temporary assets folder and starts a GamePool, whose threads each own a Game; the first game
 * reads the Layout. A Candidate holds one plan of waypoints per slot; trailsOf turns it into
 * trails, the pool plays them and scoreOf ranks the results. Search tries straight trails, then
 * the difficulty samples, then mutations of the best. A winner may be shortened and must pass
 * LevelCheck before it is reported. Random draws come from fixed seeds, so only the time budget
 * depends on the machine's speed.
 */
#include "app/lib/Solver.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "app/lib/GameSession.h"
#include "app/lib/LevelAudit.h"
#include "app/lib/LevelCheck.h"
#include "app/lib/LevelProbe.h"
#include "app/lib/SceneTargets.h"
#include "app/lib/TextFile.h"
#include "level/LevelStart.h"
#include "level/PlayerPrefsManager.h"
#include "level/SlotTable.h"
#include "paths/DrawingController.h"
#include "paths/MouseNavi.h"
#include "paths/MouseNavi2.h"
#include "paths/MouseNavi3.h"
#include "paths/MouseNavi4.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Ref.h"

namespace dw {

namespace {

namespace fs = std::filesystem;
using SolveClock = std::chrono::steady_clock;

// Played exactly as `check` plays a solution: the same frame time, one second of settling,
// the same drawing script and at most the same wait for the outcome.
constexpr float kFrameDt = 0.02f;
constexpr int kSettleFrames = 50;
// 4500 frames of 0.02 s are 90 seconds of game time.
constexpr int kOutcomeFrames = 4500;
// The part of the ground the camera shows, where a finger can lay dots.
constexpr double kFieldMinX = -4.7;
constexpr double kFieldMaxX = 4.7;
constexpr double kFieldMinZ = -7.0;
constexpr double kFieldMaxZ = 9.0;
// A waypoint nearer a house than this lands on the house, not the ground.
constexpr double kHouseClearance = 1.3;
// Candidates are made and judged in batches of a fixed size, so that which one wins does not
// depend on how many threads play them or how fast.
constexpr int kBatch = 16;
// How many of the best candidates Search keeps as parents for mutations.
constexpr std::size_t kElites = 8;
// The difficulty samples use a seed of their own: the difficulty belongs to the level, not to
// a run of the solver.
constexpr std::uint64_t kDifficultySeed = 0x5eedd1ffULL;
// Detour points are rounded to this step, and keyOf and detourGrid compare points in whole steps.
constexpr double kGridStep = 0.05;

struct Pt {
    double x = 0.0;
    double z = 0.0;
};

// Nearest multiple of step: 1.27 with a step of 0.05 is 25.4 steps, so 25 steps, 1.25.
double rounded(double value, double step) {
    return std::round(value / step) * step;
}

// Three decimals, as the level files write them.
double fileValue(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

double distance(Pt a, Pt b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

struct SlotLayout {
    int number = 0;
    std::string leader;
    Pt start;
    Pt house;
    std::vector<Pt> stickmen;
    int needs = 0;
};

struct Layout {
    std::vector<SlotLayout> slots;
    std::vector<Pt> grid;  // candidate detour points
};

// A point of a trail between the leader and its house: a stickman's spot or a detour.
struct Waypoint {
    Pt at;
    // Index into the slot's stickmen, or -1 for a detour. mutate picks the points it may move or
    // drop by this sign.
    int stickman = -1;
};
using SlotPlan = std::vector<Waypoint>;
using Candidate = std::vector<SlotPlan>;

// What became of one slot in one play. Apart from accepted, the fields are read after the walk and
// keep these defaults when the board is gone by then.
struct SlotPlayed {
    bool accepted = false;
    bool home = false;
    bool destroyed = false;
    int count = 0;
    int collected = 0;
    int lost = 0;
};

struct Played {
    bool win = false;
    double score = 0.0;
    std::vector<SlotPlayed> slots;
};

// The calling thread's class-wide game values as a fresh program run has them; only ever
// called on the solver's own threads.
void resetClassState() {
    PlayerPrefsManager::resetClassState();
    MouseNavi::resetClassState();
    MouseNavi2::resetClassState();
    MouseNavi3::resetClassState();
    MouseNavi4::resetClassState();
}

// The start and the house are added here and are not part of a plan, so an empty plan gives a
// straight trail of two points. The candidate needs a plan for each slot of the layout, in the
// same order.
std::vector<DrawnTrail> trailsOf(const Layout& layout, const Candidate& candidate) {
    std::vector<DrawnTrail> trails;
    for (std::size_t s = 0; s < layout.slots.size(); ++s) {
        const SlotLayout& slot = layout.slots[s];
        DrawnTrail trail{slot.leader, {}};
        trail.path.push_back({static_cast<float>(slot.start.x), static_cast<float>(slot.start.z)});
        for (const Waypoint& point : candidate[s]) {
            trail.path.push_back({static_cast<float>(point.at.x), static_cast<float>(point.at.z)});
        }
        trail.path.push_back({static_cast<float>(slot.house.x), static_cast<float>(slot.house.z)});
        trails.push_back(std::move(trail));
    }
    return trails;
}

// Text by which Search recognises a candidate it has made before. A point at (1.25, -0.5) becomes
// "25,-10;", and the bar closes each slot, so the same point in another slot's plan gives another
// key.
std::string keyOf(const Candidate& candidate) {
    std::string key;
    for (const SlotPlan& plan : candidate) {
        for (const Waypoint& point : plan) {
            key += std::to_string(std::lround(point.at.x / kGridStep)) + "," +
                   std::to_string(std::lround(point.at.z / kGridStep)) + ";";
        }
        key += "|";
    }
    return key;
}

// Ranks plays that did not win, so that the search can climb towards a win. A slot that needs 4
// and came home with a count of 3, 2 collected and 1 lost gets 3 + 6 + 2 - 1 = 10. Count and
// collected are capped, so more than the house needs earns nothing; the cap for collected is one
// lower because the leader itself counts towards the need. A trail that was not accepted costs a
// flat 20.
double scoreOf(const Layout& layout, const Played& played) {
    if (played.win) {
        return 1e6;
    }
    double score = 0.0;
    for (std::size_t s = 0; s < played.slots.size(); ++s) {
        const SlotPlayed& slot = played.slots[s];
        const int needs = layout.slots[s].needs;
        if (!slot.accepted) {
            score -= 20.0;
            continue;
        }
        score += (slot.home ? 3.0 : 0.0) + 2.0 * std::min(slot.count, needs) +
                 std::min(slot.collected, needs - 1) - slot.lost - (slot.destroyed ? 4.0 : 0.0);
    }
    return score;
}

// Stricter than the need of the house: a stickman left behind or lost marks the slot too. It only
// steers which slot mutate changes and has no say in what counts as a win.
bool slotFailed(const SlotLayout& layout, const SlotPlayed& slot) {
    return !slot.accepted || !slot.home || slot.destroyed || slot.lost > 0 ||
           slot.collected < static_cast<int>(layout.stickmen.size()) || slot.count < layout.needs;
}

// One game of its own, on the thread that made it: plays candidate trail sets one after the
// other, each from a fresh start of the level with the class-wide values of a fresh run.
class Game {
public:
    Game(const fs::path& assets, const fs::path& dataDir, SolveFrameHook hook, void* context)
        : session_(options(assets, dataDir)),
          probe_(session_.runtime()),
          hook_(hook),
          context_(context) {}

    // Reads the level after the settling second, so the positions are those a trail will meet.
    // Slots above the board's number of players, without a live leader or without a live house are
    // left out. With no level or board shown the layout is empty, which solveLevel reports as an
    // error.
    Layout layout() {
        restart();
        Layout layout;
        const SceneObject level = probe_.shownLevelObject();
        const LevelStart* board = level.alive() ? boardOfLevel(level) : nullptr;
        if (!board) {
            return layout;
        }
        std::vector<SceneObject> objects;
        collect(level, objects);
        for (const SlotTable& table : slotTables()) {
            if (table.number > board->allPlayers) {
                continue;
            }
            const SceneObject leader = board->*table.leaderObject;
            const DrawingController* controller =
                leader.alive() ? controllerOf(leader, table) : nullptr;
            if (!controller || !controller->build.alive()) {
                continue;
            }
            SlotLayout slot;
            slot.number = table.number;
            slot.leader = std::string(table.leaderName);
            slot.start = groundOf(leader.position());
            slot.house = groundOf(controller->build.position());
            slot.needs = board->*table.finishNeeds;
            for (const SceneObject& object : objects) {
                // Stickmen are matched to a slot by tag among all objects below the level, at any
                // depth.
                if (object.tag() == table.stickmanTag) {
                    slot.stickmen.push_back(groundOf(object.position()));
                }
            }
            layout.slots.push_back(std::move(slot));
        }
        return layout;
    }

    // Plays one set of trails in three steps: the script draws them, walk() runs the game to its
    // outcome, and the slots' progress is read back for the score. Without a board at the start
    // the result is empty; if the board goes away later, what was gathered so far is returned.
    Played play(const std::vector<DrawnTrail>& trails) {
        restart();
        Runtime& runtime = session_.runtime();
        Played played;
        const LevelStart* found = probe_.board();
        if (!found) {
            return played;
        }
        // Components may move while objects come and go: held by their objects, looked up
        // again when read.
        const Ref<LevelStart> board{found->object()};
        // Turns false when the script runs past its frame budget or throws a ScriptError. The
        // slots then count as not accepted and the walk is skipped, so such a candidate gets a low
        // score and does not stop the search.
        bool playable = true;
        ScriptedInput input = ScriptedInput::fromJson(Autoplay::script(trails, kFrameDt, false));
        SceneTargets targets(runtime);
        input.setTargets(&targets);
        runtime.setInputSource(&input);
        try {
            const std::int64_t budget = input.frameBudget();
            for (std::int64_t drawn = 0; !input.finished(); ++drawn) {
                if (drawn == budget) {
                    playable = false;
                    break;
                }
                frame(SolveFramePhase::Drawing);
            }
        } catch (const ScriptError&) {
            playable = false;
        }
        // The script is a local of this call; the runtime must let go of it before the walk and
        // the next restart run more frames.
        runtime.setInputSource(nullptr);
        if (!board) {
            return played;
        }
        // Read once before the walk, so that both loops over the slot table pick the same slots
        // and s stays in step with played.slots.
        const std::int32_t leaders = board->allPlayers;
        for (const SlotTable& table : slotTables()) {
            if (table.number <= leaders) {
                SlotPlayed slot;
                slot.accepted = playable && (*board.get()).*table.pathStatus == table.leaderTag;
                played.slots.push_back(slot);
            }
        }
        // walk() gives up as soon as these two counts differ, so it is entered only when they
        // agree. Otherwise the slots are read as the drawing left them.
        if (playable && board->checkPlayers == board->allPlayers) {
            played.win = walk(board);
        }
        const LevelStart* after = board.get();
        if (!after) {
            return played;
        }
        std::size_t s = 0;
        for (const SlotTable& table : slotTables()) {
            if (table.number > leaders) {
                continue;
            }
            SlotPlayed& slot = played.slots[s++];
            slot.home = after->*table.finish;
            slot.count = after->*table.finishCount;
            const SceneObject leader = after->*table.leaderObject;
            if (const DrawingController* controller =
                    leader.alive() ? controllerOf(leader, table) : nullptr) {
                // A set block2 on the controller counts as destroyed only while the leader is not
                // home.
                slot.destroyed = !slot.home && controller->block2 != 0;
                slot.collected = controller->enemiesCount;
                slot.lost = controller->enemiesMinus;
            }
        }
        return played;
    }

private:
    static SessionOptions options(const fs::path& assets, const fs::path& dataDir) {
        // Runs before session_ is built, so no saved progress from an earlier run is loaded.
        fs::remove_all(dataDir);
        SessionOptions options;
        options.dataDir = dataDir;
        options.assetsDir = assets;
        // writeOneLevelAssets puts the level at entry 1.
        options.level = 1;
        return options;
    }

    static Pt groundOf(Vec3 position) { return {fileValue(position.x), fileValue(position.z)}; }

    // Adds the descendants depth first, without the object itself.
    static void collect(SceneObject object, std::vector<SceneObject>& into) {
        for (const SceneObject& child : object.children()) {
            into.push_back(child);
            collect(child, into);
        }
    }

    void restart() {
        // The state of `check`'s first play: a fresh program run.
        resetClassState();
        // Starts only after the reset, so that the new scene wakes with a fresh run's values. The
        // 50 frames that follow are one second of game time.
        session_.start();
        for (int settled = 0; settled < kSettleFrames; ++settled) {
            frame(SolveFramePhase::Settling);
        }
    }

    // Walks the accepted trails until the outcome is sure; whether it is a win. After a crash
    // the walk goes on to its end, so that the other slots' progress counts in the score.
    bool walk(const Ref<LevelStart>& boardRef) {
        for (int walked = 0; walked < kOutcomeFrames; ++walked) {
            const LevelStart* now = boardRef.get();
            if (!now) {
                return false;
            }
            const LevelStart& board = *now;
            if (board.block2 == LevelStart::kOutcomeStarted) {
                // The win window opens a second later whatever happens; with both flags up
                // only the window tells which was latched.
                if (board.win != board.lose) {
                    return board.win;
                }
                // Waits up to 100 frames, two seconds, which leaves room for the window's delay of
                // one second. If none opens, the outcome is still "none" and the play is no win.
                for (int wait = 0; wait < 2 * kSettleFrames && probe_.outcome() == "none"; ++wait) {
                    frame(SolveFramePhase::Walking);
                }
                return probe_.outcome() == "win";
            }
            if (board.checkPlayers != board.allPlayers) {
                // Every leader not home has ended its walk: nothing moves any more.
                return false;
            }
            frame(SolveFramePhase::Walking);
        }
        return false;
    }

    // The hook is called after the frame, on the thread that plays this game. With several workers
    // it may run on several threads at once, all with the same context.
    void frame(SolveFramePhase phase) {
        session_.runtime().frame(kFrameDt);
        if (hook_) {
            hook_(phase, context_);
        }
    }

    // Declared before probe_, which is built from this session's runtime.
    GameSession session_;
    LevelProbe probe_;
    SolveFrameHook hook_;
    void* context_;
};

// Games on threads of their own, each playing its share of a batch of candidates.
class GamePool {
public:
    GamePool(int threads, const fs::path& assets, const fs::path& scratch, SolveFrameHook hook,
             void* context) {
        threads = std::max(1, threads);
        for (int t = 0; t < threads; ++t) {
            // The paths are captured by value, because the threads outlive the constructor's
            // parameters.
            workers_.emplace_back([this, t, assets, scratch, hook, context] {
                work(t, assets, scratch / ("game" + std::to_string(t)), hook, context);
            });
        }
        std::unique_lock lock(mutex_);
        // Waits until each worker has built its game or failed. The first worker has written
        // layout_ by then, so layout() can be read without the lock afterwards.
        changed_.wait(lock, [&] { return started_ == static_cast<int>(workers_.size()); });
        if (failure_) {
            // The destructor does not run when a constructor throws, so the threads are joined
            // here before the exception leaves.
            stopLocked(lock);
            std::rethrow_exception(failure_);
        }
    }

    ~GamePool() {
        std::unique_lock lock(mutex_);
        stopLocked(lock);
    }

    const Layout& layout() const { return layout_; }

    // Plays one batch and blocks until it is done. Results stand in the order of the jobs,
    // whichever thread played them. Only a pointer to the jobs is shared, which holds because the
    // caller's vector outlives the wait. The first exception from a worker is thrown again here,
    // on the caller's thread.
    std::vector<Played> play(const std::vector<std::vector<DrawnTrail>>& jobs) {
        std::unique_lock lock(mutex_);
        jobs_ = &jobs;
        results_.assign(jobs.size(), Played{});
        next_ = 0;
        finished_ = 0;
        ++generation_;
        changed_.notify_all();
        // Counts workers, not jobs: one that found no job left also reports. So none is still
        // looking at this batch when jobs_ is cleared and the next one resets the counters.
        changed_.wait(lock, [&] { return finished_ == static_cast<int>(workers_.size()); });
        jobs_ = nullptr;
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        return std::move(results_);
    }

private:
    void stopLocked(std::unique_lock<std::mutex>& lock) {
        stop_ = true;
        changed_.notify_all();
        // Workers need the mutex to see stop_ and leave, so joining them with the lock held would
        // never end. It is taken again because the callers pass it in locked.
        lock.unlock();
        for (std::thread& worker : workers_) {
            if (worker.joinable()) {
                worker.join();
            }
        }
        lock.lock();
    }

    void work(int index, const fs::path& assets, const fs::path& dataDir, SolveFrameHook hook,
              void* context) {
        // Made, used and destroyed on this thread, since the class-wide values that Game resets
        // belong to the calling thread.
        std::unique_ptr<Game> game;
        try {
            game = std::make_unique<Game>(assets, dataDir, hook, context);
            if (index == 0) {
                layout_ = game->layout();
            }
        } catch (...) {
            std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
        }
        std::unique_lock lock(mutex_);
        // Reported after a failure too, or the constructor would wait for ever.
        ++started_;
        changed_.notify_all();
        std::uint64_t seen = 0;
        for (;;) {
            // Each batch has its own generation number. Comparing it with the last one seen keeps
            // a worker from entering a batch twice when it is woken by another worker's report or
            // for no reason.
            changed_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) {
                break;
            }
            seen = generation_;
            const auto& jobs = *jobs_;
            // Job numbers are handed out under the lock, and the lock is dropped while a game
            // plays, so that games run side by side. A quick worker simply takes more jobs.
            while (next_ < jobs.size() && game) {
                const std::size_t job = next_++;
                lock.unlock();
                Played played;
                std::exception_ptr failed;
                try {
                    played = game->play(jobs[job]);
                } catch (...) {
                    failed = std::current_exception();
                }
                lock.lock();
                results_[job] = std::move(played);
                // Only the first failure is kept; the worker goes on with the remaining jobs so
                // that the batch still comes to its end.
                if (failed && !failure_) {
                    failure_ = failed;
                }
            }
            ++finished_;
            changed_.notify_all();
        }
        lock.unlock();
        // The game goes before its data folder is deleted. The error code form of remove_all
        // reports a failed delete without throwing, as an exception leaving a thread would end the
        // program.
        game.reset();
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
    Layout layout_;
    const std::vector<std::vector<DrawnTrail>>* jobs_ = nullptr;
    std::vector<Played> results_;
    std::size_t next_ = 0;
    int finished_ = 0;
    int started_ = 0;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
    std::exception_ptr failure_;
};

// Detour points on a grid around every leader, stickman and house, where a finger can draw.
std::vector<Pt> detourGrid(const std::vector<SlotLayout>& slots) {
    std::vector<Pt> anchors;
    std::vector<Pt> houses;
    for (const SlotLayout& slot : slots) {
        anchors.push_back(slot.start);
        anchors.push_back(slot.house);
        houses.push_back(slot.house);
        anchors.insert(anchors.end(), slot.stickmen.begin(), slot.stickmen.end());
    }
    std::set<std::pair<long, long>> seen;
    std::vector<Pt> grid;
    constexpr double kOffsets[] = {-3.0, -1.5, 0.0, 1.5, 3.0};
    for (const Pt& anchor : anchors) {
        // Each anchor offers 5 x 5 points. For an anchor at x = 3.5 the columns are 0.5, 2.0, 3.5,
        // 5.0 and 6.5, and the last two fall outside the field's 4.7.
        for (const double dx : kOffsets) {
            for (const double dz : kOffsets) {
                const Pt point{rounded(anchor.x + dx, kGridStep),
                               rounded(anchor.z + dz, kGridStep)};
                if (point.x < kFieldMinX || point.x > kFieldMaxX || point.z < kFieldMinZ ||
                    point.z > kFieldMaxZ) {
                    continue;
                }
                if (std::any_of(houses.begin(), houses.end(), [&](Pt house) {
                        return distance(house, point) < kHouseClearance;
                    })) {
                    continue;
                }
                // Neighbouring anchors can offer the same point. Comparing whole steps finds it
                // again even when the two sums differ in their last digits.
                if (seen.insert(
                            {std::lround(point.x / kGridStep), std::lround(point.z / kGridStep)})
                        .second) {
                    grid.push_back(point);
                }
            }
        }
    }
    return grid;
}

using Rng = std::mt19937_64;

double uniform(Rng& rng) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
}

// An index from 0 to count - 1. The count must be at least 1, as 0 - 1 would wrap to a huge bound;
// callers test for empty lists first.
std::size_t below(Rng& rng, std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng);
}

// The fixed sampling rule: each slot collects its stickmen nearest first or in a random order,
// with no, one or two detours from the grid put in anywhere along the way.
SlotPlan sampleSlot(const Layout& layout, std::size_t s, Rng& rng) {
    const SlotLayout& slot = layout.slots[s];
    std::vector<int> order(slot.stickmen.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    // Half of the samples go nearest first: each pass swaps the stickman closest to the last point
    // to place i. From x = 0 with stickmen at 3, 1 and 2, the order 0,1,2 becomes 1,0,2 and then
    // 1,2,0, which visits 1, 2 and 3.
    if (uniform(rng) < 0.5) {
        Pt at = slot.start;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto nearest = std::min_element(
                order.begin() + static_cast<long>(i), order.end(), [&](int a, int b) {
                    return distance(at, slot.stickmen[static_cast<std::size_t>(a)]) <
                           distance(at, slot.stickmen[static_cast<std::size_t>(b)]);
                });
            std::iter_swap(order.begin() + static_cast<long>(i), nearest);
            at = slot.stickmen[static_cast<std::size_t>(order[i])];
        }
    } else {
        std::shuffle(order.begin(), order.end(), rng);
    }
    SlotPlan plan;
    for (const int stickman : order) {
        plan.push_back({slot.stickmen[static_cast<std::size_t>(stickman)], stickman});
    }
    const double pick = uniform(rng);
    // No detour in 45 of 100 samples, one in 40 and two in 15.
    const int detours = pick < 0.45 ? 0 : pick < 0.85 ? 1 : 2;
    for (int d = 0; d < detours && !layout.grid.empty(); ++d) {
        const Pt point = layout.grid[below(rng, layout.grid.size())];
        // Size + 1 places: before the first point, between two, or after the last one, just ahead
        // of the house.
        plan.insert(plan.begin() + static_cast<long>(below(rng, plan.size() + 1)), {point, -1});
    }
    return plan;
}

Candidate sample(const Layout& layout, Rng& rng) {
    Candidate candidate;
    for (std::size_t s = 0; s < layout.slots.size(); ++s) {
        candidate.push_back(sampleSlot(layout, s, rng));
    }
    return candidate;
}

// Clamps first and rounds after. The field's limits are whole steps themselves (4.7 is 94 steps),
// so rounding does not lead out again: 5.3 becomes 4.7.
Pt clampedToField(Pt point) {
    return {rounded(std::clamp(point.x, kFieldMinX, kFieldMaxX), kGridStep),
            rounded(std::clamp(point.z, kFieldMinZ, kFieldMaxZ), kGridStep)};
}

// One change to one slot's trail, preferring a slot that did not do its part.
Candidate mutate(const Layout& layout, const Candidate& parent, const Played& played, Rng& rng) {
    Candidate child = parent;
    std::vector<std::size_t> failing;
    for (std::size_t s = 0; s < layout.slots.size(); ++s) {
        // The size test covers a play that ended before it filled its slots; with nothing known to
        // fail, the slot is picked from all.
        if (s < played.slots.size() && slotFailed(layout.slots[s], played.slots[s])) {
            failing.push_back(s);
        }
    }
    // Three times in ten a second change follows. It draws its slot afresh, so it may build on the
    // first or touch another trail.
    const int changes = uniform(rng) < 0.3 ? 2 : 1;
    for (int change = 0; change < changes; ++change) {
        const std::size_t s = !failing.empty() && uniform(rng) < 0.75
                                  ? failing[below(rng, failing.size())]
                                  : below(rng, layout.slots.size());
        SlotPlan& plan = child[s];
        // Collected anew for each change, because an insert, erase or swap before it moves the
        // positions.
        std::vector<std::size_t> detours;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            if (plan[i].stickman < 0) {
                detours.push_back(i);
            }
        }
        std::normal_distribution<double> nudge(0.0, 0.8);
        // Six equal chances: adding a detour has two of them, the other changes one each. Moving
        // or dropping a detour, and swapping in a plan of fewer than two points, can leave the
        // plan as it was; evolve() then notices the repeated key and tries again.
        switch (below(rng, 6)) {
            case 0:
            case 1: {  // add a detour: from the grid, or beside a point of the trail
                Pt point;
                if (uniform(rng) < 0.5 && !layout.grid.empty()) {
                    point = layout.grid[below(rng, layout.grid.size())];
                } else {
                    const Pt base =
                        plan.empty() ? layout.slots[s].start : plan[below(rng, plan.size())].at;
                    // Twice the nudge gives a spread of 1.6 around the base point, wider than the
                    // 0.8 used to move an existing detour.
                    point = clampedToField({base.x + 2.0 * nudge(rng), base.z + 2.0 * nudge(rng)});
                }
                plan.insert(plan.begin() + static_cast<long>(below(rng, plan.size() + 1)),
                            {point, -1});
                break;
            }
            case 2:  // move a detour
                if (!detours.empty()) {
                    Waypoint& point = plan[detours[below(rng, detours.size())]];
                    point.at = clampedToField({point.at.x + nudge(rng), point.at.z + nudge(rng)});
                }
                break;
            case 3:  // drop a detour
                if (!detours.empty()) {
                    plan.erase(plan.begin() +
                               static_cast<long>(detours[below(rng, detours.size())]));
                }
                break;
            case 4:  // swap two neighbours: another order of stickmen or of detours
                if (plan.size() >= 2) {
                    const std::size_t i = below(rng, plan.size() - 1);
                    std::swap(plan[i], plan[i + 1]);
                }
                break;
            default:  // start this slot over
                plan = sampleSlot(layout, s, rng);
                break;
        }
    }
    return child;
}

struct Judged {
    Candidate candidate;
    Played played;
    double score = 0.0;
};

// Carries the state shared by all phases of one solve: the number of games played, the best
// candidates and the keys of those already tried. The pool, the layout and the options are held by
// reference and must outlive it.
class Search {
public:
    Search(GamePool& pool, const Layout& layout, const SolveOptions& options,
           SolveClock::time_point start)
        : pool_(pool), layout_(layout), options_(options), start_(start) {}

    // Asked between batches, not within one, so a batch once begun is played to its end. With
    // maxCandidates 20, 16 are played, then another 16, and the search stops at 32. A limit of 0
    // leaves only the time.
    bool outOfBudget() const {
        const double spent = std::chrono::duration<double>(SolveClock::now() - start_).count();
        return spent >= options_.seconds ||
               (options_.maxCandidates > 0 && played_ >= options_.maxCandidates);
    }

    // Plays the candidates (as many as the budget allows, in batches); the index of the first
    // that wins, if any.
    std::optional<std::size_t> play(const std::vector<Candidate>& candidates,
                                    std::vector<Played>& results) {
        // results[i] belongs to candidates[i]. It ends up shorter than the candidates when the
        // budget ran out or an earlier batch held a win, so callers loop over the results.
        results.clear();
        for (std::size_t first = 0; first < candidates.size(); first += kBatch) {
            if (outOfBudget()) {
                break;
            }
            std::vector<std::vector<DrawnTrail>> jobs;
            for (std::size_t i = first; i < std::min(candidates.size(), first + kBatch); ++i) {
                jobs.push_back(trailsOf(layout_, candidates[i]));
            }
            std::vector<Played> batch = pool_.play(jobs);
            played_ += static_cast<std::int64_t>(batch.size());
            for (Played& each : batch) {
                each.score = scoreOf(layout_, each);
                results.push_back(std::move(each));
            }
            // Looked at only after the whole batch is back, lowest index first, so the winner is
            // not the one that happened to finish first.
            for (std::size_t i = first; i < results.size(); ++i) {
                if (results[i].win) {
                    return i;
                }
            }
        }
        return std::nullopt;
    }

    void remember(const Candidate& candidate, const Played& played) {
        elites_.push_back({candidate, played, played.score});
        // The stable sort keeps the older candidate ahead when scores are equal, so the newcomer
        // is the one dropped from a full list of ties.
        std::stable_sort(elites_.begin(), elites_.end(),
                         [](const Judged& a, const Judged& b) { return a.score > b.score; });
        if (elites_.size() > kElites) {
            elites_.resize(kElites);
        }
    }

    // Mutations of the best candidates so far and a share of fresh samples, batch by batch,
    // until one wins or the budget is spent.
    std::optional<Candidate> evolve() {
        for (std::uint64_t round = 0; !outOfBudget(); ++round) {
            // A new generator for each round, made from the seed and the round's number, so that a
            // round's draws do not hang on how many the rounds before it used. The product may
            // wrap, which is well defined for unsigned numbers.
            Rng rng(options_.seed * 0x9e3779b97f4a7c15ULL + round);
            std::vector<Candidate> batch;
            for (int i = 0; i < kBatch; ++i) {
                Candidate made;
                // Up to eight tries for a candidate not made before. After that the last one goes
                // in even if it is a repeat, so the batch keeps its 16 games and the loop ends on
                // a small level as well.
                for (int attempt = 0; attempt < 8; ++attempt) {
                    if (elites_.empty() || uniform(rng) < 0.2) {
                        made = sample(layout_, rng);
                    } else {
                        // Squaring u favours the front of the sorted list. With eight elites the
                        // best is chosen while u * u * 8 is below 1, so for u under about 0.35,
                        // and the last only for u above about 0.94.
                        const double u = uniform(rng);
                        const Judged& parent = elites_[static_cast<std::size_t>(
                            u * u * static_cast<double>(elites_.size()))];
                        made = mutate(layout_, parent.candidate, parent.played, rng);
                    }
                    if (tried_.insert(keyOf(made)).second) {
                        break;
                    }
                }
                batch.push_back(std::move(made));
            }
            std::vector<Played> results;
            const std::optional<std::size_t> won = play(batch, results);
            for (std::size_t i = 0; i < results.size(); ++i) {
                remember(batch[i], results[i]);
            }
            if (won) {
                return batch[*won];
            }
        }
        return std::nullopt;
    }

    // Drops waypoints one at a time while the trails still win, the first such drop of each
    // round kept: the fewest waypoints the search can show. A stickman's spot may go too
    // when the trail passes close enough to collect it anyway.
    Candidate simplify(Candidate best) {
        for (;;) {
            // One shorter candidate per waypoint: three waypoints in all give three sets of two.
            // Each round that goes on has removed a waypoint, so the loop ends, and best is at all
            // times a set that was passed in or has won.
            std::vector<Candidate> shorter;
            for (std::size_t s = 0; s < best.size(); ++s) {
                for (std::size_t i = 0; i < best[s].size(); ++i) {
                    Candidate less = best;
                    less[s].erase(less[s].begin() + static_cast<long>(i));
                    shorter.push_back(std::move(less));
                }
            }
            if (shorter.empty() || outOfBudget()) {
                return best;
            }
            std::vector<Played> results;
            const std::optional<std::size_t> won = play(shorter, results);
            if (!won) {
                return best;
            }
            best = shorter[*won];
        }
    }

    void markTried(const Candidate& candidate) { tried_.insert(keyOf(candidate)); }
    std::int64_t played() const { return played_; }

private:
    GamePool& pool_;
    const Layout& layout_;
    const SolveOptions& options_;
    SolveClock::time_point start_;
    std::int64_t played_ = 0;
    std::vector<Judged> elites_;
    std::set<std::string> tried_;
};

// Opens path but names the file as shown in errors, so that messages carry the name the player
// knows.
nlohmann::json readJsonFile(const fs::path& path, const std::string& shown) {
    std::ifstream in(path);
    if (!in) {
        throw LoadError(shown, "", "cannot be read");
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw LoadError(shown, "", std::string("is not JSON: ") + error.what());
    }
}

void writeJsonFile(const fs::path& path, const nlohmann::json& json) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path);
    out << json.dump(1) << "\n";
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// A data folder whose game has this one level, at entry 1.
void writeOneLevelAssets(const fs::path& folder, const fs::path& assets,
                         const nlohmann::json& level, const std::string& name) {
    nlohmann::json scene = readJsonFile(assets / "scenes/Game.json", "scenes/Game.json");
    // solveLevel recognises errors in this copy by the "levels/solve-" prefix and reports them
    // under the caller's file name; change both together.
    const std::string file = "levels/solve-" + name + ".json";
    scene["levels"] = nlohmann::json::array({file});
    bool managed = false;
    if (scene.contains("objects") && scene["objects"].is_array()) {
        for (nlohmann::json& object : scene["objects"]) {
            if (object.is_object() && object.value("name", std::string{}) == "Manager" &&
                object.contains("components") && object["components"].contains("ManagerLevels")) {
                nlohmann::json& manager = object["components"]["ManagerLevels"];
                // The level stands at entries 0 and 1, as the game is started at entry 1. Both
                // other indices point there too, so the manager has no other level to move to.
                manager["levels"] = nlohmann::json::array({name, name});
                manager["lastLevel"] = 1;
                manager["nextCircleLevel"] = 1;
                managed = true;
            }
        }
    }
    if (!managed) {
        throw LoadError("scenes/Game.json", "/objects", "expected the level manager \"Manager\"");
    }
    writeJsonFile(folder / "scenes/Game.json", scene);
    writeJsonFile(folder / file, level);
}

nlohmann::json solutionOf(const std::vector<DrawnTrail>& trails, bool needsBentRoutes) {
    nlohmann::json list = nlohmann::json::array();
    for (const DrawnTrail& trail : trails) {
        nlohmann::json path = nlohmann::json::array();
        for (const Vec2& point : trail.path) {
            // The y of a trail point holds the ground's z, as trailsOf stored it.
            path.push_back({fileValue(point.x), fileValue(point.y)});
        }
        list.push_back({{"leader", trail.leader}, {"path", path}});
    }
    return {{"trails", list}, {"needsBentRoutes", needsBentRoutes}};
}

// A folder of its own under /tmp for one solve, removed when it is over.
struct SolveFolder {
    fs::path path;
    SolveFolder() {
        static std::atomic<int> made{0};
        // The process id keeps two programs apart and the counter two solves within one. A folder
        // left over from an earlier process with the same id is emptied first.
        path = fs::temp_directory_path() /
               ("driftwalk-solve-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~SolveFolder() {
        // With an error code a failed delete is ignored; a destructor must not throw.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

std::string levelNameOf(const nlohmann::json& document, const std::string& fileName) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array() ||
        document["objects"].empty()) {
        throw LoadError(fileName, "/objects",
                        "expected a level file: {\"objects\": [{level}], ...}");
    }
    const nlohmann::json& level = document["objects"][0];
    // The name becomes part of a file name in writeOneLevelAssets, so it is checked before
    // anything is written.
    if (!level.is_object() || !level.contains("name") || !level["name"].is_string() ||
        !isSceneName(level["name"].get<std::string>())) {
        throw LoadError(fileName, "/objects/0/name",
                        "expected the level object's name: letters, digits and underscores");
    }
    return level["name"].get<std::string>();
}

}  // namespace

// Ordered JSON prints the keys in the order they are added here; the plain type would sort them.
nlohmann::ordered_json SolveResult::solutionJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DrawnTrail& trail : trails) {
        nlohmann::ordered_json path = nlohmann::ordered_json::array();
        for (const Vec2& point : trail.path) {
            path.push_back({fileValue(point.x), fileValue(point.y)});
        }
        nlohmann::ordered_json each = nlohmann::ordered_json::object();
        each["leader"] = trail.leader;
        each["path"] = path;
        list.push_back(each);
    }
    nlohmann::ordered_json solution = nlohmann::ordered_json::object();
    solution["trails"] = list;
    solution["needsBentRoutes"] = needsBentRoutes;
    nlohmann::ordered_json hard = nlohmann::ordered_json::object();
    // Four decimals: 1 win in 48 samples is written as 0.0208.
    hard["winShare"] = std::round(difficulty.winShare * 10000.0) / 10000.0;
    hard["samples"] = difficulty.samples;
    hard["wins"] = difficulty.wins;
    hard["leaders"] = difficulty.leaders;
    hard["stickmen"] = difficulty.stickmen;
    hard["waypoints"] = difficulty.waypoints;
    hard["detours"] = difficulty.detours;
    solution["difficulty"] = hard;
    return solution;
}

nlohmann::json levelDocumentOfEntry(const fs::path& assets, int entry, std::string& fileName) {
    const nlohmann::json scene = readJsonFile(assets / "scenes/Game.json", "scenes/Game.json");
    std::vector<std::string> names;
    if (scene.contains("objects") && scene["objects"].is_array()) {
        for (const nlohmann::json& object : scene["objects"]) {
            if (object.is_object() && object.value("name", std::string{}) == "Manager" &&
                object.contains("components") && object["components"].contains("ManagerLevels") &&
                object["components"]["ManagerLevels"].contains("levels")) {
                for (const nlohmann::json& name : object["components"]["ManagerLevels"]["levels"]) {
                    // An entry that is no string keeps its place as an empty name, so that the
                    // later ones keep their index.
                    names.push_back(name.is_string() ? name.get<std::string>() : "");
                }
            }
        }
    }
    // Entry 0 is in the list but is not offered: a list of 13 names accepts 1 to 12.
    if (entry < 1 || entry >= static_cast<int>(names.size())) {
        throw LoadError("scenes/Game.json", "/objects/Manager/components/ManagerLevels/levels",
                        "no entry " + std::to_string(entry) + ": the level list has entries 1 to " +
                            std::to_string(static_cast<int>(names.size()) - 1));
    }
    const std::string& name = names[static_cast<std::size_t>(entry)];
    std::vector<std::string> files;
    if (scene.contains("levels") && scene["levels"].is_array()) {
        for (const nlohmann::json& file : scene["levels"]) {
            if (file.is_string()) {
                files.push_back(file.get<std::string>());
            }
        }
    }
    // The file named after its level first: one read where the files follow the usual names.
    std::stable_partition(files.begin(), files.end(),
                          [&](const std::string& file) { return fs::path(file).stem() == name; });
    for (const std::string& file : files) {
        nlohmann::json document =
            readJsonFile(assetPath(assets, file, "scenes/Game.json", "/levels"), file);
        if (document.contains("objects") && document["objects"].is_array()) {
            for (const nlohmann::json& object : document["objects"]) {
                if (object.is_object() && object.value("name", std::string{}) == name) {
                    fileName = file;
                    return document;
                }
            }
        }
    }
    throw LoadError("scenes/Game.json", "/levels",
                    "no level file holds the level " + quotedInput(name));
}

SolveResult solveLevel(const nlohmann::json& levelDocument, const fs::path& assets,
                       const SolveOptions& options, const std::string& fileName) {
    // Taken before the files are copied and the games are started, so that this work counts
    // against the time budget too.
    const SolveClock::time_point start = SolveClock::now();
    SolveResult result;
    const std::string name = levelNameOf(levelDocument, fileName);
    // The solver plays the level without its reference solution.
    nlohmann::json level = levelDocument;
    level.erase("solution");
    // Declared before the pool and so destroyed after it: the workers are joined before the folder
    // with their files is removed.
    SolveFolder folder;
    writeOneLevelAssets(folder.path / "assets", assets, level, name);

    std::optional<GamePool> pool;
    try {
        pool.emplace(options.threads, folder.path / "assets", folder.path, options.frameHook,
                     options.frameHookContext);
    } catch (const LoadError& error) {
        // Problems of the level are the caller's file's, not the copy's.
        const bool inLevel = error.file.find("levels/solve-") != std::string::npos;
        throw LoadError(inLevel ? fileName : error.file, error.pointer, error.message);
    }
    const Layout& found = pool->layout();
    if (found.slots.empty()) {
        throw LoadError(fileName, "/objects/0",
                        "expected a level with a board and one to four leaders with houses");
    }
    Layout layout = found;
    layout.grid = detourGrid(layout.slots);

    result.difficulty.leaders = static_cast<int>(layout.slots.size());
    for (const SlotLayout& slot : layout.slots) {
        result.difficulty.stickmen += static_cast<int>(slot.stickmen.size());
        const int most = 1 + static_cast<int>(slot.stickmen.size());
        // A house that needs 6 with a leader and 4 stickmen can get 5 at most, so no trail can
        // win. The first such slot gives the reason and the solve ends without playing a
        // candidate.
        if (slot.needs > most && result.reason.empty()) {
            result.reason = "house " + std::to_string(slot.number) + " needs " +
                            std::to_string(slot.needs) + " but its leader and stickmen are only " +
                            std::to_string(most);
        }
    }
    const auto finish = [&](Search* search) {
        result.seconds = std::chrono::duration<double>(SolveClock::now() - start).count();
        if (search) {
            result.candidates = search->played();
        }
        return result;
    };
    if (!result.reason.empty()) {
        return finish(nullptr);
    }

    Search search(*pool, layout, options, start);
    std::optional<Candidate> winner;
    std::vector<Played> results;
    // Straight trails first: whether the level needs bent routes at all.
    const Candidate straight(layout.slots.size());
    search.markTried(straight);
    // Tests whether there is an index, not its value: a win gives index 0 and still counts.
    if (search.play({straight}, results)) {
        winner = straight;
    }
    result.needsBentRoutes = !winner.has_value();
    if (!results.empty()) {
        search.remember(straight, results[0]);
    }

    // The difficulty samples, each from its own seed so that the set does not depend on
    // batches or threads; the first that wins is the search's answer unless straight won.
    std::vector<Candidate> samples;
    for (int i = 0; i < options.difficultySamples; ++i) {
        Rng rng(kDifficultySeed + static_cast<std::uint64_t>(i));
        samples.push_back(sample(layout, rng));
    }
    std::vector<Played> sampled;
    // Search::play stops after the batch that holds a win, but the difficulty needs the samples
    // after it as well. So the batches are passed in one at a time, and wins are counted across
    // all results.
    for (std::size_t first = 0; first < samples.size(); first += kBatch) {
        const std::vector<Candidate> batch(
            samples.begin() + static_cast<long>(first),
            samples.begin() + static_cast<long>(std::min(samples.size(), first + kBatch)));
        const std::optional<std::size_t> won = search.play(batch, results);
        for (std::size_t i = 0; i < results.size(); ++i) {
            search.markTried(batch[i]);
            search.remember(batch[i], results[i]);
            sampled.push_back(results[i]);
            if (results[i].win) {
                ++result.difficulty.wins;
            }
        }
        if (won && !winner) {
            winner = batch[*won];
        }
        // A batch passed in alone comes back short only when the budget was spent before it began.
        if (results.size() < batch.size()) {
            break;
        }
    }
    result.difficulty.samples = static_cast<int>(sampled.size());
    // The share is taken over the samples really played: 4 wins in 32 give 0.125 even when 48 were
    // asked for.
    result.difficulty.winShare = sampled.empty() ? 0.0
                                                 : static_cast<double>(result.difficulty.wins) /
                                                       static_cast<double>(sampled.size());

    if (!winner) {
        winner = search.evolve();
    }
    if (!winner) {
        result.reason = "no candidate trail set won within the budget";
        return finish(&search);
    }
    if (options.simplify) {
        winner = search.simplify(*winner);
    }
    for (const SlotPlan& plan : *winner) {
        for (const Waypoint& point : plan) {
            // Counted after the shortening, so these numbers describe the trails that are printed.
            ++result.difficulty.waypoints;
            result.difficulty.detours += point.stickman < 0 ? 1 : 0;
        }
    }
    result.trails = trailsOf(layout, *winner);

    // The answer played once more exactly as `check` plays a level file's solution, bend
    // claim included: what the solver prints is what `check` will accept.
    nlohmann::json proven = level;
    proven["solution"] = solutionOf(result.trails, result.needsBentRoutes);
    // A second folder, because the pool's games are still alive and use the first one.
    writeOneLevelAssets(folder.path / "proof", assets, proven, name);
    // On a thread of its own, from a fresh run's class-wide values, as a first `check` has
    // them; the caller's thread may be running a game whose values must stay as they are.
    LevelVerdict verdict;
    std::exception_ptr failed;
    std::thread proof([&] {
        try {
            resetClassState();
            LevelCheck proof(folder.path / "proof-data", folder.path / "proof");
            proof.guideMustMatch = false;
            verdict = proof.check(1);
        } catch (...) {
            // An exception leaving a thread would end the program, so it is carried over and
            // thrown again after the join.
            failed = std::current_exception();
        }
    });
    proof.join();
    if (failed) {
        std::rethrow_exception(failed);
    }
    if (!verdict.passed()) {
        result.reason = "the trails found did not pass the check: " + verdict.problems.front();
        // Trails that fail the check are dropped and won stays false, so the caller gets the
        // reason and no solution.
        result.trails.clear();
        return finish(&search);
    }
    result.won = true;
    return finish(&search);
}

}  // namespace dw
