// The keys the game knows, as values; their names live only where text meets the game.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace dw {

// Letters first, in alphabet order, so a letter's key is `Key::A` plus its place.
enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    LeftShift,
    RightShift,
    Up,
    Down,
    Left,
    Right,
    Escape,
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Escape) + 1;

// One bit per key, indexed by `bit(key)`.
using KeySet = std::bitset<kKeyCount>;
constexpr std::size_t bit(Key key) {
    return static_cast<std::size_t>(key);
}

// The set of the keys listed.
KeySet keySet(std::initializer_list<Key> keys);

// Every key in enum order, for walking a KeySet.
const std::array<Key, kKeyCount>& allKeys();

// The names input scripts use: "A".."Z", "Space", "LeftShift", "RightShift", "Up", "Down",
// "Left", "Right", "Escape". Letters are capitals only.
const char* keyName(Key key);
std::optional<Key> keyNamed(std::string_view name);

}  // namespace dw
