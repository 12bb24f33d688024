// The style cascade for printing and export. It differs from the screen's on purpose: the grid's HeadStyleSet beats the
// column's, and every attribute falls through every level.
#include "model/column.h"
#include "model/style_sets.h"

namespace lattix {

void CQVColumn::SetOutputRowStyleSet(std::string_view name) {
    outputStyleSet_ = name;
}

// Looked up at its use, so that the name keeps no style set from being removed.
const CQVStyleSetData* CQVColumn::GetOutputRowStyleSetData() const {
    const CQVStyleSets* styleSets = Settings().GetStyleSets();
    return styleSets && !outputStyleSet_.empty() ? styleSets->FindStyleSet(outputStyleSet_) : nullptr;
}

// Only the output row has one. That of the active cell takes the place of that of the active row.
const CQVStyleSetData* CQVColumn::ActiveStyleSetOf(int row) const {
    if (row != kOutputRow || !Settings().IsOutputRowCurrent()) return nullptr;
    return current_.active ? Settings().GetActiveCellStyleSetData() : Rows().GetActiveRowStyleSetData();
}

const CQVStyleSetData* CQVColumn::CellStyleSetOf(int row) const {
    return row == kOutputRow ? GetOutputRowStyleSetData() : GetCellStyleSetData(row);
}

QV_CELL_STYLE CQVColumn::GetCellStyle(int row) const {
    return {ResolveCellFont(row), ResolveCellForeColor(row), ResolveCellBackColor(row), ResolveCellAlignment(row)};
}

ComPtr<IFont> CQVColumn::ResolveCellFont(int row) const {
    if (row == kHeadingRow) {
        return FirstFont({Settings().GetHeadStyleSetData(), heading_.styleSet.Data(), groupHeadStyleSet_.Get()},
                         Settings().GetHeadFontHolder());
    }
    return FirstFont({ActiveStyleSetOf(row), CellStyleSetOf(row), styleSet_.Data(), groupStyleSet_.Get(),
                      Settings().GetStyleSetData()},
                     Settings().GetFontHolder());
}

OLE_COLOR CQVColumn::ResolveCellForeColor(int row) const {
    if (row == kHeadingRow) {
        const OLE_COLOR inherited = FirstForeColor({groupHeadStyleSet_.Get()}).value_or(Rows().GetForeColor());
        return FirstForeColor({Settings().GetHeadStyleSetData(), heading_.styleSet.Data()})
            .value_or(heading_.foreColor.Or(inherited));
    }
    const OLE_COLOR ofRow = Settings().IsOutputRowEven() ? Rows().GetForeColorEven() : Rows().GetForeColorOdd();
    const OLE_COLOR inherited = FirstForeColor({Settings().GetStyleSetData()}).value_or(ofRow);
    return FirstForeColor({ActiveStyleSetOf(row), CellStyleSetOf(row), styleSet_.Data(), groupStyleSet_.Get()})
        .value_or(foreColor_.Or(inherited));
}

OLE_COLOR CQVColumn::ResolveCellBackColor(int row) const {
    if (row == kHeadingRow) {
        const OLE_COLOR inherited = FirstBackColor({groupHeadStyleSet_.Get()}).value_or(Settings().GetBevelColorFace());
        return FirstBackColor({Settings().GetHeadStyleSetData(), heading_.styleSet.Data()})
            .value_or(heading_.backColor.Or(inherited));
    }
    const OLE_COLOR ofRow = Settings().IsOutputRowEven() ? Rows().GetBackColorEven() : Rows().GetBackColorOdd();
    const OLE_COLOR inherited = FirstBackColor({Settings().GetStyleSetData()}).value_or(ofRow);
    return FirstBackColor({ActiveStyleSetOf(row), CellStyleSetOf(row), styleSet_.Data(), groupStyleSet_.Get()})
        .value_or(backColor_.Or(inherited));
}

CaptionAlignment CQVColumn::ResolveCellAlignment(int row) const {
    if (row == kHeadingRow) {
        const bool asCells = captionAlignment_ == ColumnCaptionAlignment::UseColumnAlignment;
        return FirstAlignment({Settings().GetHeadStyleSetData(), heading_.styleSet.Data(), groupHeadStyleSet_.Get()})
            .value_or(asCells ? alignment_ : static_cast<CaptionAlignment>(captionAlignment_));
    }
    return FirstAlignment({ActiveStyleSetOf(row), CellStyleSetOf(row), styleSet_.Data(), groupStyleSet_.Get(),
                           Settings().GetStyleSetData()})
        .value_or(alignment_);
}

}  // namespace lattix
