/*
 * Finds newly begun overlaps by packing each pair of ids into one 64-bit key and subtracting the
 * sorted keys of the previous detection from those of the current one.
 */
#include "EnterTracker.h"

#include <algorithm>
#include <iterator>

namespace dw {

void EnterTracker::beginDetection() {
    current_.clear();
}

void EnterTracker::addOverlap(BodyId a, BodyId b) {
    current_.push_back(keyOf(a, b));
}

const std::vector<EnterTracker::Pair>& EnterTracker::finishDetection() {
    // Bullet may keep more than one manifold for a pair.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

    began_.clear();
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(began_));
    enters_.clear();
    for (std::uint64_t key : began_) {
        enters_.push_back(pairOf(key));
    }
    // Swapping keeps the capacity of both buffers, and leaves previous_ sorted and unique, as the
    // next set_difference needs it.
    previous_.swap(current_);
    return enters_;
}

void EnterTracker::forget(BodyId body) {
    // Erasing keeps the order of the rest, so previous_ stays sorted.
    std::erase_if(previous_, [body](std::uint64_t key) {
        const Pair pair = pairOf(key);
        return pair.first == body || pair.second == body;
    });
}

void EnterTracker::reserve(std::size_t pairs) {
    previous_.reserve(pairs);
    current_.reserve(pairs);
    began_.reserve(pairs);
    enters_.reserve(pairs);
}

std::uint64_t EnterTracker::keyOf(BodyId a, BodyId b) {
    if (b < a) {
        std::swap(a, b);
    }
    // With the lower id in the high half, keys sort by first id and then by second: (5, 2) becomes
    // 2 << 32 | 5.
    return (std::uint64_t{a} << 32) | b;
}

EnterTracker::Pair EnterTracker::pairOf(std::uint64_t key) {
    return Pair{static_cast<BodyId>(key >> 32), static_cast<BodyId>(key & 0xffffffffu)};
}

}  // namespace dw
