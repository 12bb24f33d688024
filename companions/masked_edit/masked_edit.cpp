/*
 * Lays an input mask over an edit window that belongs to someone else and is reached only through
 * the sink. The window's text is the only copy of the entry: each edit reads it, fits it into a
 * MaskedText, changes that and writes it back through Commit. While showingMask_ is set the window
 * shows the mask with its prompts; ShowValue puts the plain value back. uneditedText_ holds the
 * text from before the mask was shown, until the first edit. The owner offers messages to
 * QueryMessage and passes those wanted to HandleMessage.
 */
#include "masked_edit/masked_edit.h"

#include <algorithm>
#include <utility>

#include "common/messages.h"
#include "framework/automation_error.h"
#include "platform/desktop.h"
#include "platform/scoped_value.h"
#include "platform/variant.h"

namespace lattix {
namespace {

// The window turns these characters into its clipboard messages.
constexpr char kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;

// A blank entry gives no prompts even when they are included, so an empty field does not read as a
// row of prompts.
std::string ValueOf(const MaskedText& text, bool promptInclude) {
    return promptInclude && !text.IsBlank() ? text.Display() : text.Value();
}

}  // namespace

HRESULT CQVMaskedEdit::SetMask(BSTR mask, BOOL applyNow) {
    return CatchAsResult([&] {
        // The window's text can only be understood with the mask it was written with, so the value
        // goes back before the mask changes.
        ShowValue();
        mask_ = ToNarrow(mask);
        if (applyNow) ShowMask();
        return S_OK;
    });
}

HRESULT CQVMaskedEdit::SetPromptChar(char character) {
    return CatchAsResult([&] {
        if (character == prompt_ || character == '\0') return S_OK;
        const bool wasShowing = showingMask_;
        {
            // The old prompts have to go, whether they belong to the value or not.
            const ScopedValue without(promptInclude_, false);
            ShowValue();
        }
        // Changed only now, because ShowValue fits the window's text with the old prompt.
        prompt_ = character;
        if (wasShowing) ShowMask();
        return S_OK;
    });
}

HRESULT CQVMaskedEdit::SetPromptInclude(BOOL include) {
    promptInclude_ = include != FALSE;
    return S_OK;
}

HRESULT CQVMaskedEdit::SetClipMode(int mode) {
    clipMode_ = static_cast<ClipMode>(mode);
    return S_OK;
}

HRESULT CQVMaskedEdit::SetSink(IUnknown* sink, DWORD) {
    return CatchAsResult([&] {
        ComPtr<IQVMaskedEditSink> next = Query<IQVMaskedEditSink>(sink);
        if (sink && !next) return E_NOINTERFACE;
        // The value is put back through the old sink, since the new one may lead to another
        // window.
        if (next != sink_) ShowValue();
        sink_ = std::move(next);
        return S_OK;
    });
}

HRESULT CQVMaskedEdit::GetState(DWORD* state) {
    if (!state) return E_POINTER;
    *state = IsActive() ? kMaskActive : 0;
    return S_OK;
}

HRESULT CQVMaskedEdit::FormatText(BSTR text, BSTR* formatted, BOOL promptInclude, MaskFormat format) {
    if (!formatted) return E_POINTER;
    *formatted = nullptr;
    return CatchAsResult([&] {
        const std::optional<MaskedText> fitted = Fit(ToNarrow(text));
        if (!fitted) return E_INVALIDARG;
        // For editing, a blank entry gives the whole mask too, where ValueOf would give the bare
        // value.
        const bool wholeMask = promptInclude && format == MaskFormat::Editing;
        *formatted = Bstr(wholeMask ? fitted->Display() : ValueOf(*fitted, promptInclude)).Detach();
        return S_OK;
    });
}

HRESULT CQVMaskedEdit::QueryMessage(UINT message) {
    constexpr UINT kWanted[] = {WM_CHAR, WM_KEYDOWN, WM_SETTEXT, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR};
    // The WM_SETTEXT that Write sends comes past here as well. It is declined while writing_ is
    // set, or it would be handled as a new text from outside.
    return IsActive() && !writing_ && std::ranges::count(kWanted, message) != 0 ? kMaskWantsMessage : S_FALSE;
}

HRESULT CQVMaskedEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (!result) return E_POINTER;
    *result = message == WM_SETTEXT;
    return CatchAsResult([&] {
        // Handling calls out to the sink, which may release the last reference to this object.
        const ComPtr<CQVMaskedEdit> held = this;
        return IsActive() && Handle({message, wParam, lParam}) ? kMaskHandledMessage : S_OK;
    });
}

