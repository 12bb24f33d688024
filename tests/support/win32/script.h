// VBScript, as a client that we did not write.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace lattix::test {

// Runs the statements with the object under the name `Subject`, and answers the text of the variable `Result`. An error
// that the script does not handle fails the test.
std::string RunScript(IDispatch& subject, std::string_view statements);

}  // namespace lattix::test
