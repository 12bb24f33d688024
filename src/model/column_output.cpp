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

QV_CELL_STYLE CQVColumn::GetCellStyle(int row) const {
    if (row == kHeadingRow) return ResolveHeadingStyle();
    if (row != kOutputRow) return ResolveRowStyle(nullptr, GetCellStyleSetData(row));

    const CQVStyleSetData* active = nullptr;
    if (Settings().IsOutputRowCurrent()) {
        active = current_.active ? Settings().GetActiveCellStyleSetData() : Rows().GetActiveRowStyleSetData();
    }
    return ResolveRowStyle(active, GetOutputRowStyleSetData());
}

QV_CELL_STYLE CQVColumn::ResolveHeadingStyle() const {
    const CQVStyleSetData* grid = Settings().GetHeadStyleSetData();
    const CQVStyleSetData* own = heading_.styleSet.Data();
    const CQVStyleSetData* group = groupHeadStyleSet_.Get();

    const OLE_COLOR groupFore = FirstForeColor({group}).value_or(Rows().GetForeColor());
    const OLE_COLOR groupBack = FirstBackColor({group}).value_or(Settings().GetBevelColorFace());
    const CaptionAlignment plainAlignment = captionAlignment_ == ColumnCaptionAlignment::UseColumnAlignment
                                                ? alignment_
                                                : static_cast<CaptionAlignment>(captionAlignment_);
    return {.font = FirstFont({grid, own, group}, Settings().GetHeadFontHolder()),
            .foreColor = FirstForeColor({grid, own}).value_or(heading_.foreColor.Or(groupFore)),
            .backColor = FirstBackColor({grid, own}).value_or(heading_.backColor.Or(groupBack)),
            .alignment = FirstAlignment({grid, own, group}).value_or(plainAlignment)};
}

QV_CELL_STYLE CQVColumn::ResolveRowStyle(const CQVStyleSetData* active, const CQVStyleSetData* cell) const {
    const CQVStyleSetData* own = styleSet_.Data();
    const CQVStyleSetData* group = groupStyleSet_.Get();
    const CQVStyleSetData* grid = Settings().GetStyleSetData();

    const bool even = Settings().IsOutputRowEven();
    const OLE_COLOR rowFore = even ? Rows().GetForeColorEven() : Rows().GetForeColorOdd();
    const OLE_COLOR rowBack = even ? Rows().GetBackColorEven() : Rows().GetBackColorOdd();
    const OLE_COLOR plainFore = foreColor_.Or(FirstForeColor({grid}).value_or(rowFore));
    const OLE_COLOR plainBack = backColor_.Or(FirstBackColor({grid}).value_or(rowBack));
    return {.font = FirstFont({active, cell, own, group, grid}, Settings().GetFontHolder()),
            .foreColor = FirstForeColor({active, cell, own, group}).value_or(plainFore),
            .backColor = FirstBackColor({active, cell, own, group}).value_or(plainBack),
            .alignment = FirstAlignment({active, cell, own, group, grid}).value_or(alignment_)};
}

}  // namespace lattix
