// The columns that follow from the cursor, and the fields that follow from the columns.
#include "controls/base.h"

#include <string>

#include "common/messages.h"
#include "data/cursor_base.h"
#include "model/groups.h"
#include "platform/scoped_value.h"

namespace lattix {
namespace {

constexpr RECT kHiddenLayoutBounds{0, 0, 200, 400};

}  // namespace

void CQVDBBase::SetUpColumnsAfterBind() {
    if (layout_.columnsSetUp || !AmbientUserMode() || !engine_.GetCursor()) return;
    layout_.columnsSetUp = true;
    if (engine_.Groups().IsLayoutDefined()) {
        engine_.InitAfterBind();
    } else {
        CreateAutomaticColumns();
    }
    RecalcLayout();
    AnnounceColumns();
}

void CQVDBBase::CreateAutomaticColumns() {
    CQVGroups& groups = engine_.Groups();
    engine_.ResetGroups(engine_.GetSourceColumnCount());
    for (int position = 0; position < groups.GetGroupCount(); ++position) groups.CreateGroupColumns(position, 1);
    engine_.InitAfterBind();

    // The container converts the default width, so it is asked once and not for every column.
    const CQVGridSettings& settings = engine_.Settings();
    const bool noDefaultWidth = settings.GetDefColWidth() == 0;
    for (int position = 0; position < groups.GetGroupCount(); ++position) {
        CQVColumn* column = groups.GetColumnAt({position, 0});
        if (!column) continue;
        const bool narrow = noDefaultWidth && column->GetCellDataType() != VT_BSTR;
        column->SetWidthHimetric(settings.GetDefaultColumnWidth() / (narrow ? 2 : 1));
        groups.GetGroupAt(position)->SetWidth(column->GetWidthHimetric());
    }
}

// A container without the formatting service may not be ready for events while it is still building its form.
void CQVDBBase::AnnounceColumns() {
    const bool mayBeEarly = !engine_.Settings().GetVBFormat();
    if (GetDataMode() != DataMode::Bound) {
        if (mayBeEarly && initColumnProps_.stage == InitColumnPropsState::Stage::NotFired && HasEventSinks()) {
            initColumnProps_.stage = InitColumnPropsState::Stage::DueAtPaint;
        }
    } else if (mayBeEarly && !layout_.painted && Exists() && !engine_.DetectHtmlHost()) {
        Post(QVM_FireInitColumnProps);
    } else {
        FireInitColumnProps();
    }
}

void CQVDBBase::RebindAddItemColumns() {
    engine_.BindColumnsToFields();
    engine_.RebindColumns(true);
    InformationCanvas canvas;
    OnDraw(canvas, kHiddenLayoutBounds, {});
}

void CQVDBBase::SyncOwnCursorColumns() {
    if (GetDataMode() == DataMode::Bound) return;
    const int groupCount = engine_.Groups().GetGroupCount();
    const int fieldsBefore = engine_.GetSourceColumnCount();
    int fields = fieldsBefore;
    for (const auto& column : engine_.Groups().ColumnsInStorageOrder()) {
        const auto cursor = engine_.AsOwnCursor<CQVCursorBase>(engine_.GetCursor());
        if (!cursor || !column->GetDataFieldString().empty() || !column->GetColumnID().IsNull()) continue;
        cursor->AddColumn();
        ++fields;
        engine_.BindColumnToNewField(*column);
    }
    // The host's columns close up over one that was removed.
    if (GetDataMode() == DataMode::Unbound && fields == engine_.GetSourceColumnCount() && groupCount == fields - 1) {
        engine_.Rows().SetRowModified(false);
        --fields;
    }
    engine_.SetSourceColumnCount(fields);

    // A grid without fields read no rows, and moved by the count alone: its first fields read them from the first.
    if ((groupCount == 0 || fieldsBefore == 0) && fields != 0 && engine_.GetCursor()) {
        const ScopedValue quiet(initColumnProps_.suppressed, true);
        RestartOwnCursor();
    }
    if (!binding_.metadataRestored) BuildColumnMetadata();
}

void CQVDBBase::RestartOwnCursor() {
    BindSource(kOwnCursorBinding, false);
    properties_.designCols = properties_.designRows = 0;
    binding_.loadedRows.reset();
    BindSource(kOwnCursorBinding, true);
}

// These are the names of the own cursors' fields. The list's fields name columns, and follow them to their new names.
void CQVDBBase::SetDefaultDataFields() {
    const CQVGroups& groups = engine_.Groups();
    ListRole& list = engine_.List();
    const ComPtr<CQVColumn> listColumn = groups.GetColumnAt(groups.FindColumnByDataField(list.dataFieldList));
    const ComPtr<CQVColumn> displayColumn = groups.GetColumnAt(groups.FindColumnByDataField(list.dataFieldToDisplay));
    int number = 0;
    for (const auto& column : groups.ColumnsInStorageOrder()) {
        column->SetDataFieldString("Column " + std::to_string(number++));
    }
    if (listColumn && !list.dataFieldList.empty()) list.dataFieldList = listColumn->GetDataFieldString();
    if (displayColumn && !list.dataFieldToDisplay.empty()) {
        list.dataFieldToDisplay = displayColumn->GetDataFieldString();
    }
}

}  // namespace lattix
