/*
 * Turns one Irrlicht event into calls on engine::Input. Mouse events pass on position, button and
 * wheel; key events yield a key name from keyName() and, on a press, possibly a typed character,
 * the two sent independently.
 */
#include "app/render/input_bridge.h"

#include "app/render/key_names.h"
#include "platform/ui/input.h"
#include "platform/ui/utf8.h"

namespace app {

using namespace irr;

void feedEvent(engine::Input& in, const SEvent& e) {
    if (e.EventType == EET_MOUSE_INPUT_EVENT) {
        const auto& m = e.MouseInput;
        const float x = static_cast<float>(m.X), y = static_cast<float>(m.Y);
        switch (m.Event) {
            case EMIE_MOUSE_MOVED:
                in.pointerMove(x, y);
                break;
            case EMIE_LMOUSE_PRESSED_DOWN:
                // The press counts where it happened, even without a move event first.
                in.pointerMove(x, y);
                in.pointerButton(true);
                break;
            case EMIE_LMOUSE_LEFT_UP:
                // Position before button here too, so the release carries the point where it
                // happened.
                in.pointerMove(x, y);
                in.pointerButton(false);
                break;
            case EMIE_MOUSE_WHEEL:
                in.scroll(m.Wheel);
                break;
            default:
                break;
        }
    } else if (e.EventType == EET_KEY_INPUT_EVENT) {
        const auto& k = e.KeyInput;
        const std::string name = keyName(k.Key);
        if (k.PressedDown) {
            if (!name.empty()) in.keyDown(name);
            // Control chords are shortcuts, not text.
            const auto ch = static_cast<char32_t>(k.Char);
            // Control characters such as Return's 13 or Delete's 127 are not text. A key without
            // an engine name can still type its character.
            if (ch >= 0x20 && ch != 0x7F && !k.Control) in.text(engine::utf8::encode(ch));
        } else if (!name.empty()) {
            in.keyUp(name);
        }
    }
}

}  // namespace app
