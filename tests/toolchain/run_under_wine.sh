#!/usr/bin/env bash
# cmake/run-under-wine.sh with a stand-in for Wine that fails as told: a run that wrote nothing
# at all is started once more, any other run stands as it is, and the output and exit status
# are the program's.
set -euo pipefail
runner="$1/cmake/run-under-wine.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in plays, one start after another, the outcomes listed in $work/plan
# (silent-fail, talk-fail, talk-pass), and counts its starts.
cat >"$work/wine" <<'STANDIN'
#!/usr/bin/env bash
plan=$(dirname "$0")/plan
echo x >>"$(dirname "$0")/starts"
outcome=$(head -n 1 "$plan")
sed -i 1d "$plan"
case $outcome in
  silent-fail) exit 5 ;;
  talk-fail) echo "out: $*"; echo "err: failed" >&2; exit 1 ;;
  talk-pass) echo "out: $*"; echo "err: note" >&2; exit 0 ;;
esac
STANDIN
chmod +x "$work/wine"

fail() { echo "FAIL: $*" >&2; exit 1; }

check() {  # PLAN EXPECTED-STATUS EXPECTED-STARTS EXPECTED-STDOUT
  printf '%s\n' $1 >"$work/plan"
  rm -f "$work/starts"
  local status=0
  bash "$runner" "$work/wine" prog.exe a b >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = "$2" ] || fail "plan '$1': status $status, not $2"
  [ "$(wc -l <"$work/starts")" = "$3" ] || fail "plan '$1': $(wc -l <"$work/starts") starts, not $3"
  [ "$(cat "$work/out")" = "$4" ] || fail "plan '$1': output '$(cat "$work/out")', not '$4'"
  echo "plan '$1': status $status after $3 start(s)"
}

check "talk-pass" 0 1 "out: prog.exe a b"
check "talk-fail talk-pass" 1 1 "out: prog.exe a b"
check "silent-fail talk-pass" 0 2 "out: prog.exe a b"
grep -q "running it once more" "$work/err" || fail "the silent start was not told"
check "silent-fail silent-fail talk-pass" 5 2 ""
check "silent-fail talk-fail" 1 2 "out: prog.exe a b"
grep -q "err: failed" "$work/err" || fail "the program's standard error was lost"
