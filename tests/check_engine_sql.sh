#!/usr/bin/env bash
# Fails on SQL text that only SQLite runs, outside the data layer (where the
# SQLite engine lives) and outside the work on the encrypted files themselves
# (the password change, the recovery of a damaged file, the folder restore's
# integrity check), which never runs on a server. The record code's statements
# must run unchanged on SQLite and PostgreSQL; "posting order" is the table's
# key (DbNames postingOrder), a row count of a change is SqlDatabase::changes().
# Only text inside a string literal is looked at (quotes counted from the
# start of the line, escaped ones and the character '"' skipped), so a
# comment or the C++ call changes() passes.
# Run: check_engine_sql.sh <source root>
set -uo pipefail
root="${1:?usage: check_engine_sql.sh <source root>}"
if [ ! -d "$root/src" ]; then
    echo "No src folder under $root: nothing was checked"
    exit 1
fi
fileOnly='^src/(data/|setup/password_change\.cpp|setup/main_recovery\.(h|cpp)|setup/folder_restore\.cpp)'
outside="(?:'\"'|[^\"\\\\]|\\\\.)*"
inside='(?:[^"\\]|\\.)*?'
pattern="^(?:$outside\"$outside\")*$outside\"$inside"'(\bPRAGMA\b|\browid\b|\bsqlite_master\b|\bchanges\(\)|\blast_insert_rowid\b|\bINSERT\s+OR\b|\bREPLACE\s+INTO\b|\bGLOB\b|\bIFNULL\b|\btypeof\(|\bLIMIT\s+-1\b)'
found=$(cd "$root" && grep -rniP --include='*.cpp' --include='*.h' "$pattern" src | grep -vE "$fileOnly")
if [ -n "$found" ]; then
    echo "SQL that only SQLite runs, outside the data layer:"
    echo "$found" | sed 's/^/  /'
    exit 1
fi
echo "Every statement outside the data layer is one both engines run"
