/*
 * Parses JSON text in up to two passes. A fast hand-written reader tries first and gives up,
 * without saying why, on anything it does not handle. The text is then read again from the start
 * by the library's parser, whose events build the document while a stack of open containers tracks
 * the current place, so errors can carry a JSON pointer. Both passes apply the same limits on
 * nesting and array length, and nothing built by the first is used by the second.
 */
#include "platform/json/JsonText.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/json/JsonError.h"

namespace dw {

namespace {

// Builds the document while keeping the path to the value being read, so that a failure can
// name its place as a JSON pointer rather than only a byte offset.
template <class J>
class Builder : public nlohmann::json_sax<J> {
public:
    using Number = typename J::number_integer_t;
    using Unsigned = typename J::number_unsigned_t;
    using Float = typename J::number_float_t;
    using String = typename J::string_t;
    using Binary = typename J::binary_t;

    Builder(std::string file, std::size_t longestArray)
        : file_(std::move(file)), longestArray_(longestArray) {}

    // The event methods return whether to go on parsing. The address that put returns is never
    // null, so it converts to true; refusals leave by exception instead.
    bool null() override { return put(J(nullptr)); }
    bool boolean(bool value) override { return put(J(value)); }
    bool number_integer(Number value) override { return put(J(value)); }
    bool number_unsigned(Unsigned value) override { return put(J(value)); }
    bool number_float(Float value, const String&) override { return put(J(value)); }
    bool string(String& value) override { return put(J(std::move(value))); }
    bool binary(Binary& value) override { return put(J::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(J::object()); }
    // The key arrives before its value, so it is parked here until put or open stores that value.
    // The flag lets an error in between name the member.
    bool key(String& name) override {
        open_.back().key = std::move(name);
        open_.back().hasKey = true;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(J::array()); }
    bool end_array() override { return close(); }

    // Throwing here, rather than returning false, ends the parse at once with the place still
    // known from the open containers.
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        std::string message;
        // 406 is the library's id for a number that overflows, which is a matter of range and not
        // of syntax.
        if (error.id == 406) {
            message = "the number " + token + " is too large for a double";
        } else {
            std::string what = error.what();
            // Library messages start with a bracketed tag such as
            // "[json.exception.parse_error.101] "; the text after it is kept, or the whole message
            // if there is no tag.
            const auto start = what.find("] ");
            what = start == std::string::npos ? what : what.substr(start + 2);
            message = "not valid JSON at byte " + std::to_string(position) + " (" + what + ")";
        }
        throw JsonError(file_, pointer(), message);
    }

    J result() { return std::move(root_); }

private:
    // One entry per container still open, outermost first. The container pointers reach into the
    // tree under the root and stay valid because a parent gains no further child until the open
    // one has closed.
    struct Open {
        J* container = nullptr;
        std::string key;
        bool hasKey = false;
        std::size_t index = 0;
        std::string step;  // how the child being read now is reached from here
    };

    // A JSON pointer uses "/" as its separator and "~" as its escape, so the key "a/b~c" is
    // written "a~1b~0c".
    static std::string escaped(const std::string& key) {
        std::string out;
        for (const char c : key) {
            out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
        }
        return out;
    }

    // Where the value being read now sits.
    std::string pointer() const {
        std::string path;
        // Outer containers contribute the step to the child that is open, while the innermost one
        // contributes the value about to be read. For a fault in the value of {"steps": [{"wait":
        // the parts are "steps", "0" and "wait". The array's index is already 1 by then, which is
        // why the step is stored separately.
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            path += "/" + open_[i].step;
        }
        if (!open_.empty()) {
            const Open& last = open_.back();
            if (last.container->is_array()) {
                path += "/" + std::to_string(last.index);
            } else if (last.hasKey) {
                path += "/" + escaped(last.key);
            }
        }
        return path.empty() ? "/" : path;
    }

