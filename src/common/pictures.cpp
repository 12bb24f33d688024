#include "common/pictures.h"

#include "common/errors.h"
#include "common/variants.h"
#include "platform/file.h"
#include "platform/picture.h"

namespace lattix {
namespace {

MessageId PictureFileError(DWORD systemError) {
    switch (systemError) {
        case ERROR_FILE_NOT_FOUND: return MessageId::FileNotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE: return MessageId::PathNotFound;
        case ERROR_TOO_MANY_OPEN_FILES: return MessageId::TooManyFiles;
        case ERROR_ACCESS_DENIED: return MessageId::PathFileAccessError;
        case ERROR_SHARING_VIOLATION: return MessageId::PermissionDenied;
        default: return MessageId::DeviceIoError;
    }
}

ComPtr<IPicture> QVPictureFromHandle(int handle) {
    return handle == 0 ? nullptr : PictureFromHandle(static_cast<OLE_HANDLE>(handle));
}

ComPtr<IDispatch> UnlessEmpty(const ComPtr<IPicture>& picture) {
    return PictureType(picture.Get()) > PICTYPE_NONE ? Query<IDispatch>(picture) : nullptr;
}

}  // namespace

ComPtr<IDispatch> QVPictureFromVariant(const Control* control, const VARIANT& value) {
    const VARIANT direct = QVDerefVariant(value);
    switch (direct.vt) {
        case VT_EMPTY:
        case VT_NULL: return nullptr;
        case VT_I2: return UnlessEmpty(QVPictureFromHandle(direct.iVal));
        case VT_I4: return UnlessEmpty(QVPictureFromHandle(direct.lVal));
        case VT_BSTR: return UnlessEmpty(QVLoadPictureFile(control, ToNarrow(direct.bstrVal)));
        case VT_DISPATCH: return direct.pdispVal;
        default: QVRaiseError(control, MessageId::InvalidPropertyValue); return nullptr;
    }
}

ComPtr<IPicture> QVLoadPictureFile(const Control* control, const std::string& path) {
    if (path.empty()) return nullptr;
    const FileContents file = ReadWholeFile(path);
    if (file.error == ERROR_SUCCESS) return PictureFromBytes(file.bytes);
    QVRaiseError(control, PictureFileError(file.error));
    return nullptr;
}

}  // namespace lattix
