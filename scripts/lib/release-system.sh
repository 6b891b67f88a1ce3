# Clean Debian systems of a given release in a folder, for building and testing there (sourced,
# with cleanup.sh). Each system is unpacked afresh from a tarball that mmdebstrap made from Debian's
# archive with the given packages; the tarball is kept in $DIALVPS_SYSTEM_CACHE (default
# /var/cache/dialvps) under the release and a hash of its package list, and made again only when
# that list changes.
#   new_system RELEASE PACKAGE...   a fresh system in a work folder of its own: sets $system
#   in_system [--network] COMMAND...   runs COMMAND as root in $system, in mount, PID and network
#       namespaces of its own (loopback only; --network: the host's network, for apt), with /proc,
#       /dev, /dev/shm, /run and /tmp of its own; every process it left is ended with it.
#   copy_tree_into FOLDER           the tree's files (what git tracks or would add) into $system/FOLDER

system_cache=${DIALVPS_SYSTEM_CACHE:-/var/cache/dialvps}
mirror=http://deb.debian.org/debian

system_tarball() {
  local release=$1 hash
  shift
  hash=$(printf '%s\n' "$@" | sort -u | sha256sum | cut -c1-16)
  tarball=$system_cache/$release-$hash.tar
  [[ -f $tarball ]] && return 0
  mkdir -p "$system_cache"
  command -v mmdebstrap >/dev/null || (apt-get update -qq && apt-get install -y -qq --no-install-recommends mmdebstrap)
  echo "== making a clean $release system with: $*"
  local packages
  packages=$(printf '%s,' "$@")
  mmdebstrap --quiet --format=tar --variant=apt --include="${packages%,}" "$release" "$tarball.part" \
    "deb $mirror $release main" "deb $mirror $release-updates main" \
    "deb ${mirror}-security $release-security main"
  mv "$tarball.part" "$tarball"
}

new_system() {
  system_tarball "$@"
  system=$(mktemp -d /var/tmp/dialvps-system.XXXXXX)
  on_exit rm -rf --one-file-system "$system"
  tar -C "$system" -xf "$tarball"
  cp /etc/resolv.conf "$system/etc/resolv.conf"
  # A session bus asks for the machine's id.
  [[ -s $system/etc/machine-id ]] || (systemd-machine-id-setup --root="$system" >/dev/null 2>&1 ||
    tr -d - </proc/sys/kernel/random/uuid >"$system/etc/machine-id")
}

in_system() {
  local network=--net
  if [[ ${1-} == --network ]]; then
    network=
    shift
  fi
  # shellcheck disable=SC2016
  unshare --mount --pid --fork --kill-child $network --propagation private bash -euc '
    system=$1
    shift
    ip link set lo up 2>/dev/null || true
    mount -t proc proc "$system/proc"
    mount --rbind /dev "$system/dev"
    for folder in dev/shm run tmp; do mount -t tmpfs tmpfs "$system/$folder"; done
    chmod 1777 "$system/tmp" "$system/dev/shm"
    exec chroot "$system" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CI="${CI-}" "$@"
  ' in-system "$system" "$@"
}

copy_tree_into() {
  local repo
  repo=$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)
  mkdir -p "$system/$1"
  (cd "$repo" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -C "$system/$1" -xf -
}
