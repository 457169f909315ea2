#!/usr/bin/env bash
# A screen tour: the program on a small kitchen's demo data, under Xvfb with
# openbox, each main window opened in turn and saved as a PNG under
# BUILD_DIR/screens/ (main, recipe_list, pantry_list, meal_list, recipe_editor,
# recipe_analysis, nutrition_label, shopping_list). For each picture it checks that it is not blank and that
# the window's content lies inside the screen.
# usage: scripts/screens.sh [BUILD_DIR]   (needs Xvfb, openbox, wmctrl, xdotool, ImageMagick)
set -euo pipefail
ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${1:-$ROOT_DIR/build}"
BIN_DIR="$BUILD_DIR/bin"
OUT="$BUILD_DIR/screens"
# shellcheck source=scripts/xvfb_session.sh
source "$ROOT_DIR/scripts/xvfb_session.sh"
begin_scratch_session
mkdir -p "$OUT"
rm -f "$OUT"/*.png

export NORVANE_DB_PASSWORD=screen-tour
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" # no user settings touched
mkdir -p "$HOME"
"$BIN_DIR/norvane-db" create --dir "$WORK" --usda-source "${NORVANE_USDA_SR21_DIR:-$BUILD_DIR/cache/usda}" >/dev/null
"$BIN_DIR/make_demo_data" "$WORK"
cp "$BIN_DIR/norvane" "$BIN_DIR/getting_started.html" "$WORK/" # its own folder holds the files
cp "$BIN_DIR"/libnorvane_*.so "$WORK/"                         # the modules it loads when used
sql() {
    sqlcipher "$WORK/NORVANE_CUST.mdb" "PRAGMA key='$NORVANE_DB_PASSWORD';" \
        "PRAGMA cipher_compatibility=3;" "$1" >/dev/null
}
# The list windows open at start where Save Desktop left them.
sql "UPDATE T_CUST SET CUST_SAVE_DESKTOP = 1; DELETE FROM T_DESKTOP;
     INSERT INTO T_DESKTOP (DESKTOP_FORM_NAME, DESKTOP_TOP, DESKTOP_LEFT, DESKTOP_WIDTH, DESKTOP_HEIGHT)
     VALUES ('frm_main', 40, 40, 420, 342), ('frm_pantry_list', 40, 480, 250, 500),
            ('frm_meal_list', 40, 750, 195, 396), ('frm_rcpe_list', 400, 40, 184, 597);"

printf 'name,price\nButter Cake,2.50\nPancakes,3.95\n' >"$WORK/menu.csv"
"$BIN_DIR/norvane-db" menu-prices import "$WORK/menu.csv" --dir "$WORK" >/dev/null

start_xvfb_session

QT_QPA_PLATFORM=xcb "$WORK/norvane" >/dev/null 2>&1 &
PIDS+=($!)

window_id() { wmctrl -l | awk -v t="$1" '{ title = ""; for (i = 4; i <= NF; ++i) title = title (i > 4 ? " " : "") $i; if (title == t) print $1 }' | head -1; }
wait_for() {
    for _ in $(seq 100); do [ -n "$(window_id "$1")" ] && return 0; sleep 0.1; done
    echo "the window \"$1\" did not open" >&2
    exit 1
}

# A window's picture: its frame as the window manager draws it.
shot() {
    local title=$1 name=$2 id geometry x y w h
    wait_for "$title"
    sleep 1 # painted and placed
    id=$(window_id "$title")
    geometry=$(wmctrl -lG | awk -v id="$id" '$1 == id { print $3, $4, $5, $6 }')
    read -r x y w h <<<"$geometry"
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt 1280 ] || [ $((y + h)) -gt 1024 ]; then
        echo "$name: the window ($w x $h at $x,$y) is not inside the screen" >&2
        exit 1
    fi
    import -window "$id" -frame "$OUT/$name.png" 2>/dev/null || import -window "$id" "$OUT/$name.png"
    local colours
    colours=$(convert "$OUT/$name.png" -format "%k" info:)
    if [ "$colours" -lt 8 ]; then
        echo "$name: the picture is blank ($colours colours)" >&2
        exit 1
    fi
}

shot "Norvane Nutrient Calculator" main
shot "Pantry" pantry_list
shot "Meals" meal_list
shot "Recipes" recipe_list
# The first recipe, as a user opens it: Item > Edit, then Analysis > Detail.
xdotool windowactivate --sync "$(window_id Recipes)"
xdotool key --clear alt+i Down Return
shot "Recipe" recipe_editor
xdotool windowactivate --sync "$(window_id Recipes)"
xdotool key --clear alt+a Return
shot "Butter Cake" recipe_analysis
# Analysis > Nutrition Label... of the same recipe (Detail, Overview, then the label).
xdotool windowactivate --sync "$(window_id Recipes)"
xdotool key --clear alt+a Down Down Return
shot "Nutrition Label - Butter Cake" nutrition_label
# Analysis > Shopping List... of the same recipe, and of the first meal.
xdotool windowactivate --sync "$(window_id Recipes)"
xdotool key --clear alt+a Down Down Down Down Return
shot "Shopping List - Butter Cake" shopping_list
# Tools > Menu Prices..., the entry before the menu's last, with two recipes priced.
xdotool windowactivate --sync "$(window_id "Norvane Nutrient Calculator")"
xdotool key --clear alt+t Up Up Return
shot "Menu Prices" menu_prices
echo "screens in $OUT: $(ls "$OUT" | tr '\n' ' ')"
