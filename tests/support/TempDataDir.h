#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace dw::test_support {

// A fresh folder under the system's temp folder ("driftwalk-<purpose>-XXXXXX", unique even when
// test programs run side by side), removed with everything in it afterwards.
class TempDataDir {
public:
    explicit TempDataDir(std::string_view purpose = "data");
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes a file (making the folders on its way) and returns its path.
    std::string write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;
    // Names of the entries directly inside.
    std::set<std::string> names() const;

private:
    std::filesystem::path path_;
};

}  // namespace dw::test_support
