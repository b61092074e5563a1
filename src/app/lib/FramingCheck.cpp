/*
 * Plays one level entry in a fresh headless session per screen size and copies out what the
 * level's framing reports. The verdicts come back in the order of the screens, one for each,
 * framed or not. A second function turns them into a single line of text.
 */
#include "app/lib/FramingCheck.h"

#include <cstdio>

#include "app/lib/GameSession.h"
#include "app/lib/HeadlessRunner.h"
#include "app/lib/ViewProbe.h"
#include "level/FrameLevel.h"

namespace dw {

namespace {

constexpr float kFrameDt = 0.02f;
// The manager shows the level 0.3 s after loading; the framing follows in the same frame.
constexpr float kShownSeconds = 0.5f;

}  // namespace

std::vector<FramingVerdict> checkFraming(const std::filesystem::path& scratch,
                                         const std::filesystem::path& assets, int entry,
                                         const std::vector<Vec2>& screens) {
    std::vector<FramingVerdict> verdicts;
    for (const Vec2 screen : screens) {
        // Deletes the folder with all it holds, so scratch must be kept for this check alone. The
        // session of the previous screen has ended with its loop pass, so nothing of it still uses
        // the folder.
        std::filesystem::remove_all(scratch);
        SessionOptions options;
        options.dataDir = scratch;
        options.assetsDir = assets;
        options.level = entry;
        GameSession session(options);
        session.runtime().setScreenSize(screen);
        HeadlessRunner runner(session);
        session.start();
        runner.runFor(kShownSeconds, kFrameDt, false);
        FramingVerdict verdict;
        verdict.screen = screen;
        // A framing worked out for another screen size does not count; the verdict then stays
        // unframed and cannot pass.
        if (const FrameLevel* framing = framingOf(session.runtime());
            framing && framing->framedScreen() == screen) {
            verdict.framed = true;
            verdict.back = framing->back();
            verdict.cut = framing->cut();
        }
        verdicts.push_back(verdict);
    }
    return verdicts;
}

std::string framingSummary(const std::vector<FramingVerdict>& verdicts) {
    std::string line;
    for (const FramingVerdict& verdict : verdicts) {
        line += line.empty() ? "" : ", ";
        line += screenSizeName(verdict.screen);
        // Tested first, because an unframed verdict keeps back at 0 and would otherwise read as
        // authored.
        if (!verdict.framed) {
            line += " not framed";
        } else if (verdict.back == 0.0f) {
            line += " as authored";
        } else {
            char amount[32];
            // The sign becomes a word: 2.31 gives "back 2.31" and -1.5 gives "in 1.50".
            std::snprintf(amount, sizeof amount, " %s %.2f", verdict.back > 0.0f ? "back" : "in",
                          static_cast<double>(verdict.back > 0.0f ? verdict.back : -verdict.back));
            line += amount;
        }
    }
    return line;
}

}  // namespace dw
