/*
 * Checks JSON values against the limits a field sets, then hands them over as plain C++ values.
 * The number and ground point readers first ask the json_fields predicates, which only answer yes
 * or no; on a no they build a sentence saying what was expected and pass it to fail, which throws
 * with the reader's file name. Conversion thus runs only on a value that has passed. The templates
 * are instantiated at the end for the two JSON types.
 */
#include "platform/json/JsonFields.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json/JsonError.h"

namespace dw {

namespace {

// Stream formatting keeps six significant digits and drops trailing zeros: 3600 gives "3600",
// where std::to_string would give "3600.000000".
std::string plain(double number) {
    std::ostringstream text;
    text << number;
    return text.str();
}

template <class J>
std::string shortDump(const J& value) {
    std::string text = value.dump();
    // 37 characters plus the three dots make 40, so a huge array cannot swamp the error line.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

}  // namespace

std::string NumberRange::describe() const {
    const std::string kind = wholeOnly ? "a whole number " : "a number ";
    if (lowestExcluded) {
        return kind + "above " + plain(lowest) + " and at most " + plain(highest);
    }
    return kind + "from " + plain(lowest) + " to " + plain(highest);
}

namespace json_fields {

template <class J>
bool isNumberIn(const J& value, const NumberRange& range) {
    // A whole-only range wants an integer in the JSON itself: 2 passes, while 2.0 is stored as a
    // float and does not.
    if (!value.is_number() || (range.wholeOnly && !value.is_number_integer())) {
        return false;
    }
    const double number = value.template get<double>();
    const bool aboveLowest = range.lowestExcluded ? number > range.lowest : number >= range.lowest;
    return std::isfinite(number) && aboveLowest && number <= range.highest;
}

template <class J>
bool isVector(const J& value, std::size_t size, const NumberRange& range) {
    if (!value.is_array() || value.size() != size) {
        return false;
    }
    for (const J& each : value) {
        if (!isNumberIn(each, range)) {
            return false;
        }
    }
    return true;
}

}  // namespace json_fields

template <class J>
double JsonFieldReader::number(const J& value, const std::string& pointer, const NumberRange& range,
                               std::string_view what) const {
    // fail never returns, so the conversion below sees only a number in range.
    if (!json_fields::isNumberIn(value, range)) {
        fail(pointer, "expected " + std::string(what) + ", " + range.describe() + ", got " +
                          shortDump(value));
    }
    return value.template get<double>();
}

template <class J>
Vec2 JsonFieldReader::groundPoint(const J& value, const std::string& pointer) const {
    if (!json_fields::isVector(value, 2, kGroundCoordinate)) {
        fail(pointer, "expected a ground point [x, z], each " + kGroundCoordinate.describe() +
                          ", got " + shortDump(value));
    }
    return {value[0].template get<float>(), value[1].template get<float>()};
}

template <class J>
std::string JsonFieldReader::name(const J& value, const std::string& pointer,
                                  std::string_view what) const {
    if (!value.is_string() || value.template get<std::string>().empty()) {
        fail(pointer, "expected " + std::string(what) + ", a non-empty string");
    }
    return value.template get<std::string>();
}

void JsonFieldReader::fail(const std::string& pointer, const std::string& message) const {
    throw JsonError(file_, pointer, message);
}

// Template bodies in a .cpp are invisible to other files, which link against these instantiations.
// A new member template needs its line in the macro, a new JSON type a line below it.
#define DW_JSON_FIELDS_FOR(J)                                                                     \
    template bool json_fields::isNumberIn<J>(const J&, const NumberRange&);                       \
    template bool json_fields::isVector<J>(const J&, std::size_t, const NumberRange&);            \
    template double JsonFieldReader::number<J>(const J&, const std::string&, const NumberRange&,  \
                                               std::string_view) const;                           \
    template Vec2 JsonFieldReader::groundPoint<J>(const J&, const std::string&) const;            \
    template std::string JsonFieldReader::name<J>(const J&, const std::string&, std::string_view) \
        const;

DW_JSON_FIELDS_FOR(nlohmann::json)
DW_JSON_FIELDS_FOR(nlohmann::ordered_json)

#undef DW_JSON_FIELDS_FOR

}  // namespace dw
