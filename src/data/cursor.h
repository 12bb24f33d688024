// The cursor interfaces of data-bound controls: the one way in which rows reach the engine, whatever their source.
// Containers hand us cursors of their own, so every slot and record here is binary-exact. "data/cursor_calls.h" and
// "data/row_reader.h" are the convenient way to call them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace lattix {

// The ids of the family differ only in their first field.
constexpr GUID CursorFamilyGuid(uint32_t first) {
    return {first, 0xD188, 0x11CD, {0xAD, 0x48, 0x00, 0xAA, 0x00, 0x3C, 0x9C, 0xB6}};
}

enum class ColumnIdKind : uint32_t { GuidAndName, GuidAndNumber, Name };

// A default-constructed id names no column.
struct DBCOLUMNID {
    GUID guid{};
    ColumnIdKind kind{};
    uintptr_t number = 0;  // or the address of a name, which is compared as an address

    bool IsNull() const { return guid == GUID{}; }
    bool operator==(const DBCOLUMNID& other) const {
        return guid == other.guid && kind == other.kind && number == other.number;
    }
};

// The columns of a columns cursor, whose rows describe the columns of another cursor.
enum class MetaColumn : uint32_t {
    ColumnId = 7,
    IsData = 9,  // false for the bookmark column
    MaxLength = 14,
    Name = 16,
    Nullable = 17,
    DataType = 23,
};

inline constexpr GUID kMetaColumnGuid = CursorFamilyGuid(0xFE284700);
inline constexpr GUID kOwnColumnGuid = {0x240C308D, 0xE2FC, 0x11CE, {0x91, 0x5B, 0x00, 0x00, 0xC0, 0xFC, 0xE2, 0xB7}};
inline constexpr DBCOLUMNID kBookmarkColumn = {CursorFamilyGuid(0xF6304BB0), ColumnIdKind::GuidAndNumber, 0};

constexpr DBCOLUMNID MetaColumnId(MetaColumn column) {
    return {kMetaColumnGuid, ColumnIdKind::GuidAndNumber, static_cast<uintptr_t>(column)};
}

// A data column of the row store or of the unbound cursor.
constexpr DBCOLUMNID OwnColumnId(int index) {
    return {kOwnColumnGuid, ColumnIdKind::GuidAndNumber, static_cast<uintptr_t>(index)};
}

// Data types of columns and bindings. They extend the VARTYPE numbers.
inline constexpr DWORD kTypeText = 30;      // a pointer to 8-bit text in the variable data
inline constexpr DWORD kTypeWideText = 31;  // only as the type of a column
inline constexpr DWORD kTypeBlob = 65;      // a CursorBlob
inline constexpr DWORD kTypeColumnId = 507;
inline constexpr DWORD kTypeChars = 509;  // the text itself, in the fixed data
inline constexpr DWORD kTypeAnyVariant = 511;

inline constexpr DWORD kBindingDefault = 0;
inline constexpr DWORD kBindingVariant = 1;
inline constexpr ULONG kNoValue = 0xFFFFFFFF;  // for an offset or a length

// The status of one value.
inline constexpr int32_t kValueCut = -5;
inline constexpr int32_t kValueStatusUnknown = -7;

struct CursorBlob {
    ULONG size = 0;
    uint8_t* bytes = nullptr;
};

// Where the values of one column go in each row of the fixed data.
struct DBCOLUMNBINDING {
    DBCOLUMNID columnId;
    ULONG obData = 0;
    ULONG cbMaxLen = 0;
    ULONG obVarDataLen = kNoValue;
    ULONG obInfo = kNoValue;
    DWORD dwBinding = kBindingDefault;
    DWORD dwDataType = kTypeText;

    bool operator==(const DBCOLUMNBINDING&) const = default;
};

// One value on its way into or out of the row being edited.
struct DBBINDPARAMS {
    ULONG cbMaxLen = 0;
    DWORD dwBinding = kBindingDefault;
    DWORD dwDataType = 0;
    ULONG cbVarDataLen = kNoValue;
    int32_t dwInfo = kValueStatusUnknown;
    void* pData = nullptr;
};

// The cursor makes both buffers with the task allocator.
inline constexpr DWORD kFetchCursorAllocates = 1;

