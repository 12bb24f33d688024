// The drop-down list. Its list window is as long as all its entries.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/combo_box.h"
#include "platform/headless/window_table.h"
#include "platform/text.h"
#include "platform/window_binding.h"

namespace lattix::headless {
namespace {

constexpr int kFieldFrame = 6;
constexpr int kEntriesOnPage = 6;

class ComboWindow;

class ListWindow final : public WindowRecord {
public:
    LRESULT Process(const Message& message) override;

    // Kept as a handle and looked up for each message, so a combo box that is gone is simply not
    // found.
    HWND combo = nullptr;

private:
    // True between a press on an entry and its release. The release of the click that opened the
    // list finds it false and leaves the list open.
    bool pressed_ = false;
};

class ComboWindow final : public WindowRecord {
public:
    LRESULT Process(const Message& message) override {
        // Both parameters are decoded in advance, but they have these meanings only for the
        // messages that use them below.
        const int index = static_cast<int>(message.wParam);
        auto* characters = reinterpret_cast<char*>(message.lParam);
        switch (message.id) {
            case WM_CREATE: CreateList(); break;
            case WM_DESTROY: WindowBinding::DestroySystemWindow(list_.Handle()); break;
            case WM_SIZE: FitField(); break;
            case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
            case WM_SETFOCUS: Notify(CBN_SETFOCUS); break;
            case WM_KILLFOCUS:
                RollUp(false);
                Notify(CBN_KILLFOCUS);
                break;
            case WM_KEYDOWN: PressKey(index); break;
            case WM_CHAR:
                // The search starts behind the selected entry, so typing a letter again moves on
                // to the next entry that begins with it.
                Browse(Find(std::string(1, static_cast<char>(index)), selected_, StartsWithIgnoringCase));
                break;
            case WM_SYSKEYDOWN:
                if (index == VK_UP || index == VK_DOWN) Toggle();
                break;
            case WM_LBUTTONDOWN:
                Ref().TakeFocus();
                Toggle();
                break;
            case CB_SHOWDROPDOWN: index ? DropDown() : RollUp(false); return TRUE;
            case CB_GETDROPPEDSTATE: return dropped_;
            case CB_RESETCONTENT:
                // The entries go first; selecting nothing then clears the text and an index that
                // no longer fits.
                entries_.clear();
                Select(CB_ERR);
                return TRUE;
            case CB_ADDSTRING: entries_.emplace_back(characters); return Count() - 1;
            case CB_GETCOUNT: return Count();
            case CB_GETCURSEL: return selected_;
            case CB_SETCURSEL: return Select(index);
            case CB_FINDSTRING: return Find(characters, index, StartsWithIgnoringCase);
            case CB_FINDSTRINGEXACT: return Find(characters, index, EqualsIgnoringCase);
            case CB_GETLBTEXT:
                // Copies the terminator too, so the buffer needs one byte more than
                // CB_GETLBTEXTLEN returns.
                if (Has(index)) std::memcpy(characters, entries_[index].c_str(), entries_[index].size() + 1);
                [[fallthrough]];
            case CB_GETLBTEXTLEN: return Has(index) ? std::ssize(entries_[index]) : CB_ERR;
            case CB_GETITEMHEIGHT: return index == -1 ? fieldHeight_ : kComboEntryHeight;
            case CB_SETITEMHEIGHT:
                // Index -1 means the field. The entries have a fixed height, so other indexes
                // change nothing.
                if (index == -1) fieldHeight_ = static_cast<int>(message.lParam);
                FitField();
                break;
            default: return WindowRecord::Process(message);
        }
        return 0;
    }

    // Sends no notice; Browse and the list window do that themselves. An index out of range clears
    // both selection and text.
    int Select(int index) {
        selected_ = Has(index) ? index : CB_ERR;
        text = Has(index) ? entries_[index] : "";
        return selected_;
    }

    void RollUp(bool chosen) {
        // Sent even if the list is not open, for instance when the focus leaves a closed box.
        Notify(chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
        // The flag is cleared before the list is hidden and the capture released, so a nested call
        // stops here and CBN_CLOSEUP is sent once.
        if (!std::exchange(dropped_, false)) return;
        list_.Hide();
        if (list_.HasCapture()) WindowRef::ReleaseMouse();
        Notify(CBN_CLOSEUP);
    }

private:
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }

