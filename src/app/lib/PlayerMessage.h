#pragma once

#include <exception>
#include <string>

namespace dw {

// What went wrong, in words a player can act on: never a library's bare "std::bad_alloc".
std::string playerMessage(const std::exception& error);

}  // namespace dw
