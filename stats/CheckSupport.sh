# Sourced by the checks of velmora-stats as a user runs it: a folder of the check's own, which
# it works in and which goes when it ends, and how a check fails.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
