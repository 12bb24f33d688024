#pragma once

#include <ole2.h>

#include <string>
#include <vector>

namespace sample {

// Throws std::runtime_error, saying what was being done, when the result is a failure.
void Check(HRESULT result, const std::string& action);

// An automation value. When it is an object, its members are reached by name, as a script reaches them.
class Value {
public:
    Value() = default;
    Value(bool flag);
    Value(int number);
    Value(const char* text);
    Value(const std::string& text) : Value(text.c_str()) {}
    Value(const Value& other);
    Value& operator=(const Value&) = delete;
    ~Value() { VariantClear(&variant_); }

    // Creates an object of a registered class, with its default properties.
    static Value Create(const std::string& progId);

    IDispatch* Object() const;

    Value Get(const std::string& name, const std::vector<Value>& indices = {}) const;
    void Put(const std::string& name, const Value& value) const;
    Value Call(const std::string& name, const std::vector<Value>& arguments = {}) const;

private:
    Value Invoke(const std::string& name, WORD kind, const std::vector<Value>& arguments) const;

    VARIANT variant_{};
};

}  // namespace sample
