// The road from an OLE DB data source to a cursor. Only the slots that we call are declared, and the rowset and the row
// position just pass through, so none of this needs the system's OLE DB headers.
#pragma once

#include <string>

#include "data/column_metadata.h"
#include "data/cursor.h"
#include "platform/com.h"

namespace lattix {

constexpr GUID OleDbGuid(uint32_t first) {
    return {first, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
}

constexpr GUID ConverterGuid(uint32_t first) {
    return {first, 0x061B, 0x11D2, {0x86, 0x79, 0x00, 0x10, 0x4B, 0x9E, 0x07, 0xA1}};
}

struct IDataSourceListener : IUnknown {
    static constexpr IID kIid = {0x7C0FFAB2, 0xCD84, 0x11D0, {0x94, 0x9A, 0x00, 0xA0, 0xC9, 0x11, 0x10, 0xED}};

    virtual HRESULT STDMETHODCALLTYPE dataMemberChanged(BSTR member) = 0;
    virtual HRESULT STDMETHODCALLTYPE dataMemberAdded(BSTR member) = 0;
    virtual HRESULT STDMETHODCALLTYPE dataMemberRemoved(BSTR member) = 0;
};

struct IDataSource : IUnknown {
    static constexpr IID kIid = {0x7C0FFAB3, 0xCD84, 0x11D0, {0x94, 0x9A, 0x00, 0xA0, 0xC9, 0x11, 0x10, 0xED}};

    virtual HRESULT STDMETHODCALLTYPE getDataMember(BSTR member, REFIID iid, IUnknown** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE getDataMemberName(LONG index, BSTR* member) = 0;
    virtual HRESULT STDMETHODCALLTYPE getDataMemberCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE addDataSourceListener(IDataSourceListener* listener) = 0;
    virtual HRESULT STDMETHODCALLTYPE removeDataSourceListener(IDataSourceListener* listener) = 0;
};

// What a data member can be asked for.
struct IOleDbRowset : IUnknown {
    static constexpr IID kIid = OleDbGuid(0x0C733A7C);
};

struct IOleDbRowPosition : IUnknown {
    static constexpr IID kIid = OleDbGuid(0x0C733A94);
};

struct OleDbColumnInfo {
    OLECHAR* name = nullptr;
    void* typeInfo = nullptr;
    uintptr_t ordinal = 0;
    DWORD flags = 0;
    uintptr_t size = 0;
    uint16_t type = 0;
    uint8_t precision = 0;
    uint8_t scale = 0;
    DBCOLUMNID id;
};
static_assert(sizeof(OleDbColumnInfo) == (kIs32Bit ? 48 : 80));

struct IOleDbColumnsInfo : IUnknown {
    static constexpr IID kIid = OleDbGuid(0x0C733A11);

    // The caller frees both blocks with the task allocator.
    virtual HRESULT STDMETHODCALLTYPE GetColumnInfo(uintptr_t* count, OleDbColumnInfo** columns, OLECHAR** names) = 0;
};

// The converter is a component of its own. Its cursors announce their changes through a connection point.
inline constexpr CLSID kClsidCursorConverter = ConverterGuid(0xA48D7131);

struct IRowsetConverter : IUnknown {
    static constexpr IID kIid = ConverterGuid(0xA48D7132);

    virtual HRESULT STDMETHODCALLTYPE CursorFromRowset(IUnknown* rowset, ICursor** cursor, DWORD reserved) = 0;
};

struct IRowPositionConverter : IUnknown {
    static constexpr IID kIid = ConverterGuid(0xA48D7133);

    virtual HRESULT STDMETHODCALLTYPE CursorFromRowPosition(IUnknown* position, ICursor** cursor, DWORD reserved) = 0;
};

// Over the member's row position or, when it has none, over its rowset. Null when any step fails.
ComPtr<ICursor> ConvertDataMember(IDataSource& source, const std::string& member, IRowsetConverter& converter);
// The member's own account of its columns, which has no column ids. Empty when any step fails.
ColumnMetadata DescribeDataMember(IDataSource& source, const std::string& member);

}  // namespace lattix
