/*
 * Helpers for tests that drive the program through its entry function: a scratch folder tied to an
 * object's lifetime, a call with a built argv, and an input script.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace dw::testing_support {

// A fresh folder under /tmp for one test's saved data, removed afterwards.
class ScratchDir {
public:
    // The process id keeps parallel test programs apart. Within one process a name must not be in
    // use twice, since the second object empties the first one's folder.
    explicit ScratchDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("driftwalk-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::string write(const std::string& name, const std::string& text) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(file) << text;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

// The command line as main() gets it.
inline int runWith(std::vector<std::string> args, int (*entry)(int, char**)) {
    // The pointers lead into `args`, so that vector must not change until `entry` returns.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return entry(static_cast<int>(args.size()), argv.data());
}

inline const char* kLevelOneScript = R"({"frame_dt": 0.01, "steps": [
  {"wait": 0.5},
  {"press": "Player1"},
  {"drag": [[0, -5], [0, 0], [0, 6]], "speed": 6},
  {"release": true},
  {"wait_until": "outcome", "timeout": 30}
]})";

}  // namespace dw::testing_support
