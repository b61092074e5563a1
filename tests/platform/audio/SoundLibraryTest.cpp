/*
 * Checks that SoundLibrary keeps recipes in the order they were added, finds them by exact name,
 * and refuses a recipe whose name is empty or already taken.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/audio/SoundLibrary.h"

namespace dw {
namespace {

TEST(SoundLibrary, FindsRecipesByNameAndKeepsTheirOrder) {
    SoundLibrary library;
    library.add({"ding", {{0.0f, 0.1f, 880.0f, 880.0f, 0.4f, Wave::Sine}}});
    library.add({"buzz", {{0.0f, 0.2f, 1.0f, 1.0f, 0.3f, Wave::Noise}}});
    ASSERT_EQ(library.all().size(), 2u);
    EXPECT_EQ(library.all()[0].name, "ding");
    EXPECT_EQ(library.all()[1].name, "buzz");
    const SoundRecipe* buzz = library.find("buzz");
    // Stops the test here if the lookup failed, because the next line dereferences the pointer.
    ASSERT_NE(buzz, nullptr);
    EXPECT_EQ(buzz->tones.front().wave, Wave::Noise);
    EXPECT_EQ(library.find("Buzz"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(library.find(""), nullptr);
}

TEST(SoundLibrary, RefusesNamelessAndRepeatedRecipes) {
    SoundLibrary library;
    library.add({"ding", {{0.0f, 0.1f, 880.0f, 880.0f, 0.4f, Wave::Sine}}});
    EXPECT_THROW(library.add({"ding", {}}), std::invalid_argument);
    EXPECT_THROW(library.add({"", {}}), std::invalid_argument);
    ASSERT_EQ(library.all().size(), 1u);
    // The refused recipe had no tones, so a count of 1 shows that it did not replace the first.
    EXPECT_EQ(library.find("ding")->tones.size(), 1u) << "the first recipe stays";
}

}  // namespace
}  // namespace dw
