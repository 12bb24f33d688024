# Wine for one build folder. The caller sets $preset and $folder.

system_loaders=/usr/lib/wine

export WINEPREFIX=$folder/wine/prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No download prompts, no menu entries, and no crash dialog to wait for a click that never comes.
export WINEDLLOVERRIDES='mscoree=;mshtml=;winemenubuilder.exe=d;winedbg.exe=d'

# Where the kernel refuses 32-bit programs, qemu has to run Wine's 32-bit loader. Wine starts that loader through a
# preloader lying beside it, so we lay out a private copy of the loaders whose preloader is qemu.
make_emulating_loaders() {
    local top=$1
    mkdir -p "$top/lib/wine"
    cp -u "$system_loaders/wine64" "$system_loaders/wine" "$top/lib/wine/"
    ln -sfn "$system_loaders/wineserver64" "$top/lib/wine/wineserver"
    ln -sfn /usr/lib/i386-linux-gnu "$top/lib/i386-linux-gnu"
    ln -sfn /usr/lib/x86_64-linux-gnu "$top/lib/x86_64-linux-gnu"
    ln -sfn /usr/share "$top/share"
    # Without this reservation of address space a start takes many times as long.
    printf '#!/bin/sh\nexec qemu-i386 -R 0x81000000 "$@"\n' >"$top/lib/wine/wine-preloader"
    chmod +x "$top/lib/wine/wine-preloader"
}

choose_loader() {
    export LATTIX_WINE=$system_loaders/wine64
    if [[ -e $system_loaders/wine ]] && ! /lib/ld-linux.so.2 --version &>/dev/null; then
        make_emulating_loaders "$folder/wine"
        LATTIX_WINE=$folder/wine/lib/wine/wine64
    fi
}

# Debian's 64-bit Wine loader comes without the preloader that would keep its address space clear. It lies at
# 0x7d000000, the kernel puts its heap at a random place in the gigabyte above it, and Wine needs the page at 0x7ffe0000
# for the data that the server shares with each process. Of 40,000 starts, 3 found the heap there: such a program
# never runs ("failed to map the shared user data"), and a CreateProcess of it fails with ERROR_INTERNAL_ERROR. So the
# calling script runs itself again without address randomization, which every program it starts inherits, and every
# program that those start.
restart_without_randomization() {
    local no_randomize=0x0040000
    if ((0x$(</proc/self/personality) & no_randomize)); then return 0; fi
    setarch "$(uname -m)" --addr-no-randomize true 2>/dev/null || return 0
    exec setarch "$(uname -m)" --addr-no-randomize "$BASH" "$0" "$@"
}

# The path of one of Windows' own programs, in the preset's width.
system_program() {
    local system=system32
    if [[ $preset == win32 ]]; then system=syswow64; fi
    echo "C:\\windows\\$system\\$1.exe"
}

stop_wine() {
    "$system_loaders/wineserver64" -k 2>/dev/null || true
    "$system_loaders/wineserver64" -w
}

make_prefix() {
    local ready=$WINEPREFIX/.ready log=$folder/wine/wineboot.log
    [[ ! -e $ready ]] || return 0

    echo "Making the Wine prefix of $preset" >&2
    rm -rf "$WINEPREFIX"
    env -u DISPLAY timeout 600 "$LATTIX_WINE" wineboot --init &>"$log" || fail "Wine did not start; see $log"
    "$system_loaders/wineserver64" -w
    touch "$ready"
}

# Our displays have no window manager, and Wine would wait two seconds for one whenever a test closes a window.
bypass_window_manager() {
    local done=$WINEPREFIX/.unmanaged program
    [[ ! -e $done ]] || return 0

    for program in lattix_tests lattix_bench; do
        env -u DISPLAY "$LATTIX_WINE" reg add "HKCU\\Software\\Wine\\AppDefaults\\$program.exe\\X11 Driver" \
            /v Managed /d N /f >/dev/null || fail "cannot configure Wine"
    done
    stop_wine
    touch "$done"
}

# Windows on one display fight for the focus, so each run has its own.
start_display() {
    local number
    exec {announcement}< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 2>/dev/null)
    display_process=$!
    read -r -t 60 -u "$announcement" number || fail "Xvfb did not start"
    export DISPLAY=:$number
}

register_servers() {
    local servers
    mapfile -t servers < <(find "$folder/bin" -maxdepth 1 \( -name '*.ocx' -o -name '*.dll' \) -printf 'Z:%p\n' | tr / '\\')
    ((${#servers[@]})) || return 0
    timeout 300 "$LATTIX_WINE" "$(system_program regsvr32)" /s "${servers[@]}" || fail "cannot register ${servers[*]}"
}
