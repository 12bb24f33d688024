/*
 * Stores style set attributes, with fonts copied in and pictures shared, and ties names to them
 * for whoever applies a style. A StyleSetRef that found its name holds a reference to the
 * attributes, and that reference keeps the collection from removing the style set until the name
 * changes or the reference is released.
 */
#include "model/style_set_data.h"

#include "common/font_object.h"
#include "common/units.h"
#include "model/style_sets.h"
#include "platform/font.h"

namespace lattix {

CQVStyleSetData::CQVStyleSetData() = default;

// Defined here because the header only declares CQVFontObject, and destroying the unique_ptr needs
// the complete type.
CQVStyleSetData::~CQVStyleSetData() = default;

void CQVStyleSetData::Reset() {
    foreColor_ = backColor_ = std::nullopt;
    font_.reset();
    picture_.reset();
    metaWidth_ = metaHeight_ = 0;
    alignmentText_ = alignmentPicture_ = kNoAlignment;
}

ComPtr<CQVStyleSetData> CQVStyleSetData::Clone() const {
    auto clone = MakeCom<CQVStyleSetData>();
    clone->foreColor_ = foreColor_;
    clone->backColor_ = backColor_;
    // Goes through PutFont so that the copy gets a font object of its own.
    if (HasFont()) clone->PutFont(font_->Holder().Font());
    if (HasPicture()) clone->picture_ = std::make_unique<PictureHolder>(*picture_);
    clone->metaWidth_ = metaWidth_;
    clone->metaHeight_ = metaHeight_;
    clone->alignmentText_ = alignmentText_;
    clone->alignmentPicture_ = alignmentPicture_;
    return clone;
}

bool CQVStyleSetData::HasFont() const {
    // The font object can exist while its holder has no font, so both are tested.
    return font_ && font_->HasFont();
}

HFONT CQVStyleSetData::GetFontHandle() const {
    return font_ ? font_->Holder().Handle() : nullptr;
}

ComPtr<IFontDisp> CQVStyleSetData::GetFontDispatch() const {
    return font_ ? font_->GetFontDispatch() : nullptr;
}

void CQVStyleSetData::PutFont(IFont* font) {
    if (!font) return font_.reset();
    // Read before the holder changes, which matters when the given font is the one it already
    // holds.
    const FontDescription description = Describe(*font);
    if (!font_) font_ = std::make_unique<CQVFontObject>(true);
    font_->Holder().Initialize(description);
}

ComPtr<IDispatch> CQVStyleSetData::GetPictureDispatch() const {
    return picture_ ? picture_->Dispatch() : nullptr;
}

void CQVStyleSetData::PutPicture(IDispatch* picture) {
    if (!picture) return picture_.reset();
    if (!picture_) picture_ = std::make_unique<PictureHolder>();
    picture_->SetPicture(picture);
}

int CQVStyleSetData::GetPictureMetaWidthPixels() const {
    return QVHimetricToPixelsX(metaWidth_);
}

int CQVStyleSetData::GetPictureMetaHeightPixels() const {
    return QVHimetricToPixelsY(metaHeight_);
}

void StyleSetRef::Set(const CQVStyleSets* styleSets, std::string_view name) {
    data_ = styleSets ? styleSets->FindStyleSet(name) : nullptr;
    name_ = name;
}

bool StyleSetRef::SetIfChanged(const CQVStyleSets* styleSets, std::string_view name) {
    // The comparison respects case although the lookup does not, so "head" after "Head" is looked
    // up again. An unchanged name is not, even if it was not found before or its data was
    // released; that takes Set.
    if (!styleSets || name == name_) return false;
    Set(styleSets, name);
    return true;
}

}  // namespace lattix
