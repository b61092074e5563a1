#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/math/Math.h"
#include "snow/PosInfo.h"

namespace dw {

// The live stamps of one tracker, oldest first, in storage reserved up front. Laying a stamp
// when the cap is reached drops the oldest in place; removal keeps the order of the rest and
// moves the fewer of the stamps before or behind the removed ones.
//
// Each field of the stamps has an array of its own, so that the ageing every frame runs over
// plain floats, several stamps to an instruction, with the same operations per stamp as
// `PosInfo::updateTime` (the same bits).
class StampRing {
public:
    // Storage for `capacity` stamps; more is taken only if a tracker outgrows it, and never
    // beyond the cap.
    void reserve(std::size_t capacity);
    void setCap(std::size_t cap);
    std::size_t cap() const { return cap_; }
    std::size_t capacity() const { return time_.size(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // A copy of one stamp; 0 is the oldest. Its `pos` is left at zero: once laid, a stamp
    // keeps only the centre that its place gave.
    PosInfo operator[](std::size_t index) const;
    PosInfo back() const { return (*this)[size_ - 1]; }
    // The ageing rate of a stamp already laid, to be changed in place.
    float& step(std::size_t index) { return step_[slot(index)]; }

    // `visit(centre, halfSize)` for every stamp's quad, oldest first.
    template <class Visit>
    void forEachQuad(Visit visit) const;

    // The same quads handed over a stretch of storage at a time:
    // `sink.fields(centreX, centreY, halfX, halfY, count)`.
    template <class Sink>
    void sendQuads(Sink sink) const;

    // Lays `stamp` as the newest.
    void push(const PosInfo& stamp);
    // Ages every stamp by `deltaTime` seconds toward the melt time `duration` (as
    // `PosInfo::updateTime`) and removes those whose age passed it, keeping the order of the
    // rest.
    void ageAndRemoveMelted(float deltaTime, float duration);
    void clear() { head_ = size_ = 0; }

private:
    std::size_t slot(std::size_t index) const {
        const std::size_t at = head_ + index;
        return at < capacity() ? at : at - capacity();
    }
    void grow();
    // Every field of the stamp in slot `from` to slot `to`.
    void move(std::size_t from, std::size_t to) {
        time_[to] = time_[from];
        step_[to] = step_[from];
        centreX_[to] = centreX_[from];
        centreY_[to] = centreY_[from];
        fullX_[to] = fullX_[from];
        fullY_[to] = fullY_[from];
        halfX_[to] = halfX_[from];
        halfY_[to] = halfY_[from];
    }
    // Ages the stamps in slots [first, last); how many of them melted.
    std::size_t ageStretch(std::size_t first, std::size_t last, float deltaTime, float duration);
    // Drops the stamps older than `duration`, keeping the order of the rest.
    void removeMelted(float duration);

    // Age in melt units and its rate (see PosInfo).
    std::vector<float> time_;
    std::vector<float> step_;
    // The centre, the full half-size and the half-size now.
    std::vector<float> centreX_;
    std::vector<float> centreY_;
    std::vector<float> fullX_;
    std::vector<float> fullY_;
    std::vector<float> halfX_;
    std::vector<float> halfY_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    std::size_t cap_ = 4096;
};

template <class Visit>
void StampRing::forEachQuad(Visit visit) const {
    const std::size_t firstStretch = std::min(size_, capacity() - head_);
    const auto quadAt = [&](std::size_t at) {
        visit(Vec2{centreX_[at], centreY_[at]}, Vec2{halfX_[at], halfY_[at]});
    };
    for (std::size_t i = 0; i < firstStretch; ++i) {
        quadAt(head_ + i);
    }
    for (std::size_t i = 0; i < size_ - firstStretch; ++i) {
        quadAt(i);
    }
}

template <class Sink>
void StampRing::sendQuads(Sink sink) const {
    const std::size_t firstStretch = std::min(size_, capacity() - head_);
    sink.fields(centreX_.data() + head_, centreY_.data() + head_, halfX_.data() + head_,
                halfY_.data() + head_, firstStretch);
    if (size_ > firstStretch) {
        sink.fields(centreX_.data(), centreY_.data(), halfX_.data(), halfY_.data(),
                    size_ - firstStretch);
    }
}

}  // namespace dw
