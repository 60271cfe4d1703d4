#!/bin/bash
# Every source folder has its place in the layers, and a file includes only its own folder and
# folders below its own:
#   the game core   machine < reels < rules < players < analysis: the state, generator, strips
#                   and constants; the reel steps and stop controls; the lottery, judgement,
#                   bonuses and the frame step with its predicates and auto play; the headless
#                   player at both paces; the statistics, rates and the setting guess. It
#                   includes nothing outside itself, so the game builds and runs headless,
#                   without SDL.
#   the services    platform < sound: our stand-in for the window system and OS, the sounds.
#   the program     menu, history and stats over both columns; app on top. The menu tells its owner what
#                   the player asked through an interface and includes nothing of app/;
#                   velmora-stats (stats/) is a program of its own beside the windows.
# tools/, tests/ and bench/ are programs over all of these and are not ranked. A folder that is
# neither ranked nor left out fails the check, so a new one is given its place.
# Prints the include graph between the folders; fails on any include that climbs.
set -euo pipefail
src=${1:?usage: folder_layers.sh SOURCE_DIR}
cd "$src"

# folder, floor, column: a folder may include a folder on a lower floor of its own column;
# the program's folders may include any lower floor.
layers="
platform 0 services
machine  0 core
sound    1 services
reels    1 core
rules    2 core
players  3 core
analysis 4 core
menu     5 program
history  5 program
stats    5 program
app      6 program
"
unranked="tools tests bench"

floor() { awk -v f="$1" '$1 == f {print $2}' <<< "$layers"; }
column() { awk -v f="$1" '$1 == f {print $3}' <<< "$layers"; }

sources() { grep -rlE --include='*.h' --include='*.cpp' --include='*.inc' '' "$@" 2>/dev/null || true; }

failed=0
ranked=$(awk 'NF {print $1}' <<< "$layers")
for folder in */; do
  folder=${folder%/}
  case $folder in build | build-* | obj-*) continue ;; esac  # build trees (.gitignore)
  [ -n "$(sources "$folder")" ] || continue
  if ! grep -qx "$folder" <<< "$ranked" && ! grep -qw "$folder" <<< "$unranked"; then
    echo "unranked: $folder/ holds sources but has no place in the layers" >&2
    failed=1
  fi
done

# One line per include between two different source folders: "from to file".
# shellcheck disable=SC2086
edges=$(grep -rE --include='*.h' --include='*.cpp' --include='*.inc' '^[[:space:]]*#[[:space:]]*include "[a-z]+/' \
          $ranked 2>/dev/null |
        sed -E 's|^([a-z]+)/([^:]*):[[:space:]]*#[[:space:]]*include "([a-z]+)/.*|\1 \3 \1/\2|' |
        awk '$1 != $2' || true)

echo "includes between folders (from -> to: files):"
echo "$edges" | awk 'NF {n[$1" -> "$2]++} END {for (e in n) print "  " e ": " n[e]}' | sort

allowed() {
  local from=$1 to=$2 to_floor
  to_floor=$(floor "$to")
  [ -n "$to_floor" ] || return 1
  [ "$to_floor" -lt "$(floor "$from")" ] || return 1
  [ "$(column "$from")" = program ] || [ "$(column "$from")" = "$(column "$to")" ]
}

while read -r from to file; do
  [ -n "$from" ] || continue
  allowed "$from" "$to" && continue
  echo "climbs: $file includes $to/ from $from/" >&2
  failed=1
done <<< "$edges"

[ "$failed" -eq 0 ] && echo "the layers hold: machine < reels < rules < players < analysis; platform < sound; menu and stats below app"
exit "$failed"
