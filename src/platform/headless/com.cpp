/*
 * Creates COM objects from factories registered in the process, keeps one pending error for each
 * thread, and supplies the COM allocator and MulDiv. A ClassRegistration puts its own address into
 * a shared list and takes it out when it ends; CreateComObject searches that list and asks the new
 * object for the wanted interface. An error object is made by CreateErrorInfo, filled through its
 * setters, left with SetErrorInfo and collected by GetErrorInfo on the same thread.
 */
#include "platform/com.h"

#include <cstdlib>
#include <limits>
#include <ranges>
#include <vector>

#include "platform/headless/class_table.h"
#include "platform/variant.h"

namespace lattix {
namespace {

std::vector<const headless::ClassRegistration*>& Registrations() {
    // Built on first use, so a registration that is itself a static object finds the list ready
    // and is destroyed before it.
    static std::vector<const headless::ClassRegistration*> registrations;
    return registrations;
}

class ErrorInfo : public ComObject<IErrorInfo, ICreateErrorInfo> {
public:
    HRESULT GetGUID(GUID* iid) override { return Assign(*iid, iid_); }
    // Each call makes a new string, which the caller has to free.
    HRESULT GetSource(BSTR* source) override { return Assign(*source, Bstr(source_).Detach()); }
    HRESULT GetDescription(BSTR* description) override { return Assign(*description, Bstr(description_).Detach()); }
    HRESULT GetHelpFile(BSTR* file) override { return Assign(*file, Bstr(helpFile_).Detach()); }
    HRESULT GetHelpContext(DWORD* context) override { return Assign(*context, helpContext_); }

    HRESULT SetGUID(REFGUID iid) override { return Assign(iid_, iid); }
    HRESULT SetSource(LPOLESTR source) override { return Assign(source_, ToNarrow(source)); }
    HRESULT SetDescription(LPOLESTR description) override { return Assign(description_, ToNarrow(description)); }
    HRESULT SetHelpFile(LPOLESTR file) override { return Assign(helpFile_, ToNarrow(file)); }
    HRESULT SetHelpContext(DWORD context) override { return Assign(helpContext_, context); }

private:
    template <class T>
    static HRESULT Assign(T& target, const T& value) {
        target = value;
        return S_OK;
    }

    GUID iid_{};
    std::string source_;
    std::string description_;
    std::string helpFile_;
    DWORD helpContext_ = 0;
};

thread_local ComPtr<IErrorInfo> pendingError;

}  // namespace

namespace headless {

ClassRegistration::ClassRegistration(const CLSID& classId, Factory factory)
    : classId_(classId), factory_(std::move(factory)) {
    Registrations().push_back(this);
}

ClassRegistration::~ClassRegistration() {
    std::erase(Registrations(), this);
}

ComPtr<IUnknown> ClassRegistration::Create(const CLSID& classId) {
    // Searched from the newest, so when a later registration of a class ends, the earlier one
    // applies again.
    for (const ClassRegistration* registration : Registrations() | std::views::reverse) {
        if (registration->classId_ == classId) return registration->factory_();
    }
    return nullptr;
}

}  // namespace headless

HRESULT CreateComObject(const CLSID& classId, const IID& iid, void** object) {
    *object = nullptr;
    // Holds a reference only for this call. If the interface is refused, the object goes away with
    // it.
    const auto created = headless::ClassRegistration::Create(classId);
    return created ? created->QueryInterface(iid, object) : REGDB_E_CLASSNOTREG;
}

}  // namespace lattix

HRESULT CreateErrorInfo(ICreateErrorInfo** info) {
    *info = lattix::MakeCom<lattix::ErrorInfo>().Detach();
    return S_OK;
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* info) {
    lattix::pendingError = info;
    return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** info) {
    *info = lattix::pendingError.Detach();
    return *info ? S_OK : S_FALSE;
}

void* CoTaskMemAlloc(size_t size) {
    return std::malloc(size);
}

void CoTaskMemFree(void* memory) {
    std::free(memory);
}

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    // The product of two ints always fits 64 bits.
    const int64_t product = int64_t{number} * numerator;
    const int64_t divisor = std::abs(int64_t{denominator});
    // Adding half the divisor to magnitudes rounds halves away from zero: -5 * 1 / 2 gives (5 + 1)
    // / 2 = 3, then -3.
    const int64_t magnitude = (std::abs(product) + divisor / 2) / divisor;
    if (magnitude > std::numeric_limits<int>::max()) return -1;
    return static_cast<int>((product < 0) == (denominator < 0) ? magnitude : -magnitude);
}