// Nothing when there is no mask or the text does not fit it. Callers then leave the text alone or
// start from an empty mask.
std::optional<MaskedText> CQVMaskedEdit::Fit(std::string_view text) const {
    MaskedText fitted(mask_, prompt_);
    if (mask_.empty() || !fitted.Insert(text, 0)) return std::nullopt;
    return fitted;
}

LRESULT CQVMaskedEdit::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    LRESULT result = 0;
    // The local reference keeps the sink alive should the call replace sink_. Without a sink the
    // answer is 0.
    if (const ComPtr<IQVMaskedEditSink> sink = sink_) sink->SendEditMessage(message, wParam, lParam, &result);
    return result;
}

std::string CQVMaskedEdit::WindowText() const {
    std::string text(Send(WM_GETTEXTLENGTH), '\0');
    // WM_GETTEXT counts the terminating null in the size it is given, but not in its answer.
    text.resize(Send(WM_GETTEXT, text.size() + 1, ToLParam(text.data())));
    return text;
}

TextRange CQVMaskedEdit::Selection() const {
    const LRESULT both = Send(EM_GETSEL);
    return {LOWORD(both), HIWORD(both)};
}

// The window's owner takes this for no edit; it hears of those through `QVM_MaskedTextChange`.
void CQVMaskedEdit::Write(const std::string& text) {
    const ScopedValue writing(writing_, true);
    Send(WM_SETTEXT, 0, ToLParam(text.c_str()));
}

void CQVMaskedEdit::Report(const std::string& text, int position) const {
    const ComPtr<IQVMaskedEditSink> sink = sink_;
    if (!sink) return;
    BSTR invalidText = Bstr(text).Detach();
    sink->OnValidationError(&invalidText, static_cast<int16_t>(position));
    // The host may have replaced it.
    Bstr::Adopt(invalidText);
}

void CQVMaskedEdit::ShowMask() {
    // The flag is set even if the text turns out not to fit; the window then keeps that text as it
    // is.
    if (!IsActive() || std::exchange(showingMask_, true)) return;
    const std::string text = WindowText();
    uneditedText_ = text;
    const std::optional<MaskedText> fitted = Fit(text);
    if (!fitted) return;
    if (fitted->Display() == text) {
        // It came with prompts, which may be no part of the value.
        if (!promptInclude_) uneditedText_ = fitted->Value();
        return;
    }

    const TextRange selection = Selection();
    // Noted before Write, because setting the text loses the selection. A text selected as a whole
    // stays so, and typing still replaces all of it.
    const bool wasAll = selection.start != selection.end && selection == TextRange{0, static_cast<int>(text.size())};
    Write(fitted->Display());
    const int caret = fitted->PlaceFrom(selection.start);
    wasAll ? Send(EM_SETSEL, 0, -1) : Send(EM_SETSEL, caret, caret);
}

void CQVMaskedEdit::ShowValue() {
    if (!std::exchange(showingMask_, false)) return;
    const std::string text = WindowText();
    const std::optional<MaskedText> fitted = Fit(text);
    if (!fitted) return;
    // An entry that was not edited gets back exactly the text it had, not one rebuilt from the
    // mask.
    const std::string value = uneditedText_.value_or(ValueOf(*fitted, promptInclude_));
    if (value != text) Write(value);
}

// An entry that was begun and not finished is reported, and kept.
void CQVMaskedEdit::EndEntry() {
    // Has to come before ShowValue, which clears showingMask_ and may take the prompts out of the
    // window. Only an edited entry counts, so a gap in a text that was set is not reported.
    const std::optional<MaskedText> edited = showingMask_ && !uneditedText_ ? Fit(WindowText()) : std::nullopt;
    ShowValue();
    if (!edited || edited->IsBlank()) return;
    if (const std::optional<int> gap = edited->FirstGap()) Report(edited->Display(), *gap);
}

void CQVMaskedEdit::OnSetText(const char* text) {
    Write(text ? text : "");
    // Makes ShowMask start afresh and keep the new text as the unedited one.
    showingMask_ = false;
    ShowMask();
    Send(QVM_MaskedTextChange);
}

