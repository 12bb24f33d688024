// Owning COM references, and the base of our plain COM objects.
#pragma once

#include <atomic>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/types.h"

namespace lattix {

// One counted reference. The old object is always released after the pointer has changed, because a release can run
// code that looks at the pointer again.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(T* object) : object_(object) {
        if (object_) object_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
    ComPtr(ComPtr&& other) noexcept : object_(other.Detach()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> ComPtr(ComPtr<U> other) : object_(other.Detach()) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    // Takes over a reference that the caller owns.
    static ComPtr Adopt(T* object) {
        ComPtr result;
        result.object_ = object;
        return result;
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const ComPtr&) const = default;
    bool operator==(const T* object) const { return object_ == object; }

    void Reset() {
        if (T* object = Detach()) object->Release();
    }
    [[nodiscard]] T* Detach() { return std::exchange(object_, nullptr); }

    // For out parameters: lets go of what is held and gives the place to fill.
    T** Put() {
        Reset();
        return &object_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

private:
    T* object_ = nullptr;
};

// Null when the object is null or lacks the interface.
template <class Interface>
ComPtr<Interface> Query(IUnknown* object) {
    void* found = nullptr;
    if (!object || FAILED(object->QueryInterface(IidOf<Interface>(), &found))) return nullptr;
    return ComPtr<Interface>::Adopt(static_cast<Interface*>(found));
}

template <class Interface, class T>
ComPtr<Interface> Query(const ComPtr<T>& object) {
    return Query<Interface>(object.Get());
}

// Our objects are born with one reference, which this hands to the caller.
template <class T, class... Arguments>
ComPtr<T> MakeCom(Arguments&&... arguments) {
    return ComPtr<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

// Keeps the library loaded while it exists. Every object that a host can hold has one.
class ModuleLock {
public:
    ModuleLock() { ++count_; }
    ModuleLock(const ModuleLock&) : ModuleLock() {}
    ModuleLock& operator=(const ModuleLock&) = default;
    ~ModuleLock() { --count_; }

    static bool IsAnyHeld() { return count_ != 0; }

private:
    static inline std::atomic<int> count_ = 0;
};

// IUnknown for an object with these interfaces. It answers exactly the listed ones; override `FindInterface` to answer
// their bases or to hold some back.
template <class... Interfaces>
class ComObject : public Interfaces... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        IUnknown* found = FindInterface(iid);
        *object = found;
        if (!found) return E_NOINTERFACE;
        found->AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }

    ULONG STDMETHODCALLTYPE Release() override {
        if (const ULONG left = --references_) return left;
        references_ = kWhileDestroying;
        delete this;
        return 0;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

    // Adds no reference.
    virtual IUnknown* FindInterface(REFIID iid) {
        if (iid == IidOf<IUnknown>()) return static_cast<std::tuple_element_t<0, std::tuple<Interfaces...>>*>(this);
        IUnknown* found = nullptr;
        static_cast<void>(((iid == IidOf<Interfaces>() && (found = static_cast<Interfaces*>(this))) || ...));
        return found;
    }

    ULONG ReferenceCount() const { return references_; }

private:
    // A destructor may take and drop references on its own object without starting a second destruction.
    static constexpr ULONG kWhileDestroying = 0x40000000;

    std::atomic<ULONG> references_ = 1;
    ModuleLock moduleLock_;
};

// Creates a registered in-process class.
HRESULT CreateComObject(const CLSID& classId, const IID& iid, void** object);

}  // namespace lattix
