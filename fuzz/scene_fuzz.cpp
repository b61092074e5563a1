// Any bytes as a scene file: checked, and when it loads, built and played for a few frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/lib/GameTypes.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    dw::Runtime runtime;
    dw::registerGameTypes(runtime.types());
    try {
        auto file = std::make_shared<dw::SceneFile>(
            dw::SceneFile::parse("fuzz.json", text, runtime.types()));
        runtime.addScene("Game", [file](dw::Runtime& rt) { file->build(rt.links()); });
        runtime.loadScene("Game");
        for (int frame = 0; frame < 20; ++frame) {
            runtime.frame(0.02f);
        }
    } catch (const dw::JsonError&) {
    }
    return 0;
}
