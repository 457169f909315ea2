#!/usr/bin/env bash
# Shared by ./run and ./test: install what is missing, fetch the USDA source
# files once, configure and build. Sourced, so BUILD_DIR stays visible.
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${NORVANE_BUILD_DIR:-$ROOT_DIR/build}"
USDA_CACHE="$BUILD_DIR/cache/usda"

PACKAGES=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          libsqlcipher-dev libssl-dev libxlsxwriter-dev pxlib-dev qtkeychain-qt6-dev
          libbenchmark-dev fonts-liberation unzip sqlcipher xvfb x11-utils openbox wmctrl
          librsvg2-bin dpkg-dev desktop-file-utils appstream lintian xdotool imagemagick
          qt6-charts-dev poppler-utils libxml2-dev libcsv-dev nettle-dev nlohmann-json3-dev
          clang-tidy qt6-l10n-tools libpq-dev postgresql)

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
    local missing=()
    for pkg in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || missing+=("$pkg")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    fi
}

# The USDA SR21 abbreviated files travel in Debian's gourmand package; we only
# unpack them, the package itself is never installed.
fetch_usda_sr21() {
    if [ -f "$USDA_CACHE/ABBREV.txt" ]; then return 0; fi
    local work
    work="$(mktemp -d)"
    chmod 777 "$work"
    (cd "$work" && apt-get download gourmand >/dev/null 2>&1) || {
        as_root apt-get update -qq
        (cd "$work" && apt-get download gourmand >/dev/null 2>&1)
    }
    dpkg-deb -x "$work"/gourmand_*.deb "$work/x"
    mkdir -p "$USDA_CACHE"
    cp "$work"/x/usr/lib/python3/dist-packages/gourmand/data/{ABBREV,FOOD_DES,WEIGHT}.txt "$USDA_CACHE/"
    rm -rf "$work"
}

# The caller may name the targets it needs in BUILD_TARGETS (./run builds
# only the program and its tool); without them everything is built.
configure_and_build() {
    cmake -S "$ROOT_DIR" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    if [ -n "${BUILD_TARGETS:-}" ]; then
        # shellcheck disable=SC2086 # a list of target names
        cmake --build "$BUILD_DIR" -j2 --target $BUILD_TARGETS
    else
        cmake --build "$BUILD_DIR" -j2
    fi
}

install_missing_packages
fetch_usda_sr21 || echo "warning: could not fetch the USDA SR21 files; the USDA database cannot be built" >&2
configure_and_build
