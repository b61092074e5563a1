/*
 * Checks that the renderer can keep a drawn picture and lay it over later frames. The frames are
 * plain clears in red or blue, so one pixel tells how much of the picture and how much of the new
 * frame is seen. The order is draw, holdPicture, draw again, then drawHeldPicture, and the result
 * is read back with capture.
 */
#include "support/OffscreenGl.h"

namespace dw {
namespace {

using test_support::OffscreenGl;

constexpr Vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Vec4 kBlue{0.1f, 0.2f, 0.9f, 1.0f};

class HeldPictureTest : public OffscreenGl {
protected:
    // An empty view in one colour: the clear is all there is to see.
    static RenderFrame plain(Vec4 colour) {
        RenderFrame frame = frameLookingAtOrigin();
        frame.clearColor = colour;
        return frame;
    }

    // Each call starts from a newly drawn blue frame, so the opacities of successive calls do not
    // build up on one another.
    Vec3 centreAfter(float opacity) {
        renderer->draw(plain(kBlue));
        renderer->drawHeldPicture(opacity);
        return colorAt(renderer->capture(), {kWidth / 2, kHeight / 2});
    }
};

TEST_F(HeldPictureTest, AKeptPictureCoversLaterFramesAsMuchAsItsOpacitySays) {
    renderer->draw(plain(kRed));
    ASSERT_TRUE(renderer->holdPicture());
    EXPECT_TRUE(renderer->holdsPicture());

    const Vec3 covered = centreAfter(1.0f);
    EXPECT_NEAR(covered.r, 0.9f * 255, 2.0f) << "the red picture hides the blue frame";
    EXPECT_NEAR(covered.b, 0.1f * 255, 2.0f);
    const Vec3 half = centreAfter(0.5f);
    // Red is 0.5 * 0.9 + 0.5 * 0.1 = 0.5, and blue comes to the same with the two shares swapped.
    EXPECT_NEAR(half.r, 0.5f * 255, 3.0f) << "half of each";
    EXPECT_NEAR(half.b, 0.5f * 255, 3.0f);
    const Vec3 gone = centreAfter(0.0f);
    EXPECT_NEAR(gone.r, 0.1f * 255, 2.0f) << "opacity 0 leaves the frame as drawn";
}

TEST_F(HeldPictureTest, KeepingAgainReplacesThePictureAndWindowSizeChangesAreFollowed) {
    renderer->draw(plain(kRed));
    ASSERT_TRUE(renderer->holdPicture());
    // The frame drawn with the picture over it is kept as it was seen.
    renderer->draw(plain(kBlue));
    renderer->drawHeldPicture(0.5f);
    ASSERT_TRUE(renderer->holdPicture());
    const Vec3 kept = centreAfter(1.0f);
    // The picture kept second was itself half red and half blue, which gives 0.5. The first
    // picture would show 0.9 here, and the blue frame without its overlay 0.1.
    EXPECT_NEAR(kept.r, 0.5f * 255, 3.0f);

    // The picture takes the size of the frame it is kept from, here half of each side, and is then
    // laid over a frame of full size.
    RenderFrame smaller = plain(kRed);
    smaller.width = kWidth / 2;
    smaller.height = kHeight / 2;
    renderer->draw(smaller);
    ASSERT_TRUE(renderer->holdPicture());
    renderer->draw(plain(kBlue));
    renderer->drawHeldPicture(1.0f);
    const Image image = renderer->capture();
    EXPECT_NEAR(colorAt(image, {kWidth / 4, kHeight / 4}).r, 0.9f * 255, 2.0f)
        << "a picture of another size is stretched over the frame";
}

TEST_F(HeldPictureTest, AFrameOfThePictureAloneIsOneDrawOfIt) {
    renderer->draw(plain(kRed));
    ASSERT_TRUE(renderer->holdPicture());
    renderer->draw(plain(kBlue));
    renderer->drawHeldPictureAlone(kWidth, kHeight);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    const Image image = renderer->capture();
    EXPECT_EQ(image.width, kWidth);
    EXPECT_NEAR(colorAt(image, {kWidth / 2, kHeight / 2}).r, 0.9f * 255, 2.0f);
}

TEST_F(HeldPictureTest, WithNoPictureKeptNothingMoreIsDrawn) {
    renderer->draw(plain(kBlue));
    const int drawCalls = renderer->stats().drawCalls;
    renderer->drawHeldPicture(1.0f);
    // Comparing the counts shows that no draw was issued at all, which the colour alone could not
    // tell from a draw that left no trace.
    EXPECT_EQ(renderer->stats().drawCalls, drawCalls);
    EXPECT_NEAR(colorAt(renderer->capture(), {kWidth / 2, kHeight / 2}).b, 0.9f * 255, 2.0f);

    renderer->draw(plain(kRed));
    ASSERT_TRUE(renderer->holdPicture());
    renderer->releaseHeldPicture();
    EXPECT_FALSE(renderer->holdsPicture());
    EXPECT_NEAR(centreAfter(1.0f).b, 0.9f * 255, 2.0f) << "a released picture is gone";
}

}  // namespace
}  // namespace dw
