#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace dw {

// Deeper than any file of ours, shallow enough for every reader that walks a value by recursion.
inline constexpr int kDeepestJson = 512;

// Parses the text of `file`. Anything that is not a usable JSON document (bad syntax, a number
// too large for a double, nesting deeper than kDeepestJson) throws JsonError with the file and
// the JSON pointer of the value being read when it went wrong. For nlohmann::json and
// nlohmann::ordered_json.
template <class J>
J parseJsonText(const std::string& file, const std::string& text);

}  // namespace dw
