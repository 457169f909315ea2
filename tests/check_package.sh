#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: the files it
# must hold, its dependencies, the menu entry and metainfo (with the
# validators when they are installed), lintian's verdict, and that the program's tool runs from
# the unpacked tree and makes a data folder from the shipped USDA files.
# Usage: check_package.sh BUILD_DIR INSTALL_PREFIX
set -euo pipefail
BUILD_DIR="$1"
PREFIX="${2#/}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK/out" >/dev/null)
DEB="$(ls "$WORK"/out/norvane_*.deb)"
dpkg-deb -c "$DEB" | awk '{print $6}' >"$WORK/contents"

APP_ID=com.norvane.nutrientcalculator
for path in \
    "bin/norvane" "bin/norvane-db" \
    "share/applications/$APP_ID.desktop" "share/metainfo/$APP_ID.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$APP_ID.svg" \
    "share/icons/hicolor/48x48/apps/$APP_ID.png" "share/icons/hicolor/256x256/apps/$APP_ID.png" \
    "share/norvane/getting_started.html" "share/norvane/usda/ABBREV.txt" \
    "share/norvane/screenshots/main.png" "share/norvane/screenshots/nutrition_label.png" \
    "share/norvane/usda/FOOD_DES.txt" "share/norvane/usda/WEIGHT.txt" \
    "share/doc/norvane/copyright" "share/doc/norvane/changelog.gz" \
    "share/man/man1/norvane.1.gz" "share/man/man1/norvane-db.1.gz"; do
    if ! grep -qx "./$PREFIX/$path" "$WORK/contents"; then
        echo "missing from the package: /$PREFIX/$path" >&2
        exit 1
    fi
done
for library in core draw keyring charts printing; do
    if ! grep -q "^./$PREFIX/lib/\(.*/\)\?norvane/libnorvane_$library.so$" "$WORK/contents"; then
        echo "missing from the package: the private library libnorvane_$library.so" >&2
        exit 1
    fi
done
if grep -q "tst_\|bench_" "$WORK/contents"; then
    echo "the package holds test or benchmark programs" >&2
    exit 1
fi
depends="$(dpkg-deb -f "$DEB" Depends)"
for dep in qt6-qpa-plugins fonts-liberation libsqlcipher0 pxlib1 libqt6keychain1; do
    if [[ "$depends" != *"$dep"* ]]; then
        echo "the package does not depend on $dep: $depends" >&2
        exit 1
    fi
done

recommends="$(dpkg-deb -f "$DEB" Recommends)"
if [[ "$recommends" != *"xdg-utils"* ]]; then
    echo "the package does not recommend xdg-utils: $recommends" >&2
    exit 1
fi
# The long description as apt shows it: every line of text, none begun by
# the ";" of a CMake list.
dpkg-deb -f "$DEB" Description >"$WORK/description"
if grep -q "^ *;" "$WORK/description" ||
    ! grep -qx " come in from MealMaster files and saved web pages, and norvane-db lists," \
        "$WORK/description"; then
    echo "the package description is not the intended text:" >&2
    cat "$WORK/description" >&2
    exit 1
fi

dpkg-deb -x "$DEB" "$WORK/root"
# Every screenshot the metainfo names is one of the pictures the package installs.
METAINFO="$WORK/root/$PREFIX/share/metainfo/$APP_ID.metainfo.xml"
shots="$(grep -o '<image>[^<]*</image>' "$METAINFO" | sed 's#.*/\([^/<]*\)</image>#\1#')"
[ "$(echo "$shots" | wc -l)" -ge 5 ] || { echo "the metainfo names too few screenshots: $shots" >&2; exit 1; }
for shot in $shots; do
    [ -s "$WORK/root/$PREFIX/share/norvane/screenshots/$shot" ] ||
        { echo "the metainfo's screenshot $shot is not in the package" >&2; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$WORK/root/$PREFIX/share/applications/$APP_ID.desktop"
else
    echo "desktop-file-validate not installed: menu entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    # Clean down to the pedantic hints, not only free of errors.
    if ! appstreamcli validate --no-net --pedantic "$METAINFO" >"$WORK/appstream" ||
        grep -q "^[EWIP]: " "$WORK/appstream"; then
        echo "appstreamcli finds fault with the metainfo:" >&2
        cat "$WORK/appstream" >&2
        exit 1
    fi
else
    echo "appstreamcli not installed: metainfo not validated"
fi

# Debian's own checks: no error and no warning (informational tags are
# listed in the README).
if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$DEB" 2>/dev/null >"$WORK/lintian" || true
    if grep -q "^[EW]: " "$WORK/lintian"; then
        echo "lintian reports errors or warnings:" >&2
        grep "^[EW]: " "$WORK/lintian" >&2
        exit 1
    fi
else
    echo "lintian not installed: the package was not checked by it"
fi

# The unpacked tool finds its private library and builds a data folder.
NORVANE_DB_PASSWORD=package-check "$WORK/root/$PREFIX/bin/norvane-db" create --dir "$WORK/data" \
    --usda-source "$WORK/root/$PREFIX/share/norvane/usda" >/dev/null
for file in NORVANE_MAIN.mdb NORVANE_CUST.mdb NORVANE_USDA.mdb; do
    [ -s "$WORK/data/$file" ] || { echo "the packaged tool did not make $file" >&2; exit 1; }
done
echo "package ok: $(basename "$DEB")"
