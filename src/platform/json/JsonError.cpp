/*
 * Joins file, pointer and message into the one line that what() returns, and keeps the three parts
 * beside it.
 */
#include "platform/json/JsonError.h"

namespace dw {

namespace {

std::string line(const std::string& file, const std::string& pointer, const std::string& message) {
    return (file.empty() ? "" : file + ": ") + (pointer.empty() ? "/" : pointer) + ": " + message;
}

}  // namespace

// The base is built first, while the parameters are still unmoved.
JsonError::JsonError(std::string file, std::string pointer, std::string message)
    : std::runtime_error(line(file, pointer, message)),
      file(std::move(file)),
      pointer(pointer.empty() ? "/" : std::move(pointer)),
      message(std::move(message)) {}

}  // namespace dw
