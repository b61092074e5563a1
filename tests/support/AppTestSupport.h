#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TempDataDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dw::test_support {

// The command line as main() gets it.
inline int runWith(std::vector<std::string> args, int (*entry)(int, char**)) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return entry(static_cast<int>(args.size()), argv.data());
}

// Runs `driftwalk run` over an input script written into the scratch folder, with the given
// extra arguments, and returns the report it wrote; the run itself must succeed.
inline nlohmann::json runReport(const TempDataDir& scratch, const std::string& dataDir,
                                const std::string& script, int (*entry)(int, char**),
                                const std::vector<std::string>& extra = {}) {
    const std::string report = (scratch.path() / "report.json").string();
    std::vector<std::string> args{
        "driftwalk",  "run",   "--input",  scratch.write("script.json", script),
        "--data-dir", dataDir, "--report", report};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(runWith(args, entry), 0);
    std::ifstream in(report);
    return nlohmann::json::parse(in);
}

inline const char* kLevelOneScript = R"({"frame_dt": 0.01, "steps": [
  {"wait": 0.5},
  {"press": "Player1"},
  {"drag": [[0, -5], [0, 0], [0, 6]], "speed": 6},
  {"release": true},
  {"wait_until": "outcome", "timeout": 30}
]})";

}  // namespace dw::test_support
