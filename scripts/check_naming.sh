#!/usr/bin/env bash
# Checks every name declared under src/ against the naming rule in .clang-tidy.
# A name the rule flags passes only when scripts/established_names.txt lists it.
# Usage: scripts/check_naming.sh SOURCE_ROOT [BUILD_DIR]
#   with BUILD_DIR: the sources of SOURCE_ROOT/src in its compile_commands.json;
#   without: every .cpp under SOURCE_ROOT/src, compiled with default flags.
set -euo pipefail
root="$(cd "${1:?source root}" && pwd)"
build="${2:+$(cd "$2" && pwd)}"
allowed="$(cd "$(dirname "$0")" && pwd)/established_names.txt"
command -v clang-tidy >/dev/null || { echo "clang-tidy is not installed" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ -n "$build" ]; then
    python3 - "$build/compile_commands.json" "$root/src/" > "$work/files" <<'PY'
import json, sys
entries = json.load(open(sys.argv[1]))
print("\n".join(sorted({e["file"] for e in entries
                        if e["file"].startswith(sys.argv[2]) and "_autogen" not in e["file"]})))
PY
    database=(-p "$build")
else
    find "$root/src" -name '*.cpp' | sort > "$work/files"
    database=()
fi
[ -s "$work/files" ] || { echo "no sources under $root/src" >&2; exit 1; }

# The allow-list is applied here, not as the check's ignore pattern: a pattern
# of several hundred names makes clang-tidy ten times slower.
xargs -a "$work/files" -P 2 -n 4 clang-tidy --quiet "${database[@]}" \
    --header-filter="^$root/src/" 2>/dev/null > "$work/out" || true
grep -E "warning: invalid case style for .* '[^']+' \[readability-identifier-naming\]" "$work/out" \
    | sed -E "s#^$root/##" | sort -u > "$work/flagged" || true
python3 - "$allowed" "$work/flagged" <<'PY'
import re, sys
allowed = {line.strip() for line in open(sys.argv[1]) if line.strip()}
wrong = []
for line in open(sys.argv[2]):
    name = re.search(r"'([^']+)' \[readability", line).group(1)
    if name not in allowed:
        wrong.append(line.rstrip())
for line in wrong:
    print(line)
if wrong:
    print(f"{len(wrong)} names break the naming rule (Qt style: CamelCase types, camelCase "
          "functions and variables, m_ members, k constants)")
    sys.exit(1)
print("every name follows the naming rule")
PY