    // Stores a finished scalar or a new empty container under the innermost open container, or as
    // the root when none is open, and returns where it now lives so that open can keep filling it.
    J* put(J value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Open& parent = open_.back();
        if (parent.container->is_array()) {
            // Checked before the index moves on, so the error points at the first value too many:
            // with a limit of 3, the fourth value is reported at index 3.
            if (parent.index >= longestArray_) {
                throw JsonError(
                    file_, pointer(),
                    "more than " + std::to_string(longestArray_) + " values in one array");
            }
            parent.step = std::to_string(parent.index++);
            parent.container->push_back(std::move(value));
            return &parent.container->back();
        }
        parent.step = escaped(parent.key);
        // The member is complete, so a fault after it, such as a missing comma, is placed at the
        // object and not at this key.
        parent.hasKey = false;
        // A repeated key finds its existing slot and overwrites the value there.
        J& slot = (*parent.container)[parent.key];
        slot = std::move(value);
        return &slot;
    }

    bool open(J empty) {
        // Only containers count towards the depth; a scalar inside the deepest allowed container
        // is accepted.
        if (open_.size() >= static_cast<std::size_t>(kDeepestJson)) {
            throw JsonError(file_, pointer(),
                            "values nested deeper than " + std::to_string(kDeepestJson));
        }
        Open opened;
        // The container is stored before its entry is pushed, because put takes the last entry as
        // the parent.
        opened.container = put(std::move(empty));
        open_.push_back(std::move(opened));
        return true;
    }

    bool close() {
        // The container already sits in its parent, so closing it only drops the bookkeeping.
        open_.pop_back();
        return true;
    }

    std::string file_;
    std::size_t longestArray_;
    J root_;
    std::vector<Open> open_;
};

// Reads a plain document in one pass, without the bookkeeping that names the place of a
// fault. It takes only what the library reads the same way (ASCII text, the usual escapes,
// numbers that fit) and answers false for anything else: a fault or an unusual document is
// then read again by the careful Builder, which reports it or reads it as the library does.
template <class J>
class QuickReader {
public:
    // Only pointers into the text are kept, so the text must outlive the reader.
    QuickReader(const std::string& text, std::size_t longestArray)
        : at_(text.data()), end_(text.data() + text.size()), longestArray_(longestArray) {
        // The library reads numbers with the C library, in the current locale.
        const std::lconv* locale = std::localeconv();
        decimalPoint_ = locale->decimal_point ? *locale->decimal_point : '.';
    }

