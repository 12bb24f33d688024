// The text box: fixed pitch, left-aligned, and with lines that break only where the text says so.
#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "platform/canvas.h"
#include "platform/desktop.h"
#include "platform/headless/window_table.h"

namespace lattix::headless {
namespace {

constexpr int kDefaultLimit = 30000;
// Stands in when EM_LIMITTEXT passes 0.
constexpr int kNoLimit = 0x7FFFFFFE;
constexpr std::string_view kLineBreak = "\r\n";
// A control character is its letter's place in the alphabet, so Ctrl+C arrives as 3.
constexpr char kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kCtrlZ = 26, kRubOut = 127;

// The selection runs between anchor_, which stays put, and caret_, which moves; either may come
// first, so use Start and End for the range. User edits go through Enter, which respects
// read-only, and then Replace, which keeps the limit, the undo text and the notifications in step.
class EditWindow final : public WindowRecord {
public:
    LRESULT Process(const Message& message) override {
        // Narrowed to a signed int so that the -1 some EM_ messages carry arrives as a negative
        // number.
        const int wParam = static_cast<int>(message.wParam);
        const int lParam = static_cast<int>(message.lParam);
        switch (message.id) {
            case WM_SETTEXT: SetText(message); return TRUE;
            case WM_PAINT: Paint(); break;
            case WM_GETDLGCODE:
                // With many lines, Enter and Tab belong to the text, so the dialog must not take
                // them.
                return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (IsMultiLine() ? DLGC_WANTALLKEYS : 0);
            case WM_SETFOCUS: Notify(EN_SETFOCUS); break;
            case WM_KILLFOCUS: Notify(EN_KILLFOCUS); break;
            case WM_CHAR: Type(static_cast<char>(wParam)); break;
            case WM_KEYDOWN: PressKey(wParam); break;
            case WM_LBUTTONDOWN: PressButton(message); break;
            case WM_LBUTTONDBLCLK: SelectWord(); break;
            case WM_MOUSEMOVE:
                // Moves just the caret; the anchor stays where the button went down.
                if (selecting_) caret_ = PositionAt(UnpackPoint(message.lParam));
                break;
            case WM_LBUTTONUP:
                // Giving up the capture brings WM_CAPTURECHANGED, which ends the selecting. The
                // same happens when another window takes the capture.
                if (Ref().HasCapture()) WindowRef::ReleaseMouse();
                break;
            case WM_CAPTURECHANGED: selecting_ = false; break;
            case WM_COPY: Copy(); break;
            case WM_CUT: Cut(); break;
            case WM_CLEAR: Enter(""); break;
            case WM_PASTE: Paste(); break;
            case WM_UNDO:
            case EM_UNDO: Undo(); return TRUE;
            case EM_CANUNDO: return undoText_.has_value();
            case EM_EMPTYUNDOBUFFER: undoText_.reset(); break;
            case EM_GETSEL: return ReportSelection(message);
            case EM_SETSEL: Select(wParam, lParam); return TRUE;
            case EM_REPLACESEL: Replace(reinterpret_cast<const char*>(message.lParam), wParam != 0); return TRUE;
            case EM_LIMITTEXT: limit_ = wParam > 0 ? wParam : kNoLimit; break;
            case EM_GETLIMITTEXT: return limit_;
            case EM_SETREADONLY: style = wParam ? style | ES_READONLY : style & ~ES_READONLY; return TRUE;
            case EM_GETMODIFY: return modified_;
            case EM_SETMODIFY: modified_ = wParam != 0; break;
            case EM_GETLINECOUNT: return LineOf(Length()) + 1;
            case EM_LINEFROMCHAR: return LineOf(wParam < 0 ? Start() : wParam);
            // A line past the last answers -1, and this check also keeps LineStart within its
            // range.
            case EM_LINEINDEX: return wParam > LineOf(Length()) ? -1 : LineStart(wParam < 0 ? LineOf(caret_) : wParam);
            case EM_LINELENGTH: return LineLength(LineOf(wParam < 0 ? caret_ : wParam));
            case EM_CHARFROMPOS: return PositionAt(UnpackPoint(message.lParam));
            default: return WindowRecord::Process(message);
        }
        return 0;
    }

private:
    bool IsMultiLine() const { return style & ES_MULTILINE; }
    bool IsReadOnly() const { return style & ES_READONLY; }
    int Length() const { return static_cast<int>(text.size()); }
    int Start() const { return std::min(anchor_, caret_); }
    int End() const { return std::max(anchor_, caret_); }

    int LineOf(int position) const {
        return IsMultiLine()
                   ? static_cast<int>(std::count(text.begin(), text.begin() + std::min(position, Length()), '\n'))
                   : 0;
    }

    // The line has to exist. Past the last one, find gives npos, and npos + 1 wraps to 0 and
    // starts again from the top.
    int LineStart(int line) const {
        size_t start = 0;
        while (line-- > 0) start = text.find('\n', start) + 1;
        return static_cast<int>(start);
    }

