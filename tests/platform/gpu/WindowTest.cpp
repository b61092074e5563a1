/*
 * Checks that Window opens with a GLES 3 context at the right size, follows size changes and
 * refuses to open where there is no display. SDL picks its video driver from environment
 * variables, so the tests set these through the fixture before they open a window. The fixture
 * remembers the earlier values and restores them in TearDown, which keeps one test's settings from
 * leaking into the next.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/gpu/Window.h"

namespace dw {
namespace {

// Changes environment variables for one test and puts them back afterwards.
class WindowTest : public testing::Test {
protected:
    // An empty optional marks a variable that was not set before, so it is removed again and not
    // set to an empty string.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    void environment(const std::string& name, const char* value) {
        // Only the first change saves the old value. The display test sets SDL_VIDEODRIVER three
        // times, and saving again would record the test's own value as the one to restore.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(WindowTest, OpensAGles3ContextOfTheAskedSize) {
    environment("SDL_VIDEODRIVER", "offscreen");
    WindowOptions options;
    options.width = 120;
    options.height = 200;
    std::string error;
    auto window = Window::open(options, error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_EQ(window->driver(), "offscreen");
    // rfind with position 0 can match at the start alone, so this tests for a prefix and accepts
    // any 3.x version.
    EXPECT_EQ(window->glVersion().rfind("OpenGL ES 3", 0), 0u) << window->glVersion();
    EXPECT_EQ(window->width(), 120);
    EXPECT_EQ(window->height(), 200);
}

TEST_F(WindowTest, ReportsSizeChanges) {
    environment("SDL_VIDEODRIVER", "offscreen");
    std::string error;
    auto window = Window::open(WindowOptions{}, error);
    ASSERT_NE(window, nullptr) << error;
    // 540 by 960 is the size that default options give.
    EXPECT_EQ(window->width(), 540);
    EXPECT_EQ(window->height(), 960);
    SDL_SetWindowSize(window->handle(), 300, 400);
    bool changed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // handleEvent stands on the left so that it runs for each event; the other way round, ||
        // would skip it once changed is true.
        changed = window->handleEvent(event) || changed;
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(window->width(), 300);
    EXPECT_EQ(window->height(), 400);
    EXPECT_FALSE(window->refreshSize()) << "nothing changed since the event";
}

TEST_F(WindowTest, WithoutADisplayGivesAnErrorInsteadOfAWindow) {
    struct Setting {
        const char* driver;
        const char* why;
    };
    // Left to itself SDL falls back to its offscreen driver; nobody could see that window.
    const Setting settings[] = {{.driver = nullptr, .why = "no driver asked for"},
                                {.driver = "x11", .why = "X asked for, no X server"},
                                {.driver = "no-such-driver", .why = "unknown driver"}};
    // With both variables unset, SDL finds neither an X nor a Wayland display named in the
    // environment.
    environment("DISPLAY", nullptr);
    environment("WAYLAND_DISPLAY", nullptr);
    for (const auto& setting : settings) {
        SCOPED_TRACE(setting.why);
        // A null driver unsets the variable, which is the case where SDL is left to choose.
        environment("SDL_VIDEODRIVER", setting.driver);
        std::string error;
        auto window = Window::open(WindowOptions{}, error);
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace dw
