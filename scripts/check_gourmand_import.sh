#!/usr/bin/env bash
# Reads the program's MealMaster export with a real reader of another
# program: Gourmand's own MealMaster importer (Debian's `gourmand`, which
# must be installed; ./test does not run this, as it pulls in hundreds of
# packages). Exports the named recipes with norvane-db, imports the file into
# a throwaway Gourmand database and prints, line by line, what crossed intact
# and what Gourmand read otherwise.
#
# Usage: scripts/check_gourmand_import.sh BUILD_DIR DATA_FOLDER NAME...
# (the database password as norvane-db takes it, e.g. NORVANE_DB_PASSWORD)
# Exit: 0 everything crossed intact, 1 something did not, 2 wrong use.
set -euo pipefail
if [ $# -lt 3 ]; then
    echo "Usage: $0 BUILD_DIR DATA_FOLDER NAME..." >&2
    exit 2
fi
build="$1"; folder="$2"; shift 2
if [ ! -d /usr/lib/python3/dist-packages/gourmand ]; then
    echo "Gourmand is not installed (apt-get install gourmand)" >&2
    exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/norvane-db" export-recipes "$@" --format mealmaster "$work/export.mmf" --dir "$folder" >/dev/null
# The same recipes as data, to compare with: lines as written, servings.
"$build/bin/norvane-db" export-recipes "$@" --format jsonld "$work/export.json" --dir "$folder" >/dev/null

cat > "$work/check.py" <<'PY'
import contextlib, io, json, os, sys, tempfile
from fractions import Fraction
from pathlib import Path

home = tempfile.mkdtemp()
sys.argv = ['gourmand', '--gourmand-directory', home]  # Gourmand reads its options at import
from gourmand.plugins.import_export.mealmaster_plugin import mealmaster_importer as mmi
# Debian's release writes the inline flag mid-pattern, which Python 3.11 refuses.
mmi.mm_start_pattern = '(?i)' + mmi.mm_start_pattern.replace('(?i)', '')
import gourmand.backends.db as gdb
gdb.backup_database = lambda filename: None  # a fresh file: no backup, and no modal notice of it
import gourmand.importers.importer as gi
from gourmand.recipeManager import get_recipe_manager
with contextlib.redirect_stdout(io.StringIO()):
    manager = get_recipe_manager(file=Path(home) / 'recipes.db')
gi.get_recipe_manager = lambda **kwargs: manager

work = Path(os.environ['CHECK_DIR'])
with contextlib.redirect_stdout(io.StringIO()):  # Gourmand's own debugging talk
    importer = mmi.mmf_importer(filename=str(work / 'export.mmf'))
    importer.pre_run()
    importer.do_run()

data = json.loads((work / 'export.json').read_text())
ours = data.get('@graph', [data])
theirs = list(manager.fetch_all(manager.recipe_table))

# Gourmand's spelling of the MealMaster codes the export writes.
units = {'cup': 'c', 'tbsp': 'Tbs', 'tsp': 'tsp', 'pound': 'lb', 'ounce': 'oz', 'each': '',
         'pinch': 'pinch', 'dash': 'dash', 'quart': 'qt', 'pint': 'pt', 'package': 'package'}

def amount_of(text):
    total = Fraction(0)
    for part in text.split():
        total += Fraction(part)
    return float(total)

intact = True
def say(ok, what):
    global intact
    intact = intact and ok
    print(('  intact   ' if ok else '  CHANGED  ') + what)

print(f'{len(ours)} recipes exported, {len(theirs)} imported by Gourmand')
intact = len(ours) == len(theirs)
for mine, rec in zip(ours, theirs):
    print(f'{mine["name"]}:')
    say(rec.title == mine['name'], f'title {rec.title!r}')
    servings = float(mine['recipeYield'].split()[0])
    say(rec.yields == servings, f'servings {rec.yields} {rec.yield_unit}')
    ings = list(manager.get_ings(rec))
    say(len(ings) == len(mine['recipeIngredient']), f'{len(ings)} ingredient lines')
    for line, ing in zip(mine['recipeIngredient'], ings):
        amount, measure, item = (line.split(' ', 2) + ['', ''])[:3]
        # An amount of two words ("1 1/2"): the measure and item move on.
        if '/' in measure and measure.replace('/', '').isdigit():
            amount, rest = amount + ' ' + measure, item
            measure, item = (rest.split(' ', 1) + [''])[:2]
        unit = units.get(measure)
        read = f'{ing.amount!r} {ing.unit!r} {ing.item!r}'
        if unit is None:  # no MealMaster code: the measure starts the item
            ok = ing.item == f'{measure} {item}' and not ing.unit
        else:
            ok = ing.unit == unit and ing.item == item
        say(ok and ing.amount == amount_of(amount), f'{line!r} read as {read}')
    steps = [step['text'] for step in mine.get('recipeInstructions', [])]
    read = [s.strip() for s in (rec.instructions or '').split('\n') if s.strip()]
    say(read == steps, f'directions {read!r}')
sys.exit(0 if intact else 1)
PY
CHECK_DIR="$work" xvfb-run -a /usr/bin/python3 "$work/check.py" 2>/dev/null | grep -v '^Plugin \|^DEBUG\|^WARNING\|^PATH\|^args ='
