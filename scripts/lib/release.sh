# The Debian release this system runs (sourced): sets $release to its code name, bookworm (12) or
# trixie (13), and $debian to its number; on any other system the script stops with one line.
#   RELEASE_OS_FILE names another os-release file to read (a system in a folder).

known_releases="Debian 12 (bookworm) and Debian 13 (trixie)"

read_release() {
  local file=${RELEASE_OS_FILE:-/etc/os-release} found=''
  # shellcheck disable=SC1090
  [[ -r $file ]] && found=$(. "$file" && echo "${ID-}:${VERSION_CODENAME-}:${PRETTY_NAME-}")
  case "$found" in
    debian:bookworm:*) release=bookworm debian=12 ;;
    debian:trixie:*) release=trixie debian=13 ;;
    *)
      found=${found##*:}
      echo "$(basename "$0"): this system is ${found:-unknown}; $known_releases are the releases this knows" >&2
      exit 1
      ;;
  esac
}
