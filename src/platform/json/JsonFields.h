#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Math.h"

namespace dw {

// The numbers a field accepts: finite, from `lowest` to `highest` (or above `lowest` when it
// is excluded). Counts and sizes get a range, so no file can ask for unbounded time or memory.
struct NumberRange {
    double lowest;
    double highest;
    bool lowestExcluded = false;
    bool wholeOnly = false;

    // "a number from 0 to 3600", "a whole number from 0 to 1000", "a number above 0 and at
    // most 1"
    std::string describe() const;
};

// Any number a single-precision float holds.
inline constexpr NumberRange kAnyFloat{-3.4e38, 3.4e38};
// Ground points of input scripts and level solutions, in world units: far beyond any level,
// and near enough that distances along a trail stay exact in a float.
inline constexpr NumberRange kGroundCoordinate{-10000.0, 10000.0};

namespace json_fields {

template <class J>
bool isNumberIn(const J& value, const NumberRange& range);
// An array of `size` numbers, each in `range`.
template <class J>
bool isVector(const J& value, std::size_t size, const NumberRange& range = kAnyFloat);

}  // namespace json_fields

// Reads the fields of one file. Each reader checks its value and throws JsonError naming the
// file, the JSON pointer and what was expected; the same rule holds for scene files, input
// scripts and level solutions. For nlohmann::json and nlohmann::ordered_json values.
class JsonFieldReader {
public:
    explicit JsonFieldReader(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }

    template <class J>
    double number(const J& value, const std::string& pointer, const NumberRange& range,
                  std::string_view what) const;
    // A ground point [x, z].
    template <class J>
    Vec2 groundPoint(const J& value, const std::string& pointer) const;
    template <class J>
    std::string name(const J& value, const std::string& pointer, std::string_view what) const;

    [[noreturn]] void fail(const std::string& pointer, const std::string& message) const;

private:
    std::string file_;
};

}  // namespace dw
