// Applies a layout file to a control. A value that the control refuses is passed over; damaged data ends the load.
#include <algorithm>

#include "common/variants.h"
#include "model/layout_file.h"
#include "model/layout_file_format.h"
#include "platform/stream.h"

namespace lattix::layout_file {
namespace {

// A group or column with its stored place. That is put only when all of them exist.
struct Item {
    ComPtr<IUnknown> object;
    int position = 0;
    std::optional<Variant> width{};
};

// Each put shifts the items to its right, so only going from left to right ends in the stored layout.
void Arrange(std::vector<Item> items) {
    std::ranges::stable_sort(items, {}, &Item::position);
    for (const Item& item : items) QVPutPropertyByName(item.object.Get(), "Position", Variant(item.position));
    for (const Item& item : items) {
        if (item.width) QVPutPropertyByName(item.object.Get(), kWidth, *item.width);
    }
}

// The object of a section that is only to be consumed is null, and puts to it do nothing.
class Reader {
public:
    Reader(const Control& control, IDispatch& target, IStream& stream)
        : control_(control), target_(&target), stream_(stream) {}

    void ReadLayout(ControlKind kind) {
        const Dialect& dialect = ReadSignature();
        version_ = Read<uint32_t>();
        const auto flags = Read<uint16_t>();
        skipObjects_ = version_ >= kVersion && !(flags & kMarkerBits);

        ReadStyleSets();
        if (flags == static_cast<uint16_t>(SaveLayoutFlags::StyleSetsOnly)) return;
        if (dialect.kind == ControlKind::Grid) ReadActiveCellStyleSet();
        groups_ = ReadCollection("Groups", kGroupValues, kGroupFlags, kWidthOnly);
        ReadPropertyList(target_, kLevelCount);
        ReadCollection("Columns", kColumnValues, kColumnFlags,
                       version_ >= kVersion ? Names(kColumnSecondPass) : kWidthOnly);
        ReadValueLists();
        ReadControl(dialect, dialect.kind == kind ? target_ : nullptr);
    }

private:
    const Dialect& ReadSignature() {
        const auto signature = Read<GUID>();
        for (const Dialect& dialect : kDialects) {
            if (dialect.signature == signature) return dialect;
        }
        ThrowInvalid();
    }

    void ReadStyleSets() {
        const int count = ReadCount();
        if (count == 0) return;
        const auto styleSets = ObjectOf(QVGetPropertyByName(target_, "StyleSets").value_or(Variant()));
        for (int index = 0; index < count; ++index) ReadStyleSet(styleSets.Get());
    }

    // Asking for a name that no style set has creates it.
    void ReadStyleSet(IUnknown* styleSets) {
        const auto styleSet = ObjectOf(QVInvokeByName(styleSets, "Item", DISPATCH_METHOD, {ReadText()}).value);
        ReadPropertyList(styleSet.Get(), kStyleSetValues);
        ReadObjectList(styleSet.Get(), kStyleSetObjects);
    }

    void ReadActiveCellStyleSet() {
        const Variant name = ReadValue();
        const auto activeCell = ObjectOf(QVGetPropertyByName(target_, "ActiveCell").value_or(Variant()));
        if (!QVPutPropertyByName(activeCell.Get(), "StyleSet", name)) Require(E_FAIL);
    }

    // Replaces the items of the control's collection.
    std::vector<Item> ReadCollection(std::string_view name, Names values, Names flags, Names secondPass) {
        const int16_t count = ReadCount();
        const auto passes = Read<uint8_t>();
        if (passes == 0 || passes > kPasses) ThrowInvalid();
        const auto collection = ObjectOf(Get(target_, name));
        Call(collection.Get(), "RemoveAll");

        std::vector<Item> items;
        for (int16_t index = 0; index < count; ++index) {
            Call(collection.Get(), "Add", {index});
            Item& item = items.emplace_back(Item{ItemOf(collection.Get(), index), index});
            ReadCollectionItem(item, values);
            Read<uint8_t>();
            PutFlagMask(item.object.Get(), flags, Read<uint32_t>());
        }
        if (passes == kPasses) {
            for (Item& item : items) ReadCollectionItem(item, secondPass);
        }
        Arrange(items);
        return items;
    }

    void ReadCollectionItem(Item& item, Names names) {
        for (const std::string_view name : names) {
            const Variant value = ReadValue();
            // The columns of a list have no masks, and its files hold a number in their place.
            if ((name == "Mask" || name == "PromptChar") && value.vt != VT_BSTR) continue;
            if (name == "Position") {
                item.position = IntegerOf(value).value_or(item.position);
            } else if (name == kWidth) {
                item.width = version_ >= kVersion ? HimetricToContainer(value) : value;
            } else {
                QVPutPropertyByName(item.object.Get(), name, name == "Group" ? GroupIndexAt(value) : value);
            }
        }
    }

    // Group is read as a position, but put as an index.
    Variant GroupIndexAt(const Variant& position) const {
        const auto found = std::ranges::find(groups_, IntegerOf(position), &Item::position);
        return found == groups_.end() ? position : Variant(static_cast<int>(found - groups_.begin()));
    }

