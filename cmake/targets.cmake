# The functions from which every target is made.

# The command that runs a built program, for use in add_custom_command.
cmake_path(GET PROJECT_BINARY_DIR FILENAME preset)
set(LATTIX_RUN ${PROJECT_SOURCE_DIR}/scripts/run --bare ${preset})

set(LATTIX_PRECOMPILED_HEADERS
    <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <optional> <span> <stdexcept> <string>
    <string_view> <unordered_map> <utility> <variant> <vector>)
if(WIN32)
    list(APPEND LATTIX_PRECOMPILED_HEADERS <windows.h> <ole2.h> <olectl.h>)
endif()

# Makes a target that holds nothing but a precompiled header for others to reuse.
function(lattix_add_precompiled_header target)
    file(CONFIGURE OUTPUT ${target}.cpp CONTENT "")
    add_library(${target} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
    target_precompile_headers(${target} PRIVATE ${LATTIX_PRECOMPILED_HEADERS} ${ARGN})
endfunction()

lattix_add_precompiled_header(lattix_pch)

# Lists the sources below a folder that belong to this platform. A file named *_main.cpp is the entry point of a program
# or a DLL and is left to that target.
function(lattix_find_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/*.cpp)
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "(^|/)headless/")
    else()
        list(FILTER sources EXCLUDE REGEX "(^|/)win32/")
    endif()
    list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# lattix_add_library(<target> <folder> <precompiled header> [<library>...])
# Makes one library of a folder, which may consist of headers alone.
function(lattix_add_library target folder pch)
    lattix_find_sources(sources ${folder})
    if(sources)
        add_library(${target} STATIC ${sources})
        target_precompile_headers(${target} REUSE_FROM ${pch})
        target_link_libraries(${target} PUBLIC ${ARGN})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARGN})
    endif()
endfunction()

# lattix_add_com_server(<target> <file name> <source>...)
# Makes a DLL that exports the four functions of an in-process server; its sources define ThisServer for them.
# scripts/run registers each one.
function(lattix_add_com_server target fileName)
    cmake_path(GET fileName STEM stem)
    cmake_path(GET fileName EXTENSION extension)
    add_library(${target} MODULE ${ARGN} ${PROJECT_SOURCE_DIR}/src/framework/win32/com_server_main.cpp
        ${PROJECT_SOURCE_DIR}/cmake/com_server.def)
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${stem} SUFFIX ${extension} DEFINE_SYMBOL "")
    target_precompile_headers(${target} REUSE_FROM lattix_pch)
    target_link_options(${target} PRIVATE -s)
    install(TARGETS ${target} LIBRARY DESTINATION .)
endfunction()
