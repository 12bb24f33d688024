# Compiler and linker settings of the three presets.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

function(lattix_compile_options)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${ARGN}>")
endfunction()

lattix_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12 reports overlapping and overlong copies inside std::string where there are none.
lattix_compile_options(-Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
include_directories(${PROJECT_SOURCE_DIR}/src)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
    lattix_compile_options(-fpch-preprocess)
endif()

if(WIN32)
    enable_language(RC)
    add_compile_definitions(NOMINMAX)
    lattix_compile_options(-O2)
    # Without --kill-at a 32-bit export carries the size of its arguments in its name.
    add_link_options(-static LINKER:--kill-at LINKER:--enable-stdcall-fixup)
    string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -lcomctl32 -limm32 -lshlwapi -lversion")
else()
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    lattix_compile_options(-O0 -g1 ${sanitizers})
    option(LATTIX_FUZZ "Instrument for Clang's libFuzzer" OFF)
    if(LATTIX_FUZZ)
        lattix_compile_options(-O1 -w -fsanitize=fuzzer-no-link)
    endif()
    add_link_options(${sanitizers})
    find_program(GOLD ld.gold)
    if(GOLD)
        add_link_options(-fuse-ld=gold)
    endif()
endif()
