/*
 * Converts one SDL event at a time into zero or one PlatformEvent, appended to the caller's
 * vector. Translate switches on the SDL type. Mouse and finger presses, moves and releases share
 * PointerEvent, and the two held flags let only one of them own the pointer at a time. Sizes must
 * be set before events are translated, because pointer positions and Resize are worked out from
 * them. Redraw requests go into a flag instead of the vector, to be collected through
 * TakeRedrawNeeded.
 */
#include "engine/platform/SdlEvents.h"

namespace engine {
namespace {

// Keys not listed give Key::None, which Translate drops; printable characters arrive through
// SDL_TEXTINPUT instead.
Key KeyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::None;
    }
}

// Holding an editing key repeats it; holding Escape or Enter must not close or submit twice.
bool Repeats(Key k) { return k == Key::Backspace || k == Key::Delete || k == Key::Left || k == Key::Right; }

}  // namespace

void SdlEventTranslator::SetSizes(Vec2 window, Vec2 output) {
    window_ = window;
    output_ = output;
}

// Reading clears the flag, so a caller that takes it must act on it. It starts out true, so the
// first call asks for a drawing even without an event.
bool SdlEventTranslator::TakeRedrawNeeded() {
    bool r = redraw_;
    redraw_ = false;
    return r;
}

// Scales window units to output pixels: with a window 540 wide and an output 1080 wide, x = 100
// becomes 200. A zero window size falls back to a scale of 1, avoiding a division by zero.
Vec2 SdlEventTranslator::MousePixels(int x, int y) const {
    float sx = window_.x > 0.f ? output_.x / window_.x : 1.f;
    float sy = window_.y > 0.f ? output_.y / window_.y : 1.f;
    return {float(x) * sx, float(y) * sy};
}

void SdlEventTranslator::PointerEvent(PlatformEvent::Type type, Vec2 at, std::vector<PlatformEvent>& out) {
    PlatformEvent pe{type};
    pe.position = at;
    // Kept for the release made up on focus loss, which has no position of its own.
    last_ = at;
    out.push_back(std::move(pe));
}

void SdlEventTranslator::Translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
    using T = PlatformEvent::Type;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: out.push_back(PlatformEvent{T::Quit}); break;

        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) redraw_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                redraw_ = true;
                PlatformEvent pe{T::Resize};
                // Resize carries the new output size in its position field, so SetSizes has to run
                // before this event is translated.
                pe.position = output_;
                out.push_back(std::move(pe));
            }
            // A press whose release went to another window must not stay held forever.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (mouseHeld_ || fingerHeld_)) {
                // Clearing both flags means a real release arriving later finds nothing held and
                // adds no second PointerUp.
                mouseHeld_ = fingerHeld_ = false;
                PointerEvent(T::PointerUp, last_, out);
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: redraw_ = true; break;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch-made mouse clicks repeat a finger already handled below.
            if (e.button.which == SDL_TOUCH_MOUSEID || mouseAlsoTouches_ || e.button.button != SDL_BUTTON_LEFT) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A press while either device holds the pointer is ignored, so each PointerDown is
            // matched by one PointerUp.
            if (down && !mouseHeld_ && !fingerHeld_) {
                mouseHeld_ = true;
                PointerEvent(T::PointerDown, MousePixels(e.button.x, e.button.y), out);
            } else if (!down && mouseHeld_) {
                mouseHeld_ = false;
                PointerEvent(T::PointerUp, MousePixels(e.button.x, e.button.y), out);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (mouseHeld_ && e.motion.which != SDL_TOUCH_MOUSEID)
                PointerEvent(T::PointerMove, MousePixels(e.motion.x, e.motion.y), out);
            break;

        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The whole-notch count is used only when the precise value is zero.
            float notches = e.wheel.preciseY != 0.f ? e.wheel.preciseY : float(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0.f) break;
            PlatformEvent pe{T::Wheel};
            pe.position = MousePixels(e.wheel.mouseX, e.wheel.mouseY);
            pe.wheel = notches;
            out.push_back(std::move(pe));
            break;
        }

        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Mouse-made fingers count only when the mouse button case above stands aside, so a
            // click takes one path, not both.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID && !mouseAlsoTouches_) break;
            // SDL gives finger positions as fractions of the window, so 0.5 across a 1080-pixel
            // output is 540; MousePixels is not needed.
            Vec2 at{e.tfinger.x * output_.x, e.tfinger.y * output_.y};
            bool primary = fingerHeld_ && e.tfinger.touchId == touch_ && e.tfinger.fingerId == finger_;
            if (e.type == SDL_FINGERDOWN) {
                if (fingerHeld_ || mouseHeld_) break;  // a second finger is not a second pointer
                fingerHeld_ = true;
                touch_ = e.tfinger.touchId;
                finger_ = e.tfinger.fingerId;
                PointerEvent(T::PointerDown, at, out);
            } else if (primary && e.type == SDL_FINGERMOTION) {
                PointerEvent(T::PointerMove, at, out);
            } else if (primary) {
                // A second finger still down does not take over: its moves are ignored until a new
                // press.
                fingerHeld_ = false;
                PointerEvent(T::PointerUp, at, out);
            }
            break;
        }

        case SDL_KEYDOWN: {
            Key k = KeyFor(e.key.keysym.sym);
            if (k == Key::None || (e.key.repeat && !Repeats(k))) break;
            PlatformEvent pe{T::Key};
            pe.key = k;
            out.push_back(std::move(pe));
            break;
        }
        case SDL_TEXTINPUT:
            if (textInput_ && e.text.text[0] != '\0') {
                PlatformEvent pe{T::Text};
                pe.text = e.text.text;
                out.push_back(std::move(pe));
            }
            break;
        default: break;
    }
}

}  // namespace engine
