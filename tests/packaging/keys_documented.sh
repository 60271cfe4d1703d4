#!/usr/bin/env bash
# The keys of the machine window and of the menu window are told alike in the three places a
# player looks: the README's key tables, the manual page and `velmora --help`. Each document's
# key column is read as a set of keyboard keys per window (mouse actions aside), and the sets
# must be the same.
#   keys_documented.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# The keyboard keys in key-column texts such as "B, N, M, or a click on a stop button" or
# "typing, then Enter", one a line, sorted; arrows by their names.
keys_of() {
  sed -e 's/↑/Up/g; s/↓/Down/g' | tr ',' '\n' | sed -e 's/^ *//; s/ *$//; s/^then //' |
    { grep -xE 'Space|[A-Z]|F[0-9]+|Esc|Del|Enter|Up|Down|Ctrl\+Plus|Ctrl\+Minus|Alt\+Enter' || true; } | sort -u
}

# README: the first column of the table under each window's heading.
readme_keys() {  # heading
  awk -v heading="### $1" '
    $0 == heading { inside = 1; next }
    /^#/ { inside = 0 }
    inside && /^\| / { split($0, cell, "|"); print cell[2] }' "$source_dir/README.md" | keys_of
}

# Manual page: the tag lines (after .TP) in the window's subsection of KEYS.
manual_keys() {  # subsection
  awk -v heading=".SS \"$1\"" '
    $0 == heading { inside = 1; next }
    /^\.S[HS]/ { inside = 0 }
    inside && tag { sub(/^\.B[RI]? */, ""); gsub(/"/, ""); print; tag = 0; next }
    inside && /^\.TP/ { tag = 1 }' "$source_dir/packaging/velmora.6.in" | keys_of
}

# --help: the key column (up to two spaces) of the lines under the window's heading.
help_keys() {  # heading
  awk -v heading="$1:" '
    $0 == heading { inside = 1; next }
    /^[^ ]/ || /^$/ { inside = 0 }
    inside && /^  [^ ]/ { sub(/^  /, ""); sub(/   *.*/, ""); print }' "$work/help.txt" | keys_of
}

"$program" --help >"$work/help.txt"
for window in "machine window" "menu window"; do
  readme_keys "The $window" >"$work/readme"
  manual_keys "The $window" >"$work/manual"
  help_keys "Keys in the $window" >"$work/help"
  [ -s "$work/readme" ] || fail "the README lists no keys of the $window"
  for document in manual help; do
    diff -u --label "README, the $window" --label "$document, the $window" "$work/readme" "$work/$document" >&2 ||
      fail "the $document does not tell the keys of the $window as the README does"
  done
  echo "the $window's keys told alike: $(paste -sd' ' "$work/readme")"
done