struct DBFETCHROWS {
    ULONG cRowsRequested = 0;
    DWORD dwFlags = 0;
    void* pData = nullptr;
    void* pVarData = nullptr;
    ULONG cbVarData = 0;
    ULONG cRowsReturned = 0;
};

// What we pass to every cursor, and what our own cursors take every fetch record to be. With `grow` they may replace
// the variable data, a block of the task allocator of `unitSize` times `*unitCount` bytes, by a larger one. The unbound
// cursor takes a `cRowsReturned` other than 0 as a request to count rows ahead.
struct QV_FETCH_ROWS : DBFETCHROWS {
    BOOL grow = 0;
    ULONG unitSize = 0;
    ULONG* unitCount = nullptr;
    void** varDataStart = nullptr;
};

// The bookmarks of one byte.
enum class StandardBookmark : uint8_t { Current = 1, Beginning, End };

enum class RowAction : DWORD { None = 0, Edit = 1, Add = 3 };
enum class EditMode : DWORD { None = 1, Editing, Adding };
enum class SeekFlag : DWORD { Equal = 3, PartialEqual = 6 };
inline constexpr DWORD kFindForward = 1;

// Put in the out variable of `Clone`, it tells the unbound cursor to go on announcing its changes.
inline void* const kKeepSourceAnnouncing = reinterpret_cast<void*>(~uintptr_t{0});

// What a notification is about: a set of these bits.
inline constexpr DWORD kCurrentRowChanged = 1;
inline constexpr DWORD kCurrentRowDataChanged = 2;
inline constexpr DWORD kOtherRowDataChanged = 4;
inline constexpr DWORD kSetOfRowsChanged = 32;
inline constexpr DWORD kMetadataChanged = 128;

enum class NotifyReason : DWORD {
    Deleted = 1,
    Inserted = 2,  // arg1: the bookmark of the new row
    Modified = 3,
    Move = 6,  // arg1: the bookmark of the target
    Find = 7,
    Refresh = 15,
    Seek = 16,
    AddNew = 20,
    CancelUpdate = 29,
    SetColumn = 30,
    Edit = 31,
    RowRefreshed = 33,
    AllRowsRemoved = 1001,  // the row store's own
    RowsRenumbered = 1002,  // the converter's own: rows other than the current one have come or gone
};

struct DBNOTIFYREASON {
    NotifyReason reason;
    VARIANT arg1;
    VARIANT arg2;
};

// Answers of outside cursors that get special treatment.
inline constexpr HRESULT kCursorFetchAgain = static_cast<HRESULT>(0x80040E0A);
inline constexpr HRESULT kCursorUpdateInProgress = static_cast<HRESULT>(0x80040E15);
inline constexpr HRESULT kCursorFindNotSupported = static_cast<HRESULT>(0x800A0CB3);
inline constexpr HRESULT kCursorFindNeedsIndex = static_cast<HRESULT>(0x800A0BC3);

struct ICursor : IUnknown {
    static constexpr IID kIid = CursorFamilyGuid(0x9F6AA700);

    virtual HRESULT STDMETHODCALLTYPE GetColumnsCursor(REFIID iid, void** columns, ULONG* rowCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBindings(ULONG count, const DBCOLUMNBINDING* bindings, ULONG rowLength,
                                                  DWORD flags) = 0;
    // The caller frees `*bindings` with the task allocator.
    virtual HRESULT STDMETHODCALLTYPE GetBindings(ULONG* count, DBCOLUMNBINDING** bindings, ULONG* rowLength) = 0;
    // Fetches the rows after the current one. The last of them becomes current.
    virtual HRESULT STDMETHODCALLTYPE GetNextRows(int64_t rowsToSkip, DBFETCHROWS* fetch) = 0;
    virtual HRESULT STDMETHODCALLTYPE Requery() = 0;
};

struct ICursorMove : ICursor {
    static constexpr IID kIid = CursorFamilyGuid(0xACFF0690);

