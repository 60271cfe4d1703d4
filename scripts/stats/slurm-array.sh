#!/usr/bin/env bash
#SBATCH --job-name=velmora-stats
#SBATCH --output=slurm-%A_%a.log
# One task of a velmora-stats run spread over a Slurm job array: task i of the array's n plays
# part i of n of the run's batches (velmora-stats --batches i/n) on the CPUs Slurm gave it and
# writes that part's batch file as DIR/part-i.json. When every task is done, merge the parts:
#
#   job=$(sbatch --parsable --array=0-999 scripts/stats/slurm-array.sh DIR --games 10G --seed 1)
#   sbatch --dependency=afterok:$job --wrap "velmora-stats merge DIR/part-*.json > DIR/report.md"
#
# n may be at most the run's batches per setting (velmora-stats --games 10G --batch-count).
# The array must be one plain range (0-999 or 1-1000, no step, no list), unless VELMORA_PARTS
# gives n: then the task ids are the part numbers themselves, and parts that failed can be
# played again alone (VELMORA_PARTS=1000 sbatch --array=17,512 ...). A task run again
# replaces its file whole. VELMORA_STATS names the program (default: velmora-stats on the
# PATH); relative paths are from the folder sbatch was called in.
set -euo pipefail

fail() {
  echo "slurm-array.sh: $*" >&2
  exit 2
}

[ $# -ge 1 ] || fail "usage: sbatch --array=0-N scripts/stats/slurm-array.sh DIR [velmora-stats options]"
[ -n "${SLURM_ARRAY_TASK_ID:-}" ] && [ -n "${SLURM_ARRAY_TASK_COUNT:-}" ] ||
  fail "not a task of a job array: submit it with sbatch --array=0-N"
if [ -n "${VELMORA_PARTS:-}" ]; then
  count=$VELMORA_PARTS
  part=$SLURM_ARRAY_TASK_ID
else
  first=${SLURM_ARRAY_TASK_MIN:-0}
  count=$SLURM_ARRAY_TASK_COUNT
  # Task ids must run first..first+count-1 for each part to be played exactly once.
  [ "${SLURM_ARRAY_TASK_STEP:-1}" = 1 ] || fail "the array has a step; give it as a plain range, 0-$((count - 1))"
  [ "${SLURM_ARRAY_TASK_MAX:-$((first + count - 1))}" = $((first + count - 1)) ] ||
    fail "the array is not one range of $count tasks; give it as 0-$((count - 1)), or set VELMORA_PARTS"
  part=$((SLURM_ARRAY_TASK_ID - first))
fi

dir=$1
shift
name=$(printf '%s/part-%0*d.json' "$dir" ${#count} "$part")
mkdir -p "$dir"
trap 'rm -f "$name.tmp.$$"' EXIT
# Written beside, then renamed: a task killed half way leaves no half file for the merge.
"${VELMORA_STATS:-velmora-stats}" "$@" --threads "${SLURM_CPUS_PER_TASK:-1}" --batches "$part/$count" >"$name.tmp.$$"
mv "$name.tmp.$$" "$name"
