#include "support/win32/library_file.h"

#include <windows.h>

#include <array>

namespace lattix::test {

std::string LibraryPath() {
    std::array<char, MAX_PATH> buffer;
    const std::string program(buffer.data(), GetModuleFileNameA(nullptr, buffer.data(), buffer.size()));
    return program.substr(0, program.rfind('\\')) + "\\qvlattix.ocx";
}

int RunProgram(std::string commandLine) {
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION process;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

}  // namespace lattix::test
