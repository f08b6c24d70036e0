# Shared by script/run and script/test: the project root and the packages
# that the build and the tests need on a Debian machine.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# ensure_packages NAME...: installs those that are missing (we run as root
# on the build machines; elsewhere sudo is used when it is there).
ensure_packages() {
    local missing=()
    local name
    for name in "$@"; do
        dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" || missing+=("$name")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

native_packages=(cmake ninja-build g++ gcc binutils libgtest-dev libbenchmark-dev python3)
cross_packages=(g++-mingw-w64-x86-64 googletest wine wine64)
gui_packages=(xvfb x11-utils xdotool imagemagick)
# The print cases: a private CUPS spooler that turns what Wine prints into a
# PDF, and the tools that read that PDF back.
print_packages=(cups ghostscript poppler-utils)
fuzz_packages=(clang libclang-rt-14-dev)
format_packages=(clang-format)
