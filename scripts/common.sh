# Shared by the scripts beside it: installs what a preset needs, and builds it.

cd "$(dirname "${BASH_SOURCE[0]}")/.."

say() { printf '== %s\n' "$*" >&2; }

# The script as the user names it, to begin its messages.
script=scripts/$(basename "$0")

# fail STATUS TEXT: says what is wrong, naming the script, and ends it.
fail() {
  echo "$script: $2" >&2
  exit "$1"
}

# as_root COMMAND...: runs it as root, through sudo where this is not root.
as_root() {
  if ((EUID == 0)); then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    fail 1 "$* needs root: run this as root, or install sudo"
  fi
}

# install_packages PACKAGE...: installs those that are missing.
install_packages() {
  local package missing=()
  for package; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  say "Installing ${missing[*]}"
  as_root apt-get -qq update >&2
  # A package's service must not start during the install: the tests run the servers that they
  # need from configurations of their own. Debian's packages ask this file whether they may.
  # The file goes again even when the install is interrupted, or no service would start afterwards.
  local policy=/usr/sbin/policy-rc.d own_policy=
  if [[ ! -e $policy ]]; then
    trap 'as_root rm -f /usr/sbin/policy-rc.d' EXIT
    printf '#!/bin/sh\nexit 101\n' | as_root tee "$policy" >/dev/null
    as_root chmod +x "$policy"
    own_policy=1
  fi
  # A bare system has no apt-utils, and debconf would say so for every package.
  local status=0
  as_root env DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes \
    apt-get -qq install --no-install-recommends "${missing[@]}" >/dev/null || status=$?
  [[ -z $own_policy ]] || {
    as_root rm -f "$policy"
    trap - EXIT
  }
  ((status == 0)) || exit "$status"
  for package in "${missing[@]}"; do
    [[ $package == nginx-light ]] && quiet_nginx
  done
  return 0
}

# Debian's nginx enables its service and a default site on port 80 at every boot; the tests need
# neither, so a machine is left as it was before the scripts installed it. update-rc.d turns off
# both the systemd unit and the init script, with or without systemctl.
quiet_nginx() {
  as_root update-rc.d nginx disable >/dev/null 2>&1 || true
  as_root rm -f /etc/nginx/sites-enabled/default
}

# 32-bit Windows programs run in Wine's i386 build, which comes from the i386 architecture.
add_i386() {
  [[ $(dpkg --print-architecture) == i386 ]] || dpkg --print-foreign-architectures | grep -qx i386 ||
    as_root dpkg --add-architecture i386
}

# check_preset PRESET: stops with a usage error unless the scripts know it.
check_preset() {
  [[ $1 == @(linux|tsan|release|fuzz|win64|win32) ]] ||
    fail 2 "unknown preset '$1': choose linux, tsan, release, fuzz, win64 or win32"
}

# install_for PRESET: also win32-release, which only scripts/bench builds.
install_for() {
  [[ $1 == win32-release ]] || check_preset "$1"
  local tools=(cmake ninja-build ccache)
  local native=(g++ pkgconf libhidapi-dev libtinyxml-dev)
  local peers=(python3 python3-pyftpdlib microsocks tinyproxy-bin nginx-light iproute2 gdb)
  case $1 in
    linux | tsan) install_packages "${tools[@]}" "${native[@]}" "${peers[@]}" libgmock-dev ;;
    release) install_packages "${tools[@]}" "${native[@]}" libbenchmark-dev libenet-dev ;;
    fuzz) install_packages "${tools[@]}" "${native[@]}" clang-16 libclang-rt-16-dev iproute2 ;;
    win64)
      install_packages "${tools[@]}" "${peers[@]}" dpkg-dev g++-mingw-w64-x86-64-posix googletest \
        wine wine64
      ;;
    # The 32-bit programs run in a 64-bit prefix too, which needs the 64-bit loader: apt would
    # otherwise take wine32 alone as enough for wine.
    win32 | win32-release)
      add_i386
      install_packages "${tools[@]}" "${peers[@]}" dpkg-dev g++-mingw-w64-i686-posix googletest \
        wine wine64 wine32:i386
      ;;
  esac
}

# writable_build_folder: says so and stops where this user could not build.
writable_build_folder() {
  if [[ -e build ]]; then
    [[ -z $(find build -maxdepth 2 ! -writable -print -quit) ]] && return
    fail 1 "build/ is not writable by you: remove it or run as its owner"
  fi
  [[ -w . ]] || fail 1 "$PWD is not writable by you, so build/ cannot be made in it"
}

# parallel_level: how many compilers, and how many tests, run at once: CMAKE_BUILD_PARALLEL_LEVEL,
# which CMake reads too, or else one for each processor.
parallel_level() {
  local level=${CMAKE_BUILD_PARALLEL_LEVEL-}
  [[ -z $level || $level =~ ^[1-9][0-9]*$ ]] ||
    fail 2 "CMAKE_BUILD_PARALLEL_LEVEL must be a whole number above 0, not '$level'"
  echo "${level:-$(nproc)}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  parallel_level >/dev/null
  writable_build_folder
  install_for "$preset"
  [[ -f build/$preset/build.ninja ]] || {
    say "Configuring $preset"
    cmake --preset "$preset" --log-level=WARNING >/dev/null
  }
  # A build that has nothing to do says nothing, so that a script's own lines come first.
  cmake --build "build/$preset" ${1:+--target "$@"} |
    awk -v preset="$preset" '
      / Re-checking globbed directories\.\.\.$/ || $0 == "ninja: no work to do." { next }
      !said { printf "== Building %s\n", preset; said = 1 }
      { print; fflush() }
    ' >&2
}
