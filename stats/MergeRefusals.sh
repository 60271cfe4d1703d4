#!/usr/bin/env bash
# merge refuses files that do not make exactly one run, that are no batch files (folders,
# devices, pipes, files larger than a batch file can be) or hold counts that no run can make:
# it names the files and what is wrong on standard error, writes no report and exits with 1.
# The files that runs of any setting and length write, ending in the middle of bonuses too,
# merge into the report of the whole run.
#   MergeRefusals.sh VELMORA-STATS
set -euo pipefail
stats=$(realpath "$1")
source "$(dirname "$0")/CheckSupport.sh"

run=(--games 20k --seed 5)  # 32 batches
"$stats" "${run[@]}" --batches 0-15 >a.json 2>/dev/null
"$stats" "${run[@]}" --batches 16-31 >b.json 2>/dev/null
"$stats" "${run[@]}" --batches 10-20 >middle.json 2>/dev/null
"$stats" --games 20k --seed 6 --batches 16-31 >seed6.json 2>/dev/null
"$stats" --games 21k --seed 5 --batches 16-31 >pulls21k.json 2>/dev/null
"$stats" "${run[@]}" --setting 2 --batches 16-31 >setting2.json 2>/dev/null
sed 's/"program": "velmora-stats [^"]*"/"program": "velmora-stats 0.1"/' b.json >old.json
"$stats" "${run[@]}" --format json >report.json 2>/dev/null
head -c 300 b.json >cut.json
# Counts no run can make, in the first tally of b.json (setting 1, batch 16, 625 lever pulls).
first() { sed "0,/\"$1\": -\?[0-9]*/s//\"$1\": $2/" b.json; }
first coins_in 18446744073709551615 >coins.json
first normal_games 626 >normal.json
# Every pull a normal game and every coin a 3-coin bet, though a BIG and two REGs ended.
first normal_games 625 | sed '0,/"coins_in": [0-9]*/s//"coins_in": 1875/' >nobonusgames.json
first coins_out 9375 >coinsout.json
sed 's/"big_net_coins": -\?[0-9]*/"big_net_coins": 9223372036854775807/' b.json >nets.json
# A run of 2^64-1 lever pulls per setting, whose batch count wraps to 32: whole and consistent
# but for its size.
{
  program=$(grep -o '"program": "[^"]*"' a.json)
  printf '{"format": "velmora-stats batches", "format_version": 1, %s, "seed": 5,\n' "$program"
  printf ' "lever_pulls_per_setting": 18446744073709551615, "batches_per_setting": 32, "settings": [1],\n'
  printf ' "first_batch": 0, "last_batch": 31, "tallies": [\n'
  for batch in $(seq 0 31); do
    pulls=$([ "$batch" -lt 31 ] && echo 576460752303423488 || echo 576460752303423487)
    printf '  {"setting": 1, "batch": %d, "lever_pulls": %s, "normal_games": 0, "coins_in": 0, "coins_out": 0,' \
      "$batch" "$pulls"
    printf ' "bigs": 0, "regs": 0, "singles": 0, "cherry_wins": 0, "fruit_wins": 0, "bigs_ended": 0,'
    printf ' "regs_ended": 0, "big_net_coins": 0, "reg_net_coins": 0}%s\n' "$([ "$batch" -lt 31 ] && echo ,)"
  done
  printf ']}\n'
} >huge.json
# Not batch files at all: a folder, a device, a pipe (which no writer opens: reading it would
# wait for ever), and a file one byte larger than a batch file can be (sparse: nothing written).
mkdir folder.json
mkfifo pipe.json
truncate -s 4294967297 large.json

# Each case: the files, then what the message must say.
cases=(
  "a.json|no file holds batches 16-31 of the run's 0-31"
  "a.json b.json middle.json|middle.json (batches 10-20) overlaps a.json (batches 0-15)"
  "a.json a.json b.json|a.json is given twice"
  "a.json seed6.json|a.json and seed6.json are of different runs: seed 5 and seed 6"
  "a.json pulls21k.json|20000 and 21000 lever pulls per setting"
  "a.json setting2.json|settings 1, 2, 3, 4, 5, 6 and settings 2"
  "old.json a.json|a.json and old.json are of different runs: made by velmora-stats"
  "old.json|old.json was made by velmora-stats 0.1, not by this velmora-stats"
  "a.json report.json|report.json: not a velmora-stats batch file"
  "a.json cut.json|cut.json: not a velmora-stats batch file (not JSON: line"
  "a.json nowhere.json|nowhere.json: cannot be read"
  "a.json coins.json|coins.json: setting 1 batch 16: \"coins_in\" 18446744073709551615 is not what 625 lever pulls bet"
  "a.json normal.json|normal.json: setting 1 batch 16: \"normal_games\" 626 is more than its 625 lever pulls"
  "a.json nets.json|nets.json: setting 1 batch 16: \"big_net_coins\" 9223372036854775807 is not what its \"bigs_ended\" 1"
  "huge.json|huge.json: \"lever_pulls_per_setting\" 18446744073709551615 is more than a run has"
  "a.json nobonusgames.json|nobonusgames.json: setting 1 batch 16: \"normal_games\" 625 leaves 0 of its 625 lever pulls to bonus games, fewer than the 41"
  "a.json coinsout.json|coinsout.json: setting 1 batch 16: \"coins_out\" 9375 is more than its games pay (9285 at most"
  "a.json folder.json|folder.json: not a velmora-stats batch file (a folder)"
  "a.json /dev/zero|/dev/zero: not a velmora-stats batch file (a device)"
  "a.json pipe.json|pipe.json: not a velmora-stats batch file (a pipe)"
  "a.json large.json|large.json: not a velmora-stats batch file (4294967297 bytes, more than the 4294967296 a batch file holds)"
)
for case in "${cases[@]}"; do
  read -r -a files <<<"${case%%|*}"
  wanted=${case#*|}
  status=0
  "$stats" merge "${files[@]}" >out.txt 2>err.txt || status=$?
  [ "$status" = 1 ] || fail "merge ${files[*]}: exit $status, not 1"
  [ ! -s out.txt ] || fail "merge ${files[*]}: wrote a report: $(head -3 out.txt)"
  grep -qF "velmora-stats: merge refused: " err.txt || fail "merge ${files[*]}: no refusal: $(cat err.txt)"
  grep -qF "$wanted" err.txt || fail "merge ${files[*]}: wanted \"$wanted\", got \"$(cat err.txt)\""
done
"$stats" merge b.json a.json >/dev/null 2>&1 || fail "the good files were refused too"

# Runs of every setting, from a single pull a batch up to thousands, split in two and merged.
for games in 32 100 999 20k; do
  for setting in 1 2 3 4 5 6; do
    run=(--games "$games" --setting "$setting" --seed 9)
    "$stats" "${run[@]}" --batches 0/2 >first.json 2>/dev/null
    "$stats" "${run[@]}" --batches 1/2 >second.json 2>/dev/null
    "$stats" "${run[@]}" >whole.txt 2>/dev/null
    "$stats" merge second.json first.json >merged.txt 2>err.txt ||
      fail "merge refused a run of $games lever pulls of setting $setting: $(cat err.txt)"
    cmp -s whole.txt merged.txt || fail "merge of $games lever pulls of setting $setting is not the whole run's report"
  done
done
echo "merge refuses what does not make one run and merges what runs write"
