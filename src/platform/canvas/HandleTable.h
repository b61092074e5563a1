// The records behind the small handles a GPU hands out (textures, materials): a handle is the
// record's place and that place's generation; a released record keeps its place, and the next
// record made takes the first free one under a new generation, so stale handles stay dead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace dw {

// `Record` has a `bool alive` that is true when made; `Id` has `valid()`, an int `value` and a
// `std::uint32_t generation`.
template <class Record, class Id>
class HandleTable {
public:
    // The live record of a handle; null for an empty, unknown, released or stale handle.
    Record* find(Id id) {
        if (!id.valid() || static_cast<std::size_t>(id.value) >= records_.size()) {
            return nullptr;
        }
        const auto place = static_cast<std::size_t>(id.value);
        Record& found = records_[place];
        return found.alive && generations_[place] == id.generation ? &found : nullptr;
    }
    const Record* find(Id id) const { return const_cast<HandleTable*>(this)->find(id); }

    Id add(Record record) {
        for (std::size_t i = 0; i < records_.size(); ++i) {
            if (!records_[i].alive) {
                records_[i] = std::move(record);
                return Id{static_cast<int>(i), generations_[i]};
            }
        }
        records_.push_back(std::move(record));
        generations_.push_back(0);
        return Id{static_cast<int>(records_.size() - 1), 0};
    }

    // Drops what the record held; its handle finds nothing from now on, even once its place is
    // taken again.
    void release(Id id) {
        if (Record* gone = find(id)) {
            *gone = Record{};
            gone->alive = false;
            ++generations_[static_cast<std::size_t>(id.value)];
        }
    }

    // Every place, released ones included (their records are empty).
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }

private:
    std::vector<Record> records_;
    // One per place: bumped as its record is released.
    std::vector<std::uint32_t> generations_;
};

}  // namespace dw