    // Succeeds only if one value and surrounding whitespace use up the whole text. On false, the
    // output may hold a partly built document that must not be used.
    bool read(J& out) {
        skipSpace();
        if (!value(out, 0)) {
            return false;
        }
        skipSpace();
        return at_ == end_;
    }

private:
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) {
            ++at_;
        }
    }

    // Characters after the word are left to the caller: in "truex" the x is refused because no
    // comma, bracket or end of text follows.
    bool literal(const char* word) {
        for (; *word; ++word, ++at_) {
            if (at_ == end_ || *at_ != *word) {
                return false;
            }
        }
        return true;
    }

    // `depth` containers are open around this value.
    bool value(J& out, int depth) {
        if (at_ == end_) {
            return false;
        }
        // The first character settles the type. Anything unrecognised goes to number, which
        // refuses it for want of a digit.
        switch (*at_) {
            case '{':
                return object(out, depth + 1);
            case '[':
                return array(out, depth + 1);
            case '"': {
                std::string text;
                if (!string(text)) {
                    return false;
                }
                out = J(std::move(text));
                return true;
            }
            case 't':
                out = J(true);
                return literal("true");
            case 'f':
                out = J(false);
                return literal("false");
            case 'n':
                out = J(nullptr);
                return literal("null");
            default:
                return number(out);
        }
    }

    bool object(J& out, int depth) {
        if (depth > kDeepestJson) {
            return false;
        }
        ++at_;
        out = J::object();
        skipSpace();
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            return true;
        }
        // Gathered first and moved in once: an ordered object grown member by member copies
        // every member, children and all, each time it grows (its keys cannot be moved).
        if (gathered_.size() < static_cast<std::size_t>(depth)) {
            gathered_.resize(depth);
        }
        // Objects open at the same time have different depths, so a nested object never touches
        // the list of the one around it.
        auto& members = gathered_[depth - 1];
        members.clear();
        while (true) {
            std::string key;
            if (at_ == end_ || *at_ != '"' || !string(key)) {
                return false;
            }
            skipSpace();
            if (at_ == end_ || *at_ != ':') {
                return false;
            }
            ++at_;
            skipSpace();
            // The member is added first and its value read in place. The reference holds because
            // nested values do not grow this list.
            members.emplace_back(std::move(key), J());
            if (!value(members.back().second, depth)) {
                return false;
            }
            skipSpace();
            if (at_ == end_) {
                return false;
            }
            if (*at_ == '}') {
                ++at_;
                break;
            }
            if (*at_ != ',') {
                return false;
            }
            // The loop demands an opening quote next, so a trailing comma as in {"a":1,} is
            // refused.
            ++at_;
            skipSpace();
        }
        auto& map = out.template get_ref<typename J::object_t&>();
        // Only the ordered object, which is kept in a vector, has reserve; the plain one is a map
        // and skips this.
        if constexpr (requires { map.reserve(members.size()); }) {
            map.reserve(members.size());
        }
        for (auto& [key, member] : members) {
            // A repeated key keeps its first place and takes the last value.
            const auto found = map.find(key);
            if (found != map.end()) {
                found->second = std::move(member);
            } else {
                map.emplace(std::move(key), std::move(member));
            }
        }
        // Clearing keeps the list's capacity for the next object at this depth.
        members.clear();
        return true;
    }

    bool array(J& out, int depth) {
        if (depth > kDeepestJson) {
            return false;
        }
        ++at_;
        out = J::array();
        skipSpace();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return true;
        }
        while (true) {
            // Tested before adding, so an array of exactly the permitted length passes, as it does
            // in the Builder.
            if (out.size() >= longestArray_) {
                return false;  // the Builder says where
            }
            // An empty slot is filled in place, which spares moving a finished subtree into the
            // array.
            out.push_back(J());
            if (!value(out.back(), depth)) {
                return false;
            }
            skipSpace();
            if (at_ == end_) {
                return false;
            }
            if (*at_ == ']') {
                ++at_;
                return true;
            }
            if (*at_ != ',') {
                return false;
            }
            ++at_;
            skipSpace();
        }
    }

    // Reads exactly four hex digits, most significant first: "00e9" gives 0xE9. The value 16 marks
    // a character that is no hex digit.
    bool hex(unsigned& code) {
        code = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            if (at_ == end_) {
                return false;
            }
            const char c = *at_;
            const unsigned digit = c >= '0' && c <= '9'   ? c - '0'
                                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                          : 16;
            if (digit == 16) {
                return false;
            }
            code = code * 16 + digit;
        }
        return true;
    }

    // Writes one code point as one to four bytes, with the high bits in the lead byte and six bits
    // in each that follows: 0xE9 becomes C3 A9.
    static void appendUtf8(std::string& text, unsigned code) {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Entered just past the backslash. Unknown escapes are refused and so go to the library for
    // its verdict.
    bool escape(std::string& text) {
        if (at_ == end_) {
            return false;
        }
        const char c = *at_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                text += c;
                return true;
            case 'b':
                text += '\b';
                return true;
            case 'f':
                text += '\f';
                return true;
            case 'n':
                text += '\n';
                return true;
            case 'r':
                text += '\r';
                return true;
            case 't':
                text += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        unsigned code = 0;
        // A low surrogate has no meaning without a high one before it.
        if (!hex(code) || (code >= 0xDC00 && code <= 0xDFFF)) {
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            // The length is tested first, so the two characters are read only if they exist.
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') {
                return false;
            }
            at_ += 2;
            if (!hex(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(text, code);
        return true;
    }

    // At the opening quote.
    bool string(std::string& text) {
        ++at_;
        while (true) {
            // Plain characters are skipped over and then copied as one run, so only escapes are
            // handled singly.
            const char* run = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' &&
                   static_cast<unsigned char>(*at_) >= 0x20 &&
                   static_cast<unsigned char>(*at_) < 0x80) {
                ++at_;
            }
            text.append(run, at_);
            if (at_ == end_) {
                return false;
            }
            if (*at_ == '"') {
                ++at_;
                return true;
            }
            if (*at_ != '\\') {
                // A control character (a fault) or other than ASCII: left to the library.
                return false;
            }
            ++at_;
            if (!escape(text)) {
                return false;
            }
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // At least one digit is required, which refuses "1." and "1e" as JSON does.
    bool digits() {
        if (at_ == end_ || !digit(*at_)) {
            return false;
        }
        while (at_ != end_ && digit(*at_)) {
            ++at_;
        }
        return true;
    }

    // The same conversions as the library: a whole number is signed when negative and
    // unsigned otherwise, and a double when it does not fit or has a fraction or exponent.
    bool number(J& out) {
        const char* start = at_;
        const bool negative = *at_ == '-';
        if (negative) {
            ++at_;
        }
        if (at_ == end_) {
            return false;
        }
        // A leading zero stands alone: in "01" the 1 is left over, and the caller refuses it.
        if (*at_ == '0') {
            ++at_;
        } else if (!digits()) {
            return false;
        }
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            whole = false;
            if (!digits()) {
                return false;
            }
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            whole = false;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) {
                ++at_;
            }
            if (!digits()) {
                return false;
            }
        }
        // The C conversions need a terminated string that holds this number alone. The member's
        // buffer is reused from number to number.
        token_.assign(start, at_);
        if (whole) {
            char* stop = nullptr;
            // The conversions set errno on overflow but do not reset it on success, so an old
            // error would look like a new one. 18446744073709551616 is one too many for 64 bits:
            // it fails here and falls through to become a double.
            errno = 0;
            if (negative) {
                const long long number = std::strtoll(token_.c_str(), &stop, 10);
                if (errno == 0) {
                    out = J(static_cast<typename J::number_integer_t>(number));
                    return true;
                }
            } else {
                const unsigned long long number = std::strtoull(token_.c_str(), &stop, 10);
                if (errno == 0) {
                    out = J(static_cast<typename J::number_unsigned_t>(number));
                    return true;
                }
            }
        } else if (decimalPoint_ != '.') {
            // strtod expects the locale's decimal point, and under a comma locale would stop at
            // the dot, reading 1.5 as 1.
            for (char& c : token_) {
                c = c == '.' ? decimalPoint_ : c;
            }
        }
        const double number = std::strtod(token_.c_str(), nullptr);
        if (!std::isfinite(number)) {
            // Too large for a double: the careful reader says so.
            return false;
        }
        out = J(static_cast<typename J::number_float_t>(number));
        return true;
    }

    const char* at_;
    const char* end_;
    std::size_t longestArray_;
    char decimalPoint_ = '.';
    std::string token_;
    // One list of members per depth of objects, kept from object to object (a deque, so
    // that growing it leaves the lists of the objects still open where they are).
    std::deque<std::vector<std::pair<std::string, J>>> gathered_;
};

}  // namespace

