#pragma once

#include <string>

#include "platform/window.h"

namespace lattix {

// The system's drop-down list: the user picks an entry and types nothing.
class ComboBox : public Window {
public:
    static constexpr int kNoEntry = CB_ERR;
    // The class of the window that drops down.
    static constexpr char kListClass[] = "ComboLBox";

    // The rectangle includes the dropped list.
    bool Create(DWORD style, const RECT& rect, WindowRef parent, int id) {
        return Window::Create({.className = "COMBOBOX",
                               .style = style | WS_CHILD | CBS_DROPDOWNLIST,
                               .rect = rect,
                               .parent = parent,
                               .id = id});
    }

    void Clear() const { Send(CB_RESETCONTENT); }
    // Answers the entry's index.
    int Add(const std::string& text) const {
        return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    // The first entry with this text, whatever its case.
    int Find(const std::string& text) const {
        return static_cast<int>(
            Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
    }
    int Count() const { return static_cast<int>(Send(CB_GETCOUNT)); }
    // Empty for an index without an entry.
    std::string EntryText(int index) const {
        const LRESULT length = Send(CB_GETLBTEXTLEN, index);
        if (length <= 0) return {};
        std::string text(length, '\0');
        Send(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        return text.c_str();
    }

    int Selected() const { return Exists() ? static_cast<int>(Send(CB_GETCURSEL)) : kNoEntry; }
    // Notifies nobody.
    void Select(int index) const { Send(CB_SETCURSEL, index); }

    void ShowList(bool show) const { Send(CB_SHOWDROPDOWN, show); }
    bool IsDropped() const { return Send(CB_GETDROPPEDSTATE) != 0; }
    void SetFieldHeight(int height) const { Send(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height); }
};

}  // namespace lattix
