#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace dw {

// A JSON file that cannot be used: which file, where in it (a JSON pointer) and what was
// expected there. Every file the game reads reports its problems as one such line.
class JsonError : public std::runtime_error {
public:
    JsonError(std::string file, std::string pointer, std::string message);
    const std::string file;
    const std::string pointer;
    const std::string message;
};

// Text from a file or the command line as a message shows it: in double quotes, cut to
// kQuotedLength characters ("..." after), with control characters spelled out (\x1b, \0), so
// that no name can flood, clear or cut the line it is quoted in.
inline constexpr std::size_t kQuotedLength = 80;
std::string quotedInput(std::string_view text);
// The same escapes on a whole line, for messages made of anything.
std::string withoutControlCharacters(std::string_view text);

}  // namespace dw