    int Find(std::string_view wanted, int after, bool (*matches)(std::string_view, std::string_view)) const {
        for (int step = 1; step <= Count(); ++step) {
            // Starts behind `after`, wraps around and tries `after` itself last: with three
            // entries and after = 1 the order is 2, 0, 1. From -1 it starts at 0. An empty list
            // never gets here, so there is no division by zero.
            const int index = (std::max(after, -1) + step) % Count();
            if (matches(entries_[index], wanted)) return index;
        }
        return CB_ERR;
    }

    void CreateList() {
        list_ = CreatePlainWindow({.className = ComboBox::kListClass, .style = WS_POPUP | WS_BORDER});
        // The cast relies on kListClass creating a ListWindow.
        static_cast<ListWindow&>(*RecordOf(list_.Handle())).combo = handle;
    }

    // The height that the window is given is meant for its list.
    void FitField() { rect.bottom = rect.top + fieldHeight_ + kFieldFrame; }

    void DropDown() {
        if (dropped_) return;
        // Comes before the list is measured, so entries added in answer to it count towards its
        // height.
        Notify(CBN_DROPDOWN);
        dropped_ = true;
        const RECT field = Ref().ScreenRect();
        // An empty list still gets the height of one entry.
        const RECT below{field.left, field.bottom, field.right,
                         field.bottom + std::max(Count(), 1) * kComboEntryHeight + 2};
        list_.SetPosition(HWND_TOPMOST, below, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        list_.CaptureMouse();
    }

    void Toggle() { dropped_ ? RollUp(true) : DropDown(); }

    void Browse(int index) {
        // Keys that lead past either end, or back to the same entry, send no notice.
        if (!Has(index) || index == selected_) return;
        Select(index);
        Notify(CBN_SELCHANGE);
    }

    void PressKey(int key) {
        switch (key) {
            case VK_F4: return Toggle();
            case VK_RETURN:
            case VK_ESCAPE:
                if (dropped_) RollUp(key == VK_RETURN);
                return;
            case VK_UP:
            // With nothing selected this gives max(-2, 0) = 0, the first entry.
            case VK_LEFT: return Browse(std::max(selected_ - 1, 0));
            case VK_DOWN:
            case VK_RIGHT: return Browse(selected_ + 1);
            case VK_PRIOR: return Browse(std::max(selected_ - kEntriesOnPage, 0));
            // In an empty box the index becomes -1, which Browse ignores.
            case VK_NEXT: return Browse(std::min(selected_ + kEntriesOnPage, Count() - 1));
            case VK_HOME: return Browse(0);
            case VK_END: return Browse(Count() - 1);
            default: return;
        }
    }

    std::vector<std::string> entries_;
    int selected_ = CB_ERR;
    int fieldHeight_ = kComboEntryHeight;
    bool dropped_ = false;
    WindowRef list_;
};

// The list holds the capture, so a press anywhere else comes here too, and only closes it.
LRESULT ListWindow::Process(const Message& message) {
    const auto box = std::static_pointer_cast<ComboWindow>(RecordOf(combo));
    const POINT point = UnpackPoint(message.lParam);
    // The second press of a quick pair arrives as a double click and has to count as a press too.
    if (box && (message.id == WM_LBUTTONDOWN || message.id == WM_LBUTTONDBLCLK)) {
        pressed_ = Contains(Ref().ClientRect(), point);
        if (pressed_) {
            // The field shows the entry at once, but the owner hears of it only on release.
            box->Select(point.y / kComboEntryHeight);
        } else {
            box->RollUp(false);
        }
    } else if (box && message.id == WM_LBUTTONUP && std::exchange(pressed_, false)) {
        // The owner gets CBN_SELENDOK, CBN_CLOSEUP and then CBN_SELCHANGE, the last even if the
        // same entry was picked again.
        box->RollUp(true);
        box->Notify(CBN_SELCHANGE);
    }
    // Activating the list would take the focus from the combo box, which rolls the list up when it
    // loses the focus.
    return message.id == WM_MOUSEACTIVATE ? MA_NOACTIVATE : WindowRecord::Process(message);
}

}  // namespace

RecordPtr MakeComboWindow() {
    return std::make_shared<ComboWindow>();
}

RecordPtr MakeComboListWindow() {
    return std::make_shared<ListWindow>();
}

}  // namespace lattix::headless
