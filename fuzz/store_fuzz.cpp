// Any bytes as prefs.db: the settings store opens it, reads, writes and saves, and the file is
// either used or moved aside; never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& dataDir() {
    static const fs::path folder =
        fs::temp_directory_path() / ("driftwalk-fuzz-store-" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fs::remove_all(dataDir());
    fs::create_directories(dataDir());
    {
        std::ofstream out(dataDir() / "prefs.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        dw::SqliteSettingsStore store(dataDir());
        store.keepProgress("LevelFake", {"Level"});
        const std::int32_t level = store.get("Level");
        store.get("LevelFake");
        store.set("Level", level == INT32_MAX ? 0 : level + 1);
        store.save();
        store.get("Level");
        store.deleteAll();
        store.set("Sound", 1);
        store.save();
    }
    return 0;
}
