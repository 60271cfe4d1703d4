#!/usr/bin/env bash
# scripts/apt.sh, as install-deps.sh and fuzz.sh use it, waits when another apt holds the
# package lists or the package lock, says so, and gives up after VELMORA_APT_LOCK_WAIT seconds.
# apt works on a private state folder here (APT_CONFIG) whose locks this test holds, with no
# sources, so nothing is fetched or installed and the machine's apt is left alone.
#   apt_waits_for_lock.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
command -v python3 >/dev/null || { echo "python3 is needed to hold a lock"; exit 77; }
work=$(mktemp -d)
trap 'kill $holder 2>/dev/null || true; rm -rf "$work"' EXIT
holder=""
fail() { echo "$*" >&2; exit 1; }

mkdir -p "$work/lists/partial" "$work/admin" "$work/sources.list.d"
touch "$work/sources.list"
cp /var/lib/dpkg/status "$work/admin/status"
cat >"$work/apt.conf" <<CONF
Dir::State::Lists "$work/lists";
Dir::State::status "$work/admin/status";
Dir::Etc::sourcelist "$work/sources.list";
Dir::Etc::sourceparts "$work/sources.list.d";
Dir::Cache "$work/cache";
CONF
export APT_CONFIG="$work/apt.conf" VELMORA_APT_LOCK_WAIT=3

# Each case: the lock held, then the install of a package that is not there.
for lock in lists/lock admin/lock-frontend; do
  python3 -c 'import fcntl, sys, time
f = open(sys.argv[1], "w"); fcntl.lockf(f, fcntl.LOCK_EX); print(flush=True); time.sleep(60)' "$work/$lock" >"$work/held" &
  holder=$!
  until [ -s "$work/held" ]; do sleep 0.1; done
  start=$(date +%s)
  status=0
  bash -c 'set -euo pipefail; source "$1/scripts/apt.sh"; install_missing velmora-no-such-package' -- "$source_dir" \
    >"$work/out" 2>&1 || status=$?
  waited=$(($(date +%s) - start))
  kill "$holder"; wait "$holder" 2>/dev/null || true
  rm -f "$work/held"
  cat "$work/out"
  [ "$status" -ne 0 ] || fail "$lock: the install did not fail"
  [ "$waited" -ge 3 ] || fail "$lock: gave up after $waited s, not after the wait of 3 s"
  grep -q "^apt: waiting for the package" "$work/out" || fail "$lock: the wait was not told"
  echo "$lock held: waited $waited s, told it, gave up"
done
