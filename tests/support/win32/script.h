// The system's VBScript as a client of the controls.
#pragma once

#include <map>
#include <string>

#include "support/value.h"

struct IActiveScript;

namespace lattix::test {

// Each call throws `CallFailed` for an error that the script does not handle.
class Script {
public:
    // The objects that the script knows by name, as in `Script script({{"Grid1", grid}})`.
    explicit Script(std::map<std::string, Value> objects);
    Script(const Script&) = delete;
    ~Script();

    void Run(const std::string& statements) { Parse(statements, false); }
    Value Evaluate(const std::string& expression) { return Parse(expression, true); }
    // The script's procedures and variables, for instance to forward an event to.
    Value Globals() const;

private:
    class Host;

    Value Parse(const std::string& text, bool isExpression);

    ComPtr<Host> host_;
    ComPtr<IActiveScript> engine_;
};

}  // namespace lattix::test
