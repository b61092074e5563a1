#include "app/lib/TextFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/json/JsonError.h"

namespace dw {

std::string readTextFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw std::runtime_error("cannot read " + quotedInput(path) +
                                 ": it is a folder, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + quotedInput(path) + " (" + std::strerror(errno) +
                                 ")");
    }
    // Read straight into the one string: a stream of its own would hold a second copy of a
    // file that may be hundreds of megabytes.
    std::string text;
    if (const auto size = std::filesystem::file_size(path, error); !error) {
        text.reserve(size);
    }
    char chunk[1 << 16];
    for (std::streamsize got; (got = in.rdbuf()->sgetn(chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace dw
