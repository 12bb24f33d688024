#include "controls/about_box.h"

#include <shellapi.h>

#include <string>

#include "common/drawing.h"
#include "framework/control.h"
#include "platform/desktop.h"
#include "platform/font.h"
#include "platform/library.h"
#include "resources/cursors.h"
#include "resources/dialogs.h"
#include "resources/product.h"

namespace lattix {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kLargeFontHeight = -16;
constexpr int kBorderLines = 3;
constexpr int kIconGap = 2;
constexpr int kStripeCount = 11;
constexpr int kStripePitch = 4;
constexpr int kStripesAboveRule = 20;
constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;

// The system's colours of the moment.
struct CQV3DColors {
    COLORREF face = desktop::SystemColor(COLOR_BTNFACE);
    COLORREF shadow = desktop::SystemColor(COLOR_BTNSHADOW);
    COLORREF highlight = desktop::SystemColor(COLOR_BTNHIGHLIGHT);
    COLORREF text = desktop::SystemColor(COLOR_WINDOWTEXT);
};

// One line, `distance` pixels outside the rectangle.
void QVDrawItemBevel(Canvas& canvas, const RECT& item, int distance, bool inset, const CQV3DColors& colors) {
    const RECT around = Inflate(item, distance + 1, distance + 1);
    QVDrawBevelFrameRaw(canvas, around, 1, inset, colors.highlight, colors.shadow);
}

void DrawEtchedLine(Canvas& canvas, int left, int right, int y, const CQV3DColors& colors) {
    canvas.Line({left, y}, {right, y}, Pen::Solid(colors.shadow));
    canvas.Line({left, y + 1}, {right, y + 1}, Pen::Solid(colors.highlight));
}

std::string TitleText() {
    const std::string version = kProductVersion;
    return std::string(kProductName) + " " + version.substr(0, version.find_last_of("0123456789") + 1);
}

class CQVAboutDlg {
public:
    void DoModal(HWND owner) {
        DialogBoxParamA(ModuleInstance(), MAKEINTRESOURCEA(kAboutDialog), owner, &Procedure,
                        reinterpret_cast<LPARAM>(this));
    }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
        if (id == WM_INITDIALOG) SetWindowLongPtrA(window, DWLP_USER, lParam);
        auto* dialog = reinterpret_cast<CQVAboutDlg*>(GetWindowLongPtrA(window, DWLP_USER));
        INT_PTR answer = FALSE;
        CatchAsResult([&] {
            if (dialog) answer = dialog->HandleMessage(window, {id, wParam, lParam});
            return S_OK;
        });
        return answer;
    }

    INT_PTR HandleMessage(HWND window, const Message& message) {
        switch (message.id) {
            case WM_INITDIALOG: OnInitDialog(window); return TRUE;
            case WM_PAINT: OnPaint(); return TRUE;
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSTATIC: return OnCtlColor(reinterpret_cast<HDC>(message.wParam));
            case WM_LBUTTONDOWN: return OnLButtonDown(UnpackPoint(message.lParam));
            case WM_SETCURSOR: return LOWORD(message.lParam) == HTCLIENT && OnSetCursor();
            case WM_COMMAND:
                if (message.wParam == IDOK || message.wParam == IDCANCEL) EndDialog(window, message.wParam);
                return TRUE;
            default: return FALSE;
        }
    }

    void OnInitDialog(WindowRef window) {
        window_ = window;
        const RECT frame = window_.ScreenRect();
        const SIZE screen = desktop::ScreenSize();
        window_.Move(
            Offset(frame, (screen.cx - Width(frame)) / 2 - frame.left, (screen.cy - Height(frame)) / 3 - frame.top),
            false);

        MakeFonts();
        window_.SetText(std::string("About ") + kProductName);
        window_.Child(kAboutTitleItem).SetText(TitleText());
        window_.Child(kAboutNoticeItem).SetText(kProductNotice);
        window_.Child(kAboutVersionItem).SetText(kProductVersion);
        window_.Child(kAboutBuildItem).SetText(kProductBuild);
        for (const WindowRef item : window_.Children()) {
            item.SetFont((item.Id() == kAboutTitleItem ? titleFont_ : normalFont_).Handle(), false);
        }

        // These three only mark places that the dialog paints itself.
        bannerRect_ = ItemRect(kAboutBannerItem);
        linkRect_ = AroundLinkText(ItemRect(kAboutLinkItem));
        window_.Child(kAboutBannerItem).Move({}, false);
        window_.Child(kAboutLinkItem).Move({}, false);
        window_.Child(kAboutFrameItem).Hide();
    }

