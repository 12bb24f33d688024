# Fails when a folder of src/ includes a later one, or when Windows shows outside a win32/ folder.
# Usage: cmake -DROOT=<src> -DLAYERS=<folders, earliest first> -P check_layers.cmake

cmake_minimum_required(VERSION 3.25)

# The one header that chooses between the system's types and our own.
set(vocabulary platform/types.h)
set(windowsHeaders "win[a-z]*|ole[a-z0-9]*|oaidl|ocidl|obj[a-z]*|unknwn|wtypes|comm[a-z]*|shellapi|shl[a-z]*")

set(later ${LAYERS})
foreach(layer IN LISTS LAYERS)
    list(POP_FRONT later)
    list(JOIN later "|" laterPattern)
    file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${ROOT}/${file} directives REGEX "^ *# *(include|if|elif)")
        foreach(directive IN LISTS directives)
            if(directive MATCHES "\"\\.\\./" OR (later AND directive MATCHES "[\"<](${laterPattern})/"))
                message(SEND_ERROR "src/${file} may include only its own and earlier folders: ${directive}")
            elseif(NOT file MATCHES "/win32/" AND NOT file STREQUAL vocabulary
                   AND directive MATCHES "/win32/|<(${windowsHeaders})\\.h>|_WIN(32|64)|__MINGW")
                message(SEND_ERROR "src/${file} must not depend on Windows: ${directive}")
            endif()
        endforeach()
    endforeach()
endforeach()