    int LineLength(int line) const {
        const size_t end = IsMultiLine() ? text.find_first_of(kLineBreak, LineStart(line)) : text.size();
        // The last line has no break after it, so npos is brought down to the size of the text.
        return static_cast<int>(std::min(end, text.size())) - LineStart(line);
    }

    // Takes any line and column and brings them into the text, so callers may pass line - 1 on the
    // first line, or Length() as a column to mean the end of the line.
    int PositionIn(int line, int column) const {
        line = std::clamp(line, 0, LineOf(Length()));
        return LineStart(line) + std::clamp(column, 0, LineLength(line));
    }

    int PositionAt(POINT point) const {
        InformationCanvas canvas;
        const FontScope selected(canvas, font);
        const SIZE cell = canvas.TextExtent("x");
        // Half a cell is added so that a click goes to the nearer side of a character. With cells
        // 8 wide, x = 11 gives column 1 and x = 12 gives column 2.
        return PositionIn(point.y / cell.cy, (point.x + cell.cx / 2) / cell.cx);
    }

    // A line break is passed in one step.
    int Before(int position) const { return std::max(position - (IsBreakAt(position - 2) ? 2 : 1), 0); }
    int After(int position) const { return std::min(position + (IsBreakAt(position) ? 2 : 1), Length()); }
    // The position may be negative, as Before passes position - 2, or equal to Length(). Beyond
    // that, compare would throw.
    bool IsBreakAt(int position) const {
        return IsMultiLine() && position >= 0 && text.compare(position, kLineBreak.size(), kLineBreak) == 0;
    }

    // std::isspace is undefined for a negative char, hence the cast.
    bool IsBlankAt(int position) const { return std::isspace(static_cast<unsigned char>(text[position])); }

    // Passes blanks first and then the word: in "one two" it goes from 7 to 4 and from 4 to 0.
    int WordBefore(int position) const {
        while (position > 0 && IsBlankAt(position - 1)) --position;
        while (position > 0 && !IsBlankAt(position - 1)) --position;
        return position;
    }

    // Passes the word first and then the blanks, so it stops at the start of the next word.
    int WordAfter(int position) const {
        while (position < Length() && !IsBlankAt(position)) ++position;
        while (position < Length() && IsBlankAt(position)) ++position;
        return position;
    }

    // A start of -1 drops the selection and ignores end. Otherwise a negative position means the
    // end of the text, so (0, -1) selects everything. A start after the end is kept, with the
    // caret at the lower side.
    void Select(int start, int end) {
        const auto inText = [&](int position) { return position < 0 ? Length() : std::min(position, Length()); };
        if (start != -1) caret_ = inText(end);
        anchor_ = start == -1 ? caret_ : inText(start);
    }

    // One step forward first, or a caret at the start of a word would fall back to the word
    // before. In "one two", caret 4 gives 4 to 7, and caret 1 gives 0 to 4, blank included.
    void SelectWord() { Select(WordBefore(After(caret_)), WordAfter(caret_)); }

    LRESULT ReportSelection(const Message& message) const {
        if (message.wParam) *reinterpret_cast<DWORD*>(message.wParam) = Start();
        if (message.lParam) *reinterpret_cast<DWORD*>(message.lParam) = End();
        // Holds the low 16 bits of both positions; the pointers receive them in full.
        return MAKELONG(Start(), End());
    }

    void AnnounceChange() {
        Ref().Invalidate();
        Notify(EN_UPDATE);
        Notify(EN_CHANGE);
    }

    void SetText(const Message& message) {
        // The base class stores the new text first. The old positions are then dropped, as they
        // may lie beyond its end, and this is done before the parent hears of the change.
        WindowRecord::Process(message);
        anchor_ = caret_ = 0;
        modified_ = false;
        undoText_.reset();
        Ref().Invalidate();
        // As with the real control, WM_SETTEXT sends no change notifications when there are many
        // lines.
        if (!IsMultiLine()) AnnounceChange();
    }

    void Replace(std::string_view replacement, bool canUndo) {
        // The selected text is about to go, so its space counts as free: with limit 10, length 10
        // and 3 selected, there is room for 3. Text set longer than the limit leaves none.
        const int room = std::max(limit_ - (Length() - (End() - Start())), 0);
        const bool cut = std::ssize(replacement) > room;
        replacement = replacement.substr(0, room);
        const bool changes = !replacement.empty() || Start() != End();
        if (changes) {
            // A run of typing is undone as one.
            const bool continues = undoText_ && Start() == End() && caret_ == endOfLastInsertion_;
            // While a run continues, the saved text stays the one from before its first character.
            // Backspace selects what it erases, so it starts a new step.
            if (!continues) undoText_ = text;
            if (!canUndo) undoText_.reset();
            text.replace(Start(), End() - Start(), replacement);
            anchor_ = caret_ = endOfLastInsertion_ = Start() + static_cast<int>(replacement.size());
            modified_ = true;
        }
        // Both notices wait until the text, caret and undo text agree, because the parent may
        // query or change the box while handling them.
        if (cut) Notify(EN_MAXTEXT);
        if (changes) AnnounceChange();
    }

