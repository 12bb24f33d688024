// The attributes of a style set, and the reference by name through which everything else applies them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/picture_holder.h"
#include "platform/com.h"

namespace lattix {

class CQVFontObject;
class CQVStyleSetData;
class CQVStyleSets;

// Leads from a StyleSet object that a host hands back to its attributes.
struct IQVStyleSetData : IUnknown {
    static constexpr IID kIid{0x58498070, 0xF671, 0x11CD, {0x95, 0xA8, 0x00, 0x00, 0xC0, 0x4D, 0x4C, 0x0A}};

    virtual CQVStyleSetData& STDMETHODCALLTYPE Data() = 0;
};

// Each attribute is set or not; one that is not set falls through to whatever applies next.
class CQVStyleSetData final : public ComObject<IQVStyleSetData> {
public:
    static constexpr int kNoAlignment = -1;

    CQVStyleSetData();

    CQVStyleSetData& STDMETHODCALLTYPE Data() override { return *this; }

    // Whether anything besides its one StyleSet object refers to it.
    bool IsInUse() const { return ReferenceCount() > 1; }
    // Both leave out the name.
    void Reset();
    ComPtr<CQVStyleSetData> Clone() const;

    const std::string& GetName() const { return name_; }
    void PutName(std::string name) { name_ = std::move(name); }

    bool HasForeColor() const { return foreColor_.has_value(); }
    OLE_COLOR GetForeColor() const { return foreColor_.value_or(0); }
    void PutForeColor(std::optional<OLE_COLOR> color) { foreColor_ = color; }
    bool HasBackColor() const { return backColor_.has_value(); }
    OLE_COLOR GetBackColor() const { return backColor_.value_or(0); }
    void PutBackColor(std::optional<OLE_COLOR> color) { backColor_ = color; }

    bool HasFont() const;
    // All three are null without a font.
    CQVFontObject* GetFontObject() const { return font_.get(); }
    HFONT GetFontHandle() const;
    ComPtr<IFontDisp> GetFontDispatch() const;
    // Copies the font, so the host's object is never shared; null removes it.
    void PutFont(IFont* font);

    bool HasPicture() const { return picture_ != nullptr; }
    PictureHolder* GetPictureHolder() const { return picture_.get(); }
    ComPtr<IDispatch> GetPictureDispatch() const;
    // Shares the picture; null removes it.
    void PutPicture(IDispatch* picture);

    // The size at which a metafile picture is drawn, in HIMETRIC.
    int GetPictureMetaWidth() const { return metaWidth_; }
    int GetPictureMetaHeight() const { return metaHeight_; }
    int GetPictureMetaWidthPixels() const;
    int GetPictureMetaHeightPixels() const;
    void PutPictureMetaWidth(int himetric) { metaWidth_ = std::max(himetric, 0); }
    void PutPictureMetaHeight(int himetric) { metaHeight_ = std::max(himetric, 0); }

    // Alignments are stored unchecked; any negative one counts as not set.
    bool HasAlignmentText() const { return alignmentText_ >= 0; }
    int GetAlignmentText() const { return alignmentText_; }
    void PutAlignmentText(int alignment) { alignmentText_ = alignment; }
    bool HasAlignmentPicture() const { return alignmentPicture_ >= 0; }
    int GetAlignmentPicture() const { return alignmentPicture_; }
    void PutAlignmentPicture(int alignment) { alignmentPicture_ = alignment; }

private:
    ~CQVStyleSetData() override;

    std::string name_;
    std::optional<OLE_COLOR> foreColor_;
    std::optional<OLE_COLOR> backColor_;
    std::unique_ptr<CQVFontObject> font_;
    std::unique_ptr<PictureHolder> picture_;
    int metaWidth_ = 0;
    int metaHeight_ = 0;
    int alignmentText_ = kNoAlignment;
    int alignmentPicture_ = kNoAlignment;
};

// A style set applied by name. The name is looked up when it is set; while it is found, the style set is in use.
class StyleSetRef {
public:
    // The name as it was given, which is what is persisted.
    const std::string& Name() const { return name_; }
    // The style set's own spelling; empty when the name was not found.
    std::string ResolvedName() const { return data_ ? data_->GetName() : std::string(); }
    CQVStyleSetData* Data() const { return data_.Get(); }

    // Without a collection the name is stored and nothing is found.
    void Set(const CQVStyleSets* styleSets, std::string_view name);
    // Does nothing, and answers false, without a collection or for exactly the name already stored.
    bool SetIfChanged(const CQVStyleSets* styleSets, std::string_view name);
    // Keeps the name.
    void ReleaseData() { data_.Reset(); }
    void Clear() { *this = {}; }

private:
    std::string name_;
    ComPtr<CQVStyleSetData> data_;
};

}  // namespace lattix