    void ReadValueLists() {
        const auto columns = ObjectOf(Get(target_, "Columns"));
        while (Read<uint8_t>() != 0) {
            const auto index = Read<int16_t>();
            const int16_t count = ReadCount();
            ReadValueList(ItemOf(columns.Get(), index).Get(), count);
        }
    }

    // After an entry that the column refuses, the rest are dropped.
    void ReadValueList(IUnknown* column, int16_t count) {
        bool adding = true;
        for (int16_t item = 0; item < count; ++item) {
            const std::string text = ReadText();
            const int data = Read<int32_t>();
            adding = adding && SUCCEEDED(QVInvokeByName(column, "AddItem", DISPATCH_METHOD, {text, item}).result) &&
                     SUCCEEDED(QVInvokeByName(column, "ItemData", DISPATCH_PROPERTYPUT, {item, data}).result);
        }
    }

    // `sameKind` is the target when the file was written by its kind of control.
    void ReadControl(const Dialect& dialect, IUnknown* sameKind) {
        // Visible, the last of these flags, belongs to the container.
        PutFlagMask(target_, Names(kControlFlags).first(std::size(kControlFlags) - 1), Read<uint32_t>());
        if (!dialect.flags.empty()) PutFlagMask(sameKind, dialect.flags, Read<uint32_t>());
        Read<uint32_t>();

        ReadPropertyList(target_, kCommonValues);
        ReadPropertyList(sameKind, dialect.values);
        ReadPropertyList(sameKind, dialect.editValues);
        ReadObjectList(target_, kFontObjects);
        if (sameKind) ReadObjectList(sameKind, dialect.objects);
    }

    // A flag that is refused ends the list.
    static void PutFlagMask(IUnknown* object, Names names, uint32_t mask) {
        for (const std::string_view name : names) {
            if (!QVPutPropertyByName(object, name, Variant((mask & 1) != 0))) return;
            mask >>= 1;
        }
    }

    // A number in place of one of the control's own style sets stands for a name that could not be read when the file
    // was saved, so nothing is set.
    void ReadPropertyList(IUnknown* object, Names names) {
        for (const std::string_view name : names) {
            const Variant value = ReadValue();
            if (IntegerOf(value) && std::ranges::find(kOwnStyleSets, name) != std::end(kOwnStyleSets)) continue;
            QVPutPropertyByName(object, name, value);
        }
    }

    // Where the container cannot convert, the number passes through as it is.
    Variant HimetricToContainer(const VARIANT& value) const {
        POINTL himetric{IntegerOf(value).value_or(0), 0};
        POINTF container{};
        control_.TransformCoords(himetric, container, XFORMCOORDS_SIZE | XFORMCOORDS_HIMETRICTOCONTAINER);
        return container.x;
    }

    void ReadObjectList(IUnknown* object, Names names) {
        for (const std::string_view name : names) {
            Read<uint16_t>();
            if (Read<uint8_t>() == 0) {
                QVPutPropertyByName(object, name, Variant::Null());
            } else if (const ComPtr<IDispatch> loaded = ReadObject()) {
                QVPutPropertyByName(object, name, Variant(loaded.Get()));
            }
        }
    }

    // Null for an object that is skipped or cannot be loaded.
    ComPtr<IDispatch> ReadObject() {
        if (version_ < kVersion) return LoadFontOrPicture(stream_);
        const std::vector<uint8_t> persisted = ReadBlock(Read<uint32_t>());
        return skipObjects_ ? nullptr : LoadFontOrPicture(*CreateMemoryStream(persisted));
    }

    Variant ReadValue() {
        switch (Read<uint16_t>()) {
            case VT_EMPTY: return {};
            case VT_NULL: return Variant::Null();
            case VT_I2: return Read<int16_t>();
            case VT_I4: return Read<int32_t>();
            case VT_R4: return Read<float>();
            case VT_BSTR: return ReadText();
            default: ThrowInvalid();
        }
    }

    std::string ReadText() {
        const std::vector<uint8_t> bytes = ReadBlock(ReadCount());
        return {bytes.begin(), bytes.end()};
    }

    int16_t ReadCount() { return std::max<int16_t>(Read<int16_t>(), 0); }

    std::vector<uint8_t> ReadBlock(size_t size) {
        std::optional<std::vector<uint8_t>> bytes = ReadBytes(stream_, size);
        if (!bytes) ThrowInvalid();
        return std::move(*bytes);
    }

    template <class T>
    T Read() {
        T field{};
        if (FAILED(ReadExactly(stream_, &field, sizeof field))) ThrowInvalid();
        return field;
    }

    [[noreturn]] static void ThrowInvalid() { throw AutomationError(kInvalidLayoutFile); }

    const Control& control_;
    IUnknown* target_;
    IStream& stream_;
    uint32_t version_ = 0;
    bool skipObjects_ = false;
    std::vector<Item> groups_;  // in the order of the collection
};

}  // namespace

void ReadLayout(const Control& control, ControlKind kind, IDispatch& target, IStream& stream) {
    Reader(control, target, stream).ReadLayout(kind);
}

}  // namespace lattix::layout_file
