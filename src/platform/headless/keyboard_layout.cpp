// A US keyboard.
#include <string_view>

#include "platform/desktop.h"

namespace lattix {
namespace {

// Key by key: its number, and its character without and with Shift.
constexpr std::string_view kKeys =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ \b\t\r\x1B\xBA\xBB\xBC\xBD\xBE\xBF\xC0\xDB\xDC\xDD\xDE";
// Position links the three strings: the key at index 41 is 0xBA, which types ';' plain and ':'
// with Shift. An entry added to one must go into the others at the same index.
constexpr std::string_view kPlain = "0123456789abcdefghijklmnopqrstuvwxyz \b\t\r\x1B;=,-./`[\\]'";
constexpr std::string_view kShifted = ")!@#$%^&*(ABCDEFGHIJKLMNOPQRSTUVWXYZ \b\t\r\x1B:+<_>?~{|}\"";
static_assert(kPlain.size() == kKeys.size() && kShifted.size() == kKeys.size());

// Ctrl with a letter gives its place in the alphabet, so Ctrl+C is 'C' - 'A' + 1 = 3.
std::optional<char> ControlCharacter(WPARAM key) {
    if (key >= 'A' && key <= 'Z') return static_cast<char>(key - 'A' + 1);
    if (key == VK_RETURN) return '\n';
    if (key == VK_BACK) return '\x7F';
    if (key == VK_SPACE) return ' ';
    return std::nullopt;
}

// Ctrl together with Alt types nothing. The cast to char makes key 0xBA match the table's char,
// whose sign may differ.
std::optional<char> CharacterOf(WPARAM key) {
    if (desktop::IsKeyDown(VK_CONTROL)) return desktop::IsKeyDown(VK_MENU) ? std::nullopt : ControlCharacter(key);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<char>('0' + key - VK_NUMPAD0);
    const size_t index = kKeys.find(static_cast<char>(key));
    if (index == std::string_view::npos) return std::nullopt;
    return (desktop::IsKeyDown(VK_SHIFT) ? kShifted : kPlain)[index];
}

}  // namespace

// The unshifted string is tried first, so a space, which is in both, comes back without Shift.
std::optional<desktop::KeyStroke> desktop::KeyForCharacter(char character) {
    for (const bool shift : {false, true}) {
        const size_t index = (shift ? kShifted : kPlain).find(character);
        if (index != std::string_view::npos) return KeyStroke{static_cast<BYTE>(kKeys[index]), shift};
    }
    return std::nullopt;
}

// The character is posted, so it waits behind whatever is posted already.
void desktop::Translate(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return;
    if (const auto character = CharacterOf(message.wParam)) {
        WindowRef(message.hwnd).Post(message.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, *character, message.lParam);
    }
}

}  // namespace lattix
