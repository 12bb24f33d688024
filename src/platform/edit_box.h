#pragma once

#include <string>

#include "platform/window.h"

namespace lattix {

// Character positions; `start` is never past `end`.
struct TextRange {
    int start = 0;
    int end = 0;

    bool operator==(const TextRange&) const = default;
};

// The system's text box. Setting its text notifies the parent with EN_CHANGE only when it has a single line.
class EditBox : public Window {
public:
    static constexpr char kSystemClass[] = "EDIT";

    // `className` names the system's class or a copy of it.
    bool Create(DWORD style, const RECT& rect, WindowRef parent, int id, const std::string& className = kSystemClass) {
        return Window::Create(
            {.className = className, .style = style | WS_CHILD, .rect = rect, .parent = parent, .id = id});
    }

    TextRange Selection() const {
        DWORD start = 0;
        DWORD end = 0;
        Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    // The caret goes to `end`, for which -1 means the end of the text.
    void Select(int start, int end) const { Send(EM_SETSEL, start, end); }
    void SelectAll() const { Select(0, -1); }
    void ReplaceSelection(const std::string& text, bool canUndo = false) const {
        Send(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text.c_str()));
    }
    void ScrollToCaret() const { Send(EM_SCROLLCARET); }

    int LineCount() const { return static_cast<int>(Send(EM_GETLINECOUNT)); }
    int LineOf(int position) const { return static_cast<int>(Send(EM_LINEFROMCHAR, position)); }

    // Limits what the user can type, not what can be set; 0 lifts the limit.
    void LimitText(int length) const { Send(EM_LIMITTEXT, length); }
    void SetReadOnly(bool readOnly) const { Send(EM_SETREADONLY, readOnly); }
    bool IsReadOnly() const { return (Style() & ES_READONLY) != 0; }
    bool IsMultiLine() const { return (Style() & ES_MULTILINE) != 0; }
    void RemoveMargins() const { Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0); }
};

}  // namespace lattix
