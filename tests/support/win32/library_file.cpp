/*
 * Finds the library by the folder of the running program, and runs other programs to their end.
 * RunProgram reports a failed start as a test failure, with the system's text from SystemMessage.
 */
#include "support/win32/library_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>

namespace lattix::test {

std::string LibraryPath() {
    std::array<char, MAX_PATH> buffer;
    const std::string program(buffer.data(), GetModuleFileNameA(nullptr, buffer.data(), buffer.size()));
    // Everything after the last backslash is replaced: C:\out\tests.exe gives C:\out\qvlattix.ocx.
    return program.substr(0, program.rfind('\\')) + "\\qvlattix.ocx";
}

namespace {

std::string SystemMessage(DWORD code) {
    std::array<char, 512> buffer;
    // Placeholders such as %1 stay in the text, since there are no arguments to fill them.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                  buffer.data(), buffer.size(), nullptr);
    // System messages end in a line break, which would split the failure text.
    while (length > 0 && (buffer[length - 1] == '\n' || buffer[length - 1] == '\r' || buffer[length - 1] == ' ')) {
        --length;
    }
    return std::string(buffer.data(), length);
}

}  // namespace

int RunProgram(std::string commandLine) {
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION process;
    // CreateProcessA gets a writable buffer, so the message uses a copy made beforehand.
    const std::string shown = commandLine;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        // An exit code can be -1 too, so a program that never started says so, and why.
        const DWORD error = GetLastError();
        ADD_FAILURE() << "cannot start " << shown << ": error " << error << ", " << SystemMessage(error);
        return -1;
    }
    // Waits without a limit; the exit code is final only after this.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

}  // namespace lattix::test
