#pragma once

// What the player's screen shows of the level: the screen size and the level's objects that
// the framing could not keep in view.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/loop/Runtime.h"

namespace dw {

class FrameLevel;

// "WxH" as the command line writes a screen size: each side 100 to 8192 pixels.
std::optional<Vec2> parseScreenSize(const std::string& text);
std::string screenSizeName(Vec2 screen);

// The shown level's framing, on the level manager's object; null when there is none.
FrameLevel* framingOf(Runtime& runtime);
// {"screen": [w, h], "cut": [object names]}: the screen the view was framed for (the
// runtime's own before a level is shown) and what lies outside it.
nlohmann::ordered_json viewReport(Runtime& runtime);

}  // namespace dw