bool CQVMaskedEdit::Handle(const Message& message) {
    switch (message.id) {
        case WM_CHAR: return OnCharacter(static_cast<char>(message.wParam));
        case WM_KEYDOWN: return OnKeyDown(static_cast<int>(message.wParam));
        case WM_SETTEXT: OnSetText(FromLParam<const char>(message.lParam)); break;
        case WM_COPY: Copy(); break;
        case WM_CUT: Copy(); [[fallthrough]];
        case WM_CLEAR:
            // Without a selection Erase would empty the place after the caret, which cutting and
            // clearing must not do.
            if (const TextRange selection = Selection(); selection.start != selection.end) Erase(false);
            break;
        case WM_PASTE:
            if (std::optional<std::string> pasted = desktop::ClipboardText()) {
                // Only the first line is used: "12\r\n34" pastes "12".
                pasted->resize(std::min(pasted->size(), pasted->find_first_of("\r\n")));
                Enter(*pasted, [&](MaskedText& text, int caret) { return text.Insert(*pasted, caret); });
            }
            break;
        case QVM_MaskSetFocus: ShowMask(); break;
        case QVM_MaskKillFocus:
        case QVM_MaskRefresh: EndEntry(); break;
        default: return false;
    }
    return true;
}

bool CQVMaskedEdit::OnCharacter(char character) {
    // Left to the window, which answers with WM_COPY, WM_PASTE or WM_CUT; those come back to
    // Handle.
    if (character == kCtrlC || character == kCtrlV || character == kCtrlX) return false;
    // Backspace has acted as a key already, and no other control character means anything on one line.
    if (static_cast<unsigned char>(character) >= ' ') {
        Enter({character}, [&](MaskedText& text, int caret) { return text.Type(character, caret); });
    }
    return true;
}

bool CQVMaskedEdit::OnKeyDown(int key) {
    if (key != VK_BACK && key != VK_DELETE) return false;
    // Shift+Delete is the older key for cutting.
    if (key == VK_DELETE && desktop::IsKeyDown(VK_SHIFT)) Copy();
    Erase(key == VK_BACK);
    return true;
}

void CQVMaskedEdit::Copy() const {
    const auto [start, end] = Selection();
    const std::string shown = WindowText();
    // The second test keeps substr within the text.
    if (start == end || start >= std::ssize(shown)) return;
    const std::optional<MaskedText> text = Fit(shown);
    // Text that does not fit the mask is copied as shown, whatever the mode.
    const bool entriesOnly = text && clipMode_ == ClipMode::ExcludeMaskLiterals;
    desktop::SetClipboardText(WindowRef::Focused(),
                              entriesOnly ? text->Entries(start, end) : shown.substr(start, end - start));
}

// Empties the selection, or else the place before or after the caret.
void CQVMaskedEdit::Erase(bool backwards) {
    if (IsReadOnly()) return;
    std::optional<MaskedText> text = Fit(WindowText());
    // Text that does not fit has no places to erase, so the empty mask replaces it.
    if (!text) return Commit(MaskedText(mask_, prompt_), 0);

    auto [start, end] = Selection();
    if (start == end) {
        // Looks for a place that takes input, so that Backspace after a literal empties the place
        // before that literal.
        const std::optional<int> place = backwards ? text->PlaceBefore(start) : text->PlaceFrom(start);
        if (!place) return;
        start = *place;
        end = start + 1;
    }
    text->Erase(start, end);
    Commit(*text, start);
}

// Replaces the selection by what `input` puts in. When that does not fit, nothing changes.
template <class Input>
void CQVMaskedEdit::Enter(const std::string& entered, Input input) {
    if (IsReadOnly() || entered.empty()) return;
    const std::optional<MaskedText> fitted = Fit(WindowText());
    const TextRange selection = fitted ? Selection() : TextRange{};
    MaskedText text = fitted.value_or(MaskedText(mask_, prompt_));
    // All of this happens on a copy. The window changes in Commit alone, so a refused entry also
    // leaves the selected text as it was.
    text.Erase(selection.start, selection.end);

    const int place = text.PlaceFrom(selection.start);
    // Taken before the input is tried, which may already alter the text. The report shows what was
    // refused in position: "1_-__" with "x" at 1 becomes "1x-__".
    std::string attempt = text.Display();
    if (const std::optional<int> caret = input(text, place)) return Commit(text, *caret);
    Report(attempt.replace(place, entered.size(), entered), place);
}

void CQVMaskedEdit::Commit(const MaskedText& text, int caret) {
    // When nothing changes, only the caret moves, and neither the window nor its owner hears of an
    // edit.
    const bool changed = text.Display() != WindowText();
    if (changed) {
        showingMask_ = true;
        // From now on the value comes from what the window shows, and EndEntry may report a gap.
        uneditedText_.reset();
        Write(text.Display());
    }
    // Moves the caret on to the next place that takes input.
    caret = text.PlaceFrom(caret);
    Send(EM_SETSEL, caret, caret);
    Send(EM_SCROLLCARET);
    // Sent last, so that the owner finds the text and the caret in their final state.
    if (changed) Send(QVM_MaskedTextChange);
}

}  // namespace lattix
