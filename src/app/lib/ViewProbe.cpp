/*
 * Converts screen sizes to and from text and reports what the framing cut from view, reaching that
 * framing through the level manager's object and using the runtime's own screen size while nothing
 * has been framed.
 */
#include "app/lib/ViewProbe.h"

#include <cstdio>

#include "app/lib/LevelProbe.h"
#include "level/FrameLevel.h"
#include "level/ManagerLevels.h"

namespace dw {

std::optional<Vec2> parseScreenSize(const std::string& text) {
    int width = 0;
    int height = 0;
    // Catches text after the height: "800x600a" fills it, so sscanf returns 3 instead of 2 and the
    // size is refused.
    char rest = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &rest) != 2 || width < 100 ||
        height < 100 || width > 8192 || height > 8192) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

std::string screenSizeName(Vec2 screen) {
    return std::to_string(static_cast<int>(screen.x)) + "x" +
           std::to_string(static_cast<int>(screen.y));
}

FrameLevel* framingOf(Runtime& runtime) {
    const ManagerLevels* manager = LevelProbe(runtime).manager();
    return manager ? manager->object().get<FrameLevel>() : nullptr;
}

nlohmann::ordered_json viewReport(Runtime& runtime) {
    const FrameLevel* framing = framingOf(runtime);
    // A framed width of 0 counts as not framed yet, so the cut list is left unread.
    const bool framed = framing && framing->framedScreen().x > 0.0f;
    const Vec2 screen = framed ? framing->framedScreen() : runtime.screenSize();
    nlohmann::ordered_json cut = nlohmann::ordered_json::array();
    if (framed) {
        for (const std::string& name : framing->cut()) {
            cut.push_back(name);
        }
    }
    return {{"screen", {static_cast<int>(screen.x), static_cast<int>(screen.y)}}, {"cut", cut}};
}

}  // namespace dw
