/*
 * Builds the one-line text of JSON errors, with the place shown as "/" when the pointer is empty,
 * and makes quoted input fit to print.
 */
#include "platform/json/JsonError.h"

#include <cstdio>

namespace dw {

namespace {

std::string line(const std::string& file, const std::string& pointer, const std::string& message) {
    return (file.empty() ? "" : file + ": ") + (pointer.empty() ? "/" : pointer) + ": " + message;
}

}  // namespace

std::string withoutControlCharacters(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Compared unsigned, bytes from 0x80 up count as printable, so UTF-8 text passes
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            shown += c;
        } else if (byte == 0) {
            shown += "\\0";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    return shown;
}

std::string quotedInput(std::string_view text) {
    // The cut counts input bytes before escaping, so the result can be longer than the limit.
    const bool cut = text.size() > kQuotedLength;
    return "\"" + withoutControlCharacters(text.substr(0, kQuotedLength)) + (cut ? "...\"" : "\"");
}

// The base is initialised first, so the line is composed before the strings are moved from.
JsonError::JsonError(std::string file, std::string pointer, std::string message)
    : std::runtime_error(line(file, pointer, message)),
      file(std::move(file)),
      pointer(pointer.empty() ? "/" : std::move(pointer)),
      message(std::move(message)) {}

}  // namespace dw
