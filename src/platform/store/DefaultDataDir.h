#pragma once

#include <filesystem>

namespace dw {

// $XDG_DATA_HOME/driftwalk, or ~/.local/share/driftwalk when that is unset or not absolute.
// Only names the folder; the store creates it when it first opens.
std::filesystem::path defaultDataDir();

}  // namespace dw
