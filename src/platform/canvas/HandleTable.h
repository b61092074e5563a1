// The records behind the small handles a GPU hands out (textures, materials): a handle is the
// record's place, a released record keeps its place, and the next record made takes the first
// free one.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace dw {

// `Record` has a `bool alive` that is true when made; `Id` has `valid()` and an int `value`.
template <class Record, class Id>
class HandleTable {
public:
    // The live record of a handle; null for an empty, unknown or released handle.
    Record* find(Id id) {
        if (!id.valid() || static_cast<std::size_t>(id.value) >= records_.size()) {
            return nullptr;
        }
        Record& found = records_[static_cast<std::size_t>(id.value)];
        return found.alive ? &found : nullptr;
    }
    const Record* find(Id id) const { return const_cast<HandleTable*>(this)->find(id); }

    Id add(Record record) {
        for (std::size_t i = 0; i < records_.size(); ++i) {
            if (!records_[i].alive) {
                records_[i] = std::move(record);
                return Id{static_cast<int>(i)};
            }
        }
        records_.push_back(std::move(record));
        return Id{static_cast<int>(records_.size() - 1)};
    }

    // Drops what the record held; its handle finds nothing until its place is taken again.
    void release(Id id) {
        if (Record* gone = find(id)) {
            *gone = Record{};
            gone->alive = false;
        }
    }

    // Every place, released ones included (their records are empty).
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }

private:
    std::vector<Record> records_;
};

}  // namespace dw
