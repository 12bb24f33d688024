/*
 * Gives automation hosts one style set to read, change, copy and persist, while the values
 * themselves live in a separate CQVStyleSetData that other objects may hold as well. Getters and
 * setters only convert: colors and alignments travel as variants in which Null means not set, and
 * metafile sizes are container units outside and HIMETRIC inside. DoPropExchange runs one sequence
 * of exchange calls for both saving and loading, so a change to their order changes the stored
 * order too.
 */
#include "model/style_set.h"

#include "common/errors.h"
#include "common/exchange.h"
#include "common/font_object.h"
#include "common/pictures.h"
#include "common/units.h"
#include "framework/control.h"
#include "framework/font_holder.h"
#include "framework/property_exchange.h"
#include "platform/font.h"

namespace lattix {
namespace {

// Stands in storage for a color that is not set. The value is reserved: a color equal to it reads
// back as not set.
constexpr OLE_COLOR kStoredNoColor = 0xFFFFFFFF;

// Hands `put` the number in an attribute's value, or nothing for Empty and Null.
template <class Put>
void PutNumber(const Control* owner, const VARIANT& value, Put put) {
    // No conversion is tried. A double or a string, even "3", ends in the default branch, where
    // `put` is not called and the attribute keeps its value.
    switch (value.vt) {
        case VT_EMPTY:
        case VT_NULL: return put(std::nullopt);
        case VT_I2: return put(value.iVal);
        case VT_I4: return put(value.lVal);
        default: QVRaiseError(owner, MessageId::InvalidPropertyValue);
    }
}

// Keeps the low 16 bits, the width in which AlignmentValue returns an alignment. 2 stays 2, a
// missing number becomes -1, and 65535 becomes -1 too and so counts as not set.
int AlignmentFrom(std::optional<int> number) {
    return static_cast<int16_t>(number.value_or(CQVStyleSetData::kNoAlignment));
}

// Tests the sign rather than kNoAlignment, because the attributes store alignments unchecked: a
// put of -5 also reads back as Null.
Variant AlignmentValue(int alignment) {
    return alignment < 0 ? Variant::Null() : static_cast<int16_t>(alignment);
}

// `isSet` has to come separately, since an unset color arrives here as 0, which is also black. The
// result is signed: 0x80000005 is returned as -2147483643, and a put of that number restores the
// same color.
Variant ColorValue(bool isSet, OLE_COLOR color) {
    return isSet ? static_cast<int>(color) : Variant::Null();
}

// Works in both directions through the local `color`: saving writes it, loading overwrites it, and
// the caller puts the result back either way.
std::optional<OLE_COLOR> ExchangeColor(PropertyExchange& exchange, const std::string& name, bool isSet,
                                       OLE_COLOR color) {
    if (!isSet) color = kStoredNoColor;
    exchange.Color(name, color, kStoredNoColor);
    return color == kStoredNoColor ? std::nullopt : std::optional(color);
}

}  // namespace

// `name` matters only when new attributes are made. Given attributes keep the name they have, even
// if the collection files them under another one.
ComPtr<CQVStyleSet> CQVStyleSet::Create(const LayoutLink& link, std::string name, ComPtr<CQVStyleSetData> data) {
    if (!data) {
        data = MakeCom<CQVStyleSetData>();
        data->PutName(std::move(name));
    }
    return MakeCom<CQVStyleSet>(link, std::move(data));
}

// The table is built on the first call and shared by all instances. The numbers are dispatch ids,
// which hosts may have bound when they were compiled, so an existing member has to keep its
// number.
const DispatchTable& CQVStyleSet::Members() {
    using Self = CQVStyleSet;
    // clang-format off
    static const DispatchTable table(kIidStyleSet, {
        Property(1, "PictureMetaHeight", &Self::GetPictureMetaHeight, &Self::SetPictureMetaHeight,
                 "Height at which a metafile picture is drawn."),
        Property(2, "PictureMetaWidth", &Self::GetPictureMetaWidth, &Self::SetPictureMetaWidth,
                 "Width at which a metafile picture is drawn."),
        Property(3, "ForeColor", &Self::GetForeColor, &Self::SetForeColor, "Text color; Null when not set."),
        Property(4, "BackColor", &Self::GetBackColor, &Self::SetBackColor, "Background color; Null when not set."),
        Property(5, "Font", &Self::GetFont, &Self::SetFont, "Font; reading it gives the style set one of its own."),
        Property(6, "Picture", &Self::GetPicture, &Self::SetPicture, "Picture: an object, a handle or a file name."),
        Property(7, "AlignmentPicture", &Self::GetAlignmentPicture, &Self::SetAlignmentPicture,
                 "Place of the picture; Null when not set."),
        Property(8, "AlignmentText", &Self::GetAlignmentText, &Self::SetAlignmentText,
                 "Alignment of the text; Null when not set."),
        Method(9, "Reset", &Self::Reset, "Clears every attribute."),
        Method(10, "Clone", &Self::Clone, "Makes a nameless copy outside the collection."),
        ReadOnly(101, "Name", &Self::GetName, "Name by which the style set is applied."),
    });
    // clang-format on
    return table;
}

void CQVStyleSet::RefusePut(const Member&) const {
    SetNotSupported();
}

// Hands out the attributes object, which has its own reference count, instead of this one.
// CQVStyleSets::SetItem relies on this to get from a host's IDispatch to the attributes. A
// reference taken this way counts as use in IsInUse.
IUnknown* CQVStyleSet::FindInterface(REFIID iid) {
    return iid == IQVStyleSetData::kIid ? data_.Get() : AutomationObject::FindInterface(iid);
}

// Converted at each read with the control's current container units. Since whole HIMETRIC units
// are stored, the result can differ slightly from the number that was put.
float CQVStyleSet::GetPictureMetaWidth() const {
    return QVHimetricToContainerX(link_.GetControl(), data_->GetPictureMetaWidth(), Measure::Size);
}

// A negative width ends up as 0, because the attributes clamp it.
void CQVStyleSet::SetPictureMetaWidth(float width) {
    data_->PutPictureMetaWidth(QVContainerToHimetricX(link_.GetControl(), width, Measure::Size));
}

float CQVStyleSet::GetPictureMetaHeight() const {
    return QVHimetricToContainerY(link_.GetControl(), data_->GetPictureMetaHeight(), Measure::Size);
}

void CQVStyleSet::SetPictureMetaHeight(float height) {
    data_->PutPictureMetaHeight(QVContainerToHimetricY(link_.GetControl(), height, Measure::Size));
}

Variant CQVStyleSet::GetForeColor() const {
    return ColorValue(data_->HasForeColor(), data_->GetForeColor());
}

void CQVStyleSet::SetForeColor(const VARIANT& color) {
    PutNumber(link_.GetControl(), color, [this](std::optional<int> number) { data_->PutForeColor(number); });
}

Variant CQVStyleSet::GetBackColor() const {
    return ColorValue(data_->HasBackColor(), data_->GetBackColor());
}

void CQVStyleSet::SetBackColor(const VARIANT& color) {
    PutNumber(link_.GetControl(), color, [this](std::optional<int> number) { data_->PutBackColor(number); });
}

Variant CQVStyleSet::GetFont() {
    const Control* owner = link_.GetControl();
    // A read can change state here. The control's font is copied in, so the host can alter the
    // returned object without touching the control; from then on the style set has a font, which
    // is also persisted. Once the control is gone nothing is copied, and a missing font is
    // returned as a null object.
    if (owner && !data_->HasFont()) {
        data_->PutFont(owner->Font().Font());
        // PutFont reports no result, so asking again is how a failed copy is noticed.
        if (!data_->HasFont()) QVRaiseError(MessageId::OutOfMemory);
    }
    return data_->GetFontDispatch().Get();
}

void CQVStyleSet::SetFont(const VARIANT& value) {
    const bool isObject = value.vt == VT_DISPATCH;
    const ComPtr<IFont> font = Query<IFont>(isObject ? value.pdispVal : nullptr);
    // An object variant holding null passes and removes the font. Empty, Null and objects without
    // IFont are refused before the current font is touched.
    if (!isObject || (value.pdispVal && !font))
        return QVRaiseError(link_.GetControl(), MessageId::InvalidPropertyValue);
    data_->PutFont(font.Get());
}

Variant CQVStyleSet::GetPicture() const {
    return data_->GetPictureDispatch().Get();
}

void CQVStyleSet::SetPicture(const VARIANT& picture) {
    data_->PutPicture(QVPictureFromVariant(link_.GetControl(), picture).Get());
}

Variant CQVStyleSet::GetAlignmentPicture() const {
    return AlignmentValue(data_->GetAlignmentPicture());
}

void CQVStyleSet::SetAlignmentPicture(const VARIANT& alignment) {
    PutNumber(link_.GetControl(), alignment,
              [this](std::optional<int> number) { data_->PutAlignmentPicture(AlignmentFrom(number)); });
}

Variant CQVStyleSet::GetAlignmentText() const {
    return AlignmentValue(data_->GetAlignmentText());
}

void CQVStyleSet::SetAlignmentText(const VARIANT& alignment) {
    PutNumber(link_.GetControl(), alignment,
              [this](std::optional<int> number) { data_->PutAlignmentText(AlignmentFrom(number)); });
}

ComPtr<IDispatch> CQVStyleSet::Clone() const {
    if (link_.IsGone()) return nullptr;
    // The attributes are copied, not shared, so later changes to either style set leave the other
    // alone. The link is the same, which keeps unit conversion working in the copy.
    return MakeCom<CQVStyleSet>(link_, data_->Clone());
}

void CQVStyleSet::DoPropExchange(PropertyExchange& exchange, const std::string& prefix, std::string name,
                                 bool extendedFont) {
    CQVStyleSetData& data = *data_;
    exchange.Text(prefix + "Name", name);
    // Only loading stores the name. On saving, `name` may be the collection's name for attributes
    // that another style set shares, and storing it would rename them there.
    if (exchange.IsLoading()) data.PutName(std::move(name));
    data.PutForeColor(ExchangeColor(exchange, prefix + "ForeColor", data.HasForeColor(), data.GetForeColor()));
    data.PutBackColor(ExchangeColor(exchange, prefix + "BackColor", data.HasBackColor(), data.GetBackColor()));
    ExchangeFont(exchange, prefix, extendedFont);
    ExchangePicture(exchange, prefix);

    // The exchange takes references that loading overwrites, hence the local copies and the puts
    // at the end. On saving, the puts return the same values.
    int textAlignment = data.GetAlignmentText();
    int pictureAlignment = data.GetAlignmentPicture();
    int metaWidth = data.GetPictureMetaWidth();
    int metaHeight = data.GetPictureMetaHeight();
    exchange.Short(prefix + "AlignmentText", textAlignment, CQVStyleSetData::kNoAlignment);
    exchange.Short(prefix + "AlignmentPicture", pictureAlignment, CQVStyleSetData::kNoAlignment);
    exchange.Long(prefix + "PictureMetaWidth", metaWidth, 0);
    exchange.Long(prefix + "PictureMetaHeight", metaHeight, 0);
    data.PutAlignmentText(textAlignment);
    data.PutAlignmentPicture(pictureAlignment);
    data.PutPictureMetaWidth(metaWidth);
    data.PutPictureMetaHeight(metaHeight);
}

// The blob is written before the font and read over it afterwards; the designer transfer goes by name.
void CQVStyleSet::ExchangeFont(PropertyExchange& exchange, const std::string& prefix, bool extendedFont) {
    bool hasFont = data_->HasFont();
    exchange.Bool(prefix + "HasFont", hasFont, false);
    // Loading without a font leaves an existing one in place. CQVStyleSets loads into newly
    // created style sets, where there is none.
    if (!hasFont) return;

    if (exchange.IsSaving()) {
        FontHolder& font = data_->GetFontObject()->Holder();
        if (extendedFont) QVExchangeFontBlob(exchange, prefix + "FontEx", font);
        exchange.Font(prefix + "Font", font, {});
    } else {
        // A temporary holder is enough, because PutFont copies the description and keeps no
        // reference to this font.
        FontHolder font;
        exchange.Font(prefix + "Font", font, {});
        if (extendedFont) QVExchangeFontBlob(exchange, prefix + "FontEx", font);
        data_->PutFont(font.Font());
    }
}

void CQVStyleSet::ExchangePicture(PropertyExchange& exchange, const std::string& prefix) {
    // Works on a copy of the holder, so the exchange gets a valid object even without a picture.
    // If loading leaves it empty, the put below removes the picture.
    PictureHolder picture = data_->HasPicture() ? *data_->GetPictureHolder() : PictureHolder();
    QVExchangePicture(exchange, prefix + "Picture", picture);
    if (exchange.IsLoading()) data_->PutPicture(picture.Dispatch().Get());
}

}  // namespace lattix
