#!/usr/bin/env bash
# Plays one velmora-stats run on many computers with GNU parallel over ssh, then merges the
# parts into exactly the report one run of all its batches gives.
#
#   scripts/stats/parallel-ssh.sh [--sshloginfile FILE] [--parts N] [--format F] DIR [velmora-stats options]
#
# FILE lists the computers as GNU parallel reads them, one a line: "8/user@host" plays 8 parts
# at a time there, ":" is this computer (the default is this computer alone). The run is cut
# into N parts (default: one per 10 batches, at most 1000); each part is one velmora-stats on
# one thread playing its share of the batches, so a fast computer simply takes more parts.
# Part P's batch file lands in DIR/part-P, what it said on standard error in DIR/part-P.err.
# The merged report goes to standard output, as --format asks (table, csv or json).
#
# Run it again with the same arguments after an interruption: the parts already played are
# kept (DIR/joblog remembers them). A new run wants a new DIR.
#
# VELMORA_STATS names the program, here and on the other computers (default: velmora-stats on
# the PATH); GNU parallel options such as --controlmaster can be given in PARALLEL.
set -euo pipefail

# The comment above, as help.
usage() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; }

stats=${VELMORA_STATS:-velmora-stats}
logins=() parts="" format=table
while [ $# -gt 0 ]; do
  case $1 in
    --sshloginfile) logins=(--sshloginfile "${2:?--sshloginfile needs a file}"); shift 2 ;;
    --parts) parts=${2:?--parts needs a number}; shift 2 ;;
    --format) format=${2:?--format needs table, csv or json}; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { usage >&2; exit 2; }
dir=$1
shift
for option in "$@"; do
  case $option in
    --batches*|--format*|--threads*|--batch-count|merge)
      echo "parallel-ssh.sh: $option is this script's to choose; give only the run's options" >&2
      exit 2 ;;
  esac
done
command -v parallel >/dev/null || { echo "parallel-ssh.sh: GNU parallel is missing (apt-get install parallel)" >&2; exit 1; }
[ ${#logins[@]} -gt 0 ] || logins=(--sshlogin :)

# Asking for the batch count here checks the options before any computer starts.
batches=$("$stats" "$@" --batch-count)
if [ -z "$parts" ]; then
  parts=$(( (batches + 9) / 10 ))
  [ "$parts" -le 1000 ] || parts=1000
fi
if ! [ "$parts" -ge 1 ] 2>/dev/null || [ "$parts" -gt "$batches" ]; then
  echo "parallel-ssh.sh: --parts wants 1 to $batches, the run's batches per setting" >&2
  exit 2
fi

mkdir -p "$dir"
bar=()
[ -t 2 ] && bar=(--bar)
# Part numbers zero-padded to one width, so the files sort in batch order; velmora-stats reads
# "0007/1000" as part 7 of 1000. -q quotes every word for the remote shell.
seq -w 0 $((parts - 1)) |
  parallel "${logins[@]}" "${bar[@]}" --joblog "$dir/joblog" --resume-failed --retries 3 --halt now,fail=1 \
    --results "$dir/part-{}" -q "$stats" --threads 1 "$@" --batches "{}/$parts" >/dev/null

files=()
for part in $(seq -w 0 $((parts - 1))); do files+=("$dir/part-$part"); done
"$stats" merge --format "$format" "${files[@]}"
