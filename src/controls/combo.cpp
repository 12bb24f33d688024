// The combo's life, its window and its focus, and the loading and saving of its properties.
#include "controls/combo.h"

#include <algorithm>

#include "common/exchange.h"
#include "controls/identities.h"
#include "platform/canvas.h"

namespace lattix {
namespace {

constexpr uint32_t kFirstVersionWithMask = 0x00030000;

// A container hands a message about a control back to that control under a number this much higher.
constexpr UINT kReflected = WM_USER + 0x1C00;

bool AsksForEditColors(UINT message) {
    const UINT id = message >= kReflected ? message - kReflected : message;
    return id == WM_CTLCOLOREDIT || id == WM_CTLCOLORMSGBOX || id == WM_CTLCOLORSTATIC;
}

}  // namespace

CQVDBCombo::CQVDBCombo() : CQVListControl(kIidComboEvents, ControlKind::Combo) {}

ComPtr<CQVDBBase> CQVDBCombo::CreateBlank() const {
    return MakeCom<CQVDBCombo>();
}

const ControlClass& CQVDBCombo::Class() const {
    static constexpr ControlClass kClass = kComboIdentity.Class();
    return kClass;
}

void CQVDBCombo::InvalidateDisplay(const RECT* rect) {
    InvalidateControl();
    if (IsDropped()) listWindow_.Invalidate(rect ? *rect : listWindow_.ClientRect());
}

LRESULT CQVDBCombo::WindowProc(const Message& message) {
    const auto [id, wParam, lParam] = message;
    switch (id) {
        case WM_CREATE: return OnCreate(message);
        case WM_SETFOCUS: return OnSetFocus(message);
        case WM_KILLFOCUS: return OnKillFocus(message);
        case WM_KEYUP: return OnKeyUp(message);
        case WM_SETCURSOR: return OnSetCursor(message);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: OnButtonDown(UnpackPoint(lParam)); return 0;
        case WM_LBUTTONUP: OnButtonUp(UnpackPoint(lParam)); return 0;
        case WM_MOUSEMOVE:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK: return OnOtherMouseMessage(message);

        case CB_SHOWDROPDOWN: return OnShowDropDown(wParam != 0, FromLParam<QV_DROPDOWN_REQUEST>(lParam));
        case QVM_SetEditText: OnSetEditText(*FromLParam<ListChoice>(lParam), wParam == 1); return 0;
        case QVM_IsTextEditable: return combo_.allowInput;
        case QVM_EditSetFocus: RemoveFormattedText(); return 0;
        case QVM_MaskedTextChange: OnEditChange(); return 0;

        case WM_COMMAND:
            if (LOWORD(wParam) == kEditPartId && HIWORD(wParam) == EN_CHANGE) OnEditChange();
            return 0;
        case WM_WINDOWPOSCHANGING:
            if (FromLParam<WINDOWPOS>(lParam)->flags & SWP_HIDEWINDOW) CloseList();
            break;
        case WM_DESTROY: CloseList(); break;
        case QVM_LayoutChanged: binding_.valueCache.Clear(); break;
        default:
            if (AsksForEditColors(id)) {
                Canvas canvas(reinterpret_cast<HDC>(wParam));
                return reinterpret_cast<LRESULT>(CtlColor(canvas));
            }
    }
    return CQVListControl::WindowProc(message);
}

LRESULT CQVDBCombo::OnCreate(const Message& message) {
    if (CQVListControl::WindowProc(message) == -1) return -1;
    if (AmbientUserMode()) {
        engine_.List().owner = Handle();
        AdoptStockText();
        CreateEditPart();
        ShowFormattedText();
    }
    SetStyle(Style() & ~WS_CLIPCHILDREN);
    return 0;
}

LRESULT CQVDBCombo::OnSetFocus(const Message& message) {
    const LRESULT answer = Control::WindowProc(message);
    if (input_.replacingEditPart) return answer;
    RemoveFormattedText();
    edit_.TakeFocus();
    return answer;
}

// The edit part passes its own loss of the focus on, so this also sees the focus go from there to the control itself.
LRESULT CQVDBCombo::OnKillFocus(const Message& message) {
    const WindowRef next = reinterpret_cast<HWND>(message.wParam);
    if (!input_.positioningList) CloseList();
    input_.focusLost = true;
    const LRESULT answer = Control::WindowProc(message);
    if (next.Handle() && (next == edit_ || next == *this)) return answer;

    if (CheckText() == MessageId::NullNotAllowed) FireTextError(MessageId::NullNotAllowed);
    ShowFormattedText();
    return answer;
}

void CQVDBCombo::OnResetState() {
    CQVListControl::OnResetState();
    SetBackColor(kWindowColor);
    SetForeColor(kWindowTextColor);
}

void CQVDBCombo::OnFontChanged() {
    edit_.SetFont(Font().Handle());
    CQVListControl::OnFontChanged();
    InvalidateDisplay();
}

void CQVDBCombo::OnEnabledChanged() {
    edit_.Enable(GetEnabled());
    CQVListControl::OnEnabledChanged();
}

// In a stream the order is the format.
void CQVDBCombo::DoPropExchange(PropertyExchange& exchange) {
    const bool hadEditPart = edit_.Exists();
    exchange.Short("MousePointer", combo_.mousePointer, MousePointer::Default);
    QVExchangePicture(exchange, "MouseIcon", combo_.mouseIcon);
    exchange.Short("ScrollBars", engine_.Options().scrollBars, ScrollBarsStyle::Automatic);
    exchange.Short("BevelWidth", combo_.bevelWidth, 1);
    combo_.bevelWidth = std::clamp(combo_.bevelWidth, 0, ComboProperties::kMaxBevelWidth);
    ExchangeListProperties(exchange);
    exchange.Bool("AllowInput", combo_.allowInput, true);
    exchange.Bool("AllowNull", combo_.allowNull, true);
    exchange.Bool("AutoRestore", combo_.autoRestore, true);
    QVExchangePicture(exchange, "PictureDropDown", combo_.pictureDropDown);
    exchange.Short("BevelType", combo_.bevelType, BevelType::Inset);
    exchange.Text("TextFormat", combo_.textFormat);
    exchange.Long("ListWidth", list_.width, 0);
    exchange.Bool("MultiLine", combo_.multiLine, false);
    ExchangeList(exchange);
    if (exchange.Version() >= kFirstVersionWithMask) ExchangeMask(exchange);
    if (exchange.IsSaving()) return;

    face_.stale = true;
    AdoptStockText();
    // An edit part that the load has just made knows all but the mask.
    if (hadEditPart || !combo_.mask.text.empty()) ReplaceEditPart();
    text_.restore = text_.current;
}

void CQVDBCombo::ExchangeMask(PropertyExchange& exchange) {
    EditMask& mask = combo_.mask;
    exchange.Text("Mask", mask.text);
    exchange.Bool("PromptInclude", mask.promptInclude, false);
    exchange.Short("ClipMode", mask.clipMode, ClipMode::IncludeMaskLiterals);
    exchange.Short("PromptChar", mask.promptChar, EditMask().promptChar);
    if (exchange.IsLoading()) SetModifiedFlag();
}

}  // namespace lattix
