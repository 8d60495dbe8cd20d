# Shared by the scripts, which source it. It moves to the root of the repository.
# shellcheck shell=bash
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# need PACKAGE...: installs the Debian packages that are missing.
need() {
  local package missing=() asRoot=()
  for package; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || asRoot=(sudo)
  echo "Installing ${missing[*]}"
  "${asRoot[@]}" apt-get update -qq
  "${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure PRESET: prepares build/PRESET.
configure() {
  need g++ cmake ninja-build libgtest-dev libgmock-dev
  [[ $1 != fuzz ]] || need clang-16 libclang-rt-16-dev
  cmake --preset "$1" --log-level=WARNING >/dev/null
}

# build PRESET [TARGET...]: builds the targets, or everything, in build/PRESET.
build() {
  local preset=$1
  shift
  configure "$preset"
  cmake --build "build/$preset" --target "${@:-all}"
}
