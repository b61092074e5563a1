#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "snow/PosInfo.h"

namespace dw {

// The live stamps of one tracker, oldest first, in storage reserved up front. Laying a stamp
// when the cap is reached drops the oldest in place; removal keeps the order of the rest and
// moves the fewer of the stamps before or behind the removed ones.
class StampRing {
public:
    // Storage for `capacity` stamps; more is taken only if a tracker outgrows it, and never
    // beyond the cap.
    void reserve(std::size_t capacity);
    void setCap(std::size_t cap);
    std::size_t cap() const { return cap_; }
    std::size_t capacity() const { return slots_.size(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // 0 is the oldest.
    PosInfo& operator[](std::size_t index) { return slots_[slot(index)]; }
    const PosInfo& operator[](std::size_t index) const { return slots_[slot(index)]; }
    const PosInfo& back() const { return (*this)[size_ - 1]; }

    // Every stamp, oldest first, a stretch of storage at a time.
    template <class Visit>
    void forEach(Visit visit);
    template <class Visit>
    void forEach(Visit visit) const;

    // The newest stamp, reset to a fresh one.
    PosInfo& push();
    // Calls `update` on every stamp, oldest first, and removes those `gone` picks after it,
    // keeping the order of the rest. `gone` is asked more than once about a stamp, so it must
    // not change it.
    template <class Update, class Gone>
    void updateThenRemoveIf(Update update, Gone gone) {
        updateThenRemoveIf(update, gone, [](const PosInfo&) {});
    }
    // The same, handing each stamp that stays to `stays` right after its update, oldest first:
    // the redraw rides on the ageing's one pass over the stamps.
    template <class Update, class Gone, class Kept>
    void updateThenRemoveIf(Update update, Gone gone, Kept stays);
    void clear() { head_ = size_ = 0; }

private:
    std::size_t slot(std::size_t index) const {
        const std::size_t at = head_ + index;
        return at < slots_.size() ? at : at - slots_.size();
    }
    void grow();

    std::vector<PosInfo> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    std::size_t cap_ = 4096;
};

template <class Visit>
void StampRing::forEach(Visit visit) {
    const std::size_t firstStretch = std::min(size_, slots_.size() - head_);
    PosInfo* stamps = slots_.data();
    for (std::size_t i = 0; i < firstStretch; ++i) {
        visit(stamps[head_ + i]);
    }
    for (std::size_t i = 0; i < size_ - firstStretch; ++i) {
        visit(stamps[i]);
    }
}

template <class Visit>
void StampRing::forEach(Visit visit) const {
    const std::size_t firstStretch = std::min(size_, slots_.size() - head_);
    const PosInfo* stamps = slots_.data();
    for (std::size_t i = 0; i < firstStretch; ++i) {
        visit(stamps[head_ + i]);
    }
    for (std::size_t i = 0; i < size_ - firstStretch; ++i) {
        visit(stamps[i]);
    }
}

template <class Update, class Gone, class Kept>
void StampRing::updateThenRemoveIf(Update update, Gone gone, Kept stays) {
    std::size_t firstGone = size_;
    std::size_t lastGone = 0;
    std::size_t index = 0;
    forEach([&](PosInfo& stamp) {
        update(stamp);
        if (gone(stamp)) {
            firstGone = std::min(firstGone, index);
            lastGone = index;
        } else {
            stays(static_cast<const PosInfo&>(stamp));
        }
        ++index;
    });
    if (firstGone == size_) {
        return;
    }
    std::size_t kept = 0;
    if (size_ - firstGone <= lastGone + 1) {
        // Fewer stamps behind the first gone one: close the gaps toward the oldest.
        kept = firstGone;
        for (std::size_t read = firstGone; read < size_; ++read) {
            if (!gone((*this)[read])) {
                (*this)[kept++] = (*this)[read];
            }
        }
    } else {
        // Fewer before the last gone one: close the gaps toward the newest and move the start.
        std::size_t write = lastGone + 1;
        for (std::size_t read = lastGone + 1; read-- > 0;) {
            if (!gone((*this)[read])) {
                (*this)[--write] = (*this)[read];
            }
        }
        kept = size_ - write;
        head_ = slot(write);
    }
    size_ = kept;
}

}  // namespace dw
