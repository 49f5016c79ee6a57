/*
 * Feeds hand-built SDL events to an SdlEventTranslator and checks which platform events come out.
 * The small builders fill in only the fields a test needs and leave the rest zero. The fixture
 * gives each test a fresh translator, and its state carries over from one Feed call to the next
 * within that test. The cases cover one pointer shared by fingers and mouse, key and text
 * filtering, and the redraw flag.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SdlEvents.h"

using namespace engine;
using T = PlatformEvent::Type;

namespace {

// x and y are fractions of the window, as SDL reports touches, so 0.5 is the middle. Passing
// SDL_MOUSE_TOUCHID as the touch makes it a finger that SDL derived from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Unlike a finger, a mouse event carries window coordinates. Setting which to SDL_TOUCH_MOUSEID
// marks it as SDL's mouse copy of a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event KeyDown(SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event TextInput(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed, so copying at most one byte less than the array keeps it
    // null-terminated; longer text is cut.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class Translator : public ::testing::Test {
protected:
    // With both sizes equal, mouse positions come through unscaled, while finger fractions are
    // multiplied by 540 and 960.
    void SetUp() override { tr.SetSizes({540, 960}, {540, 960}); }
    // The result holds only what this call produced, so a test can change a setting between two
    // calls and look at each part alone.
    std::vector<PlatformEvent> Feed(std::initializer_list<SDL_Event> events) {
        std::vector<PlatformEvent> out;
        for (const auto& e : events) tr.Translate(e, out);
        return out;
    }
    SdlEventTranslator tr;
};

}  // namespace

TEST_F(Translator, FirstFingerIsThePointerInScreenPixels) {
    // Finger 5 lands first and stays the pointer: 0.5 * 540 = 270 and 0.25 * 960 = 240. Finger 6
    // moves and lifts in between without ending that press.
    auto out = Feed({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f),
                     Finger(SDL_FINGERMOTION, 6, 0.2f, 0.2f), Finger(SDL_FINGERMOTION, 5, 0.6f, 0.25f),
                     Finger(SDL_FINGERUP, 6, 0.2f, 0.2f), Finger(SDL_FINGERUP, 5, 0.6f, 0.5f)});
    ASSERT_EQ(out.size(), 3u);  // the second finger does nothing
    EXPECT_EQ(out[0].type, T::PointerDown);
    EXPECT_EQ(out[0].position, (Vec2{270.f, 240.f}));
    EXPECT_EQ(out[1].type, T::PointerMove);
    EXPECT_FLOAT_EQ(out[1].position.x, 324.f);
    EXPECT_EQ(out[2].type, T::PointerUp);
    // The release takes its own position, 0.5 * 960 = 480 down, not the 240 of the last move.
    EXPECT_EQ(out[2].position, (Vec2{324.f, 480.f}));
}

TEST_F(Translator, MouseFromTouchIsNotADoubleTap) {
    auto out =
        Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID),
              MouseMotion(280, 480, SDL_TOUCH_MOUSEID), MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID),
              Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    // The three mouse copies add nothing, not even the move to 280; otherwise one tap would press
    // twice.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, T::PointerDown);
    EXPECT_EQ(out[1].type, T::PointerUp);
}

TEST_F(Translator, MouseMovesCountOnlyWhileHeld) {
    // The right button shares its position with the left one, so it is the count of three that
    // shows it was ignored, along with the moves before the press and after the release.
    auto out = Feed({MouseMotion(10, 10), MouseButton(SDL_MOUSEBUTTONDOWN, 20, 30, 0, SDL_BUTTON_RIGHT),
                     MouseButton(SDL_MOUSEBUTTONDOWN, 20, 30), MouseMotion(25, 35),
                     MouseButton(SDL_MOUSEBUTTONUP, 26, 36), MouseMotion(40, 40)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, T::PointerDown);
    EXPECT_EQ(out[0].position, (Vec2{20.f, 30.f}));
    EXPECT_EQ(out[1].type, T::PointerMove);
    EXPECT_EQ(out[2].type, T::PointerUp);
    EXPECT_EQ(out[2].position, (Vec2{26.f, 36.f}));
}

TEST_F(Translator, HighDpiMouseIsScaledToRendererPixels) {
    // The first size is the window's, the second the renderer's: 540 / 270 = 2, so the mouse at
    // (100, 50) becomes (200, 100).
    tr.SetSizes({270, 480}, {540, 960});
    auto out = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    ASSERT_EQ(out.size(), 1u);  // a finger while the mouse is held is not a second pointer
    EXPECT_EQ(out[0].position, (Vec2{200.f, 100.f}));
}

TEST_F(Translator, WithMouseTouchEventsTheFingerCopyIsUsed) {
    tr.SetMouseAlsoTouches(true);
    // Both copies of the click fall on the same point, as 0.5 * 540 = 270, and must still make a
    // single press and release.
    auto out =
        Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
              MouseButton(SDL_MOUSEBUTTONUP, 270, 480), Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, T::PointerDown);
    EXPECT_EQ(out[1].type, T::PointerUp);
}

TEST_F(Translator, LosingFocusReleasesAHeldPointer) {
    // Losing focus lets go at the last known position. The real finger-up that follows finds
    // nothing held and must not release again.
    auto out = Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                     Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].type, T::PointerUp);
    EXPECT_EQ(out[1].position, (Vec2{270.f, 480.f}));
}

TEST_F(Translator, EditingKeysMapAndOnlyTheyRepeat) {
    struct Case {
        SDL_Keycode code;
        bool repeat;
        Key expected;  // None: no event
    };
    // clang-format off
    const Case cases[] = {
        {SDLK_ESCAPE, false, Key::Escape},
        {SDLK_AC_BACK, false, Key::Escape},
        {SDLK_RETURN, false, Key::Enter},
        {SDLK_KP_ENTER, false, Key::Enter},
        {SDLK_BACKSPACE, false, Key::Backspace},
        {SDLK_LEFT, false, Key::Left},
        {SDLK_RIGHT, false, Key::Right},
        {SDLK_DELETE, false, Key::Delete},
        {SDLK_HOME, false, Key::Home},
        {SDLK_END, false, Key::End},
        {SDLK_a, false, Key::None},
        {SDLK_BACKSPACE, true, Key::Backspace},
        {SDLK_LEFT, true, Key::Left},
        {SDLK_RETURN, true, Key::None},
        {SDLK_ESCAPE, true, Key::None},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.code)) + (c.repeat ? " repeated" : ""));
        auto out = Feed({KeyDown(c.code, c.repeat)});
        if (c.expected == Key::None) {
            EXPECT_TRUE(out.empty());
        } else {
            // Stops the test here on a wrong count, so that out[0] is not read from an empty
            // vector.
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0].type, T::Key);
            EXPECT_EQ(out[0].key, c.expected);
        }
    }
}

TEST_F(Translator, TypedTextArrivesOnlyWhileTextInputIsOn) {
    // Text input is off until asked for. Both letters take two bytes in UTF-8, so the joined text
    // below also checks that their bytes and order survive.
    EXPECT_TRUE(Feed({TextInput("ğ")}).empty());
    tr.SetTextInput(true);
    auto out = Feed({TextInput("ğ"), TextInput("İ")});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, T::Text);
    EXPECT_EQ(out[0].text + out[1].text, "ğİ");
}

TEST_F(Translator, ResizeAndExposeAskForARedraw) {
    EXPECT_TRUE(tr.TakeRedrawNeeded());  // the first frame is always drawn
    // Taking the flag clears it, so each later true must come from a new event.
    EXPECT_FALSE(tr.TakeRedrawNeeded());
    Feed({WindowEvent(SDL_WINDOWEVENT_EXPOSED)});
    EXPECT_TRUE(tr.TakeRedrawNeeded());
    // The new sizes go in before the event, because the Resize event reports the size the
    // translator holds.
    tr.SetSizes({600, 800}, {600, 800});
    auto out = Feed({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, T::Resize);
    EXPECT_EQ(out[0].position, (Vec2{600.f, 800.f}));
    EXPECT_TRUE(tr.TakeRedrawNeeded());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    out = Feed({quit});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, T::Quit);
}
