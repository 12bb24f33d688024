// Failures inside an automation member are exceptions; the dispatch boundary turns them into EXCEPINFO.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "platform/types.h"

namespace lattix {

class AutomationError : public std::exception {
public:
    explicit AutomationError(HRESULT code, std::string description = {}, int helpContext = 0)
        : code_(code), description_(std::move(description)), helpContext_(helpContext) {}

    HRESULT Code() const { return code_; }
    const std::string& Description() const { return description_; }
    int HelpContext() const { return helpContext_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    HRESULT code_;
    std::string description_;
    int helpContext_;
};

// A control's standard refusals of a property that cannot be read (394), set (383) or set now (387).
[[noreturn]] void GetNotSupported();
[[noreturn]] void SetNotSupported();
[[noreturn]] void SetNotPermitted();

// The refusals of the other automation objects: the same numbers, with texts that speak of the object.
[[noreturn]] void ObjectGetNotSupported();
[[noreturn]] void ObjectSetNotSupported();

// The body of a COM method: whatever it throws comes back as a result.
template <class Body>
HRESULT CatchAsResult(Body&& body) noexcept {
    try {
        return body();
    } catch (const AutomationError& error) {
        return error.Code();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace lattix
