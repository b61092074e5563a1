/*
 * Chooses the per-user data folder from the environment, with the user database and then the
 * working directory as fallbacks for the home folder.
 */
#include "platform/store/DefaultDataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace dw {

namespace {

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    // Reached when HOME is unset or empty; the entry is looked up by real user id.
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return ".";
}

}  // namespace

std::filesystem::path defaultDataDir() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME");
        dataHome != nullptr && *dataHome == '/') {
        return std::filesystem::path(dataHome) / "driftwalk";
    }
    return homeDir() / ".local" / "share" / "driftwalk";
}

}  // namespace dw
