# What every script needs: the tree's root, the packages and the build.

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
presets=(native win64 win32)

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

is_preset() {
    [[ " ${presets[*]} " == *" $1 "* ]]
}

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

install_packages() {
    local package missing=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    if [[ ${missing[*]} == *:i386* ]]; then as_root dpkg --add-architecture i386; fi
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}" >/dev/null
}

# Installs what building and running the given presets takes.
install_tools() {
    local preset packages=(cmake ninja-build googletest)
    local wine=(wine wine64 fonts-wine fonts-liberation xvfb xauth xdotool imagemagick ghostscript python3)
    for preset in "$@"; do
        case $preset in
            native) packages+=(g++) ;;
            win64) packages+=(g++-mingw-w64-x86-64-posix "${wine[@]}") ;;
            win32) packages+=(g++-mingw-w64-i686-posix "${wine[@]}" wine32:i386 qemu-user) ;;
        esac
    done
    install_packages $(printf '%s\n' "${packages[@]}" | sort -u)
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    (cd "$root" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" --target "${@:-all}")
}

check_format() {
    install_packages clang-format
    find "$root" \( -path "$root/build" -o -name '.?*' -path "$root/*" \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 |
        xargs -0 clang-format --dry-run --Werror
}
