#include "platform/font.h"

#include <utility>

#include "platform/text.h"
#include "platform/variant.h"

namespace lattix {
namespace {

constexpr std::pair<const char*, DISPID> kMemberIds[] = {
    {"Name", DISPID_FONT_NAME},     {"Size", DISPID_FONT_SIZE},       {"Bold", DISPID_FONT_BOLD},
    {"Italic", DISPID_FONT_ITALIC}, {"Underline", DISPID_FONT_UNDER}, {"Strikethrough", DISPID_FONT_STRIKE},
    {"Weight", DISPID_FONT_WEIGHT}, {"Charset", DISPID_FONT_CHARSET}};

// The system's font looks a name up in its type library, which it loads and registers anew for each lookup, and under
// Wine every registration leaves three keys of the registry open for good. So a host finds the names of the font's
// properties here, and the font itself does the rest: each other interface is the font's own.
class FontDispatch final : public ComObject<IFontDisp> {
public:
    explicit FontDispatch(ComPtr<IDispatch> font) : font_(std::move(font)) {}

    // The font's own IUnknown is the identity of both, whichever interface a host asks it of.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown) return font_->QueryInterface(iid, object);
        const HRESULT result = ComObject::QueryInterface(iid, object);
        return result == E_NOINTERFACE ? font_->QueryInterface(iid, object) : result;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return font_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** type) override {
        return font_->GetTypeInfo(index, locale, type);
    }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        if (!names || !ids) return E_INVALIDARG;
        if (count == 1 && names[0]) {
            const std::string name = ToNarrow(names[0]);
            for (const auto& [member, id] : kMemberIds) {
                if (!EqualsIgnoringCase(name, member)) continue;
                *ids = id;
                return S_OK;
            }
        }
        return font_->GetIDsOfNames(iid, names, count, locale, ids);
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD kind, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* error, UINT* wrongArgument) override {
        return font_->Invoke(id, iid, locale, kind, parameters, result, error, wrongArgument);
    }

protected:
    IUnknown* FindInterface(REFIID iid) override {
        return iid == IID_IDispatch ? static_cast<IDispatch*>(this) : ComObject::FindInterface(iid);
    }

private:
    ComPtr<IDispatch> font_;
};

}  // namespace

ComPtr<IFont> CreateStandardFont(const FontDescription& description) {
    WideString name = ToWide(description.name);
    FONTDESC record{sizeof record,
                    name.data(),
                    {},
                    description.weight,
                    description.charset,
                    description.italic,
                    description.underline,
                    description.strikethrough};
    record.cySize.int64 = description.size;
    ComPtr<IFont> font;
    OleCreateFontIndirect(&record, IID_IFont, font.PutVoid());
    return font;
}

ComPtr<IFontDisp> DispatchOf(IFont* font) {
    const ComPtr<IDispatch> dispatch = Query<IDispatch>(font);
    return dispatch ? MakeCom<FontDispatch>(dispatch) : nullptr;
}

Font::Font(const FontDescription& description, int height) {
    LOGFONTA record{};
    record.lfHeight = height;
    record.lfWeight = description.weight;
    record.lfItalic = description.italic;
    record.lfUnderline = description.underline;
    record.lfStrikeOut = description.strikethrough;
    record.lfCharSet = static_cast<BYTE>(description.charset);
    description.name.copy(record.lfFaceName, LF_FACESIZE - 1);
    handle_ = CreateFontIndirectA(&record);
}

Font::~Font() {
    if (handle_) DeleteObject(handle_);
}

}  // namespace lattix
