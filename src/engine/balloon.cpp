#include "engine/balloon.h"

#include <algorithm>
#include <string_view>

#include "common/drawing.h"
#include "common/shell.h"
#include "framework/font_holder.h"
#include "platform/canvas.h"
#include "platform/desktop.h"

namespace lattix {
namespace {

constexpr char kClassName[] = "QVBalloon";

constexpr int kBorder = 1;
constexpr int kSideMargin = 3;
constexpr int kTopMargin = 1;
constexpr int kBottomMargin = 3;
constexpr int kRoomAroundWord = 9;
// A balloon that is too tall for the screen widens by this fraction at a time.
constexpr int kWideningSteps = 8;

constexpr COLORREF kOldShellText = RGB(0, 0, 0);
constexpr COLORREF kOldShellGround = RGB(255, 255, 128);

int GetWidestWordWidth(const Canvas& canvas, std::string_view text) {
    int widest = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(" \t\n\v\f\r", start), text.size());
        widest = std::max<int>(widest, canvas.TextExtent(text.substr(start, end - start)).cx);
        start = end + 1;
    }
    return widest;
}

// Both rectangles are on the screen.
RECT FitAroundText(const RECT& cell, std::string_view text, HFONT font, UINT format) {
    InformationCanvas canvas;
    const FontScope fontScope(canvas, font);
    const SIZE screen = desktop::ScreenSize();

    RECT balloon = cell;
    balloon.right = std::max<int>(cell.right, cell.left + GetWidestWordWidth(canvas, text) + kRoomAroundWord);
    for (;;) {
        const RECT room{cell.left + kSideMargin, cell.top + kTopMargin, balloon.right - kSideMargin, cell.bottom};
        // The text is painted inside the border, and has to wrap here as it will there.
        const RECT wrapped = canvas.TextBounds(text, Inflate(room, -kBorder, 0), format);
        balloon.bottom = std::max<int>(wrapped.bottom + kBottomMargin, cell.bottom);
        if (balloon.bottom <= screen.cy || balloon.right >= screen.cx) return balloon;
        balloon.right += std::max(Width(room) / kWideningSteps, 1);
    }
}

}  // namespace

bool CQVBalloonWnd::Show(Control& owner, const FontHolder& font, const RECT& cell, const std::string& text,
                         CaptionAlignment alignment) {
    owner_ = &owner;
    font_ = &font;
    textFormat_ = DT_WORDBREAK | DT_NOPREFIX | QVAlignmentToDrawText(alignment);
    const RECT place = FitAroundText(owner.ToScreen(cell), text, font.Handle(), textFormat_);

    RegisterWindowClass(kClassName, CS_SAVEBITS);
    if (!Create({.className = kClassName, .style = WS_POPUP | WS_BORDER, .parent = owner.Handle()})) return false;
    SetText(text);
    Move(place, false);
    Window::Show(SW_SHOWNOACTIVATE);
    return true;
}

void CQVBalloonWnd::Hide() {
    Destroy();
}

LRESULT CQVBalloonWnd::HandleMessage(const Message& message) {
    switch (message.id) {
        case WM_PAINT: OnPaint(); return 0;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: ForwardClick(message); return 0;
        default: return Window::HandleMessage(message);
    }
}

void CQVBalloonWnd::OnPaint() const {
    PaintCanvas canvas(Handle());
    const CanvasState state(canvas);
    const FontScope fontScope(canvas, font_->Handle());
    const bool newShell = QVIsNewShell();
    canvas.SetOpaqueText(false);
    canvas.SetTextColor(newShell ? desktop::SystemColor(COLOR_INFOTEXT) : kOldShellText);

    const RECT client = ClientRect();
    canvas.Fill(client, Brush::Solid(newShell ? desktop::SystemColor(COLOR_INFOBK) : kOldShellGround));
    const RECT room{client.left + kSideMargin, client.top + kTopMargin, client.right - kSideMargin, client.bottom};
    canvas.Text(Text(), room, textFormat_);
}

void CQVBalloonWnd::ForwardClick(const Message& message) {
    const ComPtr<Control> owner = owner_;
    const POINT screenPoint = ToScreen(UnpackPoint(message.lParam));
    Hide();
    owner->Send(message.id, message.wParam, PackPoint(owner->FromScreen(screenPoint)));
}

}  // namespace lattix
