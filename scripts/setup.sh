#!/usr/bin/env bash
# Installs every Debian package Tunnelfall needs to build, test and play; with --web also those
# the web version and its browser test need (scripts/web-deps.sh asks for them).
# Idempotent and quiet: it prints only when something fails.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libbox2d-dev libpolyclipping-dev libcgal-dev libgmp-dev libmpfr-dev libboost-dev
  libglm-dev libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libstb-dev
  nlohmann-json3-dev libsqlite3-dev
  libbullet-dev librecast-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth xdotool sqlite3 locales
)
if [ "${1:-}" = --web ]; then
  # Unpacking source packages; SQLite's amalgamation is made with tclsh.
  packages+=(emscripten chromium dpkg-dev tcl)
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  log=$(mktemp)
  export DEBIAN_FRONTEND=noninteractive
  if ! { "${sudo_cmd[@]}" apt-get update -qq && \
         "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "setup: installing ${missing[*]} failed" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
fi

# The tuning panel's number text follows the user's numeric locale; its tests read and store
# numbers under decimal-comma locales, so those are made here when the machine lacks them.
for locale in de_DE fr_FR; do
  if ! locale -a 2>/dev/null | grep -qi "^${locale}\.utf-\?8\$"; then
    if ! "${sudo_cmd[@]}" localedef -i "$locale" -f UTF-8 "$locale.UTF-8" >/dev/null 2>&1; then
      echo "setup: making the $locale.UTF-8 locale failed" >&2
      exit 1
    fi
  fi
done
