// The members of the Groups collection, which is empty outside groups mode.
#include "common/enumerator.h"
#include "common/errors.h"
#include "framework/control.h"
#include "model/collection_index.h"
#include "model/groups.h"

namespace lattix {

// The table is built once, on the first call. DISPID_VALUE makes Item the default member and
// DISPID_NEWENUM serves For Each loops; Item and the hidden _Item share one getter.
const DispatchTable& CQVGroups::Members() {
    using Self = CQVGroups;
    // clang-format off
    static const DispatchTable table(kIidGroups, {
        ReadOnly(1, "Count", &Self::GetCount, "Number of groups."),
        Method(2, "_Item", &Self::_Item, {"Index"}, "A group by number or caption.").Hidden(),
        Method(3, "Remove", &Self::Remove, {"Index"}, "Removes a group with its columns."),
        Method(4, "Add", &Self::Add, {"Index"}, "Inserts a group; the first takes over all columns."),
        Method(5, "RemoveAll", &Self::RemoveAll, "Removes all groups with their columns."),
        Method(DISPID_NEWENUM, "_NewEnum", &Self::_NewEnum, "Enumerates the groups."),
        ReadOnly(DISPID_VALUE, "Item", &Self::_Item, {"Index"}, "A group by number or caption.").As("IQVGroup"),
    });
    // clang-format on
    return table;
}

// With the same error as a group and its columns give.
void CQVGroups::RefusePut(const Member& /*property*/) const {
    SetNotSupported();
}

// A caption is searched among display positions, whereas a number is an index in storage order,
// which can differ once groups have been moved.
ComPtr<CQVGroup> CQVGroups::_Item(const VARIANT& index) const {
    if (!UsesGroups()) return nullptr;
    if (index.vt == VT_BSTR) return GetGroupAt(FindGroupByCaption(ToNarrow(index.bstrVal)));
    return groups_.AtIndex(ItemNumber(index));
}

void CQVGroups::Add(int16_t index) {
    const ComPtr<Control> control = link_.GetControl();
    if (!control) return;
    // An index equal to the count is valid and appends.
    if (index < 0 || index > GetCount()) QVRaiseError(MessageId::InvalidPropertyArrayIndex);

    // Must be determined before groups mode is switched on, because the mode is part of the test.
    const bool hasLooseColumns = !UsesGroups() && GetGroupCount() > 0;
    Settings().SetUseGroups(true);
    if (hasLooseColumns) return GatherColumnsInGroup();
    AddGroup(index);
}

// The new group is as wide as the columns were, or as the grid.
void CQVGroups::GatherColumnsInGroup() {
    Settings().SetLayoutSuspended(true);
    if (LayoutHost* engine = link_.GetEngine()) engine->ScrollFullyLeft();
    int width = 0;
    for (const auto& entry : groups_.Shown()) width += Width(entry->GetRect());
    // Columns of 300 and 200 pixels in a grid of 400 give a group of 400.
    width = std::min(width, Width(Settings().GetGridRect()));

    // Without any width to take over, AddGroup gets none and has to choose it.
    AddGroup(0, width > 0 ? std::optional(width) : std::nullopt);
    MergeIntoOneGroup();
    Settings().SetLayoutSuspended(false);
    AnnounceAtRunTime(true);
}

void CQVGroups::Remove(const VARIANT& index) {
    // RemoveGroup takes a storage index, so the position found for a caption is converted, while a
    // number is used as given.
    const std::optional<int> number =
        index.vt == VT_BSTR ? PositionToIndex(FindGroupByCaption(ToNarrow(index.bstrVal))) : IntegerOf(index);
    // Outside groups mode, or with an index that yields no number, the call does nothing; a number
    // out of range raises an error.
    if (!UsesGroups() || !number) return;
    if (!groups_.Has(*number)) return QVRaiseError(link_.GetControl(), MessageId::InvalidPropertyArrayIndex);
    RemoveGroup(*number);
}

void CQVGroups::RemoveAll() {
    if (UsesGroups()) RemoveAllGroups(true);
}

ComPtr<IUnknown> CQVGroups::_NewEnum() const {
    if (link_.IsGone()) return nullptr;
    // Enumerates in storage order, matching the numbers that Item takes. Outside groups mode the
    // enumerator is empty rather than null.
    return UsesGroups() ? CQVEnumVariant::OfObjects(groups_.Stored()) : CQVEnumVariant::Create({});
}

}  // namespace lattix
