#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace dw {

// Deeper than any file of ours, shallow enough for every reader that walks a value by recursion.
inline constexpr int kDeepestJson = 512;

// Parses the text of `file`. Anything that is not a usable JSON document (bad syntax, a number
// too large for a double, nesting deeper than kDeepestJson) throws JsonError with the file and
// the JSON pointer of the value being read when it went wrong. For nlohmann::json and
// nlohmann::ordered_json. An array of more than `longestArray` values is refused as it is read,
// before the rest of it takes memory.
template <class J>
J parseJsonText(const std::string& file, const std::string& text,
                std::size_t longestArray = std::numeric_limits<std::size_t>::max());

}  // namespace dw
