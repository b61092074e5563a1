#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace dw {

// The sounds a game can play, by the names its behaviours use. The game adds its recipes at
// start-up; the device backend synthesises every one of them when it opens.
class SoundLibrary {
public:
    // Throws std::invalid_argument for a recipe without a name or with a name already taken.
    void add(SoundRecipe recipe);

    // In the order they were added.
    const std::vector<SoundRecipe>& all() const { return recipes_; }
    // nullptr for a name the library does not have.
    const SoundRecipe* find(const std::string& name) const;

private:
    std::vector<SoundRecipe> recipes_;
    std::map<std::string, size_t, std::less<>> byName_;
};

}  // namespace dw
