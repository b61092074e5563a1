/*
 * Manages the ring's storage: it grows by doubling up to the cap, and from then on a push
 * overwrites the oldest stamp.
 */
#include "snow/StampRing.h"

#include <algorithm>

namespace dw {

void StampRing::reserve(std::size_t capacity) {
    capacity = std::min(std::max<std::size_t>(capacity, 1), cap_);
    if (capacity <= slots_.size()) {
        return;
    }
    std::vector<PosInfo> bigger(capacity);
    for (std::size_t i = 0; i < size_; ++i) {
        // Copying by age unwinds the ring, so the oldest lands in slot 0 and the head can restart
        // there.
        bigger[i] = (*this)[i];
    }
    slots_ = std::move(bigger);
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
    reserve(std::max<std::size_t>(slots_.size() * 2, 16));
}

PosInfo& StampRing::push() {
    if (size_ == slots_.size() && size_ < cap_) {
        grow();
    }
    if (size_ == cap_) {
        // Full: the oldest makes room for the newest.
        head_ = slot(1);
        --size_;
    }
    PosInfo& made = (*this)[size_];
    ++size_;
    // The slot may still hold a dropped stamp.
    made = PosInfo{};
    return made;
}

}  // namespace dw
