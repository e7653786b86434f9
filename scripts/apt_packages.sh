# Sourced by the install scripts: which Debian packages are missing, and installing them as root.

# missing_packages PACKAGE...: prints those not installed, one per line. Once arm64 copies sit beside
# the native ones a bare name matches both, so the native one is asked for first, then the name as
# given (an architecture-independent package, or one named with its architecture).
missing_packages() {
  local native package status
  native=$(dpkg --print-architecture)
  for package in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$package:$native" 2>/dev/null ||
             dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || echo "$package"
  done
}

# require_root COMMAND_LINE...: fails, printing the command lines for the user to run, unless this
# runs as root or may use sudo without a password.
require_root() {
  [[ $(id -u) -eq 0 ]] && return 0
  command -v sudo >/dev/null && sudo -n true 2>/dev/null && return 0
  echo "$(basename "$0"): cannot install packages without root or sudo; please run:" >&2
  printf '  %s\n' "$@" >&2
  return 1
}

# as_root COMMAND...: runs it as root, directly or through sudo.
as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo -E "$@"; fi
}

# install_packages PACKAGE...: installs them with apt-get as root, waiting for a lock that another
# installation holds instead of failing.
install_packages() {
  echo "$(basename "$0"): installing $*"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get -o DPkg::Lock::Timeout=900 update -qq
  as_root apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "$@"
}
