/*
 * Builds key sets and maps keys to their script names and back, using a key's enum value as its
 * index throughout.
 */
#include "platform/input/Key.h"

namespace dw {

namespace {

// Must follow the order of the Key enum, since bit(key) is the index: with two entries swapped,
// keyName and keyNamed would both answer for the wrong key.
constexpr std::array<const char*, kKeyCount> kNames{
    "A", "B", "C",     "D",         "E",          "F",  "G",    "H",    "I",     "J",     "K", "L",
    "M", "N", "O",     "P",         "Q",          "R",  "S",    "T",    "U",     "V",     "W", "X",
    "Y", "Z", "Space", "LeftShift", "RightShift", "Up", "Down", "Left", "Right", "Escape"};

}  // namespace

KeySet keySet(std::initializer_list<Key> keys) {
    KeySet set;
    for (Key key : keys) {
        set[bit(key)] = true;
    }
    return set;
}

const std::array<Key, kKeyCount>& allKeys() {
    static const std::array<Key, kKeyCount> keys = [] {
        std::array<Key, kKeyCount> all{};
        for (std::size_t i = 0; i < kKeyCount; ++i) {
            all[i] = static_cast<Key>(i);
        }
        return all;
    }();
    return keys;
}

const char* keyName(Key key) {
    return kNames[bit(key)];
}

// The match is exact and case-sensitive, so "a" gives nullopt.
std::optional<Key> keyNamed(std::string_view name) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (name == kNames[i]) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

}  // namespace dw