// Returns the quick result if that pass took the whole text. Otherwise the outcome, document or
// JsonError, comes from the second pass alone.
template <class J>
J parseJsonText(const std::string& file, const std::string& text, std::size_t longestArray) {
    J quick;
    if (QuickReader<J>(text, longestArray).read(quick)) {
        return quick;
    }
    // What the quick reader built may be most of a large document: gone before it is read
    // again.
    quick = J();
    Builder<J> builder(file, longestArray);
    try {
        // The returned flag can be ignored, because the builder's methods return true or throw.
        J::sax_parse(text, &builder);
    } catch (const JsonError&) {
        // JsonError is itself a std::exception, so without this clause the handler below would
        // replace its place with "/".
        throw;
    } catch (const std::exception& error) {
        // The parser reports through the builder; anything else is still this file's fault.
        throw JsonError(file, "/", std::string("not valid JSON (") + error.what() + ")");
    }
    return builder.result();
}

// The template's body is visible only in this source file, so these two instantiations are the
// document types other sources can link against.
template nlohmann::json parseJsonText<nlohmann::json>(const std::string&, const std::string&,
                                                      std::size_t);
template nlohmann::ordered_json parseJsonText<nlohmann::ordered_json>(const std::string&,
                                                                      const std::string&,
                                                                      std::size_t);

}  // namespace dw
