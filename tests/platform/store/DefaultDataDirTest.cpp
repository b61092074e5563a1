/*
 * Checks which folder defaultDataDir picks from the XDG_DATA_HOME and HOME environment variables.
 * Each case puts both variables in place through scoped guards, calls the function while the
 * guards live, and compares the whole path. The environment belongs to the whole process, so the
 * guards restore it before another test runs.
 */
#include "platform/store/DefaultDataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace dw {
namespace {

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedVariable {
public:
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once setenv or unsetenv runs. A null value clears the variable instead of setting it.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty old_ means the variable did not exist before, so it is removed again rather than
    // left behind.
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept and the destructor reads it, so the name must outlive this object;
    // a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

struct Environment {
    const char* name;
    const char* dataHome;
    const char* home;
    const char* expected;
};

// GoogleTest finds this by argument lookup and shows the case's name in failures instead of the
// struct's raw bytes.
void PrintTo(const Environment& environment, std::ostream* out) {
    *out << environment.name;
}

class StoreDataDirTest : public ::testing::TestWithParam<Environment> {};

TEST_P(StoreDataDirTest, FollowsTheXdgRules) {
    const ScopedVariable dataHome("XDG_DATA_HOME", GetParam().dataHome);
    const ScopedVariable home("HOME", GetParam().home);
    EXPECT_EQ(defaultDataDir(), std::filesystem::path(GetParam().expected));
}

// An absolute XDG_DATA_HOME is used as it stands. The relative value "data" is ignored, and the
// path falls back to .local/share under HOME.
INSTANTIATE_TEST_SUITE_P(
    Environments, StoreDataDirTest,
    ::testing::Values(Environment{.name = "DataHomeSet",
                                  .dataHome = "/data/home",
                                  .home = "/home/ana",
                                  .expected = "/data/home/driftwalk"},
                      Environment{.name = "DataHomeUnset",
                                  .dataHome = nullptr,
                                  .home = "/home/ana",
                                  .expected = "/home/ana/.local/share/driftwalk"},
                      Environment{.name = "DataHomeEmpty",
                                  .dataHome = "",
                                  .home = "/home/ana",
                                  .expected = "/home/ana/.local/share/driftwalk"},
                      Environment{.name = "DataHomeRelative",
                                  .dataHome = "data",
                                  .home = "/home/ana",
                                  .expected = "/home/ana/.local/share/driftwalk"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
