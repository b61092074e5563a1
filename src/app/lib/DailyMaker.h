// Makes the day's level on a thread of its own, so the game keeps drawing its frames while the
// generator and the solver work (a fraction of a second in an optimised build, seconds in a
// debug one); the game thread only asks whether it is made and takes the result.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace dw {

class DailyMaker {
public:
    // What one make of a day gives: the text of its daily scene, or none when no layout of the
    // day was won within the budget, with the reason when the make failed.
    struct Made {
        std::optional<std::string> sceneText;
        std::string error;
    };
    // Runs on the maker's thread: it may touch nothing the game thread uses (no scene, no
    // runtime, no saved settings), only files and what it makes itself. It may throw; the
    // message becomes `Made::error`.
    using Make = std::function<std::optional<std::string>(std::int32_t date)>;

    explicit DailyMaker(Make make);
    // Waits for a make under way: its games run on threads that must not outlive it.
    ~DailyMaker();
    DailyMaker(const DailyMaker&) = delete;
    DailyMaker& operator=(const DailyMaker&) = delete;

    // Starts making the level of `date` (yyyymmdd), unless it is made or being made. One make
    // runs at a time: while another day's is under way this does nothing, and a later call
    // starts it.
    void start(std::int32_t date);
    // Whether the make of `date` has ended, with a level or without.
    bool made(std::int32_t date);
    // The ended make of `date`, waiting for it (and starting it) when it has not ended.
    Made result(std::int32_t date);

private:
    // With the lock held: joins a make that has ended, and starts the one of `date`.
    void startLocked(std::unique_lock<std::mutex>& lock, std::int32_t date);
    void run(std::int32_t date);

    Make make_;
    std::mutex mutex_;
    std::condition_variable ended_;
    std::thread worker_;
    // The date of the make under way or last ended; 0 before the first.
    std::int32_t date_ = 0;
    bool running_ = false;
    std::optional<Made> made_;
};

}  // namespace dw
