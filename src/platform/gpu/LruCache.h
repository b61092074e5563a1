#pragma once

#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace dw {

// A string-keyed cache that keeps the `capacity` most recently used values and passes every
// value it lets go (evicted, replaced, cleared or destroyed) to `release`. It holds at least one.
template <typename Value>
class LruCache {
public:
    explicit LruCache(size_t capacity, std::function<void(Value&)> release = {})
        : capacity_(capacity > 0 ? capacity : 1), release_(std::move(release)) {}
    ~LruCache() { clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The cached value, now the most recently used; nullptr when absent.
    Value* find(const std::string& key) {
        auto found = index_.find(key);
        if (found == index_.end()) {
            return nullptr;
        }
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->second;
    }

    Value& insert(const std::string& key, Value value) {
        if (Value* existing = find(key)) {
            releaseValue(*existing);
            *existing = std::move(value);
            return *existing;
        }
        entries_.emplace_front(key, std::move(value));
        index_[key] = entries_.begin();
        while (entries_.size() > capacity_) {
            releaseValue(entries_.back().second);
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        return entries_.front().second;
    }

    void clear() {
        for (auto& entry : entries_) {
            releaseValue(entry.second);
        }
        entries_.clear();
        index_.clear();
    }

    size_t size() const { return entries_.size(); }
    size_t capacity() const { return capacity_; }

private:
    using Entry = std::pair<std::string, Value>;

    void releaseValue(Value& value) {
        if (release_) {
            release_(value);
        }
    }

    size_t capacity_;
    std::function<void(Value&)> release_;
    std::list<Entry> entries_;
    std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace dw
