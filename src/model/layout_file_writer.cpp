// Gathers a control's layout as the bytes of a layout file.
#include <algorithm>
#include <limits>

#include "common/variants.h"
#include "framework/control.h"
#include "model/layout_file_format.h"
#include "model/row_list.h"
#include "platform/stream.h"

namespace lattix::layout_file {
namespace {

// What cannot be read as a number counts as 0, so a loop over such a count writes no items.
int16_t ShortOf(const VARIANT& value) {
    return static_cast<int16_t>(ToInt(value).value_or(0));
}

// Builds the file strictly front to back: each step appends to one buffer and nothing is patched
// later. A writer serves for a single layout, because handing over the result moves the buffer
// out.
class Writer {
public:
    Writer(const Control& control, const LayoutLink& layout, IDispatch& target)
        : control_(control), layout_(layout), target_(&target) {}

    // The order of these calls is the file format. Moving, adding or dropping one shifts every
    // field behind it.
    std::vector<uint8_t> WriteLayout(const Dialect& dialect, int flags) {
        Write(dialect.signature);
        Write(kVersion);
        Write(static_cast<uint16_t>(flags | kMarkerBits));

        WriteStyleSets();
        // Only a grid has this entry; for other kinds the groups follow the style sets directly,
        // without a placeholder.
        if (dialect.kind == ControlKind::Grid) WriteActiveCellStyleSet();
        WriteCollection("Groups", kGroupValues, kGroupFlags, kWidthOnly);
        WritePropertyList(target_, kLevelCount);
        WriteCollection("Columns", kColumnValues, kColumnFlags, kColumnSecondPass);
        WriteValueLists();

        Write(GetFlagMask(target_, kControlFlags));
        if (!dialect.flags.empty()) Write(GetFlagMask(target_, dialect.flags));
        Write(uint32_t{0});
        // All three lists are read from the control itself, and their values follow each other
        // with no count or separator between them.
        for (const Names names : {Names(kCommonValues), dialect.values, dialect.editValues}) {
            WritePropertyList(target_, names);
        }
        WriteObjectList(target_, kFontObjects);
        WriteObjectList(target_, dialect.objects);
        return std::move(bytes_);
    }

private:
    void WriteStyleSets() {
        // A target without this property still gets a count of 0, so the fields behind it keep
        // their place.
        const auto styleSets = ObjectOf(QVGetPropertyByName(target_, "StyleSets").value_or(Variant()));
        const int16_t count = styleSets ? ShortOf(Get(styleSets.Get(), "Count")) : int16_t{0};
        Write(count);
        for (int16_t index = 0; index < count; ++index) WriteStyleSet(ItemOf(styleSets.Get(), index).Get());
    }

    void WriteStyleSet(IUnknown* styleSet) {
        WriteText(Get(styleSet, "Name"));
        WritePropertyList(styleSet, kStyleSetValues);
        WriteObjectList(styleSet, kStyleSetObjects);
    }

    void WriteActiveCellStyleSet() { WriteValue(Get(ObjectOf(Get(target_, "ActiveCell")).Get(), "StyleSet")); }

    // Writes the items in two passes. With items A and B the order is: A's values, marker, A's
    // flags, B's values, marker, B's flags, then A's and B's second-pass values. The count is read
    // once, so both passes match the number in the file.
    void WriteCollection(std::string_view name, Names values, Names flags, Names secondPass) {
        const auto collection = ObjectOf(Get(target_, name));
        const int16_t count = ShortOf(Get(collection.Get(), "Count"));
        Write(count);
        Write(kPasses);
        for (int16_t index = 0; index < count; ++index) {
            const auto item = ItemOf(collection.Get(), index);
            WritePropertyList(item.Get(), values);
            WriteMarker(true);
            Write(GetFlagMask(item.Get(), flags));
        }
        for (int16_t index = 0; index < count; ++index) {
            WritePropertyList(ItemOf(collection.Get(), index).Get(), secondPass);
        }
    }

    // No total is written ahead. Each list starts with a marker of 1 and its column's index, and a
    // marker of 0 ends the sequence. If only columns 0 and 2 have lists, the markers and indexes
    // read 1, 0, then 1, 2, then the closing 0.
    void WriteValueLists() {
        const auto columns = ObjectOf(Get(target_, "Columns"));
        const int16_t count = ShortOf(Get(columns.Get(), "Count"));
        for (int16_t index = 0; index < count; ++index) WriteValueList(ItemOf(columns.Get(), index).Get(), index);
        WriteMarker(false);
    }

    void WriteValueList(IUnknown* column, int16_t index) {
        const CellStyle style{ShortOf(Get(column, "Style"))};
        const int16_t count = ShortOf(QVGetPropertyByName(column, "ListCount").value_or(Variant()));
        // A skipped column leaves no trace in the file, which is why the index is stored with each
        // list that is written.
        if (style != CellStyle::ComboBox || count == 0) return;

        WriteMarker(true);
        Write(index);
        Write(count);
        for (int16_t item = 0; item < count; ++item) {
            WriteText(Get(column, "List", {item}));
            Write(int32_t{ToInt(Get(column, "ItemData", {item})).value_or(0)});
        }
    }

