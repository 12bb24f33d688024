// What the text and the HTML export have in common.
#pragma once

#include "common/output_file.h"
#include "engine/bulk_reader.h"

namespace lattix {

// Keeps its first failure, after which it writes nothing more.
class FileSink : public CQVRowSink {
public:
    HRESULT GetErrorResult() const final { return result_; }
    bool IsGood() const { return SUCCEEDED(result_); }

    void Open(const std::string& path, ExportFlags flags) { Note(file_.Open(path, static_cast<uint32_t>(flags))); }
    void Close() {
        Note(file_.Flush());
        Note(file_.Close());
    }

protected:
    static constexpr std::string_view kEndOfRow = "\r\n";

    ~FileSink() = default;

    void Note(HRESULT result) {
        if (IsGood()) result_ = result;
    }
    template <class... Texts>
    void Write(const Texts&... texts) {
        ((IsGood() ? Note(file_.Write(texts)) : void()), ...);
    }

private:
    CQVOutputFile file_;
    HRESULT result_ = S_OK;
};

}  // namespace lattix
