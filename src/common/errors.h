// Automation errors by number, and the localised message texts that go with them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/automation_error.h"
#include "resources/strings.h"

namespace lattix {

class Control;

// What fills the placeholders "|1" to "|9" of a message, in that order.
using MessageTexts = std::initializer_list<std::string_view>;

inline constexpr uint32_t kControlErrorBase = 0x800A0000;

constexpr HRESULT ErrorResult(MessageId error) {
    return static_cast<HRESULT>(kControlErrorBase | static_cast<uint32_t>(error));
}

// Fails the current automation call with the error's code and message.
[[noreturn]] void QVRaiseError(MessageId error, MessageTexts texts = {});
// The same for an object that may have no control: without one it does nothing and returns.
void QVRaiseError(const Control* control, MessageId error, MessageTexts texts = {});

// From the resource library that the setting "Localize32" names when that has the text, else our own.
std::string QVLoadString(MessageId message);
std::string QVLoadMessage(MessageId message, MessageTexts texts);

// Replaces the first occurrence of each marker. Every search covers what earlier ones inserted.
std::string QVFillPlaceholders(std::string text, MessageTexts texts);

// The resource library is looked for once; this makes the next text look for it again.
void QVResetResourceLibrary();

// Describes a failure to a caller that does not come through IDispatch.
void LeaveErrorInfo(REFIID failedInterface, const std::string& description);

}  // namespace lattix
