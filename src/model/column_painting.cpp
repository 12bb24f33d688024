// Painting a column on screen. Printing and export resolve styles by other rules, on purpose.
#include "common/drawing.h"
#include "model/column.h"

namespace lattix {
namespace {

constexpr OLE_COLOR kHighlightText = kSystemColorFlag | COLOR_HIGHLIGHTTEXT;
constexpr int kButtonFaceTextOffset = -1;

Brush BrushOf(OLE_COLOR color) {
    return Brush::Solid(Control::TranslateColor(color));
}

}  // namespace

// Lives for one paint of the column's cells, and allocates nothing.
class CQVColumn::CellPainter {
public:
    CellPainter(CQVColumn& column, Canvas& canvas, const RECT& clip)
        : column_(column),
          settings_(column.Settings()),
          rows_(column.Rows()),
          canvas_(canvas),
          clip_(clip),
          columnStyleSet_(column.styleSet_.Data() ? column.styleSet_.Data() : column.groupStyleSet_.Get()),
          currentSlot_(rows_.GetCurrentSlot()),
          disabled_(IsPaintedDisabled(settings_)) {}

    void PaintCells() {
        const FontScope font(canvas_, FirstFontHandle({columnStyleSet_}));
        const OwnPenAndBrushScope penAndBrush(canvas_);
        for (int slot = 0; slot < column_.GetVisibleCellCount(); ++slot) {
            CQVCellArea& cell = column_.slots_[slot].cell;
            const RECT& rect = cell.GetRect();
            if (!Intersects({rect.left, rect.top, rect.right + 1, rect.bottom + 1}, clip_)) continue;
            if (rows_.IsPastLastRow(slot)) {
                PaintRestOfColumn(cell, slot);
                return;
            }
            PaintRowCell(cell, slot);
        }
    }

private:
    // The style sets that apply to one cell only, in falling order of precedence.
    struct CellStyleSets {
        const CQVStyleSetData* activeCell;
        const CQVStyleSetData* activeRow;
        const CQVStyleSetData* own;
    };

    CellStyleSets StyleSetsOf(int slot) const {
        const bool current = slot == currentSlot_;
        return {current && column_.current_.active ? settings_.GetActiveCellStyleSetData() : nullptr,
                current ? rows_.GetActiveRowStyleSetData() : nullptr, column_.GetCellStyleSetData(slot)};
    }

    // The group's fore colour counts even where the column has a style set, unlike its font and back colour.
    OLE_COLOR TextColor(int slot, const CellStyleSets& styles, bool highlighted) const {
        if (const auto active = FirstForeColor({styles.activeCell, styles.activeRow})) return *active;
        const OLE_COLOR plain = column_.foreColor_.Or(rows_.GetRowForeColor(slot));
        if (highlighted) return column_.IsCheckBoxStyle() ? plain : kHighlightText;
        return FirstForeColor({styles.own, column_.styleSet_.Data(), column_.groupStyleSet_.Get()}).value_or(plain);
    }

    Brush Background(int slot, const CellStyleSets& styles, bool highlighted) const {
        if (const auto active = FirstBackColor({styles.activeCell, styles.activeRow})) return BrushOf(*active);
        if (highlighted) return QVBrushHighlight();
        if (const auto styled = FirstBackColor({styles.own, columnStyleSet_})) return BrushOf(*styled);
        return column_.backColor_.inUse ? BrushOf(column_.backColor_.value) : rows_.GetRowBackBrush(slot);
    }

    Pen DividerPen(int slot) const {
        switch (settings_.GetDividerStyle()) {
            case DividerStyle::BlackLine: return QVPenBlack;
            case DividerStyle::ForeColor: return rows_.GetForePen();
            default: return rows_.GetRowDividerPen(slot);
        }
    }

    // Cells keep what they were last given, so every paint gives them everything.
    void Dress(CQVCellArea& cell, COLORREF textColor, const Brush& background) const {
        cell.SetBackBrush(background);
        cell.SetForeColor(disabled_ ? DisabledTextColor(background) : textColor);
        cell.SetFont3D(disabled_ ? Font3D::None : settings_.GetFont3D());
        settings_.ApplyText3DColors(cell);
        cell.SetHighlightPen(settings_.GetHighlightPen());
        cell.SetShadowPen(settings_.GetShadowPen());
        cell.SetDividerType(settings_.GetDividerType());
        cell.SetMultiLine(settings_.GetMultiLine());
        cell.SetCheckBox(column_.IsCheckBoxStyle());
        cell.SetCheckBox3D(settings_.GetCheckBox3D());
        cell.SetButtonWidth(column_.HasCellButton() && !column_.IsButtonStyle() ? QVVScrollWidth() : 0);
    }

