#pragma once

#include <functional>

#include "platform/com.h"

namespace lattix::headless {

// Lets `CreateComObject` make objects of a class while it exists. The latest registration of a class holds.
class ClassRegistration {
public:
    using Factory = std::function<ComPtr<IUnknown>()>;

    ClassRegistration(const CLSID& classId, Factory factory);
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;
    ~ClassRegistration();

    // Null for a class that is not registered.
    static ComPtr<IUnknown> Create(const CLSID& classId);

private:
    CLSID classId_;
    Factory factory_;
};

}  // namespace lattix::headless
