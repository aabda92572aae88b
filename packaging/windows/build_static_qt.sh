#!/bin/bash
# Builds a static Qt 6 for 64-bit Windows (Core, Gui, Widgets and the Windows platform plugin,
# with Qt's bundled zlib, libpng, libjpeg, FreeType, HarfBuzz and PCRE2) from Debian's own source
# package, with MinGW-w64 from Debian, once per machine. The host tools come from
# qt6-base-dev-tools of the same version. Prints the install prefix on its last line. A program
# built with it (its bin/qt-cmake) links with -static, or it needs MinGW's libgcc_s_seh-1.dll.
# A second run while one builds waits for it and uses its result.
# Usage: build_static_qt.sh <cache folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=$1
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
version=${version%%+*}
prefix=$cache/qt-$version-win64-static
mkdir -p "$cache"
exec {lock}>"$cache/.qt-build.lock"
flock "$lock"
if [[ -f $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi

# The source package from the archive the machine already uses (a deb-src entry beside its deb
# entries; root's to write).
sudo=()
((EUID == 0)) || sudo=(sudo)
package=qt6-base="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)"
if ! apt-get source --print-uris "$package" >/dev/null 2>&1; then
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' |
            "${sudo[@]}" tee /etc/apt/sources.list.d/adventskalender-src.sources >/dev/null
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
            "${sudo[@]}" tee /etc/apt/sources.list.d/adventskalender-src.list >/dev/null
    fi
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q >/dev/null
fi
source_dir=$cache/qt6-base-$version
if [[ ! -d $source_dir/src ]]; then
    rm -rf "$cache/download"
    mkdir -p "$cache/download"
    (cd "$cache/download" && apt-get source -q --download-only "$package")
    rm -rf "$source_dir"
    dpkg-source -x "$cache"/download/qt6-base_*.dsc "$source_dir" >/dev/null
fi

# The project's toolchain, copied where it stays: Qt remembers it by its absolute path. Qt's own
# build runs no Windows program and links its own runtime in (-static-runtime): it goes without
# the emulator and the linker flags.
toolchain=$cache/mingw-w64-x86_64.cmake
sed -e '/CMAKE_CROSSCOMPILING_EMULATOR/d' -e '/CMAKE_EXE_LINKER_FLAGS_INIT/d' \
    "$here/../../cmake/toolchains/mingw-w64-x86_64.cmake" >"$toolchain"

build=$cache/qt-build
rm -rf "$build"
mkdir -p "$build"
cd "$build"
"$source_dir/configure" -prefix "$prefix" -release -static -static-runtime -xplatform win32-g++ \
    -qt-host-path /usr -nomake tests -nomake examples -no-opengl -no-dbus -no-icu -no-zstd \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
    -no-feature-sql -no-feature-network -no-feature-testlib -no-feature-xml -no-feature-printsupport \
    -no-feature-concurrent -no-feature-vulkan -no-feature-tabletevent \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    >"$cache/qt-configure.log" 2>&1 || { tail -40 "$cache/qt-configure.log" >&2; exit 1; }
cmake --build . --parallel >"$cache/qt-build.log" 2>&1 || { tail -40 "$cache/qt-build.log" >&2; exit 1; }
cmake --install . >/dev/null
touch "$prefix/.complete"
cd /
rm -rf "$build"
echo "$prefix"
