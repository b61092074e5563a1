#include "snow/StampRing.h"

#include <algorithm>
#include <cstdint>

namespace dw {

namespace {

// The operations of PosInfo::updateTime, in its order, on `count` stamps given field by
// field; how many melted. A free function over unaliased arrays, so that it is vectorised.
std::uint32_t ageFields(float* __restrict time, const float* __restrict step,
                        const float* __restrict fullX, const float* __restrict fullY,
                        float* __restrict halfX, float* __restrict halfY, std::size_t count,
                        float deltaTime, float duration) {
    // 32 bits, as wide as a float, so that the count runs in the same vector as the ages.
    std::uint32_t melted = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float age = time[i] + step[i] * deltaTime;
        time[i] = age;
        const float shrink = PosInfo::shrinkAt(age, duration);
        halfX[i] = fullX[i] * shrink;
        halfY[i] = fullY[i] * shrink;
        melted += age > duration ? 1u : 0u;
    }
    return melted;
}

}  // namespace

void StampRing::reserve(std::size_t capacity) {
    capacity = std::min(std::max<std::size_t>(capacity, 1), cap_);
    if (capacity <= this->capacity()) {
        return;
    }
    // The stamps move to the front of the bigger storage, oldest first.
    const auto regrown = [&](auto& field) {
        std::remove_reference_t<decltype(field)> bigger(capacity);
        for (std::size_t i = 0; i < size_; ++i) {
            bigger[i] = field[slot(i)];
        }
        return bigger;
    };
    auto time = regrown(time_);
    auto step = regrown(step_);
    auto centreX = regrown(centreX_);
    auto centreY = regrown(centreY_);
    auto fullX = regrown(fullX_);
    auto fullY = regrown(fullY_);
    auto halfX = regrown(halfX_);
    auto halfY = regrown(halfY_);
    time_ = std::move(time);
    step_ = std::move(step);
    centreX_ = std::move(centreX);
    centreY_ = std::move(centreY);
    fullX_ = std::move(fullX);
    fullY_ = std::move(fullY);
    halfX_ = std::move(halfX);
    halfY_ = std::move(halfY);
    head_ = 0;
}

void StampRing::setCap(std::size_t cap) {
    cap_ = std::max<std::size_t>(cap, 1);
    while (size_ > cap_) {
        head_ = slot(1);
        --size_;
    }
}

void StampRing::grow() {
    reserve(std::max<std::size_t>(capacity() * 2, 16));
}

PosInfo StampRing::operator[](std::size_t index) const {
    const std::size_t at = slot(index);
    PosInfo stamp;
    stamp.time = time_[at];
    stamp.step = step_[at];
    stamp.baseScale = Vec3{centreX_[at], centreY_[at], 0.0f};
    stamp.localScale_ = Vec2{fullX_[at], fullY_[at]};
    stamp.timeScale_ = Vec2{halfX_[at], halfY_[at]};
    return stamp;
}

void StampRing::push(const PosInfo& stamp) {
    if (size_ == capacity() && size_ < cap_) {
        grow();
    }
    if (size_ == cap_) {
        // Full: the oldest makes room for the newest.
        head_ = slot(1);
        --size_;
    }
    const std::size_t at = slot(size_);
    ++size_;
    time_[at] = stamp.time;
    step_[at] = stamp.step;
    // Stamps lie in the texture's plane: the centre's z is always 0.
    centreX_[at] = stamp.baseScale.x;
    centreY_[at] = stamp.baseScale.y;
    fullX_[at] = stamp.localScale_.x;
    fullY_[at] = stamp.localScale_.y;
    halfX_[at] = stamp.timeScale_.x;
    halfY_[at] = stamp.timeScale_.y;
}

std::size_t StampRing::ageStretch(std::size_t first, std::size_t last, float deltaTime,
                                  float duration) {
    return ageFields(time_.data() + first, step_.data() + first, fullX_.data() + first,
                     fullY_.data() + first, halfX_.data() + first, halfY_.data() + first,
                     last - first, deltaTime, duration);
}

void StampRing::ageAndRemoveMelted(float deltaTime, float duration) {
    const std::size_t firstStretch = std::min(size_, capacity() - head_);
    std::size_t melted = ageStretch(head_, head_ + firstStretch, deltaTime, duration);
    melted += ageStretch(0, size_ - firstStretch, deltaTime, duration);
    if (melted > 0) {
        removeMelted(duration);
    }
}

void StampRing::removeMelted(float duration) {
    const std::size_t room = capacity();
    const auto gone = [&](std::size_t at) { return time_[at] > duration; };
    // Slots, not places in the ring: each step is one slot on, wrapping at the end.
    const auto next = [room](std::size_t at) { return at + 1 == room ? 0 : at + 1; };
    const auto before = [room](std::size_t at) { return (at == 0 ? room : at) - 1; };
    std::size_t firstGone = 0;
    while (!gone(slot(firstGone))) {
        ++firstGone;
    }
    std::size_t lastGone = size_ - 1;
    while (!gone(slot(lastGone))) {
        --lastGone;
    }
    std::size_t kept = 0;
    if (size_ - firstGone <= lastGone + 1) {
        // Fewer stamps behind the first gone one: close the gaps toward the oldest.
        kept = firstGone;
        std::size_t write = slot(firstGone);
        for (std::size_t read = write, left = size_ - firstGone; left > 0;
             --left, read = next(read)) {
            if (!gone(read)) {
                move(read, write);
                write = next(write);
                ++kept;
            }
        }
    } else {
        // Fewer before the last gone one: close the gaps toward the newest and move the start.
        std::size_t stays = size_ - lastGone - 1;
        std::size_t write = slot(lastGone);
        std::size_t read = write;
        for (std::size_t left = lastGone + 1;;) {
            if (!gone(read)) {
                move(read, write);
                write = before(write);
                ++stays;
            }
            if (--left == 0) {
                break;
            }
            read = before(read);
        }
        kept = stays;
        head_ = next(write);
    }
    size_ = kept;
}

}  // namespace dw
