/*
 * Turns message numbers into texts and raises them as automation errors. A text comes from the
 * localised resource library if it has one, otherwise from the built-in strings, and then has its
 * placeholders filled. The library is opened on first use and shared by all threads under
 * `QVLibraryLock`.
 */
#include "common/errors.h"

#include <optional>

#include "common/locks.h"
#include "common/product_settings.h"
#include "platform/library.h"
#include "platform/variant.h"
#include "resources/product.h"

namespace lattix {
namespace {

// Nothing until it has been looked for; after a failed search, a library without texts.
std::optional<ResourceLibrary> resourceLibrary;

std::string LocalisedString(int stringId) {
    // Held until the text has been read, so that `QVResetResourceLibrary` on another thread cannot
    // drop the library in between.
    const std::scoped_lock lock(QVLibraryLock);
    if (!resourceLibrary) {
        const std::string path = QVReadProductRegValue(kLocalizeSetting).value_or("");
        // A path of at most one character counts as none. The empty library stored then stops the
        // setting from being read again for each text.
        resourceLibrary = path.size() > 1 ? ResourceLibrary(path) : ResourceLibrary();
    }
    return resourceLibrary->Text(stringId);
}

}  // namespace

void QVRaiseError(MessageId error, MessageTexts texts) {
    throw AutomationError(ErrorResult(error), QVLoadMessage(error, texts));
}

void QVRaiseError(const Control* control, MessageId error, MessageTexts texts) {
    // Without a control this returns, so the caller must be able to carry on after it.
    if (control) QVRaiseError(error, texts);
}

std::string QVLoadString(MessageId message) {
    const int stringId = StringIdOf(message);
    const std::string localised = LocalisedString(stringId);
    return localised.empty() ? std::string(BuiltInString(stringId)) : localised;
}

std::string QVLoadMessage(MessageId message, MessageTexts texts) {
    return QVFillPlaceholders(QVLoadString(message), texts);
}

std::string QVFillPlaceholders(std::string text, MessageTexts texts) {
    std::string marker = "|1";
    for (const std::string_view filling : texts) {
        if (const size_t at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), filling);
        // The marker moves on even when it was not found: "|2" always takes the second filling.
        // After "|9" the loop ends and further fillings are ignored.
        if (++marker.back() > '9') break;
    }
    return text;
}

void QVResetResourceLibrary() {
    const std::scoped_lock lock(QVLibraryLock);
    resourceLibrary.reset();
}

void LeaveErrorInfo(REFIID failedInterface, const std::string& description) {
    ComPtr<ICreateErrorInfo> info;
    if (FAILED(CreateErrorInfo(info.Put()))) return;
    info->SetGUID(failedInterface);
    info->SetSource(ToWide(kProductName).data());
    info->SetDescription(ToWide(description).data());
    SetErrorInfo(0, Query<IErrorInfo>(info).Get());
}

}  // namespace lattix
