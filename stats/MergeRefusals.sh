#!/usr/bin/env bash
# merge refuses files that do not make exactly one run: it names the files and what is wrong
# on standard error, writes no report and exits with 1.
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
echo "merge refuses what does not make one run"
