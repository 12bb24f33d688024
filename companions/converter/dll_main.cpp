// The converter from OLE DB to the cursor interfaces, and how it is registered.

#include "converter/source_cursor.h"
#include "data/data_source.h"
#include "framework/automation_error.h"
#include "framework/win32/class_registration.h"
#include "framework/win32/com_server.h"
#include "framework/win32/registry.h"
#include "platform/library.h"
#include "platform/text.h"

namespace lattix {
namespace {

// In lower case, because it is compared with a lowered path. The backslash keeps a longer name
// with the same ending from matching.
constexpr char kFileName[] = "\\qvcurs32.dll";

class CursorConverter final : public ComObject<IRowsetConverter, IRowPositionConverter> {
public:
    HRESULT STDMETHODCALLTYPE CursorFromRowset(IUnknown* rowset, ICursor** cursor, DWORD) override {
        // Require stands inside the callback, so an object without IRowset gives a failure code to
        // the caller instead of an exception.
        return HandOut(cursor, [&] { return SourceCursor::Open(*Require<IRowset>(rowset), std::nullopt); });
    }

    HRESULT STDMETHODCALLTYPE CursorFromRowPosition(IUnknown* object, ICursor** cursor, DWORD) override {
        return HandOut(cursor, [&] {
            // The cursor opens on the rowset behind the position and is given the position too,
            // where a plain rowset passes none.
            const SharedPosition position(*Require<IRowPosition>(object));
            return SourceCursor::Open(position.Rowset(), position);
        });
    }

private:
    // Clears the result first, so the caller finds null after a failure. Exceptions become result
    // codes here, since they must not cross a COM call, and Detach passes the reference on to the
    // caller.
    static HRESULT HandOut(ICursor** cursor, const std::function<ComPtr<ICursor>()>& open) {
        if (!cursor) return E_POINTER;
        *cursor = nullptr;
        return CatchAsResult([&] {
            *cursor = open().Detach();
            return S_OK;
        });
    }
};

std::span<const ComClass> ServedClasses() {
    // Static, because the span that is returned points to it.
    static const ComClass served{
        .id = kClsidCursorConverter,
        .name = "Lattix Cursor Converter",
        .progId = {},
        .control = {},
        .create = [](IUnknown*) { return ComPtr<IRowsetConverter>(MakeCom<CursorConverter>()); },
    };
    return {&served, 1};
}

std::string RegisteredServer() {
    const RegistryKey key(HKEY_CLASSES_ROOT, "CLSID\\" + GuidText(kClsidCursorConverter) + "\\InprocServer32");
    // Empty text stands for a class id with no server, which Register takes as vacant.
    return key.Text().value_or(std::string());
}

// The class id is not ours alone, and other programs may depend on the converter that has it. Only another copy of
// this one is replaced.
HRESULT Register() {
    const std::string server = RegisteredServer();
    // A server at C:\Apps\QVCURS32.DLL is replaced. One with another file name stays, and the
    // answer is still S_OK, so that registering does not fail because of it.
    const bool vacant = server.empty() || ToLower(server).ends_with(kFileName);
    return vacant ? RegisterClasses(ServedClasses()) : S_OK;
}

HRESULT Unregister() {
    // Stricter than Register: the whole path must be that of this module, so removing one copy
    // leaves the entry of a copy in another folder.
    return EqualsIgnoringCase(RegisteredServer(), ModulePath()) ? UnregisterClasses(ServedClasses()) : S_OK;
}

}  // namespace

const ComServer& ThisServer() {
    static const ComServer server{.classes = ServedClasses(), .enter = Register, .remove = Unregister};
    return server;
}

}  // namespace lattix
