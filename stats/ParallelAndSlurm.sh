#!/usr/bin/env bash
# The scripts that spread a run over many computers, run on this one: GNU parallel with this
# computer as its only ssh login, and the Slurm array task script with the variables Slurm
# would set for each task. Both must give the whole run's report byte for byte.
#   ParallelAndSlurm.sh VELMORA-STATS SOURCE-DIR
set -euo pipefail
export VELMORA_STATS=$(realpath "$1")
scripts=$(realpath "$2")/scripts/stats
source "$(dirname "$0")/CheckSupport.sh"
command -v parallel >/dev/null || { echo "GNU parallel is not installed: skipped"; exit 77; }

run=(--games 20k --seed 4)
"$VELMORA_STATS" "${run[@]}" >whole.table 2>/dev/null
"$VELMORA_STATS" "${run[@]}" --format csv >whole.csv 2>/dev/null

# GNU parallel: two job slots on ":" (this computer), seven parts.
echo 2/: >logins
bash "$scripts/parallel-ssh.sh" --sshloginfile logins --parts 7 parallel "${run[@]}" >parallel.table 2>parallel.err ||
  fail "parallel-ssh.sh failed: $(cat parallel.err)"
cmp whole.table parallel.table || fail "GNU parallel's merged report differs from the whole run's"
[ "$(ls parallel/part-? | wc -l)" = 7 ] || fail "expected seven parts: $(ls parallel)"
grep -q "lever pulls in .* on 1 thread" parallel/part-3.err || fail "no speed line in part-3.err"
# Run again, it plays nothing more and merges the same (the joblog keeps what was done).
touch -d '1 hour ago' parallel/part-*
bash "$scripts/parallel-ssh.sh" --sshloginfile logins --parts 7 --format csv parallel "${run[@]}" >again.csv 2>/dev/null
cmp whole.csv again.csv || fail "the resumed run's CSV differs from the whole run's"
[ -z "$(find parallel -name 'part-?' -newer logins)" ] || fail "a resumed run played parts again"
# Options that are the script's to choose are refused before anything runs.
if bash "$scripts/parallel-ssh.sh" refused "${run[@]}" --batches 0-3 >/dev/null 2>&1 || [ -e refused ]; then
  fail "parallel-ssh.sh took --batches"
fi

# Slurm: the array task script, once per task, as sbatch --array=1-5 runs it.
for id in 1 2 3 4 5; do
  SLURM_ARRAY_TASK_ID=$id SLURM_ARRAY_TASK_MIN=1 SLURM_ARRAY_TASK_MAX=5 SLURM_ARRAY_TASK_COUNT=5 \
    SLURM_CPUS_PER_TASK=2 bash "$scripts/slurm-array.sh" slurm "${run[@]}" 2>/dev/null
done
[ "$(ls slurm)" = "$(printf 'part-%d.json\n' 0 1 2 3 4)" ] || fail "unexpected Slurm files: $(ls slurm)"
"$VELMORA_STATS" merge slurm/part-*.json >slurm.table 2>/dev/null
cmp whole.table slurm.table || fail "the Slurm tasks' merged report differs from the whole run's"
# A part played again alone, as sbatch --array=3 runs it with the parts named.
cp slurm/part-3.json part-3.json
rm slurm/part-3.json
VELMORA_PARTS=5 SLURM_ARRAY_TASK_ID=3 SLURM_ARRAY_TASK_MIN=3 SLURM_ARRAY_TASK_MAX=3 SLURM_ARRAY_TASK_COUNT=1 \
  bash "$scripts/slurm-array.sh" slurm "${run[@]}" 2>/dev/null
cmp part-3.json slurm/part-3.json || fail "part 3 played again alone differs"
# An array that is not one plain range would play some parts twice and others never.
for bad in "SLURM_ARRAY_TASK_STEP=2" "SLURM_ARRAY_TASK_MAX=9" "SLURM_ARRAY_TASK_COUNT="; do
  if env SLURM_ARRAY_TASK_ID=1 SLURM_ARRAY_TASK_MIN=1 SLURM_ARRAY_TASK_MAX=5 SLURM_ARRAY_TASK_COUNT=5 "$bad" \
    bash "$scripts/slurm-array.sh" bad "${run[@]}" 2>/dev/null; then
    fail "slurm-array.sh played a task with $bad"
  fi
done
[ ! -e bad ] || fail "a refused Slurm task left files"
echo "GNU parallel and the Slurm array task script give the whole run's report"
