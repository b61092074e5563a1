/*
 * Reads in binary mode, so line endings arrive unchanged, and an empty file gives an empty string.
 */
#include "app/lib/TextFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dw {

std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read \"" + path + "\"");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace dw
