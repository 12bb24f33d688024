// The masked-edit component. It works an edit window through the sink that the window gives it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/masked_edit.h"
#include "masked_edit/masked_text.h"
#include "platform/edit_box.h"
#include "resources/enumerations.h"

namespace lattix {

// With the focus the window shows the whole mask, and without it the value. A text that the user does not edit comes
// back exactly as it was, and one that does not fit the mask is left alone until the user types over it.
class CQVMaskedEdit final : public ComObject<IQVMaskedEdit> {
public:
    HRESULT STDMETHODCALLTYPE SetMask(BSTR mask, BOOL applyNow) override;
    HRESULT STDMETHODCALLTYPE SetPromptChar(char character) override;
    HRESULT STDMETHODCALLTYPE SetPromptInclude(BOOL include) override;
    HRESULT STDMETHODCALLTYPE SetClipMode(int mode) override;
    HRESULT STDMETHODCALLTYPE SetSink(IUnknown* sink, DWORD reserved) override;
    HRESULT STDMETHODCALLTYPE HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    HRESULT STDMETHODCALLTYPE QueryMessage(UINT message) override;
    HRESULT STDMETHODCALLTYPE FormatText(BSTR text, BSTR* formatted, BOOL promptInclude, MaskFormat format) override;
    HRESULT STDMETHODCALLTYPE GetState(DWORD* state) override;

private:
    bool IsActive() const { return sink_ && !mask_.empty(); }
    std::optional<MaskedText> Fit(std::string_view text) const;

    // The window.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    std::string WindowText() const;
    TextRange Selection() const;
    bool IsReadOnly() const { return Send(kMaskQueryReadOnly) != 0; }
    void Write(const std::string& text);
    void Report(const std::string& text, int position) const;

    void ShowMask();
    void ShowValue();
    void EndEntry();
    void OnSetText(const char* text);

    // Editing. These answer false for what is the window's own business.
    bool Handle(const Message& message);
    bool OnCharacter(char character);
    bool OnKeyDown(int key);
    void Copy() const;
    void Erase(bool backwards);
    template <class Input>
    void Enter(const std::string& entered, Input input);
    void Commit(const MaskedText& text, int caret);

    std::string mask_;
    char prompt_ = '_';
    bool promptInclude_ = false;
    ClipMode clipMode_ = ClipMode::IncludeMaskLiterals;
    ComPtr<IQVMaskedEditSink> sink_;

    bool showingMask_ = false;
    std::optional<std::string> uneditedText_;  // what the window held before it showed the mask, until an edit
    bool writing_ = false;
};

}  // namespace lattix
