#include "engine/edit_window.h"

#include <atomic>

#include "common/edit_class.h"
#include "common/errors.h"
#include "common/messages.h"
#include "common/mouse_watch.h"
#include "model/column.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr DISPID kErrorEvent = 36;
constexpr DISPID kValidationErrorEvent = 1000;
constexpr int16_t kMaskedEditMissingError = 20482;
constexpr char kHostFormClass[] = "ThunderForm";
constexpr UINT kQueueMarker = 0x379;

std::atomic<bool> missingComponentReported = false;

ComPtr<IQVMaskedEdit> CreateComponent() {
    ComPtr<IQVMaskedEdit> component;
    if (FAILED(CreateComObject(kClsidMaskedEdit, IQVMaskedEdit::kIid, component.PutVoid()))) return nullptr;
    return component;
}

// A component for one conversion; null without a mask.
ComPtr<IQVMaskedEdit> CreateFormatter(const EditMask& mask) {
    ComPtr<IQVMaskedEdit> formatter = mask.text.empty() ? nullptr : CreateComponent();
    if (formatter) {
        formatter->SetMask(Bstr(mask.text).Get(), TRUE);
        formatter->SetPromptChar(mask.promptChar);
    }
    return formatter;
}

std::string Formatted(IQVMaskedEdit& formatter, const std::string& text, bool promptInclude, MaskFormat format) {
    Bstr result;
    return SUCCEEDED(formatter.FormatText(Bstr(text).Get(), result.Put(), promptInclude, format)) ? result.Text()
                                                                                                  : text;
}

// The text box works Shift+Insert and Ctrl+Insert itself, without the clipboard messages through which a mask sees
// Ctrl+V and Ctrl+C.
std::optional<UINT> ClipboardMessageOf(int key) {
    if (key != VK_INSERT) return std::nullopt;
    if (desktop::IsKeyDown(VK_SHIFT)) return WM_PASTE;
    if (desktop::IsKeyDown(VK_CONTROL)) return WM_COPY;
    return std::nullopt;
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// Puts a message ahead of all that wait for the window.
void PostFirst(WindowRef window, const Message& message) {
    if (!window.Post(kQueueMarker)) return;
    window.Post(message.id, message.wParam, message.lParam);
    for (auto waiting = desktop::TakeWaiting(window.Handle()); waiting && waiting->message != kQueueMarker;
         waiting = desktop::TakeWaiting(window.Handle())) {
        WindowRef(waiting->hwnd).Post(waiting->message, waiting->wParam, waiting->lParam);
    }
}

}  // namespace

class CQVMaskedEditSink final : public ComObject<IQVMaskedEditSink> {
public:
    explicit CQVMaskedEditSink(CQVEditWnd& window) : window_(&window) {}

