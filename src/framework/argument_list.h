// Turns the arguments that a host gave Invoke into those that a member's function takes.
#pragma once

#include <span>

#include "framework/dispatch_table.h"

namespace lattix {

class ArgumentList {
public:
    // `parameters` name the leading `types`; one type more is the value of a put.
    ArgumentList(std::span<const Parameter> parameters, std::span<const ValueType> types, const DISPPARAMS& given,
                 LCID locale)
        : parameters_(parameters), types_(types), given_(given), locale_(locale) {}

    // Matches and coerces the arguments. A failure is the result for Invoke.
    HRESULT Prepare();
    CallArgument* Arguments() { return arguments_; }
    // After the call: hands the parameters by reference back to the host's variables.
    void StoreReferences();

    // The index in `rgvarg` of the argument that `Prepare` refused, if one was to blame.
    std::optional<UINT> BadArgument() const { return badArgument_; }

private:
    HRESULT Match();
    HRESULT Coerce(size_t position);
    HRESULT Blame(const VARIANT* argument, HRESULT failure);

    std::span<const Parameter> parameters_;
    std::span<const ValueType> types_;
    const DISPPARAMS& given_;
    LCID locale_;
    VARIANT* sources_[Member::kMaxParameters] = {};
    CallArgument arguments_[Member::kMaxParameters];
    std::optional<UINT> badArgument_;
};

}  // namespace lattix
