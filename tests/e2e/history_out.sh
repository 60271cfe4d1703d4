#!/usr/bin/env bash
# The history out of the program from the command line: --export-history writes every period
# and bonus as CSV that a CSV parser reads back, --backup-history a whole copy of the database;
# a first-version database is brought up to date on the way; with no history yet both say so
# and end with status 1, writing nothing.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME/velmora"
python3 - "$XDG_DATA_HOME/velmora/VelmoraHistory.sqlite" "$here/../history/version1.sql" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript(open(sys.argv[2], encoding="utf-8").read())
db.close()
PY

"$program" --export-history "$work/out.csv" || fail "--export-history: status $?"
python3 - "$work/out.csv" <<'PY' || fail "the CSV does not read back"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], encoding="utf-8-sig", newline="")))
period, bonus = rows
assert (period["record"], period["name"], period["setting"], period["games"], period["final_difference"]) == \
       ("period", "ななし", "5", "3", "6"), period
assert (bonus["record"], bonus["kind"], bonus["start_game"], bonus["paid"]) == ("bonus", "BIG", "2", "15"), bonus
PY

"$program" --backup-history "$work/copy.sqlite" || fail "--backup-history: status $?"
python3 - "$work/copy.sqlite" <<'PY' || fail "the backup is not a whole, current database"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
assert db.execute("PRAGMA user_version").fetchone()[0] == 2
assert db.execute("SELECT games FROM periods").fetchall() == [(3,)]
PY

export XDG_DATA_HOME="$work/nothing"
status=0
"$program" --export-history "$work/none.csv" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "no history: status $status"
grep -q "no history yet" "$work/err" || fail "no history: $(cat "$work/err")"
[ ! -e "$work/none.csv" ] || fail "no history: a file was written"
echo "history export and backup: ok"