    // Bit n stands for names[n], so the order of the names is part of the format. If only the
    // first and third properties are true, the mask is 1 + 4 = 5. A property that cannot be read
    // leaves its bit clear. The mask has room for 32 names.
    static uint32_t GetFlagMask(IUnknown* object, Names names) {
        uint32_t mask = 0;
        for (size_t bit = 0; bit < names.size(); ++bit) {
            const std::optional<Variant> value = QVGetPropertyByName(object, names[bit]);
            if (value && ToBool(*value).value_or(false)) mask |= 1U << bit;
        }
        return mask;
    }

    void WritePropertyList(IUnknown* object, Names names) {
        for (const std::string_view name : names) {
            // The call is made directly because its result must be told apart: a property that
            // raises an exception gets a substitute value, while another failure ends the save.
            const CallOutcome outcome = QVInvokeByName(object, name, DISPATCH_PROPERTYGET);
            if (outcome.result == DISP_E_EXCEPTION) {
                WriteValue(RefusedValue(object, name));
            } else {
                Require(outcome.result);
                // Widths are stored in HIMETRIC, so the file does not depend on the units of the
                // container it was saved in.
                WriteValue(name == kWidth ? ContainerToHimetric(outcome.value) : outcome.value);
            }
        }
    }

    // A property that refuses to be read is stored as the number 0. The control's own style sets refuse only at design
    // time, and are taken from the layout then, so that a file saved in the designer keeps them.
    Variant RefusedValue(IUnknown* object, std::string_view name) const {
        if (object != target_) return 0;
        CQVGridSettings& settings = layout_.Settings();
        // These comparisons are case-sensitive, so the spellings must stay equal to those in the
        // list of names being written.
        if (name == "StyleSet") return settings.StyleSet().ResolvedName();
        if (name == "HeadStyleset") return settings.HeadStyleSet().ResolvedName();
        if (name == "ActiveRowStyleset") return layout_.Rows().GetActiveRowStyleSet();
        return 0;
    }

    // Where the container cannot convert, the number passes through as it is.
    Variant ContainerToHimetric(const VARIANT& value) const {
        // The conversion works on floats, so the width is brought to that type first.
        const std::optional<Variant> width = ChangeType(value, VT_R4);
        if (!width) return {};
        POINTL himetric{};
        POINTF container{width->fltVal, 0};
        control_.TransformCoords(himetric, container, XFORMCOORDS_SIZE | XFORMCOORDS_CONTAINERTOHIMETRIC);
        return static_cast<int>(himetric.x);
    }

    void WriteObjectList(IUnknown* object, Names names) {
        for (const std::string_view name : names) WriteValue(Get(object, name));
    }

    // Stores the 16-bit type, then a payload whose length follows from that type. A VT_I2 of 5
    // takes four bytes, 02 00 05 00, while empty and null values are the type alone.
    void WriteValue(const VARIANT& value) {
        Write(uint16_t{value.vt});
        switch (value.vt) {
            case VT_EMPTY:
            case VT_NULL: return;
            case VT_I2: return Write(value.iVal);
            case VT_I4: return Write(value.lVal);
            case VT_R4: return Write(value.fltVal);
            case VT_BSTR: return WriteText(value);
            case VT_DISPATCH: return WriteObject(value.pdispVal);
            // Any other type fails the save, as its payload has no defined form here.
            default: Require(E_FAIL);
        }
    }

    void WriteObject(IUnknown* object) {
        const bool present = static_cast<bool>(Query<IPersistStream>(object));
        WriteMarker(present);
        if (!present) return;

        // The length goes in front of the object's bytes and is known only after saving, so the
        // object is first saved to a stream of its own.
        const ComPtr<IStream> stream = CreateMemoryStream();
        Require(SaveObject(object, *stream));
        const std::vector<uint8_t> persisted = StreamBytes(*stream);
        Write(static_cast<uint32_t>(persisted.size()));
        Append(persisted.data(), persisted.size());
    }

    // A text that is too long fails the save, since cutting it would lose data unnoticed.
    void WriteText(const VARIANT& value) {
        const std::string text = QVVariantToString(value);
        if (text.size() > std::numeric_limits<int16_t>::max()) Require(E_FAIL);
        // The length counts bytes, not characters, and no terminator follows: "abc" becomes 03 00
        // 61 62 63.
        Write(static_cast<int16_t>(text.size()));
        Append(text.data(), text.size());
    }

    void WriteMarker(bool set) { Write(static_cast<uint8_t>(set)); }

    // Copies the field as it lies in memory, so the argument's type decides how many bytes the
    // file gets. That is why callers cast or brace their values to an exact width.
    template <class T>
    void Write(T field) {
        Append(&field, sizeof field);
    }

    void Append(const void* data, size_t size) {
        const auto* first = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), first, first + size);
    }

    const Control& control_;
    const LayoutLink& layout_;
    // Held without a reference of its own, like the two members above; the caller keeps all three
    // alive during the call.
    IUnknown* target_;
    std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> WriteLayout(const Control& control, const LayoutLink& layout, ControlKind kind, IDispatch& target,
                                 int flags) {
    // The kind needs an entry in kDialects, since the entry found is used straight away.
    return Writer(control, layout, target).WriteLayout(*std::ranges::find(kDialects, kind, &Dialect::kind), flags);
}

}  // namespace lattix::layout_file
