# Installs those of the Debian packages named that are missing: `install_missing PACKAGE...`.
# Sourced by install-deps.sh and fuzz.sh. Another apt may hold the package lists or the package
# lock for minutes (unattended upgrades do): then this says so and waits for it, at most
# VELMORA_APT_LOCK_WAIT seconds (default 600), instead of failing at once.
apt_lock_wait=${VELMORA_APT_LOCK_WAIT:-600}

install_missing() {
  local missing=() package sudo=""
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  update_package_lists $sudo
  # apt waits for the package lock itself; of its output only the first word of the wait shows.
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends \
    -o DPkg::Lock::Timeout="$apt_lock_wait" install "${missing[@]}" |
    awk '/^Waiting for cache lock/ && !told { print "apt: waiting for the package lock (at most '"$apt_lock_wait"' s): " $0; told = 1; fflush() }'
}

# apt-get update does not wait for the lock of the package lists: try again until it is free.
update_package_lists() {  # [sudo]
  local errors waited=0
  errors=$(mktemp)
  until "$@" apt-get -qq update 2>"$errors"; do
    if ! grep -q "Could not get lock" "$errors" || [ "$waited" -ge "$apt_lock_wait" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      return 1
    fi
    [ "$waited" -eq 0 ] && echo "apt: waiting for the package lists (at most $apt_lock_wait s): $(grep -m1 "Could not get lock" "$errors")"
    sleep 2
    waited=$((waited + 2))
  done
  rm -f "$errors"
}
