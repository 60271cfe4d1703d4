#!/usr/bin/env bash
# The keys of the machine window and of the menu window, and the game pad's buttons, are told
# alike in the places a player looks: the README's key tables, the manual page, `velmora --help`
# and, for the keys, the help page that F1 opens. Each document's key column is read as a set of
# keyboard keys per window (mouse actions aside), or of pad buttons, and the sets must be the same.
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
# The pad's buttons in texts such as "Left, Up, Right (d-pad)", by the names the pad gives them.
buttons_of() {
  sed -e 's/ *([^)]*)//g' | tr ',' '\n' | sed -e 's/^ *//; s/ *$//' |
    { grep -xE 'A|B|X|Y|Start|Back|LB|RB|Left|Up|Right|Down' || true; } | sort -u
}
# What the functions below read the column with.
filter=keys_of

# README: the first column of the table under each window's heading.
readme_keys() {  # heading
  awk -v heading="### $1" '
    $0 == heading { inside = 1; next }
    /^#/ { inside = 0 }
    inside && /^\| / { split($0, cell, "|"); print cell[2] }' "$source_dir/README.md" | "$filter"
}

# Manual page: the tag lines (after .TP) in the window's subsection of KEYS.
manual_keys() {  # subsection
  awk -v heading=".SS \"$1\"" '
    $0 == heading { inside = 1; next }
    /^\.S[HS]/ { inside = 0 }
    inside && tag { sub(/^\.B[RI]? */, ""); gsub(/"/, ""); print; tag = 0; next }
    inside && /^\.TP/ { tag = 1 }' "$source_dir/packaging/velmora.6.in" | "$filter"
}

# --help: the key column (up to two spaces) of the lines under the window's heading.
help_keys() {  # heading
  awk -v heading="$1:" '
    $0 == heading { inside = 1; next }
    /^[^ ]/ || /^$/ { inside = 0 }
    inside && /^  [^ ]/ { sub(/^  /, ""); sub(/   *.*/, ""); print }' "$work/help.txt" | "$filter"
}

# Help page: the first column of the tables in the window's section (a row a line), its keys
# written as key caps (<kbd>), a combination as caps joined by "+", in the page's own spelling
# (SPACE, ESC, Ctrl+-).
help_page_keys() {  # section id
  awk -v start="<section id=\"$1\">" '
    index($0, start) { inside = 1; next }
    /<\/section>/ { inside = 0 }
    inside && /<tr><td>/ { sub(/.*<tr><td>/, ""); sub(/<\/td>.*/, ""); print }' "$source_dir/Play/play.html" |
    sed -e 's#</kbd>+<kbd>#+#g' | { grep -o '<kbd>[^<]*</kbd>' || true; } |
    sed -e 's#</*kbd>##g; s/\<SPACE\>/Space/g; s/\<ESC\>/Esc/g; s/\<DEL\>/Del/g; s/\<ENTER\>/Enter/g' \
      -e 's/++$/+Plus/; s/+-$/+Minus/' | keys_of
}

# The README's set of a section against the manual page's, --help's and, given its section, the
# help page's.
told_alike() {  # what readme-and-manual-heading help-heading [help-page-section]
  readme_keys "$2" >"$work/readme"
  manual_keys "$2" >"$work/manual"
  help_keys "$3" >"$work/help"
  local documents=(manual help)
  if [ -n "${4:-}" ]; then
    help_page_keys "$4" >"$work/help page"
    documents+=("help page")
  fi
  [ -s "$work/readme" ] || fail "the README lists none of $1"
  for document in "${documents[@]}"; do
    diff -u --label "README, $1" --label "$document, $1" "$work/readme" "$work/$document" >&2 ||
      fail "the $document does not tell $1 as the README does"
  done
  echo "$1 told alike: $(paste -sd' ' "$work/readme")"
}

"$program" --help >"$work/help.txt"
told_alike "the keys of the machine window" "The machine window" "Keys in the machine window" keys
told_alike "the keys of the menu window" "The menu window" "Keys in the menu window" menu
filter=buttons_of
told_alike "the game pad's buttons" "The game pad" "Game pad buttons, as the keys in brackets"
