// The system's COM interfaces, with their methods in the system's order.
#pragma once

#include "platform/headless/automation_types.h"

// Each interface below derives from this one, so these methods take the first three slots of its
// table. There is no virtual destructor: an object is given up through Release, never deleted
// through an interface pointer. A pointer got from QueryInterface carries a reference of its own.
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};

// Only ever passed along.
struct ITypeInfo : IUnknown {};

// Late-bound callers turn a name into a DISPID with GetIDsOfNames and pass that to Invoke, where
// the flags tell a method call from reading or setting a property.
struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    // The first name is the member and any others are its named arguments, so ids needs room for
    // count entries.
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    // The arguments lie in reverse order, the last one first, and badArgument is an index into
    // that reversed array.
    virtual HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                           EXCEPINFO* exception, UINT* badArgument) = 0;
};

struct IEnumVARIANT : IUnknown {
    // May deliver fewer items than asked for and then returns S_FALSE, which SUCCEEDED accepts, so
    // the caller must go by fetched. The caller clears the items it receives.
    virtual HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumVARIANT** copy) = 0;
};

constexpr int STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2;
// With STATFLAG_NONAME Stat leaves out the name, so the caller has no string to free.
constexpr int STATFLAG_DEFAULT = 0, STATFLAG_NONAME = 1;
constexpr int STGTY_STREAM = 2;

struct STATSTG {
    // Allocated by Stat and freed by the caller with the COM task allocator.
    LPOLESTR pwcsName;
    DWORD type;
    ULARGE_INTEGER cbSize;
    FILETIME mtime, ctime, atime;
    DWORD grfMode;
    DWORD grfLocksSupported;
    CLSID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};

struct ISequentialStream : IUnknown {
    // Can succeed with fewer bytes than asked for at the end of the stream, so whoever needs a
    // whole record must check the number read.
    virtual HRESULT Read(void* bytes, ULONG count, ULONG* read) = 0;
    virtual HRESULT Write(const void* bytes, ULONG count, ULONG* written) = 0;
};

struct IStream : ISequentialStream {
    // The move is signed and counts from the origin. A move of 0 from STREAM_SEEK_CUR changes
    // nothing and just reports the position.
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
    // Copies from the current position of this stream to that of the target and moves both
    // forward.
    virtual HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) = 0;
    virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) = 0;
    virtual HRESULT Stat(STATSTG* status, DWORD flags) = 0;
    // The copy shares the bytes but has its own position, so reading from one does not move the
    // other.
    virtual HRESULT Clone(IStream** copy) = 0;
};

struct IPersist : IUnknown {
    // Names the class to create when saved data is loaded again, so it has to stay the same
    // between saving and loading.
    virtual HRESULT GetClassID(CLSID* classId) = 0;
};

struct IPersistStream : IPersist {
    // Answers S_OK for changed and S_FALSE for unchanged. Both are success codes, so SUCCEEDED
    // cannot tell them apart.
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(IStream* stream) = 0;
    // The flag tells the object whether to regard itself as unchanged afterwards; a caller that
    // saves only a copy passes false.
    virtual HRESULT Save(IStream* stream, BOOL clearDirty) = 0;
    virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;
};

// Repeats the methods of IPersistStream but does not derive from it, so a pointer to one does not
// convert to the other and each is queried by its own IID.
struct IPersistStreamInit : IPersist {
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(IStream* stream) = 0;
    virtual HRESULT Save(IStream* stream, BOOL clearDirty) = 0;
    virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;
    // Called in place of Load for an object that starts without saved data; a new object gets one
    // or the other, not both.
    virtual HRESULT InitNew() = 0;
};

struct IErrorLog : IUnknown {
    virtual HRESULT AddError(LPCOLESTR name, EXCEPINFO* exception) = 0;
};

struct IPropertyBag : IUnknown {
    // The type set in value on entry asks the bag for a conversion to that type, so the caller
    // must initialize it. The log may be null.
    virtual HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) = 0;
    virtual HRESULT Write(LPCOLESTR name, VARIANT* value) = 0;
};

