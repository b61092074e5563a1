/*
 * Keeps recipes in the order added and finds them by name through a map of indices, which stay
 * right when the vector grows.
 */
#include "platform/audio/SoundLibrary.h"

#include <stdexcept>

namespace dw {

void SoundLibrary::add(SoundRecipe recipe) {
    if (recipe.name.empty()) {
        throw std::invalid_argument("a sound recipe needs a name");
    }
    // The current size is the index that push_back gives the recipe below.
    if (!byName_.emplace(recipe.name, recipes_.size()).second) {
        throw std::invalid_argument("sound \"" + recipe.name + "\" is added twice");
    }
    recipes_.push_back(std::move(recipe));
}

const SoundRecipe* SoundLibrary::find(const std::string& name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &recipes_[found->second];
}

}  // namespace dw
