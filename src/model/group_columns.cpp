/*
 * Turns a host's calls on the columns of a group into calls on the group, which owns the columns.
 * The collection stores nothing but a counted reference, so the group lives at least as long as it
 * does. Captions, names and numbers are first brought to a storage index, the numbering that the
 * group's removal and look-up expect.
 */
#include "model/group_columns.h"

#include "common/enumerator.h"
#include "common/errors.h"
#include "model/collection_index.h"

namespace lattix {

const DispatchTable& CQVGroupColumns::Members() {
    using Self = CQVGroupColumns;
    // clang-format off
    static const DispatchTable table(kIidGroupColumns, {
        ReadOnly(1, "Count", [](Self& self) { return static_cast<int16_t>(self.group_->GetColumnCount()); },
                 "Number of columns in the group."),
        Method(2, "_Item", &Self::_Item, {"Index"}, "A column by number, caption or name.").Hidden(),
        Method(3, "Remove", &Self::Remove, {"Index"}, "Removes a column."),
        Method(4, "Add", &Self::Add, {"Index"}, "Inserts a column into the group."),
        Method(5, "RemoveAll", [](Self& self) { if (self.group_->IsInLayout()) self.group_->RemoveAllColumns(); },
               "Removes all columns of the group."),
        Method(DISPID_NEWENUM, "_NewEnum", &Self::_NewEnum, "Enumerates the group's columns."),
        ReadOnly(DISPID_VALUE, "Item", &Self::_Item, {"Index"}, "A column by number, caption or name.").As("IQVColumn"),
    });
    // clang-format on
    return table;
}

ComPtr<CQVColumn> CQVGroupColumns::_Item(const VARIANT& index) const {
    return group_->Columns().AtIndex(index.vt == VT_BSTR ? FindByText(ToNarrow(index.bstrVal)) : ItemNumber(index));
}

// A caption wins over a name. Both searches answer display positions, hence the conversion to an
// index; -1 stands for no match.
int CQVGroupColumns::FindByText(std::string_view text) const {
    const auto byCaption = group_->FindColumnByCaption(text);
    return group_->PositionToIndex((byCaption ? byCaption : group_->FindColumnByName(text)).value_or(-1));
}

void CQVGroupColumns::Add(int16_t index) {
    if (!group_->IsInLayout()) return;
    // The count itself is accepted and appends: with three columns, 0 to 3 are valid.
    if (index < 0 || index > group_->GetColumnCount()) QVRaiseError(MessageId::InvalidPropertyArrayIndex);
    group_->InsertColumn(index);
}

void CQVGroupColumns::Remove(const VARIANT& index) {
    // An index that is no integer becomes -1, which names no column.
    group_->RemoveColumn(index.vt == VT_BSTR ? FindByText(ToNarrow(index.bstrVal)) : IntegerOf(index).value_or(-1));
}

ComPtr<IUnknown> CQVGroupColumns::_NewEnum() const {
    return group_->link_.IsGone() ? nullptr : CQVEnumVariant::OfObjects(group_->Columns().Stored());
}

}  // namespace lattix