struct IPersistPropertyBag : IPersist {
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(IPropertyBag* bag, IErrorLog* log) = 0;
    // With saveAll the object writes its unchanged properties too.
    virtual HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) = 0;
};

// Declared without a body, which is enough for a pointer. StandardFont answers QueryTextMetrics
// with E_NOTIMPL and never looks inside.
struct TEXTMETRICOLE;

struct IFont : IUnknown {
    // The caller owns the returned string and frees it; put_Name leaves its argument with the
    // caller.
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    // A CY counts ten-thousandths, so 8.25 points is 82500.
    virtual HRESULT get_Size(CY* value) = 0;
    virtual HRESULT put_Size(CY value) = 0;
    virtual HRESULT get_Bold(BOOL* value) = 0;
    virtual HRESULT put_Bold(BOOL value) = 0;
    virtual HRESULT get_Italic(BOOL* value) = 0;
    virtual HRESULT put_Italic(BOOL value) = 0;
    virtual HRESULT get_Underline(BOOL* value) = 0;
    virtual HRESULT put_Underline(BOOL value) = 0;
    virtual HRESULT get_Strikethrough(BOOL* value) = 0;
    virtual HRESULT put_Strikethrough(BOOL value) = 0;
    virtual HRESULT get_Weight(SHORT* value) = 0;
    virtual HRESULT put_Weight(SHORT value) = 0;
    virtual HRESULT get_Charset(SHORT* value) = 0;
    virtual HRESULT put_Charset(SHORT value) = 0;
    // The handle stays the font's own, and the caller must not delete it. StandardFont drops it at
    // the next change of a property.
    virtual HRESULT get_hFont(HFONT* font) = 0;
    virtual HRESULT Clone(IFont** copy) = 0;
    virtual HRESULT IsEqual(IFont* other) = 0;
    virtual HRESULT SetRatio(LONG logical, LONG himetric) = 0;
    virtual HRESULT QueryTextMetrics(TEXTMETRICOLE* metrics) = 0;
    virtual HRESULT AddRefHfont(HFONT font) = 0;
    virtual HRESULT ReleaseHfont(HFONT font) = 0;
    virtual HRESULT SetHdc(HDC dc) = 0;
};

// Adds no methods: the font properties are reached through Invoke. It is a separate type because
// it has its own IID, and StandardFont implements it beside IFont.
struct IFontDisp : IDispatch {};

struct IPicture : IUnknown {
    virtual HRESULT get_Handle(OLE_HANDLE* handle) = 0;
    virtual HRESULT get_hPal(OLE_HANDLE* palette) = 0;
    virtual HRESULT get_Type(SHORT* type) = 0;
    // Width and height are in hundredths of a millimetre, 2540 to the inch, so 96 pixels at 96
    // dots per inch measure 2540.
    virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
    virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) = 0;
    // The target is in the units of the device context, the source in HIMETRIC with its vertical
    // axis pointing up. An upright picture is therefore drawn from sourceY at the full height with
    // a negative sourceHeight.
    virtual HRESULT Render(HDC dc, LONG x, LONG y, LONG width, LONG height, OLE_XPOS_HIMETRIC sourceX,
                           OLE_YPOS_HIMETRIC sourceY, OLE_XSIZE_HIMETRIC sourceWidth, OLE_YSIZE_HIMETRIC sourceHeight,
                           const RECT* bounds) = 0;
    virtual HRESULT set_hPal(OLE_HANDLE palette) = 0;
    virtual HRESULT get_CurDC(HDC* dc) = 0;
    // Hands back the bitmap that was selected before, which the caller must select again when
    // done.
    virtual HRESULT SelectPicture(HDC dc, HDC* previous, OLE_HANDLE* bitmap) = 0;
    virtual HRESULT get_KeepOriginalFormat(BOOL* keep) = 0;
    virtual HRESULT put_KeepOriginalFormat(BOOL keep) = 0;
    virtual HRESULT PictureChanged() = 0;
    virtual HRESULT SaveAsFile(IStream* stream, BOOL saveCopy, LONG* size) = 0;
    virtual HRESULT get_Attributes(DWORD* attributes) = 0;
};

