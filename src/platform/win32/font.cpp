#include "platform/font.h"

#include <utility>

#include "platform/text.h"
#include "platform/variant.h"

namespace lattix {
namespace {

// The type information of the font's automation interface, loaded once for the process. The system's font loads and
// registers its type library anew for each lookup of a name or of its type information, and under Wine every
// registration leaves three keys of the registry open for good.
ITypeInfo* FontTypeInfo() {
    static const ComPtr<ITypeInfo> info = [] {
        ComPtr<ITypeLib> library;
        ComPtr<ITypeInfo> found;
        if (SUCCEEDED(LoadTypeLibEx(L"stdole2.tlb", REGKIND_NONE, library.Put())))
            library->GetTypeInfoOfGuid(IID_IFontDisp, found.Put());
        return found;
    }();
    return info.Get();
}

bool SameFont(IFont& left, IFont& right) {
    const FontDescription one = Describe(left);
    const FontDescription other = Describe(right);
    return EqualsIgnoringCase(one.name, other.name) && one.size == other.size && one.weight == other.weight &&
           one.charset == other.charset && one.italic == other.italic && one.underline == other.underline &&
           one.strikethrough == other.strikethrough;
}

// What a host is handed for a font: the font to it, with one identity whichever of the font's interfaces it asks for,
// so that no way to the font leads past the type information above. Each call goes on to the font itself.
class FontObject final
    : public ComObject<IFontDisp, IFont, IConnectionPointContainer, IPersistStream, IPersistPropertyBag> {
public:
    explicit FontObject(ComPtr<IFont> font)
        : font_(std::move(font)),
          dispatch_(Query<IDispatch>(font_)),
          points_(Query<IConnectionPointContainer>(font_)),
          stream_(Query<IPersistStream>(font_)),
          bag_(Query<IPersistPropertyBag>(font_)) {}

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = FontTypeInfo() ? 1 : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** type) override {
        if (!type) return E_POINTER;
        *type = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        ITypeInfo* info = FontTypeInfo();
        if (!info) return TYPE_E_CANTLOADLIBRARY;
        info->AddRef();
        *type = info;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!names || !ids) return E_INVALIDARG;
        ITypeInfo* info = FontTypeInfo();
        return info ? info->GetIDsOfNames(names, count, ids) : TYPE_E_CANTLOADLIBRARY;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD kind, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* error, UINT* wrongArgument) override {
        return dispatch_->Invoke(id, iid, locale, kind, parameters, result, error, wrongArgument);
    }

    // IFont
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override { return font_->get_Name(name); }
    HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override { return font_->put_Name(name); }
    HRESULT STDMETHODCALLTYPE get_Size(CY* size) override { return font_->get_Size(size); }
    HRESULT STDMETHODCALLTYPE put_Size(CY size) override { return font_->put_Size(size); }
    HRESULT STDMETHODCALLTYPE get_Bold(BOOL* bold) override { return font_->get_Bold(bold); }
    HRESULT STDMETHODCALLTYPE put_Bold(BOOL bold) override { return font_->put_Bold(bold); }
    HRESULT STDMETHODCALLTYPE get_Italic(BOOL* italic) override { return font_->get_Italic(italic); }
    HRESULT STDMETHODCALLTYPE put_Italic(BOOL italic) override { return font_->put_Italic(italic); }
    HRESULT STDMETHODCALLTYPE get_Underline(BOOL* underline) override { return font_->get_Underline(underline); }
    HRESULT STDMETHODCALLTYPE put_Underline(BOOL underline) override { return font_->put_Underline(underline); }
    HRESULT STDMETHODCALLTYPE get_Strikethrough(BOOL* struck) override { return font_->get_Strikethrough(struck); }
    HRESULT STDMETHODCALLTYPE put_Strikethrough(BOOL struck) override { return font_->put_Strikethrough(struck); }
    HRESULT STDMETHODCALLTYPE get_Weight(SHORT* weight) override { return font_->get_Weight(weight); }
    HRESULT STDMETHODCALLTYPE put_Weight(SHORT weight) override { return font_->put_Weight(weight); }
    HRESULT STDMETHODCALLTYPE get_Charset(SHORT* charset) override { return font_->get_Charset(charset); }
    HRESULT STDMETHODCALLTYPE put_Charset(SHORT charset) override { return font_->put_Charset(charset); }
    HRESULT STDMETHODCALLTYPE get_hFont(HFONT* handle) override { return font_->get_hFont(handle); }
    HRESULT STDMETHODCALLTYPE Clone(IFont** copy) override { return font_->Clone(copy); }
    // The system's font takes the other for one of its own, so it is compared here, as the font compares.
    HRESULT STDMETHODCALLTYPE IsEqual(IFont* other) override {
        if (!other) return E_POINTER;
        return SameFont(*font_, *other) ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE SetRatio(LONG logical, LONG himetric) override {
        return font_->SetRatio(logical, himetric);
    }
    HRESULT STDMETHODCALLTYPE QueryTextMetrics(TEXTMETRICOLE* metrics) override {
        return font_->QueryTextMetrics(metrics);
    }
    HRESULT STDMETHODCALLTYPE AddRefHfont(HFONT handle) override { return font_->AddRefHfont(handle); }
    HRESULT STDMETHODCALLTYPE ReleaseHfont(HFONT handle) override { return font_->ReleaseHfont(handle); }
    HRESULT STDMETHODCALLTYPE SetHdc(HDC context) override { return font_->SetHdc(context); }

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override {
        return points_->EnumConnectionPoints(points);
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        return points_->FindConnectionPoint(iid, point);
    }

    // IPersistStream and IPersistPropertyBag
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override { return stream_->GetClassID(id); }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return stream_->IsDirty(); }
    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override { return stream_->Load(stream); }
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override {
        return stream_->Save(stream, clearDirty);
    }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override { return stream_->GetSizeMax(size); }
    HRESULT STDMETHODCALLTYPE InitNew() override { return bag_->InitNew(); }
    HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override { return bag_->Load(bag, log); }
    HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override {
        return bag_->Save(bag, clearDirty, saveAll);
    }

protected:
    // Only what the font itself answers.
    IUnknown* FindInterface(REFIID iid) override {
        if (iid == IID_IDispatch) return static_cast<IFontDisp*>(this);
        if (iid == IID_IPersist || iid == IID_IPersistStream)
            return stream_ ? static_cast<IPersistStream*>(this) : nullptr;
        if (iid == IID_IPersistPropertyBag && !bag_) return nullptr;
        if (iid == IID_IConnectionPointContainer && !points_) return nullptr;
        return ComObject::FindInterface(iid);
    }

private:
    ComPtr<IFont> font_;
    ComPtr<IDispatch> dispatch_;
    ComPtr<IConnectionPointContainer> points_;
    ComPtr<IPersistStream> stream_;
    ComPtr<IPersistPropertyBag> bag_;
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
    return font && Query<IDispatch>(font) ? MakeCom<FontObject>(font) : nullptr;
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
