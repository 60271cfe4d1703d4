#!/bin/bash
# The machine core's folders are layers: machine/ (state, generator, strips, constants) below
# reels/ (reel steps and stop controls) below rules/ (lottery, judgement, bonuses, the frame
# step, the players and statistics). A core file includes only its own layer and those below,
# and nothing outside the core, so the game rules build and run headless without the window.
# Above the core, the menu window lies below the machine window: it tells its owner what the
# player asked through an interface, and includes nothing of app/.
# Prints the include graph between all source folders; fails on any include that climbs.
set -euo pipefail
src=${1:?usage: core_layers.sh SOURCE_DIR}
cd "$src"

rank() {
  case $1 in
    machine) echo 0 ;;
    reels) echo 1 ;;
    rules) echo 2 ;;
    *) echo 99 ;;
  esac
}

# Folders outside the core where the first lies below the second.
lies_below() {
  case "$1 $2" in
    "menu app") return 0 ;;
    *) return 1 ;;
  esac
}

# One line per include between two different source folders: "from to file".
edges=$(grep -rE --include='*.h' --include='*.cpp' --include='*.inc' '^#include "[a-z]+/' \
          machine reels rules app menu sound platform stats bench 2>/dev/null |
        sed -E 's|^([a-z]+)/([^:]*):#include "([a-z]+)/.*|\1 \3 \1/\2|' |
        awk '$1 != $2')

echo "includes between folders (from -> to: files):"
echo "$edges" | awk '{n[$1" -> "$2]++} END {for (e in n) print "  " e ": " n[e]}' | sort

failed=0
while read -r from to file; do
  [ -n "$from" ] || continue
  from_rank=$(rank "$from")
  if [ "$from_rank" -lt 99 ]; then
    [ "$(rank "$to")" -gt "$from_rank" ] || continue
  else
    # Outside the core a folder may include any other, except one it lies below.
    lies_below "$from" "$to" || continue
  fi
  echo "climbs: $file includes $to/ from the $from/ layer" >&2
  failed=1
done <<< "$edges"

[ "$failed" -eq 0 ] && echo "the layers hold: machine < reels < rules, nothing outside included; menu below app"
exit "$failed"
