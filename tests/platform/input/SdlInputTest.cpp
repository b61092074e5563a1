/*
 * Hand-made SDL events go through SdlInput, and the tests read the resulting InputState. The
 * helpers build mouse, finger and key events, and the fixture's frame() hands over a batch and
 * then polls once, as one turn of a game loop would. Input and state live through a whole test, so
 * later frames depend on what earlier ones left held.
 */
#include <gtest/gtest.h>

#include "platform/input/SdlInput.h"

namespace dw {
namespace {

// Passing SDL_TOUCH_MOUSEID as `which` marks the event as one SDL derived from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Finger positions are fractions of the window, not pixels. The default id 7 stands for the first
// finger; tests pass 8 for a second one.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

struct Sdl : testing::Test {
    SdlInput input;
    InputState state;
    // Turns finger fractions into pixels: 0.5 and 0.25 become 540 * 0.5 = 270 and 960 * 0.25 =
    // 240.
    const Vec2 window{540.0f, 960.0f};

    // All events are handled before the single poll, so a batch counts as one frame. beginFrame
    // comes before poll so that the expectations read what this poll wrote.
    void frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events) {
            input.handle(event, window);
        }
        state.beginFrame();
        input.poll(state);
    }
};

TEST_F(Sdl, MousePressDragAndReleaseDriveThePointer) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)});
    EXPECT_TRUE(state.pointerDown);
    EXPECT_TRUE(state.pointerHeld);
    EXPECT_EQ(state.pointerPosition, Vec2(100, 200));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 150;
    motion.motion.y = 260;
    // Motion without a new press moves the pointer but must not report pointerDown again.
    frame({motion});
    EXPECT_FALSE(state.pointerDown);
    EXPECT_EQ(state.pointerPosition, Vec2(150, 260));
    frame({mouseButton(SDL_MOUSEBUTTONUP, 160, 270)});
    EXPECT_TRUE(state.pointerUp);
    EXPECT_FALSE(state.pointerHeld);
}

TEST_F(Sdl, ATouchCountsOnceAndOnlyTheFirstFingerDraws) {
    // SDL makes up mouse events from touches; with both, one touch would press twice.
    frame({finger(SDL_FINGERDOWN, 0.5f, 0.25f),
           mouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(state.pointerDown);
    EXPECT_EQ(state.pointerPosition, Vec2(270, 240));
    // Finger 8 lands at (486, 864) in pixels, yet the position follows finger 7 to (270, 480).
    frame({finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8), finger(SDL_FINGERMOTION, 0.5f, 0.5f)});
    EXPECT_FALSE(state.pointerDown) << "a second finger does not press again";
    EXPECT_EQ(state.pointerPosition, Vec2(270, 480));
    frame({finger(SDL_FINGERUP, 0.9f, 0.9f, 8)});
    EXPECT_TRUE(state.pointerHeld) << "lifting the second finger leaves the first drawing";
    // The release arrives twice as well, once from the finger and once as the derived mouse event.
    frame({finger(SDL_FINGERUP, 0.5f, 0.5f),
           mouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(state.pointerUp);
    EXPECT_FALSE(state.pointerHeld);
}

TEST_F(Sdl, PressAndReleaseInOneFrameAreBothSeenInTheirOrder) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseButton(SDL_MOUSEBUTTONUP, 12, 10)});
    EXPECT_TRUE(state.pointerDown);
    EXPECT_FALSE(state.pointerUp) << "the press has its frame first";
    EXPECT_TRUE(state.pointerHeld);
    // A frame without events still matters: the release kept back from the frame before comes out
    // here, with its own position.
    frame({});
    EXPECT_FALSE(state.pointerDown);
    EXPECT_TRUE(state.pointerUp);
    EXPECT_FALSE(state.pointerHeld);
    EXPECT_EQ(state.pointerPosition, Vec2(12, 10)) << "released where it was released";
    // A release and then a new press in one frame are already in order.
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)});
    frame({mouseButton(SDL_MOUSEBUTTONUP, 10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 30, 30)});
    EXPECT_TRUE(state.pointerUp);
    EXPECT_TRUE(state.pointerDown);
    EXPECT_TRUE(state.pointerHeld);
}

TEST_F(Sdl, KeysAndTheTwoAxes) {
    frame({key(SDL_KEYDOWN, SDLK_d), key(SDL_KEYDOWN, SDLK_w), key(SDL_KEYDOWN, SDLK_LSHIFT)});
    EXPECT_TRUE(state.keyDown(Key::D));
    EXPECT_TRUE(state.key(Key::LeftShift));
    EXPECT_EQ(state.axis("Horizontal"), 1.0f);
    EXPECT_EQ(state.axis("Vertical"), 1.0f);
    // D is still held from the first frame, so adding A gives 1 - 1 = 0 on the horizontal axis.
    frame({key(SDL_KEYDOWN, SDLK_d, true), key(SDL_KEYDOWN, SDLK_a)});
    EXPECT_FALSE(state.keyDown(Key::D)) << "auto-repeat is not a new press";
    EXPECT_EQ(state.axis("Horizontal"), 0.0f) << "left and right together cancel";
    // Only A is left on this axis, which gives -1.
    frame({key(SDL_KEYUP, SDLK_d)});
    EXPECT_TRUE(state.keyUp(Key::D));
    EXPECT_EQ(state.axis("Horizontal"), -1.0f);
}

TEST_F(Sdl, APhonesBackKeyIsEscape) {
    frame({key(SDL_KEYDOWN, SDLK_AC_BACK)});
    EXPECT_TRUE(state.keyDown(Key::Escape));
}

}  // namespace
}  // namespace dw