// Like IFontDisp, a dispatch interface that differs from IDispatch only in its IID.
struct IPictureDisp : IDispatch {};

struct IPropertyNotifySink : IUnknown {
    // Carries only the id, so the sink reads the value back itself. StandardFont calls this after
    // storing, so the sink sees the new value.
    virtual HRESULT OnChanged(DISPID id) = 0;
    // Asks before a change, and S_FALSE refuses it. StandardFont does not ask.
    virtual HRESULT OnRequestEdit(DISPID id) = 0;
};

struct CONNECTDATA {
    // Comes with a reference that the receiver of the enumerated item releases.
    IUnknown* pUnk;
    DWORD dwCookie;
};

// Declared ahead because the connection point and its container refer to each other.
struct IConnectionPointContainer;

struct IEnumConnections : IUnknown {
    virtual HRESULT Next(ULONG count, CONNECTDATA* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnections** copy) = 0;
};

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    // The source keeps a reference to the sink until Unadvise gets the same cookie. A sink that
    // also holds the source forms a cycle, which that call must break.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;
};

struct IEnumConnectionPoints : IUnknown {
    virtual HRESULT Next(ULONG count, IConnectionPoint** items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnectionPoints** copy) = 0;
};

struct IConnectionPointContainer : IUnknown {
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    // The way in for a sink: find the point by the IID of the sink's interface, call Advise on it
    // and keep the cookie.
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;
};

struct IErrorInfo : IUnknown {
    virtual HRESULT GetGUID(GUID* iid) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* file) = 0;
    virtual HRESULT GetHelpContext(DWORD* context) = 0;
};

// The writing side of an error object. Once filled, it is queried for IErrorInfo, the reading
// side, and that pointer goes to SetErrorInfo.
struct ICreateErrorInfo : IUnknown {
    virtual HRESULT SetGUID(REFGUID iid) = 0;
    virtual HRESULT SetSource(LPOLESTR source) = 0;
    virtual HRESULT SetDescription(LPOLESTR description) = 0;
    virtual HRESULT SetHelpFile(LPOLESTR file) = 0;
    virtual HRESULT SetHelpContext(DWORD context) = 0;
};

struct ISupportErrorInfo : IUnknown {
    // Answers S_OK if failures of that interface come with an error object. A caller asks first,
    // so that it does not take a leftover one for the current failure.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;
};

HRESULT CreateErrorInfo(ICreateErrorInfo** info);
// The error object belongs to the calling thread and replaces the one before; null clears it.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
// Takes the object away from the thread, so a second call finds none and returns S_FALSE.
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);

struct IServiceProvider : IUnknown {
    // Unlike QueryInterface, this may answer with a different object, so the result need not share
    // the identity of the provider.
    virtual HRESULT QueryService(REFGUID service, REFIID iid, void** object) = 0;
};

