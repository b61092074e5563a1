// Any bytes as the first level file beside the shipped scene: loaded, its solution turned into
// a script, and the game played for a second.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/lib/Autoplay.h"
#include "app/lib/GameTypes.h"
#include "platform/input/ScriptedInput.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/SceneFile.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped data, made once, whose Level01.json each input replaces.
const fs::path& assets() {
    static const fs::path folder = [] {
        const fs::path made =
            fs::temp_directory_path() / ("driftwalk-fuzz-level-" + std::to_string(::getpid()));
        fs::remove_all(made);
        fs::copy(DRIFTWALK_SOURCE_DIR "/data", made, fs::copy_options::recursive);
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(assets() / "levels/Level01.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    dw::Runtime runtime;
    dw::registerGameTypes(runtime.types());
    try {
        auto file = std::make_shared<dw::SceneFile>(
            dw::SceneFile::read(assets(), "scenes/Game.json", runtime.types()));
        if (const auto script = dw::Autoplay::script(*file, "Level01", 0.02f)) {
            dw::ScriptedInput::fromJson(*script, "levels/Level01.json");
        }
        runtime.addScene("Game", [file](dw::Runtime& rt) { file->build(rt.links()); });
        runtime.loadScene("Game");
        for (int frame = 0; frame < 50; ++frame) {
            runtime.frame(0.02f);
        }
    } catch (const dw::JsonError&) {
    }
    return 0;
}
