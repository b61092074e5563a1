#pragma once

// Proves that a level of the shipped cycle can be played on screens of other shapes: its
// leaders, houses, waiting stickmen and follower columns all lie in the framed view.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace dw {

struct FramingVerdict {
    Vec2 screen{0.0f};
    bool framed = false;  // a level was shown and framed
    float back = 0.0f;    // world units the camera moved back (negative: in)
    std::vector<std::string> cut;
    bool passed() const { return framed && cut.empty(); }
};

// Shows the entry's level on each screen, from an empty data folder under `scratch`.
std::vector<FramingVerdict> checkFraming(const std::filesystem::path& scratch,
                                         const std::filesystem::path& assets, int entry,
                                         const std::vector<Vec2>& screens);

// One line for all the screens: "540x960 as authored, 720x1600 back 2.31, ...".
std::string framingSummary(const std::vector<FramingVerdict>& verdicts);

}  // namespace dw
