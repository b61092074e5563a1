/*
 * Gives a test its own folder on disk and takes it away again. The constructor creates it with
 * mkdtemp, write and read resolve their names against its path, and the destructor deletes the
 * tree. A failed creation throws, while a failed write is reported as a test failure and the test
 * goes on.
 */
#include "support/TempDataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace dw::test_support {

namespace fs = std::filesystem;

TempDataDir::TempDataDir(std::string_view purpose) {
    std::string pattern =
        (fs::temp_directory_path() / ("driftwalk-" + std::string(purpose) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    // mkdtemp replaces the X's in the buffer itself, so the real name is known only after the
    // call.
    path_ = pattern;
}

TempDataDir::~TempDataDir() {
    // Tests take write permission away; give it back so the folder can go.
    std::error_code error;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    // The iterator enters a folder only when it moves on from that folder's entry, so the body has
    // made it readable by then.
    for (const auto& entry : fs::recursive_directory_iterator(path_, error)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(path_, error);
}

std::string TempDataDir::write(std::string_view name, std::string_view bytes) const {
    const fs::path file = path_ / name;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write " << file;
    return file.string();
}

std::string TempDataDir::read(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> TempDataDir::names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(path_)) {
        found.insert(entry.path().filename().string());
    }
    return found;
}

}  // namespace dw::test_support