    // With `fetch`, an outside cursor also fetches rows, starting with the one it moved to. Ours never do.
    virtual HRESULT STDMETHODCALLTYPE Move(ULONG length, const void* bookmark, int64_t offset, DBFETCHROWS* fetch) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBookmark(const DBCOLUMNID* type, ULONG maxLength, ULONG* length,
                                                  void* bookmark) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(DWORD flags, REFIID iid, void** clone) = 0;
};

struct ICursorScroll : ICursorMove {
    static constexpr IID kIid = CursorFamilyGuid(0xBB87E420);

    virtual HRESULT STDMETHODCALLTYPE Scroll(ULONG numerator, ULONG denominator, DBFETCHROWS* fetch) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetApproximatePosition(ULONG length, const void* bookmark, ULONG* numerator,
                                                             ULONG* denominator) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetApproximateCount(int64_t* count, DWORD* fullyPopulated) = 0;
};

struct ICursorUpdateARow : IUnknown {
    static constexpr IID kIid = CursorFamilyGuid(0xD14216A0);

    virtual HRESULT STDMETHODCALLTYPE BeginUpdate(RowAction action) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColumn(const DBCOLUMNID* column, DBBINDPARAMS* value, DWORD* flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEditMode(EditMode* mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Update(const DBCOLUMNID* bookmarkType, ULONG* length, void** bookmark) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
    virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
};

struct ICursorFind : IUnknown {
    static constexpr IID kIid = CursorFamilyGuid(0xE01D7850);

    virtual HRESULT STDMETHODCALLTYPE FindByValues(ULONG length, const void* bookmark, DWORD flags, ULONG count,
                                                   const DBCOLUMNID* columns, const VARIANT* values,
                                                   const SeekFlag* seekFlags, DBFETCHROWS* fetch) = 0;
};

// The phases of a change. Any answer of `OKToDo` but S_OK refuses it.
struct INotifyDBEvents : IUnknown {
    static constexpr IID kIid = CursorFamilyGuid(0xDB526CC0);

    virtual HRESULT STDMETHODCALLTYPE OKToDo(DWORD events, ULONG count, DBNOTIFYREASON* reasons) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancelled(DWORD events, ULONG count, DBNOTIFYREASON* reasons) = 0;
    virtual HRESULT STDMETHODCALLTYPE SyncBefore(DWORD events, ULONG count, DBNOTIFYREASON* reasons) = 0;
    virtual HRESULT STDMETHODCALLTYPE AboutToDo(DWORD events, ULONG count, DBNOTIFYREASON* reasons) = 0;
    virtual HRESULT STDMETHODCALLTYPE FailedToDo(DWORD events, ULONG count, DBNOTIFYREASON* reasons) = 0;
    virtual HRESULT STDMETHODCALLTYPE SyncAfter(DWORD events, ULONG count, DBNOTIFYREASON* reasons) = 0;
    virtual HRESULT STDMETHODCALLTYPE DidEvent(DWORD events, ULONG count, DBNOTIFYREASON* reasons) = 0;
};

// Offered by the client site of a container that binds controls to its own data.
struct IBoundObjectSite : IUnknown {
    static constexpr IID kIid = {0x9BFBBC01, 0xEFF1, 0x101A, {0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

    virtual HRESULT STDMETHODCALLTYPE GetCursor(DISPID property, ICursor** cursor, void* reserved) = 0;
};

inline constexpr bool kIs32Bit = sizeof(void*) == 4;
static_assert(!kIs32Bit || (sizeof(DBCOLUMNID) == 24 && offsetof(DBCOLUMNID, number) == 20));
static_assert(!kIs32Bit || (sizeof(DBCOLUMNBINDING) == 48 && offsetof(DBCOLUMNBINDING, dwDataType) == 44));
static_assert(!kIs32Bit || (sizeof(DBBINDPARAMS) == 24 && offsetof(DBBINDPARAMS, pData) == 20));
static_assert(!kIs32Bit || (sizeof(DBFETCHROWS) == 24 && offsetof(DBFETCHROWS, cRowsReturned) == 20));
static_assert(!kIs32Bit || (sizeof(DBNOTIFYREASON) == 40 && offsetof(DBNOTIFYREASON, arg1) == 8));
static_assert(!kIs32Bit || (sizeof(QV_FETCH_ROWS) == 40 && sizeof(CursorBlob) == 8));

}  // namespace lattix