    void Detach() { window_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        return object ? ComObject::QueryInterface(iid, object) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE OnValidationError(BSTR* invalidText, int16_t startPosition) override {
        if (!window_) return E_FAIL;
        window_->FireValidationError(invalidText, startPosition);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SendEditMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const LRESULT answer = window_ ? window_->AnswerMask({message, wParam, lParam}) : 0;
        if (result) *result = answer;
        return S_OK;
    }

private:
    CQVEditWnd* window_;
};

EditMask EditMask::Of(const CQVColumn& column) {
    EditMask mask{
        .text = column.GetMask(), .promptInclude = column.GetPromptInclude(), .clipMode = column.GetClipMode()};
    if (column.GetPromptChar() != 0) mask.promptChar = column.GetPromptChar();
    return mask;
}

CQVEditWnd::CQVEditWnd() : component_(CreateComponent()) {
    if (component_) sink_ = MakeCom<CQVMaskedEditSink>(*this);
}

CQVEditWnd::~CQVEditWnd() {
    if (sink_) sink_->Detach();
}

void CQVEditWnd::SetOwner(Control& owner) {
    owner_ = &owner;
    if (HasBindHost(owner.GetClientSite())) firstSelectionPending_ = false;
}

bool CQVEditWnd::CreateWithMask(DWORD style, const RECT& rect, WindowRef parent, int id, const EditMask& mask) {
    const bool masked = component_ && !mask.text.empty();
    if (component_) component_->SetSink(nullptr, 0);
    if (masked) {
        component_->SetMask(Bstr(mask.text).Get(), TRUE);
        SetPromptChar(mask.promptChar);
        SetPromptInclude(mask.promptInclude);
        SetClipMode(mask.clipMode);
        component_->SetSink(sink_.Get(), 0);
        style = (style & ~static_cast<DWORD>(ES_MULTILINE | ES_WANTRETURN)) | ES_AUTOHSCROLL;
    } else if (component_) {
        component_->SetMask(nullptr, FALSE);
    } else if (!mask.text.empty()) {
        ReportMissingComponent();
    }
    firstSelectionPending_ = masked;
    return Create(style, rect, parent, id, QVEditClassName());
}

bool CQVEditWnd::CreatePlain(DWORD style, const RECT& rect, WindowRef parent, int id) {
    firstSelectionPending_ = true;
    return Create(style, rect, parent, id, QVEditClassName());
}

void CQVEditWnd::ReportMissingComponent() {
    if (!owner_ || !owner_->AmbientUserMode() || missingComponentReported.exchange(true)) return;
    int16_t response = VARIANT_TRUE;
    if (owner_->HasEvent(kErrorEvent)) owner_->FireEvent(kErrorEvent, kMaskedEditMissingError, &response);
    if (response == 0) return;
    desktop::ShowMessageBox(owner_->Handle(), QVLoadString(MessageId::MaskedEditMissing),
                            QVLoadString(MessageId::MaskedEditErrorTitle), MB_ICONEXCLAMATION);
}

void CQVEditWnd::SetMask(const std::string& mask) {
    if (!component_) return;
    if (mask.empty()) {
        component_->SetSink(nullptr, 0);
        component_->SetMask(nullptr, TRUE);
    } else {
        component_->SetSink(sink_.Get(), 0);
        component_->SetMask(Bstr(mask).Get(), HasFocus());
    }
}

void CQVEditWnd::SetPromptChar(char character) {
    if (component_) component_->SetPromptChar(character);
}

void CQVEditWnd::SetPromptInclude(bool include) {
    if (component_) component_->SetPromptInclude(include);
}

void CQVEditWnd::SetClipMode(ClipMode mode) {
    if (component_) component_->SetClipMode(static_cast<int>(mode));
}

bool CQVEditWnd::IsMaskActive(bool onlyWhenFocused) const {
    DWORD state = 0;
    if (!component_ || FAILED(component_->GetState(&state))) return false;
    return (state & kMaskActive) != 0 && (!onlyWhenFocused || HasFocus());
}

void CQVEditWnd::RefreshMask(WPARAM wParam, bool flag, bool onlyWhenFocused) {
    if (!IsMaskActive(onlyWhenFocused)) return;
    HandToMask({QVM_MaskRefresh, wParam, killFocusCount_ != 0 || flag});
    if (!flag) ++killFocusCount_;
}

bool CQVEditWnd::MaskWants(UINT message) const {
    return IsMaskActive() && component_->QueryMessage(message) == kMaskWantsMessage;
}

// Nothing when the component leaves the message to us.
std::optional<LRESULT> CQVEditWnd::HandToMask(const Message& message) const {
    LRESULT result = 0;
    const HRESULT answer = component_->HandleMessage(message.id, message.wParam, message.lParam, &result);
    return answer == kMaskHandledMessage ? std::optional(result) : std::nullopt;
}

std::optional<LRESULT> CQVEditWnd::OfferToMask(Message message) {
    const bool comesLater = message.id == WM_SETFOCUS || message.id == WM_KILLFOCUS || message.id == WM_CHAR;
    if (comesLater || !MaskWants(message.id) || !HasFocus()) return std::nullopt;

    if (owner_ && message.id == WM_KEYDOWN && (message.wParam == VK_DELETE || message.wParam == VK_BACK)) {
        const HWND window = Handle();
        auto key = static_cast<int16_t>(message.wParam);
        owner_->FireKeyDown(&key, QVGetShiftState());
        if (key == 0 || window != Handle()) return 0;
        message.wParam = static_cast<uint16_t>(key);
    }
    return HandToMask(message);
}

LRESULT CQVEditWnd::AnswerMask(const Message& message) {
    if (message.id == kMaskQueryReadOnly) return static_cast<LRESULT>(Style() & ES_READONLY);
    const ComPtr<Control> keepAlive = owner_;
    const ScopedValue atWork(maskAtWork_, message.id == WM_SETTEXT);
    return Send(message);
}

void CQVEditWnd::FireValidationError(BSTR* invalidText, int16_t startPosition) {
    if (!owner_) return;
    const ComPtr<Control> owner = owner_;
    const std::string reported = ToNarrow(invalidText ? *invalidText : nullptr);
    std::string text = reported;
    owner->FireEvent(kValidationErrorEvent, &text, startPosition);
    if (invalidText && text != reported) Bstr::Adopt(std::exchange(*invalidText, Bstr(text).Detach()));
}

std::string CQVEditWnd::GetValueText(const EditMask& mask, MaskFormat format) const {
    const ComPtr<IQVMaskedEdit> formatter = CreateFormatter(mask);
    if (!formatter) return Text();
    formatter->SetPromptInclude(mask.promptInclude);
    return Formatted(*formatter, Text(), mask.promptInclude, format);
}

void CQVEditWnd::SetValueText(const std::string& text, const EditMask& mask, bool usePromptInclude) const {
    const ComPtr<IQVMaskedEdit> formatter = CreateFormatter(mask);
    SetText(formatter ? Formatted(*formatter, text, !usePromptInclude || mask.promptInclude, MaskFormat::Editing)
                      : text);
}

void CQVEditWnd::TypeChar(int character) {
    const Message message{WM_CHAR, static_cast<WPARAM>(character)};
    if (!MaskWants(WM_CHAR) || !HandToMask(message)) SendToClass(message);
}

void CQVEditWnd::ToggleSelectAll(int key) {
    if (const std::optional<UINT> clipboard = ClipboardMessageOf(key); clipboard && IsMaskActive(true)) {
        Send(*clipboard);
    } else if (key != VK_F2) {
        SendToClass(CurrentMessage());
    } else if (const TextRange selection = Selection(); selection.start != selection.end) {
        Select(0, 0);
    } else {
        SelectAll();
    }
}

// The Home key is the text box's own affair: the owner would take it for the user's and move the current cell.
void CQVEditWnd::SelectAllOnce() {
    if (!std::exchange(firstSelectionPending_, false)) return;
    const Message home{WM_KEYDOWN, VK_HOME};
    if (!OfferToMask(home)) SendToClass(home);
    SelectAll();
}

bool CQVEditWnd::PreTranslateMessage(const MSG& message) const {
    if (!IsKeyMessage(message.message)) return false;
    const WPARAM key = message.wParam;
    const bool edits = key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE ||
                       (key == VK_BACK && IsMaskActive());
    if (edits) Send(message.message, message.wParam, message.lParam);
    return edits;
}

// Holding the owner also keeps this object alive, whatever the host does in an event.
LRESULT CQVEditWnd::HandleMessage(const Message& message) {
    const ComPtr<Control> keepAlive = owner_;
    if (const std::optional<LRESULT> result = OfferToMask(message)) return *result;
    return owner_ ? WindowProc(message) : Default();
}

LRESULT CQVEditWnd::WindowProc(const Message& message) {
    if (IsKeyMessage(message.id)) return owner_->Send(message);
    switch (message.id) {
        case WM_CHAR: return desktop::Metric(SM_DBCSENABLED) != 0 ? HandleChar(message) : owner_->Send(message);
        case WM_MOUSEWHEEL:
        case QVM_MaskedTextChange: return owner_->Send(message);
        case WM_SETFOCUS: OnSetFocus(); return 0;
        case WM_KILLFOCUS: OnKillFocus(message); return 0;
        case WM_SETCURSOR: return allowInput_ ? Default() : 0;
        default: return HandleMouse(message);
    }
}

// Where a character can take two messages, KeyPress gets it whole.
LRESULT CQVEditWnd::HandleChar(const Message& message) {
    const HWND window = Handle();
    const auto first = static_cast<uint8_t>(message.wParam);
    const auto trail =
        IsLeadByte(static_cast<char>(first)) ? desktop::PeekWaiting(window, WM_CHAR, WM_CHAR) : std::nullopt;
    const auto typed = static_cast<int16_t>(trail ? first << 8 | static_cast<uint8_t>(trail->wParam) : first);

    int16_t character = typed;
    owner_->FireKeyPress(&character);
    if (window != Handle()) return 0;
    if (character == typed) return Default();

    if (trail) desktop::TakeWaiting(window, WM_CHAR, WM_CHAR);
    if (character == 0) return 0;
    const auto replacement = static_cast<uint16_t>(character);
    const auto lead = static_cast<uint8_t>(replacement >> 8);
    if (!IsLeadByte(static_cast<char>(lead))) return Default({WM_CHAR, replacement, message.lParam});
    PostFirst(window, {WM_CHAR, replacement, message.lParam});
    return Default({WM_CHAR, lead, message.lParam});
}

void CQVEditWnd::OnSetFocus() {
    Default();
    owner_->Send(QVM_EditSetFocus);
    if (IsMaskActive(true)) {
        owner_->Send(QVM_EditorUpdating, TRUE);
        if (IsMaskActive(true)) HandToMask({QVM_MaskSetFocus});
        owner_->Send(QVM_EditorUpdating, FALSE);
    }
    if (selectAllOnFocus_ && !focusWentToHostForm_) SelectAllAndShowCaret();
    focusWentToHostForm_ = false;
    killFocusCount_ = 0;
}

void CQVEditWnd::OnKillFocus(const Message& message) {
    if (IsMaskActive() && killFocusCount_++ == 0) HandToMask({QVM_MaskKillFocus});
    Default();
    const WindowRef newFocus = reinterpret_cast<HWND>(message.wParam);
    if (EqualsIgnoringCase(newFocus.ClassName(), kHostFormClass)) focusWentToHostForm_ = true;
    owner_->Send(message);
}

void CQVEditWnd::SelectAllAndShowCaret() const {
    SelectAll();
    ScrollToCaret();
}

POINT CQVEditWnd::ParentPoint(const Message& message) const {
    return Parent().FromScreen(ToScreen(UnpackPoint(message.lParam)));
}

LRESULT CQVEditWnd::HandleMouse(const Message& message) {
    switch (message.id) {
        case WM_LBUTTONDOWN: OnLButtonDown(message); return 0;
        case WM_LBUTTONUP: OnLButtonUp(message); return 0;
        case WM_LBUTTONDBLCLK: return OnLButtonDblClk(message);
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: OnMiddleButton(message); return 0;
        case WM_MBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK: owner_->FireDblClick(); return 0;
        case WM_RBUTTONDOWN: owner_->FireMouseDown(kRightButton, QVGetShiftState(), ParentPoint(message)); return 0;
        case WM_RBUTTONUP:
            owner_->FireMouseUp(kRightButton, QVGetShiftState(), ParentPoint(message));
            owner_->FireClick();
            return 0;
        case WM_MOUSEMOVE:
            owner_->FireMouseMove(static_cast<int16_t>(message.wParam), QVGetShiftState(), ParentPoint(message));
            return Default();
        default: return Default();
    }
}

void CQVEditWnd::OnMiddleButton(const Message& message) {
    const POINT point = ParentPoint(message);
    if (message.id == WM_MBUTTONDOWN) {
        owner_->FireMouseDown(kMiddleButton, QVGetShiftState(), point);
        owner_->Send(QVM_EditMButtonDown, message.wParam, PackPoint(point));
    } else {
        owner_->FireMouseUp(kMiddleButton, QVGetShiftState(), point);
        owner_->Send(QVM_EditMButtonUp, message.wParam, PackPoint(point));
    }
}

void CQVEditWnd::Clicks::NotePress(POINT point) {
    const DWORD now = desktop::TickCount();
    isDouble = pairable && now - lastTime <= desktop::DoubleClickTime() && Contains(zone, point);
    pairable = !isDouble;
    lastTime = now;
    zone =
        Inflate({point.x, point.y, point.x, point.y}, desktop::Metric(SM_CXDOUBLECLK), desktop::Metric(SM_CYDOUBLECLK));
}

bool CQVEditWnd::Clicks::NoteDoubleClickMessage() {
    if (!pairable) return false;
    pairable = false;
    doubleClickMessageSeen = true;
    return true;
}

void CQVEditWnd::OnLButtonDown(const Message& message) {
    const bool hadFocus = HasFocus();
    const POINT point = ParentPoint(message);
    clicks_.NotePress(point);

    if (!lateClickDefault_ && !QVInCellComboOwner().Handle()) Default(message);
    if (forwardMouse_) {
        owner_->Send(WM_LBUTTONDOWN, message.wParam, PackPoint(point));
    } else if (fireMouseEvents_ && !clicks_.isDouble) {
        owner_->FireMouseDown(kLeftButton, QVGetShiftState(), point);
    }
    if (lateClickDefault_) Default(message);
    if (!hadFocus && selectAllOnFocus_) SelectAllAndShowCaret();
}

// The system pairs the presses on this window alone, so after a double click whose first press went to the grid window
// it makes the next press the second of another. That press is a plain one, for the text box too.
LRESULT CQVEditWnd::OnLButtonDblClk(const Message& message) {
    if (!clicks_.NoteDoubleClickMessage()) {
        OnLButtonDown({WM_LBUTTONDOWN, message.wParam, message.lParam});
        return 0;
    }
    if (forwardMouse_ || fireMouseEvents_) owner_->FireDblClick();
    return Default();
}

void CQVEditWnd::OnLButtonUp(const Message& message) {
    const POINT point = ParentPoint(message);
    if (HasCapture()) ReleaseMouse();
    if (forwardMouse_) {
        owner_->Send(WM_LBUTTONUP, message.wParam, PackPoint(point));
    } else if (fireMouseEvents_) {
        FireReleaseEvents(point);
    }
    if (!owner_->Exists()) return;
    fireMouseEvents_ = true;
    clicks_.isDouble = clicks_.doubleClickMessageSeen = false;
    Default();
}

void CQVEditWnd::FireReleaseEvents(POINT point) {
    const Clicks clicks = clicks_;
    if (!clicks.isDouble) owner_->FireMouseUp(kLeftButton, QVGetShiftState(), point);
    if (clicks.doubleClickMessageSeen || !Contains(owner_->ClientRect(), point)) return;
    if (!clicks.isDouble) {
        owner_->FireClick();
        return;
    }
    // The first click of this double click has had its Click, also when its press went to the grid window.
    owner_->FireDblClick();
    owner_->FireMouseUp(kLeftButton, QVGetShiftState(), point);
}

}  // namespace lattix
