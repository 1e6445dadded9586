#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when something is missing.
# Runs apt-get directly as root, through sudo otherwise, and says what to do when neither works
# or when the package servers cannot be reached.
set -euo pipefail

# One package a line, so that adding one is a one-line change.
packages=(
  cmake
  ninja-build
  g++
  pkg-config
  libsdl2-dev
  libsdl2-image-dev
  libsdl2-ttf-dev
  libsdl2-mixer-dev
  libfluidsynth-dev
  libnotify-dev
  fluid-soundfont-gm
  libbox2d-dev
  nlohmann-json3-dev
  libsimdjson-dev
  libcurl4-openssl-dev
  ca-certificates
  xdg-utils
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  fonts-dejavu-core
  fonts-dejavu-extra
  fonts-noto-cjk
  fonts-thai-tlwg
)
if [ "${1:-}" = fuzz ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

by_hand() {
  echo "pilco: install them by hand, then run make again:" >&2
  echo "pilco:   apt-get install ${missing[*]}" >&2
}

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "pilco: these Debian packages are missing: ${missing[*]}" >&2
  echo "pilco: this is not root and there is no sudo to install them." >&2
  by_hand
  exit 1
fi

# apt's own output goes to a file: on failure the player gets what went wrong and what to do,
# and the file for the details.
log=$(mktemp "${TMPDIR:-/tmp}/pilco-setup.XXXXXX")
export DEBIAN_FRONTEND=noninteractive
echo "pilco: missing Debian packages: ${missing[*]}"
[ ${#as_root[@]} -gt 0 ] && echo "pilco: installing through sudo (it may ask for your password)"
offline=""
if ! "${as_root[@]}" apt-get update -q >"$log" 2>&1 ||
   grep -Eq '^(W|E): (Failed to fetch|Some index files failed)|Temporary failure resolving|Could not resolve' "$log"; then
  offline=yes
fi
# Lists and packages kept from an earlier update may still be enough, so try anyway.
if "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >>"$log" 2>&1; then
  rm -f "$log"
  echo "pilco: installed ${missing[*]}"
  exit 0
fi
if [ -n "$offline" ]; then
  echo "pilco: the packages could not be installed: the Debian package servers did not answer" >&2
  echo "pilco: (no network, or a proxy or mirror that does not respond; apt's messages are in $log)." >&2
  echo "pilco: connect to the network and run make again, or" >&2
else
  echo "pilco: the packages could not be installed; apt's messages are in $log" >&2
  reason=$(grep -m1 '^E: ' "$log" || true)
  if [ -n "$reason" ]; then echo "pilco: apt said: ${reason#E: }" >&2; fi
fi
by_hand
exit 1
