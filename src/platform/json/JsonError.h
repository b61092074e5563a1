#pragma once

#include <stdexcept>
#include <string>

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

}  // namespace dw
