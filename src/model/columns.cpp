#include "model/columns.h"

#include <utility>

#include "common/enumerator.h"
#include "common/errors.h"
#include "common/variants.h"

namespace lattix {
namespace {

// -1 for a value that is no number of a column.
int NumberIn(const VARIANT& index) {
    const bool numeric = index.vt == VT_I2 || index.vt == VT_I4 || index.vt == VT_R4 || index.vt == VT_R8;
    return numeric ? ToInt(index).value_or(-1) : -1;
}

}  // namespace

CQVColumns::CQVColumns(LayoutLink link, ComPtr<CQVGroups> groups)
    : link_(std::move(link)), groups_(std::move(groups)) {}

const DispatchTable& CQVColumns::Members() {
    using Self = CQVColumns;
    // clang-format off
    static const DispatchTable table(kIidColumns, {
        ReadOnly(1, "Count", [](Self& self) { return static_cast<int16_t>(self.GetCount()); }, "Number of columns."),
        Method(2, "_Item", &Self::_Item, {"Index"}, "One column, by number, name or caption.").Hidden(),
        Method(3, "Remove", &Self::Remove, {"Index"}, "Removes a column."),
        Method(4, "Add", [](Self& self, int16_t index) { self.Add(index); }, {"Index"}, "Inserts a column."),
        Method(5, "RemoveAll", &Self::RemoveAll, "Removes every column."),
        Method(DISPID_NEWENUM, "_NewEnum", &Self::_NewEnum, "Enumerates the columns."),
        ReadOnly(DISPID_VALUE, "Item", &Self::_Item, {"Index"}, "One column, by number, name or caption.")
            .As("IQVColumn"),
    });
    // clang-format on
    return table;
}

int CQVColumns::GetCount() const {
    return link_.IsGone() ? 0 : groups_->GetColumnCount();
}

CQVColumn* CQVColumns::GetColumnAt(int number) const {
    return link_.IsGone() ? nullptr : groups_->GetStoredColumn(groups_->FlatIndexToColumn(number));
}

ColumnIndexes CQVColumns::FindByText(std::string_view text) const {
    const CellPosition named = groups_->FindColumnByName(text);
    return groups_->ToIndexes(named.HasColumn() ? named : groups_->FindColumnByCaption(text));
}

ComPtr<CQVColumn> CQVColumns::_Item(const VARIANT& given) {
    if (link_.IsGone()) return nullptr;
    const ComPtr<CQVColumns> self = this;
    const VARIANT index = QVDerefVariant(given);
    const bool mayAppend = index.vt != VT_I2 || link_.Settings().GetGridWindow().Exists();
    if (mayAppend && NumberIn(index) == GetCount()) Add(GetCount());
    return Find(index);
}

CQVColumn* CQVColumns::Find(const VARIANT& given) const {
    if (link_.IsGone()) return nullptr;
    const VARIANT index = QVDerefVariant(given);
    if (index.vt == VT_BSTR) return groups_->GetStoredColumn(FindByText(ToNarrow(index.bstrVal)));
    return GetColumnAt(NumberIn(index));
}

void CQVColumns::Add(int index) {
    const ComPtr<Control> control = link_.GetControl();
    if (!control) return;
    if (UsesGroups() && groups_->GetGroupCount() > 0) {
        AddToGroup(index);
        return;
    }
    if (index < 0 || index > groups_->GetGroupCount()) QVRaiseError(MessageId::InvalidPropertyArrayIndex);
    if (UsesGroups()) LeaveGroupsMode();
    groups_->AddGroup(index);
}

// The new column joins the group of the column before it.
void CQVColumns::AddToGroup(int index) {
    ColumnIndexes place{.group = 0, .column = 0};
    if (index != 0) {
        place = groups_->FlatIndexToColumn(index - 1);
        if (!groups_->GetStoredColumn(place)) QVRaiseError(MessageId::InvalidPropertyArrayIndex);
        ++place.column;
    }
    const ComPtr<CQVGroup> group = groups_->Entries().AtIndex(place.group);
    group->InsertColumn(place.column);
}

void CQVColumns::LeaveGroupsMode() {
    CQVRowList& rows = link_.Rows();
    rows.SetRowHeight(rows.GetRowHeight() / rows.GetLevels());
    rows.SetLevels(1);
    link_.Settings().SetUseGroups(false);
}

void CQVColumns::Remove(const VARIANT& given) {
    const ComPtr<Control> control = link_.GetControl();
    const VARIANT index = QVDerefVariant(given);
    const std::optional<int> number = IntegerOf(index);
    if (!control || (!number && index.vt != VT_BSTR)) return;

    const ColumnIndexes place = number ? groups_->FlatIndexToColumn(*number) : FindByText(ToNarrow(index.bstrVal));
    if (!groups_->GetStoredColumn(place)) QVRaiseError(MessageId::InvalidPropertyArrayIndex);
    if (UsesGroups()) {
        const ComPtr<CQVGroup> group = groups_->Entries().AtIndex(place.group);
        group->RemoveColumn(place.column);
    } else {
        groups_->RemoveGroup(place.group);
    }
}

void CQVColumns::RemoveAll() {
    const ComPtr<Control> control = link_.GetControl();
    if (!control) return;
    if (UsesGroups()) {
        groups_->RemoveAllColumns();
    } else {
        groups_->RemoveAllGroups(true);
    }
}

ComPtr<IUnknown> CQVColumns::_NewEnum() const {
    if (link_.IsGone()) return nullptr;
    return CQVEnumVariant::OfObjects(groups_->ColumnsInStorageOrder());
}

}  // namespace lattix
