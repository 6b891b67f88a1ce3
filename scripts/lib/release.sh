# The Debian release this system runs (sourced): sets $release to its code name, bookworm (12) or
# trixie (13), and $debian to its number; on any other system the script stops with one line.
#   RELEASE_OS_FILE names another os-release file to read (a system in a folder).

known_releases="Debian 12 (bookworm) and Debian 13 (trixie)"

read_release() {
  local file=${RELEASE_OS_FILE:-/etc/os-release} id= codename=
  [[ -r $file ]] && id=$(. "$file" && echo "${ID-}") && codename=$(. "$file" && echo "${VERSION_CODENAME-}")
  case "$id:$codename" in
    debian:bookworm) release=bookworm debian=12 ;;
    debian:trixie) release=trixie debian=13 ;;
    *)
      echo "$(basename "$0"): this system is $(. "$file" 2>/dev/null && echo "${PRETTY_NAME:-unknown}" || echo unknown); $known_releases are the releases this knows" >&2
      exit 1
      ;;
  esac
}
