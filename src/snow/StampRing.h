#pragma once

#include <cstddef>
#include <vector>

#include "snow/PosInfo.h"

namespace dw {

// The live stamps of one tracker, oldest first, in storage reserved up front. Laying a stamp
// when the cap is reached drops the oldest in place; removal keeps the order of the rest and
// moves only the stamps behind a removed one.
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

    // The newest stamp, reset to a fresh one.
    PosInfo& push();
    template <class Gone>
    void removeIf(Gone gone);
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

template <class Gone>
void StampRing::removeIf(Gone gone) {
    std::size_t kept = 0;
    for (std::size_t read = 0; read < size_; ++read) {
        if (gone((*this)[read])) {
            continue;
        }
        if (kept != read) {
            (*this)[kept] = (*this)[read];
        }
        ++kept;
    }
    size_ = kept;
}

}  // namespace dw
