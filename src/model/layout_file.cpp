#include "model/layout_file.h"

#include "common/output_file.h"
#include "common/variants.h"
#include "model/layout_file_format.h"
#include "platform/stream.h"

namespace lattix {
namespace layout_file {
namespace {

Variant ValueOf(CallOutcome outcome) {
    Require(outcome.result);
    return std::move(outcome.value);
}

}  // namespace

void Require(HRESULT result) {
    if (FAILED(result)) throw AutomationError(result);
}

Variant Get(IUnknown* object, std::string_view name, std::initializer_list<Variant> indexes) {
    return ValueOf(QVInvokeByName(object, name, DISPATCH_PROPERTYGET, indexes));
}

Variant Call(IUnknown* object, std::string_view name, std::initializer_list<Variant> arguments) {
    return ValueOf(QVInvokeByName(object, name, DISPATCH_METHOD, arguments));
}

ComPtr<IUnknown> ItemOf(IUnknown* collection, int16_t index) {
    ComPtr<IUnknown> item = ObjectOf(Call(collection, "Item", {index}));
    Require(item ? S_OK : E_POINTER);
    return item;
}

ComPtr<IUnknown> ObjectOf(const VARIANT& value) {
    return value.vt == VT_DISPATCH ? value.pdispVal : nullptr;
}

}  // namespace layout_file

HRESULT CQVLayoutFile::Save(const std::string& path, int flags) const {
    if (!control_->Site()) return E_FAIL;
    return CatchAsResult([&] {
        const std::vector<uint8_t> bytes = layout_file::WriteLayout(*control_, layout_, kind_, *Target(), flags);
        CQVOutputFile file;
        layout_file::Require(file.Open(path));
        layout_file::Require(file.Write(bytes.data(), bytes.size()));
        layout_file::Require(file.Flush());
        return file.Close();
    });
}

HRESULT CQVLayoutFile::Load(const std::string& path) const {
    if (!control_->Site()) return E_FAIL;
    return CatchAsResult([&] {
        const FileContents contents = ReadWholeFile(path);
        if (contents.error != ERROR_SUCCESS) return FileErrorResult(contents.error);
        layout_file::ReadLayout(*control_, kind_, *Target(), *CreateMemoryStream(contents.bytes));
        return S_OK;
    });
}

ComPtr<IDispatch> CQVLayoutFile::Target() const {
    ComPtr<IDispatch> extended = control_->GetExtendedControl();
    return extended ? extended : ComPtr<IDispatch>(control_->Dispatch());
}

}  // namespace lattix
