/*
 * JSON reading is compared with nlohmann's own parser and checked for its error reports. The text
 * tests run parseJsonText on good and bad documents for both the sorted and the order-keeping JSON
 * type. Good ones must give the same tree as the library; bad ones must throw a JsonError that
 * names the file, a JSON pointer and the reason. The field tests then check single values that are
 * already parsed against number ranges and ground point limits.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/json/JsonError.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonText.h"

namespace dw {
namespace {

// Both `pointer` and `message` are beginnings, not full texts, so a case can leave out the part
// that depends on the library's wording or on depth.
struct BadText {
    std::string text;
    const char* pointer;
    const char* message;
};

// Gives back the JsonError, or nothing if the text was read. An exception of another type passes
// through and fails the test.
template <class J>
std::optional<JsonError> errorOf(const std::string& text) {
    try {
        parseJsonText<J>("f.json", text);
    } catch (const JsonError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(JsonText, EveryBadDocumentIsRefusedWithTheFileAndThePlaceOfTheFault) {
    // Byte positions count from 1. In {"a": 1,} the closing brace is byte 9; the cut-off {"steps":
    // [ has 11 bytes, so its fault is at byte 12, just past the end. In pointers a slash inside a
    // key is written ~1 and a tilde ~0, so key a/b followed by key ~ gives /a~1b/~0.
    const BadText cases[] = {
        {.text = R"({"steps": [{"wait": 1e999}]})",
         .pointer = "/steps/0/wait",
         .message = "the number 1e999 is too large for a double"},
        {.text = R"([1, 2, -1e400])",
         .pointer = "/2",
         .message = "the number -1e400 is too large for a double"},
        {.text = R"({"a/b": {"~": 1e999}})",
         .pointer = "/a~1b/~0",
         .message = "the number 1e999 is too large"},
        {.text = R"({"steps": [)",
         .pointer = "/steps/0",
         .message = "not valid JSON at byte 12 (parse error at line 1"},
        {.text = R"({"a": 1,})", .pointer = "/", .message = "not valid JSON at byte 9"},
        {.text = R"({"a": 1} x)", .pointer = "/", .message = "not valid JSON at byte 10"},
        {.text = "", .pointer = "/", .message = "not valid JSON at byte 1"},
        {.text = std::string(600, '[') + std::string(600, ']'),
         .pointer = "/0/0/0",
         .message = "values nested deeper than 512"},
    };
    for (const BadText& c : cases) {
        // The parser is a template over the JSON type, so both instances must report the same
        // place and reason.
        for (const auto& error :
             {errorOf<nlohmann::json>(c.text), errorOf<nlohmann::ordered_json>(c.text)}) {
            // Has to be an ASSERT: the lines after it dereference the optional.
            ASSERT_TRUE(error) << c.text;
            EXPECT_EQ(error->file, "f.json");
            // Compares only as many characters as the case gives. A case with "/" therefore
            // accepts any pointer that starts with a slash.
            EXPECT_EQ(error->pointer.substr(0, std::strlen(c.pointer)), c.pointer) << c.text;
            // Searching backwards from position 0 can only match at the start, so this is a
            // starts-with check.
            EXPECT_EQ(error->message.rfind(c.message, 0), 0u)
                << c.text << "\n got " << error->what();
            // The text of what() has to stay on one line, also where it carries the library's own
            // message.
            EXPECT_EQ(std::string(error->what()).find('\n'), std::string::npos);
        }
    }
}

TEST(JsonText, AGoodDocumentReadsAsTheLibraryReadsIt) {
    const std::string text =
        R"({"b": [1, -2, 3.5, "x", null, true, {"c": []}], "a": {"~/": 18446744073709551615}})";
    EXPECT_EQ(parseJsonText<nlohmann::json>("f.json", text), nlohmann::json::parse(text));
    const auto ordered = parseJsonText<nlohmann::ordered_json>("f.json", text);
    EXPECT_EQ(ordered, nlohmann::ordered_json::parse(text));
    // The sorted type would put "a" first; here "b" must stay first, as in the text.
    EXPECT_EQ(ordered.begin().key(), "b") << "the file's own order is kept";
    // Exactly 512 levels are still read; the bad documents above use 600.
    const std::string deepest = std::string(512, '[') + std::string(512, ']');
    EXPECT_NO_THROW(parseJsonText<nlohmann::json>("f.json", deepest));
}

// The same tree down to the kind of each number, which the library's == does not compare.
template <class J>
bool sameTree(const J& a, const J& b) {
    // The type check tells integer, unsigned and floating numbers apart, so 1 and 1.0 differ here
    // although == calls them equal. The size check also lets the loops below walk both trees with
    // one end test.
    if (a.type() != b.type() || a.size() != b.size()) {
        return false;
    }
    if (a.is_object()) {
        // Walks both objects in their own order, so for ordered_json a different key order counts
        // as a difference too.
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key() || !sameTree(x.value(), y.value())) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!sameTree(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    // Scalars are compared as text because == hides a difference here: 0.0 equals -0.0, but they
    // are written as 0.0 and -0.0.
    return a.dump() == b.dump();
}

TEST(JsonText, EveryKindOfValueReadsExactlyAsTheLibraryReadsIt) {
    // The numbers sit at the edges of the integer types: 18446744073709551615 is the largest
    // unsigned 64-bit value and the next one no longer fits, and likewise at -9223372036854775808.
    // 1e-400 is too small for a double, which unlike 1e999 is no error. The repeated keys check
    // that both readers settle on the same value and place.
    const std::string documents[] = {
        R"({"a": 1, "b": -1, "c": 0, "d": -0, "e": 1.0, "f": 1e2, "g": 1E-2, "h": -0.0})",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808,
            -9223372036854775809, 123456789012345678901234567890, 1e-400, 4.9e-324])",
        R"({"escapes": "\" \\ \/ \b \f \n \r \t \u0041 \u00e9 \u25cf \u0000 \ud83d\ude00"})",
        "{\"raw\": \"caf\u00c3\u00a9 \u00e2\u0097\u008f\", \"del\": \"\x7f\"}",
        R"({"k": 1, "k": [2], "j": {"k": true, "k": false}, "k": null})",
        " \t\r\n[ ] ",
        R"({"": "", "~/": {}, "nested": [[[{"x": [true, false, null]}]]]})",
        "\xef\xbb\xbf{\"after a byte order mark\": 1}",
        "3",
        "\"top\"",
    };
    for (const std::string& text : documents) {
        const auto plain = parseJsonText<nlohmann::json>("f.json", text);
        EXPECT_TRUE(sameTree(plain, nlohmann::json::parse(text))) << text;
        const auto ordered = parseJsonText<nlohmann::ordered_json>("f.json", text);
        EXPECT_TRUE(sameTree(ordered, nlohmann::ordered_json::parse(text))) << text;
    }
}

TEST(JsonText, AlmostValidDocumentsAreStillRefused) {
    // Each text is one slip away from something readable: a leading zero, a lone half of a
    // surrogate pair, a raw tab inside a string, a byte that is not UTF-8. 1e999 is correct JSON
    // grammar and is refused only for its size.
    const std::string documents[] = {
        R"({"a": 01})",       R"({"a": 1.})",
        R"({"a": .5})",       R"({"a": +1})",
        R"({"a": 1e})",       R"({"a": -})",
        R"({"a": "\x"})",     R"({"a": "\ud800"})",
        R"({"a": "\udc00"})", R"({"a": "\ud800\u0041"})",
        R"({"a": "\u12"})",   "{\"a\": \"\t\"}",
        R"({"a" 1})",         R"({"a": 1 "b": 2})",
        R"([1, 2,])",         R"({a: 1})",
        R"({"a": tru})",      R"({"a": nul})",
        R"([1] [2])",         "{\"a\": \"\xff\"}",
        R"({"a": 1e999})",
    };
    for (const std::string& text : documents) {
        EXPECT_TRUE(errorOf<nlohmann::ordered_json>(text)) << text;
        EXPECT_TRUE(errorOf<nlohmann::json>(text)) << text;
    }
}

// `value` is JSON text, so a case can also hold a quoted number or null.
struct FieldCase {
    const char* value;
    NumberRange range;
    bool accepted;
};

TEST(JsonFields, NumbersAreTakenOnlyWhenFiniteAndInRange) {
    // The third member shuts out the lower end and the fourth asks for a whole number, as the two
    // descriptions at the end of the test show. So 0 is a fine `seconds` but not a fine
    // `frameTime`.
    const NumberRange seconds{0, 3600};
    const NumberRange frameTime{0, 1, true};
    const NumberRange count{0, 1000, false, true};
    const FieldCase cases[] = {
        {.value = "0", .range = seconds, .accepted = true},
        {.value = "3600", .range = seconds, .accepted = true},
        {.value = "3600.5", .range = seconds, .accepted = false},
        {.value = "-0.001", .range = seconds, .accepted = false},
        {.value = "1e300", .range = seconds, .accepted = false},
        {.value = "\"1\"", .range = seconds, .accepted = false},
        {.value = "0", .range = frameTime, .accepted = false},
        {.value = "1e-30", .range = frameTime, .accepted = true},
        {.value = "1", .range = frameTime, .accepted = true},
        {.value = "1000", .range = count, .accepted = true},
        {.value = "2147483647", .range = count, .accepted = false},
        {.value = "1.5", .range = count, .accepted = false},
        {.value = "18446744073709551615", .range = count, .accepted = false},
        {.value = "-1", .range = count, .accepted = false},
        {.value = "null", .range = count, .accepted = false},
    };
    const JsonFieldReader reader("f.json");
    for (const FieldCase& c : cases) {
        const auto value = nlohmann::json::parse(c.value);
        // isNumberIn only answers yes or no; number() must refuse the same values by throwing.
        EXPECT_EQ(json_fields::isNumberIn(value, c.range), c.accepted) << c.value;
        if (!c.accepted) {
            try {
                reader.number(value, "/x", c.range, "a thing");
                // ADD_FAILURE records the failure and goes on, so the remaining cases still run;
                // FAIL would leave the test.
                ADD_FAILURE() << c.value << " was read";
            } catch (const JsonError& error) {
                // Fixes the file, the pointer and the caller's own words for the value; the range
                // description that follows is not compared.
                EXPECT_EQ(std::string(error.what()).rfind("f.json: /x: expected a thing, a ", 0),
                          0u)
                    << error.what();
            }
        }
    }
    EXPECT_EQ(count.describe(), "a whole number from 0 to 1000");
    EXPECT_EQ(frameTime.describe(), "a number above 0 and at most 1");
}

TEST(JsonFields, GroundPointsAreTwoNumbersNearEnoughToDrawTo) {
    const JsonFieldReader reader("level.json");
    EXPECT_EQ(reader.groundPoint(nlohmann::json::parse("[1.5, -2]"), "/p"), Vec2(1.5f, -2.0f));
    // 1e39 is a valid double but beyond the largest float, about 3.4e38. -10001 fits a float
    // easily and is refused for its distance. The bad points use ordered_json and the good one
    // json, so groundPoint is tried with both types.
    for (const char* bad : {"[1]", "[1, 2, 3]", "[1e39, 0]", "[0, -10001]", "[\"1\", 2]", "{}"}) {
        EXPECT_THROW(reader.groundPoint(nlohmann::ordered_json::parse(bad), "/p"), JsonError)
            << bad;
    }
}

}  // namespace
}  // namespace dw