    void PaintRowCell(CQVCellArea& cell, int slot) {
        const CellStyleSets styles = StyleSetsOf(slot);
        const CQVStyleSetData* pictured = FirstWithPicture({styles.activeCell, styles.own});
        const FontScope font(canvas_, FirstFontHandle({styles.activeCell, styles.activeRow, styles.own}));
        const bool buttonShown = column_.IsButtonShownIn(slot);
        const bool highlighted = cell.IsInverted() && settings_.GetRowSelectionStyle() == RowSelectionStyle::ListBox;

        const COLORREF textColor = Control::TranslateColor(TextColor(slot, styles, highlighted));
        if (buttonShown && column_.IsButtonStyle()) {
            Dress(cell, Control::TranslateColor(rows_.GetRowBackColor(slot)), QVBrushHollow);
        } else {
            Dress(cell, textColor, Background(slot, styles, highlighted));
        }
        cell.SetForePen(Pen::Solid(textColor));
        cell.SetDividerPen(DividerPen(slot));
        cell.SetDividerStyle(settings_.GetDividerStyle());
        PaintWithSelectionLook(cell, pictured);

        if (!buttonShown) return;
        const bool pressed = slot == currentSlot_ && column_.current_.buttonPressed;
        if (column_.IsButtonStyle()) {
            PaintButtonFace(cell, pictured, pressed);
        } else {
            PaintCornerButton(cell, pressed);
        }
    }

    // A selected cell is marked as inverted, but two of the selection styles show it otherwise.
    void PaintWithSelectionLook(CQVCellArea& cell, const CQVStyleSetData* pictured) {
        const bool selected = cell.IsInverted();
        const RowSelectionStyle look = settings_.GetRowSelectionStyle();
        if (look == RowSelectionStyle::ListBox || look == RowSelectionStyle::ThreeD) cell.SetInverted(false);
        if (selected && look == RowSelectionStyle::ThreeD) settings_.ApplyBevelObjects(cell);

        const PictureScope picture(cell, pictured);
        cell.Paint(canvas_, clip_);
        cell.SetInverted(selected);
        cell.SetButton(false);
    }

    void PaintButtonFace(CQVCellArea& cell, const CQVStyleSetData* pictured, bool pressed) {
        RECT rect = Inflate(cell.GetRect(), -1, -1);
        if (column_.buttonsAlways_) rect = {rect.left - 1, rect.top - 1, rect.right, rect.bottom + 1};

        CQVTextArea face;
        settings_.ApplyBevelObjects(face);
        face.SetRect(rect);
        face.SetTextTopOffset(kButtonFaceTextOffset);
        face.SetAlignment(column_.alignment_);
        face.SetPressed(pressed);
        const PictureScope picture(face, pictured);
        face.SwapTexts(cell);
        face.Paint(canvas_, clip_);
        face.SwapTexts(cell);
    }

    void PaintCornerButton(const CQVCellArea& cell, bool pressed) {
        CQVPictureArea button = MakeCornerButton(settings_, column_.IsComboBoxStyle());
        button.SetRect(CornerButtonRect(cell.GetRect()));
        button.SetPressed(pressed);
        button.Paint(canvas_, clip_);
    }

    // The first slot without a row stands for all that follow it.
    void PaintRestOfColumn(CQVCellArea& cell, int slot) {
        Dress(cell, Control::TranslateColor(rows_.GetRowForeColor(slot)), rows_.GetRowBackBrush(slot));
        cell.SetDividerPen(QVPenNull);
        cell.SetDividerStyle(DividerStyle::DarkGrayLine);
        cell.SetInverted(false);

        const RECT rect = cell.GetRect();
        cell.SetRectCoords(rect.left, rect.top, rect.right, rows_.GetRowsAreaHeight());
        cell.Paint(canvas_, clip_);
        cell.SetRect(rect);
    }

    CQVColumn& column_;
    const CQVGridSettings& settings_;
    const CQVRowList& rows_;
    Canvas& canvas_;
    const RECT clip_;
    // The group's style set counts only for a column without one.
    const CQVStyleSetData* const columnStyleSet_;
    const int currentSlot_;
    const bool disabled_;
};

void CQVColumn::DrawCells(Canvas& canvas, const RECT& clip) {
    if (!visible_ || !Intersects(StripBelow(Rows(), GetHeadingRect()), clip)) return;
    CellPainter(*this, canvas, clip).PaintCells();
    const CQVStyleSetData* own = heading_.styleSet.Data();
    heading_.Paint(link_, canvas, clip, own ? own : groupHeadStyleSet_.Get());
}

}  // namespace lattix
