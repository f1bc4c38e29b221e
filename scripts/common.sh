# What ./run and ./test share: the Debian packages each job needs, installing them, and building a preset.
# shellcheck shell=bash

root=$(dirname "$(dirname "$(realpath "${BASH_SOURCE[0]}")")")

# shellcheck disable=SC2034  # Used by the scripts that source this file.
readonly build_tools=(cmake ninja-build g++ binutils)

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# Runs a command and shows its output only if it fails.
quietly() {
    local output status=0
    output=$("$@" 2>&1) || status=$?
    ((status == 0)) || echo "$output" >&2
    return "$status"
}

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

is_installed() {
    [[ $(dpkg-query --show --showformat='${db:Status-Status}\n' "$1" 2>/dev/null) =~ (^|$'\n')installed ]]
}

# Without Debian's package database, a package counts as present when the file it is wanted for is.
seems_installed() {
    case $1 in
        ninja-build) command -v ninja ;;
        binutils) command -v objdump ;;
        googletest) test -d /usr/src/googletest ;;
        libbenchmark-dev) g++ -E -x c++ - <<<'#include <benchmark/benchmark.h>' ;;
        g++-multilib) g++ -m32 -E -x c++ - <<<'#include <cstdlib>' ;;
        g++-mingw-w64-x86-64-posix) command -v x86_64-w64-mingw32-g++-posix ;;
        g++-mingw-w64-i686-posix) command -v i686-w64-mingw32-g++-posix ;;
        libclang-rt-14-dev) test -e "$(clang++-14 -print-runtime-dir)/libclang_rt.fuzzer-x86_64.a" ;;
        qemu-user) command -v qemu-i386 ;;
        libc6-i386) test -e /lib/ld-linux.so.2 ;;
        wine32:i386) test -x /usr/lib/wine/wine || command -v wine ;;
        wine64) command -v wineserver ;;
        *) command -v "$1" ;;
    esac &>/dev/null
}

# Installs those of the given Debian packages that are missing. Where it cannot, it names them and fails.
require() {
    local package missing=() present=is_installed
    command -v apt-get >/dev/null || present=seems_installed
    for package; do
        "$present" "$package" || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    [[ $present == is_installed ]] || fail "please install what Debian calls: ${missing[*]}"
    ((EUID == 0)) || command -v sudo >/dev/null || fail "please install, as root: ${missing[*]}"
    echo "Installing ${missing[*]}" >&2
    for package in "${missing[@]}"; do  # A package of another architecture, as NAME:i386, needs it added.
        [[ $package != *:* ]] || quietly as_root dpkg --add-architecture "${package#*:}"
    done
    quietly as_root apt-get update
    quietly as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install --yes --no-install-recommends "${missing[@]}"
}

# configure PRESET [CMAKE_OPTION...]
configure() {
    quietly cmake -S "$root" --preset "$@"
}
