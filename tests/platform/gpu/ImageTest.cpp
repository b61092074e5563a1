/*
 * Checks that a captured image has its rows the right way up and that it can be written as a PNG.
 * The screenshot is read back with stb_image and compared with the frame that was drawn. Tests
 * that write do so in a temporary folder of their own, which TearDown removes.
 */
#include <stb/stb_image.h>

#include <filesystem>

#include "support/OffscreenGl.h"

namespace dw {
namespace {

using test_support::OffscreenGl;

class ImageTest : public OffscreenGl {
protected:
    // A test that never made the folder is fine here, since remove_all does not treat a missing
    // path as an error.
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("driftwalk-image-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ImageTest, CaptureIsTopRowFirst) {
    RenderFrame frame = frameLookingAtOrigin();
    frame.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    UiItem band;
    band.rect = {{0.0f, 0.0f}, {static_cast<float>(kWidth), 10.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f};
    frame.ui.push_back(band);
    Image image = draw(frame);
    // The band covers rows 0 to 9, so row 2 is white and the third row from the bottom is black.
    // OpenGL reads pixels bottom row first, so a capture left unflipped would swap the two.
    EXPECT_EQ(image.pixel(5, 2)[0], 255);
    EXPECT_EQ(image.pixel(5, kHeight - 3)[0], 0);
    EXPECT_EQ(image.pixel(5, 2)[3], 255);
}

TEST_F(ImageTest, ScreenshotIsAPngOfTheWindowSize) {
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / "shot.png";
    RenderFrame frame = frameLookingAtOrigin();
    frame.clearColor = {1.0f, 0.0f, 0.0f, 1.0f};
    renderer->draw(frame);
    ASSERT_TRUE(renderer->saveScreenshot(file.string()));
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks for four channels in memory, while channels reports how many the file holds, so
    // the check below shows that alpha was stored.
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_EQ(channels, 4);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    stbi_image_free(pixels);
}

TEST_F(ImageTest, WritingFailsCleanly) {
    Image empty;
    EXPECT_FALSE(empty.writePng((folder / "empty.png").string()));
    Image tiny{2, 2, std::vector<uint8_t>(16, 255)};
    EXPECT_FALSE(tiny.writePng((folder / "no" / "such" / "folder.png").string()));
    Image wrongSize{2, 2, std::vector<uint8_t>(3, 255)};
    // The folder is made only now because the write before it relies on a missing path. From here
    // on the short image can fail only for its size, 3 bytes where 2 * 2 * 4 = 16 are needed, as
    // the last write proves the folder usable.
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(wrongSize.writePng((folder / "short.png").string()));
    EXPECT_TRUE(tiny.writePng((folder / "tiny.png").string()));
}

}  // namespace
}  // namespace dw