    void MakeFonts() {
        LOGFONTA own{};
        GetObjectA(reinterpret_cast<HFONT>(window_.Send(WM_GETFONT)), sizeof own, &own);
        const auto variant = [&](int height, int weight, bool underline = false) {
            return Font({.name = own.lfFaceName,
                         .weight = static_cast<int16_t>(weight),
                         .charset = own.lfCharSet,
                         .underline = underline},
                        height);
        };
        normalFont_ = variant(own.lfHeight, FW_NORMAL);
        bannerFont_ = variant(kLargeFontHeight, FW_THIN);
        titleFont_ = variant(kLargeFontHeight, own.lfWeight);
        linkFont_ = variant(own.lfHeight, FW_NORMAL, true);
    }

    // Only the text itself is the link.
    RECT AroundLinkText(RECT area) const {
        WindowCanvas canvas(window_.Handle());
        const FontScope font(canvas, linkFont_.Handle());
        const int width = canvas.TextExtent(kProductWebAddress).cx;
        if (width < Width(area)) {
            area.left += (Width(area) - width) / 2;
            area.right = area.left + width + 1;
        }
        return area;
    }

    RECT ItemRect(int id) const { return window_.FromScreen(window_.Child(id).ScreenRect()); }

    static INT_PTR OnCtlColor(HDC dc) {
        const CQV3DColors colors;
        Canvas canvas(dc);
        canvas.SetBackColor(colors.face);
        canvas.SetTextColor(colors.text);
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }

    void OnPaint() const {
        const CQV3DColors colors;
        PaintCanvas canvas(window_.Handle());
        canvas.Fill(window_.ClientRect(), Brush::Solid(colors.face));
        QVDrawBevelFrameRaw(canvas, window_.ClientRect(), kBorderLines, true, colors.highlight, colors.shadow);
        PaintRules(canvas, colors);
        PaintIconFrame(canvas, colors);
        PaintTexts(canvas, colors);
        QVDrawItemBevel(canvas, ItemRect(kAboutFrameItem), 0, false, colors);
        for (const int id : {kAboutVersionItem, kAboutBuildItem})
            QVDrawItemBevel(canvas, ItemRect(id), 0, true, colors);
    }

    void PaintRules(Canvas& canvas, const CQV3DColors& colors) const {
        const RECT frame = ItemRect(kAboutFrameItem);
        const RECT title = ItemRect(kAboutTitleItem);
        const int rule = (bannerRect_.bottom + title.top) / 2;
        DrawEtchedLine(canvas, frame.left - 1, frame.right + 1, rule, colors);
        for (int stripe = 0; stripe < kStripeCount; ++stripe) {
            DrawEtchedLine(canvas, frame.left - 1, title.left, rule - kStripesAboveRule + stripe * kStripePitch,
                           colors);
        }
    }

    void PaintIconFrame(Canvas& canvas, const CQV3DColors& colors) const {
        const RECT icon = ItemRect(kAboutIconItem);
        QVDrawItemBevel(canvas, icon, 1 + kIconGap, false, colors);
        QVDrawItemBevel(canvas, icon, 0, true, colors);
    }

    void PaintTexts(Canvas& canvas, const CQV3DColors& colors) const {
        const CanvasState state(canvas);
        if (colors.face != kBlue) canvas.SetTextColor(kBlue);
        canvas.SetBackColor(colors.face);
        const FontScope bannerFont(canvas, bannerFont_.Handle());
        canvas.Text(kProductBanner, bannerRect_, kOneLine | DT_RIGHT);
        const FontScope linkFont(canvas, linkFont_.Handle());
        canvas.Text(kProductWebAddress, linkRect_, kOneLine);
    }

    bool OnLButtonDown(POINT point) const {
        if (!Contains(linkRect_, point)) return false;
        ShellExecuteA(window_.Handle(), "Open", kProductWebAddress, nullptr, nullptr, SW_SHOWNORMAL);
        return true;
    }

    bool OnSetCursor() const {
        if (!Contains(linkRect_, window_.FromScreen(desktop::CursorPosition()))) return false;
        desktop::ShowPointer(desktop::ResourceCursor(kLinkCursor));
        SetWindowLongPtrA(window_.Handle(), DWLP_MSGRESULT, TRUE);
        return true;
    }

    WindowRef window_;
    Font normalFont_;
    Font bannerFont_;
    Font titleFont_;
    Font linkFont_;
    RECT bannerRect_{};
    RECT linkRect_{};
};

}  // namespace

void QVShowAboutBox(Control& control) {
    const HWND owner = control.IsShown() ? GetAncestor(control.Handle(), GA_ROOT) : GetActiveWindow();
    control.PreModalDialog();
    CQVAboutDlg().DoModal(owner);
    control.PostModalDialog();
}

}  // namespace lattix
