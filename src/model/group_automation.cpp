// The members of the Group object.
#include "common/errors.h"
#include "common/units.h"
#include "model/group_columns.h"

namespace lattix {

// The table is built on the first call and shared by all groups, so its handlers work on the Self
// they are given and must not capture an object. Putting HeadForeColor or HeadBackColor also sets
// its in-use flag, while HasHeadForeColor and HasHeadBackColor change the flag alone. Columns
// names the hidden _Columns as its indexed form.
const DispatchTable& CQVGroup::Members() {
    using Self = CQVGroup;
    // clang-format off
    static const DispatchTable table(kIidGroup, {
        Property(1, "Caption", &Self::GetCaption, &Self::SetCaption, "Text of the group's heading."),
        Property(2, "CaptionAlignment", [](Self& self) { return self.heading_.area.GetAlignment(); },
                 &Self::SetCaptionAlignment, "Alignment of the heading's text.").As("Constants_CaptionAlignment"),
        Property(3, "AllowSizing", &Self::GetAllowSizing, [](Self& self, bool allow) { self.allowSizing_ = allow; },
                 "Whether the user may size the group."),
        ReadOnly(4, "Left", [](Self& self) { return self.TopLeft().x; }, "Left edge of the heading."),
        ReadOnly(5, "Top", [](Self& self) { return self.TopLeft().y; }, "Top edge of the heading."),
        Property(6, "Visible", &Self::GetVisible, &Self::SetVisible, "Whether the group is shown."),
        Property(7, "Width", &Self::GetContainerWidth, &Self::SetContainerWidth, "Width of the group."),
        Property(8, "Selected", &Self::IsSelected, &Self::RequestSelected, "Whether the group is selected."),
        Property(9, "HeadForeColor", [](Self& self) { return self.heading_.foreColor.value; },
                 [](Self& self, OLE_COLOR color) { self.SetHeadColor(self.heading_.foreColor, {color, true}); },
                 "Text color of the heading."),
        Property(10, "HeadBackColor", [](Self& self) { return self.heading_.backColor.value; },
                 [](Self& self, OLE_COLOR color) { self.SetHeadColor(self.heading_.backColor, {color, true}); },
                 "Background color of the heading."),
        Property(11, "HasHeadForeColor", [](Self& self) { return self.heading_.foreColor.inUse; },
                 [](Self& self, bool use) { self.UseHeadColor(self.heading_.foreColor, use); },
                 "Whether HeadForeColor applies."),
        Property(12, "HasHeadBackColor", [](Self& self) { return self.heading_.backColor.inUse; },
                 [](Self& self, bool use) { self.UseHeadColor(self.heading_.backColor, use); },
                 "Whether HeadBackColor applies."),
        Property(13, "TagVariant", &Self::GetTagVariant, [](Self& self, const VARIANT& tag) { self.tag_ = tag; },
                 "Any value of the host's."),
        Property(14, "HeadStyleSet", [](Self& self) { return self.heading_.styleSet.ResolvedName(); },
                 &Self::SetHeadStyleSet, "Style set of the group's and its columns' headings."),
        Property(15, "StyleSet", [](Self& self) { return self.styleSet_.ResolvedName(); }, &Self::SetStyleSet,
                 "Style set of the group's cells."),
        Property(16, "Position", &Self::GetPosition, &Self::SetPosition, "Place of the group, from the left."),
        Method(17, "_Columns", &Self::_Columns, {Optional("Index")}, "The group's columns, or one of them.").Hidden(),
        Method(18, "ColPosition",
               [](Self& self, int16_t position) { return static_cast<int16_t>(self.PositionToIndex(position)); },
               {"ColPos"}, "Index of the column that is shown at a position."),
        ReadOnly(1001, "Columns", &Self::GetColumnsCollection, "The group's columns.")
            .As("IQVGroupColumns").IndexedBy("_Columns"),
    });
    // clang-format on
    return table;
}

// A group and its columns collection refuse every put of what they only report with the control's own error.
void CQVGroup::RefusePut(const Member& /*property*/) const {
    SetNotSupported();
}

void CQVGroup::SetCaption(std::string caption) {
    heading_.area.SetText(std::move(caption));
    InvalidateCaption();
}

void CQVGroup::SetCaptionAlignment(CaptionAlignment alignment) {
    // The check comes before the store, so a refused value leaves the alignment and the screen as
    // they were.
    if (!IsValid(alignment)) return QVRaiseError(link_.GetControl(), MessageId::InvalidPropertyValue);
    heading_.area.SetAlignment(alignment);
    InvalidateCaption();
}

POINTF CQVGroup::TopLeft() const {
    return QVPixelToContainerPoint(link_.GetControl(), {GetRect().left, GetRect().top});
}

// The flag is not set here; the engine gets the request, and only when it is a change. A group
// that has left the layout has no engine, so the put has no effect on it.
void CQVGroup::SetVisible(bool visible) {
    if (const HeldEngine engine = Engine(); engine && visible != visible_) engine->SetGroupVisible(*this, visible);
}

// Taken from the stored HIMETRIC width and not from the rectangle, so a hidden group still reports
// the width it will have when shown.
float CQVGroup::GetContainerWidth() const {
    return link_.IsGone() ? 0 : QVHimetricToContainerWidth(link_.GetControl(), width_);
}

void CQVGroup::SetContainerWidth(float width) {
    if (link_.IsGone()) return;
    const int himetric = HimetricWidthFrom(link_, width);
    // The exchange stores the new width and compares the old one in a single step. A hidden group
    // keeps the width for later and goes no further, because its rectangle has to stay without
    // width; a visible one needs the engine to apply it.
    if (std::exchange(width_, himetric) == himetric || !visible_) return;
    if (const HeldEngine engine = Engine()) engine->OnGroupWidthChanged(*this);
}

// The selected state is the caption's inverted look. An unchanged value stops here and does not
// reach the engine.
void CQVGroup::RequestSelected(bool selected) {
    if (selected == IsSelected()) return;
    if (const HeldEngine engine = Engine()) engine->SetGroupSelected(*this, selected);
}

// The reference is to one of the heading's own two colors, so this writes straight into the
// heading. Outside user mode only taking a color out of use repaints the caption.
void CQVGroup::SetHeadColor(OwnColor& own, OwnColor value) {
    own = value;
    if (Settings().IsUserMode() || !value.inUse) InvalidateCaption();
}

// The color value survives while it is out of use: after HeadBackColor is put, setting
// HasHeadBackColor to False and then True brings the same color back.
void CQVGroup::UseHeadColor(OwnColor& own, bool use) {
    if (use != own.inUse) SetHeadColor(own, {own.value, use});
}

// Serves both the heading's style set and the cells'. A name that changes nothing ends here,
// before the columns are gone through; otherwise each column has to adopt the group's settings
// again, or it would keep the earlier ones.
void CQVGroup::ApplyStyleSet(StyleSetRef& styleSet, std::string_view name) {
    if (!styleSet.SetIfChanged(Settings().GetStyleSets(), name)) return;
    for (const auto& column : columns_.Shown()) Adopt(*column);
    if (Settings().IsUserMode()) Invalidate();
}

// A group outside the layout has no place and answers -1.
int16_t CQVGroup::GetPosition() {
    const HeldEngine engine = Engine();
    return static_cast<int16_t>(engine ? engine->GetGroupPosition(*this) : -1);
}

void CQVGroup::SetPosition(int16_t position) {
    if (const HeldEngine engine = Engine()) engine->SetGroupPosition(*this, position);
}

// The group keeps a plain pointer and the collection a counted one back to the group; two counted
// ones would keep each other alive for good. The collection's destructor clears the pointer, so a
// host gets the same object for as long as it holds one and a new one afterwards.
ComPtr<CQVGroupColumns> CQVGroup::GetColumnsCollection() {
    if (collection_) return collection_;
    auto collection = MakeCom<CQVGroupColumns>(this);
    collection_ = collection.Get();
    return collection;
}

ComPtr<IDispatch> CQVGroup::_Columns(const VARIANT& index) {
    // Automation passes an omitted optional argument as VT_ERROR, so a call without an index gets
    // the whole collection.
    if (index.vt == VT_EMPTY || index.vt == VT_ERROR) return GetColumnsCollection();
    return GetColumnsCollection()->_Item(index);
}

}  // namespace lattix
