#include "app/lib/DailyMaker.h"

#include <exception>
#include <utility>

namespace dw {

DailyMaker::DailyMaker(Make make) : make_(std::move(make)) {}

DailyMaker::~DailyMaker() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void DailyMaker::start(std::int32_t date) {
    std::unique_lock lock(mutex_);
    if (date_ == date && (running_ || made_)) {
        return;
    }
    if (running_) {
        return;  // another day's make: one at a time
    }
    startLocked(lock, date);
}

bool DailyMaker::made(std::int32_t date) {
    const std::lock_guard lock(mutex_);
    return date_ == date && made_.has_value();
}

DailyMaker::Made DailyMaker::result(std::int32_t date) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (date_ == date && made_) {
            return *made_;
        }
        if (!running_) {
            startLocked(lock, date);
        }
        ended_.wait(lock, [this] { return !running_; });
    }
}

void DailyMaker::startLocked(std::unique_lock<std::mutex>& lock, std::int32_t date) {
    if (worker_.joinable()) {
        // The last make has ended (running_ is false): its thread has nothing left but to
        // return, so the join is immediate. It is joined without the lock it may still take.
        std::thread ended = std::move(worker_);
        lock.unlock();
        ended.join();
        lock.lock();
    }
    date_ = date;
    running_ = true;
    made_.reset();
    worker_ = std::thread([this, date] { run(date); });
}

void DailyMaker::run(std::int32_t date) {
    Made made;
    try {
        made.sceneText = make_(date);
    } catch (const std::exception& error) {
        made.error = error.what();
    }
    const std::lock_guard lock(mutex_);
    made_ = std::move(made);
    running_ = false;
    ended_.notify_all();
}

}  // namespace dw
