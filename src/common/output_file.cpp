#include "common/output_file.h"

#include "common/errors.h"

namespace lattix {

HRESULT FileErrorResult(DWORD systemError) {
    switch (systemError) {
        case ERROR_SUCCESS: return S_OK;
        case ERROR_FILE_NOT_FOUND: return ErrorResult(MessageId::FileNotFound);
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH: return ErrorResult(MessageId::PathNotFound);
        case ERROR_TOO_MANY_OPEN_FILES: return ErrorResult(MessageId::TooManyFiles);
        case ERROR_ACCESS_DENIED: return ErrorResult(MessageId::PermissionDenied);
        case ERROR_BAD_FORMAT:
        case ERROR_INVALID_DRIVE:
        case ERROR_INVALID_NAME: return ErrorResult(MessageId::BadFileName);
        case ERROR_NOT_READY: return ErrorResult(MessageId::DiskNotReady);
        case ERROR_WRITE_FAULT:
        case ERROR_READ_FAULT: return ErrorResult(MessageId::DeviceIoError);
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return ErrorResult(MessageId::FileAlreadyOpen);
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL: return ErrorResult(MessageId::DiskFull);
        case ERROR_REM_NOT_LIST: return ErrorResult(MessageId::DeviceUnavailable);
        case ERROR_DUP_NAME:
        case ERROR_ALREADY_EXISTS: return ErrorResult(MessageId::FileAlreadyExists);
        default: return E_FAIL;
    }
}

void RaiseOnFileError(HRESULT result, MessageId otherwise) {
    using enum MessageId;
    if (SUCCEEDED(result)) return;
    if (result == E_OUTOFMEMORY) QVRaiseError(OutOfMemory);
    for (const MessageId error :
         {FileNotFound, FileAlreadyOpen, DeviceIoError, FileAlreadyExists, DiskFull, BadFileName, TooManyFiles,
          DeviceUnavailable, PermissionDenied, DiskNotReady, PathNotFound}) {
        if (result == ErrorResult(error)) QVRaiseError(error);
    }
    QVRaiseError(otherwise);
}

CQVOutputFile::~CQVOutputFile() {
    Flush();
}

HRESULT CQVOutputFile::Open(const std::string& path, uint32_t flags) {
    Flush();
    Close();
    buffered_ = 0;  // what the last file could not take does not belong in this one

    const bool append = (flags & (kOverwrite | kAppend)) == kAppend;
    return Record(file_.Open(path, append ? File::Mode::Append : File::Mode::Overwrite));
}

HRESULT CQVOutputFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (buffered_ == kBufferSize && FAILED(Flush())) return lastResult_;
        const size_t copied = bytes.copy(&buffer_[buffered_], kBufferSize - buffered_);
        buffered_ += copied;
        bytes.remove_prefix(copied);
    }
    return S_OK;
}

HRESULT CQVOutputFile::Flush() {
    if (buffered_ > 0 && file_.IsOpen() && FAILED(Record(file_.Write(buffer_.data(), buffered_)))) return lastResult_;
    buffered_ = 0;
    return S_OK;
}

HRESULT CQVOutputFile::Close() {
    return file_.IsOpen() ? Record(file_.Close()) : S_OK;
}

}  // namespace lattix
