#!/usr/bin/env bash
# With standard error on a terminal, a run shows a progress line (lever pulls done, rate, time
# left) and clears it; off a terminal it shows none. Either way standard error ends with the
# measured speed, and standard output holds the same report.
#   ProgressOnTerminal.sh VELMORA-STATS
set -euo pipefail
stats=$(realpath "$1")
source "$(dirname "$0")/CheckSupport.sh"
command -v script >/dev/null || { echo "script (util-linux) is not installed: skipped"; exit 77; }

speed='velmora-stats: 60,000 lever pulls in [0-9.]+ s on 2 threads, [0-9.]+( k| M)? a second'
progress=$'\rvelmora-stats: [0-9.]+( k)? of 60.0 k lever pulls \\([0-9.]+%\\), [0-9.]+( k| M)? a second, ([0-9]+:[0-9]{2}|-:--) left'
run="'$stats' --games 10k --seed 2 --threads 2"

# Off a terminal: the speed line alone.
eval "$run" >plain.txt 2>plain.err
[ "$(wc -l <plain.err)" = 1 ] && grep -qE "^$speed\$" plain.err || fail "off a terminal, stderr was: $(cat -v plain.err)"

# On a terminal (script gives the command one); standard output goes to a file.
script -qec "$run >terminal.txt" terminal.log >/dev/null
grep -qaE "$progress" terminal.log || fail "no progress line on the terminal: $(cat -v terminal.log)"
grep -qaE "$speed" terminal.log || fail "no speed line on the terminal: $(cat -v terminal.log)"
cmp plain.txt terminal.txt || fail "the report on a terminal differs from the one off it"

# A part of a run shows its progress too, and says which batches it played.
script -qec "$run --batches 3-5 >part.json" part.log >/dev/null
grep -qaE $'\rvelmora-stats: [0-9.]+( k)? of 5.6 k lever pulls' part.log || fail "no progress of a part: $(cat -v part.log)"
grep -qaE "velmora-stats: batches 3-5 of 32: 5,634 lever pulls in" part.log || fail "no speed of a part: $(cat -v part.log)"
echo "the progress line shows on a terminal only"