// clang-format off
inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// These are the values that Windows uses, and they must stay exact: a wrong digit still compiles
// but makes QueryInterface miss the interface.
inline constexpr IID IID_ITypeInfo{0x00020401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IEnumVARIANT{0x00020404, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_ISequentialStream{0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
inline constexpr IID IID_IStream{0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IPersist{0x0000010C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IPersistStream{0x00000109, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IPersistStreamInit{0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
inline constexpr IID IID_IErrorLog{0x3127CA40, 0x446E, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
inline constexpr IID IID_IPropertyBag{0x55272A00, 0x42CB, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
inline constexpr IID IID_IPersistPropertyBag{0x37D84F60, 0x42CB, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
inline constexpr IID IID_IFont{0xBEF6E002, 0xA874, 0x101A, {0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
inline constexpr IID IID_IFontDisp{0xBEF6E003, 0xA874, 0x101A, {0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
inline constexpr IID IID_IPicture{0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
inline constexpr IID IID_IPictureDisp{0x7BF80981, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
inline constexpr IID IID_IPropertyNotifySink{0x9BFBBC02, 0xEFF1, 0x101A, {0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IEnumConnections{0xB196B287, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IConnectionPoint{0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IEnumConnectionPoints{0xB196B285, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IConnectionPointContainer{0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IErrorInfo{0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
inline constexpr IID IID_ICreateErrorInfo{0x22F03340, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
inline constexpr IID IID_ISupportErrorInfo{0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
inline constexpr IID IID_IServiceProvider{0x6D5140C1, 0x7436, 0x11CE, {0x80, 0x34, 0x00, 0xAA, 0x00, 0x60, 0x09, 0xFA}};
// The class id that StandardFont passes to its base.
inline constexpr CLSID CLSID_StdFont{0x0BE35203, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
inline constexpr CLSID CLSID_StdPicture{0x0BE35204, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

namespace lattix {

// Deleted in general, so asking for an interface without a line below fails at compile time rather
// than yielding a wrong id. A new interface needs its IID above and a specialization here.
template <class Interface> const IID& SystemIid() = delete;
// A full specialization is an ordinary function, so without inline each source that includes this
// header would define it again and linking would fail.
template <> inline const IID& SystemIid<IUnknown>() { return IID_IUnknown; }
template <> inline const IID& SystemIid<ITypeInfo>() { return IID_ITypeInfo; }
template <> inline const IID& SystemIid<IDispatch>() { return IID_IDispatch; }
template <> inline const IID& SystemIid<IEnumVARIANT>() { return IID_IEnumVARIANT; }
template <> inline const IID& SystemIid<ISequentialStream>() { return IID_ISequentialStream; }
template <> inline const IID& SystemIid<IStream>() { return IID_IStream; }
template <> inline const IID& SystemIid<IPersist>() { return IID_IPersist; }
template <> inline const IID& SystemIid<IPersistStream>() { return IID_IPersistStream; }
template <> inline const IID& SystemIid<IPersistStreamInit>() { return IID_IPersistStreamInit; }
template <> inline const IID& SystemIid<IErrorLog>() { return IID_IErrorLog; }
template <> inline const IID& SystemIid<IPropertyBag>() { return IID_IPropertyBag; }
template <> inline const IID& SystemIid<IPersistPropertyBag>() { return IID_IPersistPropertyBag; }
template <> inline const IID& SystemIid<IFont>() { return IID_IFont; }
template <> inline const IID& SystemIid<IFontDisp>() { return IID_IFontDisp; }
template <> inline const IID& SystemIid<IPicture>() { return IID_IPicture; }
template <> inline const IID& SystemIid<IPictureDisp>() { return IID_IPictureDisp; }
template <> inline const IID& SystemIid<IPropertyNotifySink>() { return IID_IPropertyNotifySink; }
template <> inline const IID& SystemIid<IEnumConnections>() { return IID_IEnumConnections; }
template <> inline const IID& SystemIid<IConnectionPoint>() { return IID_IConnectionPoint; }
template <> inline const IID& SystemIid<IEnumConnectionPoints>() { return IID_IEnumConnectionPoints; }
template <> inline const IID& SystemIid<IConnectionPointContainer>() { return IID_IConnectionPointContainer; }
template <> inline const IID& SystemIid<IErrorInfo>() { return IID_IErrorInfo; }
template <> inline const IID& SystemIid<ICreateErrorInfo>() { return IID_ICreateErrorInfo; }
template <> inline const IID& SystemIid<ISupportErrorInfo>() { return IID_ISupportErrorInfo; }
template <> inline const IID& SystemIid<IServiceProvider>() { return IID_IServiceProvider; }
// clang-format on

}  // namespace lattix
