#!/usr/bin/env bash
# A run played in parts (uneven ranges, single batches, near-equal shares, other thread
# counts) and merged in any order gives the whole run's report byte for byte, in every format;
# a part played twice gives the same batch file.
#   SplitAndMerge.sh VELMORA-STATS
set -euo pipefail
stats=$(realpath "$1")
source "$(dirname "$0")/CheckSupport.sh"

# 20k lever pulls per setting: 32 batches of 625.
run=(--games 20k --seed 5)
[ "$("$stats" "${run[@]}" --batch-count)" = 32 ] || fail "20k lever pulls should make 32 batches"
for format in table csv json; do "$stats" "${run[@]}" --threads 2 --format "$format" >"whole.$format" 2>/dev/null; done

# By hand: a single batch at each end, a long and a short range, on one and two threads.
"$stats" "${run[@]}" --batches 0 --threads 1 >a.json 2>/dev/null
"$stats" "${run[@]}" --batches 1-12 --threads 2 >b.json 2>/dev/null
"$stats" "${run[@]}" --batches 13-30 --format json >c.json 2>/dev/null
"$stats" "${run[@]}" --batches 31 >d.json 2>/dev/null
for format in table csv json; do
  "$stats" merge --format "$format" c.json a.json d.json b.json >"merged.$format" 2>/dev/null
  cmp "whole.$format" "merged.$format" || fail "merged $format report differs from the whole run's"
done

# A part is the same file wherever and whenever it is played.
"$stats" "${run[@]}" --batches 1-12 --threads 1 >b-again.json 2>/dev/null
cmp b.json b-again.json || fail "batches 1-12 played twice gave different files"

# Five near-equal shares.
for part in 0 1 2 3 4; do "$stats" "${run[@]}" --batches "$part/5" >"share-$part.json" 2>/dev/null; done
"$stats" merge share-*.json >merged-shares.table 2>/dev/null
cmp whole.table merged-shares.table || fail "five shares merged differ from the whole run"

# Batches of unequal length (100 pulls in 32 batches: four of 4, then 3), one setting, one
# batch per part.
small=(--games 100 --setting 6 --seed 9)
"$stats" "${small[@]}" --format csv >small-whole.csv 2>/dev/null
for part in $(seq 0 31); do "$stats" "${small[@]}" --batches "$part/32" >"small-$part.json" 2>/dev/null; done
"$stats" merge --format csv small-*.json >small-merged.csv 2>/dev/null
cmp small-whole.csv small-merged.csv || fail "32 single batches merged differ from the whole run"
echo "split runs merge into the whole run's reports, byte for byte"
