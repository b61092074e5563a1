#pragma once

#include <string>

namespace dw {

// The whole file; throws std::runtime_error naming it when it cannot be read.
std::string readTextFile(const std::string& path);

}  // namespace dw