    // A change by the user.
    void Enter(std::string_view replacement) {
        if (!IsReadOnly()) Replace(replacement, true);
    }

    // With a selection, that is what goes and upTo is ignored. Read-only is checked here as well
    // as in Enter, since otherwise the anchor would move.
    void Erase(int upTo) {
        if (IsReadOnly()) return;
        if (Start() == End()) anchor_ = upTo;
        Enter("");
    }

    void Undo() {
        if (!undoText_ || IsReadOnly()) return;
        // A swap, so a second undo brings the change back.
        std::swap(text, *undoText_);
        Select(0, -1);
        endOfLastInsertion_ = -1;
        AnnounceChange();
    }

    void Copy() const {
        if (Start() != End()) desktop::SetClipboardText(Ref(), text.substr(Start(), End() - Start()));
    }

    // On a read-only box this still copies, because just the erasing goes through Enter.
    void Cut() {
        Copy();
        Enter("");
    }

    void Paste() {
        const auto pasted = desktop::ClipboardText();
        // A box of one line takes the pasted text up to its first break.
        if (pasted) Enter(IsMultiLine() ? *pasted : pasted->substr(0, pasted->find_first_of(kLineBreak)));
    }

    void Type(char character) {
        switch (character) {
            case '\b': Erase(Before(caret_)); break;
            // Sent as messages rather than called directly, so they pass through the window's own
            // message handling.
            case kCtrlC: Ref().Send(WM_COPY); break;
            case kCtrlV: Ref().Send(WM_PASTE); break;
            case kCtrlX: Ref().Send(WM_CUT); break;
            case kCtrlZ: Ref().Send(WM_UNDO); break;
            case '\r':
            case '\n':
                if (IsMultiLine()) Enter(kLineBreak);
                break;
            case '\t':
                if (IsMultiLine()) Enter("\t");
                break;
            default:
                // The cast lets characters above 127 through, which would be negative and refused
                // where char is signed.
                if (static_cast<unsigned char>(character) >= ' ' && character != kRubOut) Enter({&character, 1});
        }
    }

    // No value means that the key does not move the caret, and PressKey then tries it as an
    // editing key.
    std::optional<int> CaretAfter(int key, bool control) const {
        const int line = LineOf(caret_);
        const int column = caret_ - LineStart(line);
        switch (key) {
            case VK_LEFT: return control ? WordBefore(caret_) : Before(caret_);
            case VK_RIGHT: return control ? WordAfter(caret_) : After(caret_);
            case VK_UP: return IsMultiLine() ? PositionIn(line - 1, column) : Before(caret_);
            case VK_DOWN: return IsMultiLine() ? PositionIn(line + 1, column) : After(caret_);
            case VK_HOME: return control ? 0 : LineStart(line);
            case VK_END: return control ? Length() : PositionIn(line, Length());
            default: return std::nullopt;
        }
    }

    // As the real one does, the clipboard keys act here and send no clipboard message.
    void PressKey(int key) {
        if (desktop::IsKeyDown(VK_MENU)) return;
        const bool shift = desktop::IsKeyDown(VK_SHIFT);
        const bool control = desktop::IsKeyDown(VK_CONTROL);
        if (const auto caret = CaretAfter(key, control)) {
            // With Shift the anchor stays and the selection grows or shrinks; without it both ends
            // meet at the new caret.
            Select(shift ? anchor_ : *caret, *caret);
        } else if (key == VK_DELETE && shift && Start() != End()) {
            Cut();
        } else if (key == VK_DELETE) {
            // Used up to here with no selection or without Shift: Shift erases backwards, Ctrl up
            // to the end of the line, and Delete alone one step forward.
            Erase(shift ? Before(caret_) : control ? PositionIn(LineOf(caret_), Length()) : After(caret_));
        } else if (key == VK_INSERT && shift) {
            Paste();
        } else if (key == VK_INSERT && control) {
            Copy();
        }
    }

    void PressButton(const Message& message) {
        Ref().CaptureMouse();
        selecting_ = true;
        const int position = PositionAt(UnpackPoint(message.lParam));
        Select((message.wParam & MK_SHIFT) ? anchor_ : position, position);
        Ref().TakeFocus();
    }

    // Draws nothing, but asks the parent for its colours as the real one does.
    void Paint() const {
        const PaintCanvas canvas(handle);
        const UINT request = IsReadOnly() || !Ref().IsEnabled() ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
        Ref().Parent().Send(request, reinterpret_cast<WPARAM>(canvas.Handle()), reinterpret_cast<LPARAM>(handle));
    }

    int anchor_ = 0;
    int caret_ = 0;
    int limit_ = kDefaultLimit;
    // The caret's place after the last replacement. The next insertion joins the same undo step if
    // it starts here; -1 matches no caret.
    int endOfLastInsertion_ = -1;
    bool modified_ = false;
    bool selecting_ = false;
    // The text before the latest run of changes, or after an undo the text that was undone. No
    // value means there is nothing to undo.
    std::optional<std::string> undoText_;
};

}  // namespace

RecordPtr MakeEditWindow() {
    return std::make_shared<EditWindow>();
}

}  // namespace lattix::headless
