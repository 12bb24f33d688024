// The program with which the build writes the type library.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "controls/type_library.h"
#include "framework/win32/type_library_writer.h"

int main(int argumentCount, char** arguments) {
    if (argumentCount != 2) {
        std::fputs("Usage: write_type_library FILE\n", stderr);
        return EXIT_FAILURE;
    }
    try {
        lattix::WriteTypeLibrary(arguments[1], lattix::LibraryTypes());
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The type library cannot be written. %s\n", error.what());
        return EXIT_FAILURE;
    }
}
