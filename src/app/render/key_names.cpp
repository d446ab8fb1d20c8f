/*
 * Maps a key code to its engine name: letters, digits and function keys by arithmetic on their
 * contiguous code ranges, the rest by a switch. Several codes may share a name, so the mapping
 * cannot be reversed. On an empty result feedEvent() reports no key press or release.
 */
#include "app/render/key_names.h"

#include <irrlicht.h>

namespace app {

std::string keyName(int code) {
    using namespace irr;
    // The offset from KEY_KEY_A picks the letter: KEY_KEY_C lies 2 past it, so 'a' + 2 gives "c",
    // in lower case whether or not Shift is held.
    if (code >= KEY_KEY_A && code <= KEY_KEY_Z) return std::string(1, static_cast<char>('a' + (code - KEY_KEY_A)));
    if (code >= KEY_KEY_0 && code <= KEY_KEY_9) return std::string(1, static_cast<char>('0' + (code - KEY_KEY_0)));
    // The keypad's digits act as digits: the game never tells them apart.
    if (code >= KEY_NUMPAD0 && code <= KEY_NUMPAD9)
        return std::string(1, static_cast<char>('0' + (code - KEY_NUMPAD0)));
    // KEY_F5 - KEY_F1 is 4, hence the + 1 for "f5".
    if (code >= KEY_F1 && code <= KEY_F12) return "f" + std::to_string(code - KEY_F1 + 1);
    switch (code) {
        case KEY_SPACE: return "space";
        case KEY_RETURN: return "return";
        case KEY_ESCAPE: return "escape";
        case KEY_BACK: return "backspace";
        case KEY_TAB: return "tab";
        case KEY_DELETE: return "delete";
        case KEY_INSERT: return "insert";
        case KEY_HOME: return "home";
        case KEY_END: return "end";
        case KEY_PRIOR: return "page up";
        case KEY_NEXT: return "page down";
        case KEY_UP: return "up";
        case KEY_DOWN: return "down";
        case KEY_LEFT: return "left";
        case KEY_RIGHT: return "right";
        // X11 reports the generic codes for some keyboards; they count as the left key.
        case KEY_SHIFT:
        case KEY_LSHIFT: return "left shift";
        case KEY_RSHIFT: return "right shift";
        case KEY_CONTROL:
        case KEY_LCONTROL: return "left ctrl";
        case KEY_RCONTROL: return "right ctrl";
        case KEY_MENU:
        case KEY_LMENU: return "left alt";
        case KEY_RMENU: return "right alt";
        case KEY_MINUS:
        case KEY_SUBTRACT: return "-";
        // Named by the unshifted character: plus and equals share a key on a US keyboard.
        case KEY_PLUS: return "=";
        // The OEM codes are named by what they print on a US layout.
        case KEY_OEM_4: return "[";
        case KEY_OEM_6: return "]";
        case KEY_OEM_1: return ";";
        case KEY_OEM_7: return "'";
        case KEY_COMMA: return ",";
        case KEY_PERIOD:
        case KEY_DECIMAL: return ".";
        case KEY_OEM_2:
        case KEY_DIVIDE: return "/";
        case KEY_OEM_5: return "\\";
        case KEY_OEM_3: return "`";
        default: return "";
    }
}

}  // namespace app
