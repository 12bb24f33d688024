// A property bag in memory, whose contents a test can read and change.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace lattix::test {

class PropertyBag final : public ComObject<IPropertyBag> {
public:
    HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override {
        read.push_back(ToNarrow(name));
        const auto found = values.find(read.back());
        if (found == values.end()) return E_INVALIDARG;
        std::optional<Variant> copy = value->vt == VT_EMPTY ? found->second : ChangeType(found->second, value->vt);
        if (!copy) return E_FAIL;
        *value = copy->Detach();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) override {
        written.push_back(ToNarrow(name));
        values[written.back()] = *value;
        return S_OK;
    }

    bool Has(const std::string& name) const { return values.contains(name); }
    std::string Text(const std::string& name) const { return Has(name) ? ToText(values.at(name)).value_or("") : ""; }

    std::map<std::string, Variant> values;
    std::vector<std::string> written;  // the names, in the order of writing
    std::vector<std::string> read;     // the names asked for, in that order, also those that are not there
};

}  // namespace lattix::test
