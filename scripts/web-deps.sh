#!/usr/bin/env bash
# Builds the libraries the web version links, for WebAssembly, from Debian's own source packages,
# into a prefix outside the tree (the `web` preset reads it). Sets up the machine as
# scripts/setup.sh does and installs Debian's Emscripten and Chromium first. Each library is
# built once and kept, so a second run does nothing, and a run that stopped goes on where it
# stopped. Quiet unless something fails; each library's log stays in the cache.
#
# TUNNELFALL_WEB_JOBS:   parallel compile jobs (default: every core)
# TUNNELFALL_WEB_CACHE:  where the libraries are kept (default: $XDG_CACHE_HOME/tunnelfall-web,
#                        else ~/.cache/tunnelfall-web); the `web` preset reads the same
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."

# Bump when a library, its version or its options change: the prefix is then built anew.
recipe=5

# The `web` preset reads the same folder (cmake/TunnelfallWeb.cmake makes the same choice).
cache=${TUNNELFALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tunnelfall-web}
prefix=$cache/prefix
jobs=${TUNNELFALL_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}

bash scripts/setup.sh --web

# Debian's Emscripten finds its JavaScript modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
# What the prefix holds is kept from run to run, library by library; another recipe starts
# from nothing.
if [ ! -f "$prefix/.recipe" ] || [ "$(cat "$prefix/.recipe")" != "$recipe" ]; then
  rm -rf "$prefix" "$cache/build"
fi
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$prefix/lib/cmake" "$cache/src" "$cache/logs"
echo "$recipe" >"$prefix/.recipe"

# The sources come through a private apt state of our own, so the system's apt configuration and
# lists are never touched: the same mirrors and suites as the system's Debian entries, as deb-src.
apt_dir=$cache/apt
rm -rf "$apt_dir"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uris != "" && enabled != "no") {
          n = split(suites, s, " "); m = split(uris, u, " ")
          for (i = 1; i <= m; i++) for (j = 1; j <= n; j++)
            print "deb-src" (signed != "" ? " [signed-by=" signed "]" : "") " " u[i] " " s[j] " " comps
        }
        types = uris = suites = comps = signed = enabled = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^[[:space:]]*#/ { next }
      { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "")
        if (key == "types") types = $0; else if (key == "uris") uris = $0
        else if (key == "suites") suites = $0; else if (key == "components") comps = $0
        else if (key == "signed-by") signed = $0; else if (key == "enabled") enabled = tolower($0) }
      END { flush() }' "$f"
  done
} | grep -i debian >"$apt_dir/sources.list" || true
if [ ! -s "$apt_dir/sources.list" ]; then
  echo "web-deps: found no Debian entry in /etc/apt to take the source packages from" >&2
  exit 1
fi
apt_private=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/none"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
             -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")

step() { # step NAME COMMAND...: runs a command with its output in NAME's log, failing loudly
  local name=$1
  shift
  if ! "$@" >>"$cache/logs/$name.log" 2>&1; then
    tail -n 40 "$cache/logs/$name.log" >&2
    echo "web-deps: $name failed (the whole log is $cache/logs/$name.log)" >&2
    exit 1
  fi
}

# The release the system runs (bookworm), whose own versions the mirror always serves.
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
fetch() { # fetch SOURCE-PACKAGE: unpacks it under src/ and prints its folder
  # The newest version may be one the mirror no longer serves (a security update); then the
  # release's own version is taken.
  local dir=$cache/src/$1 suite
  if [ ! -f "$apt_dir/updated" ]; then
    step apt apt-get "${apt_private[@]}" update
    touch "$apt_dir/updated"
  fi
  rm -f "$cache/logs/$1.log"
  mkdir -p "$dir"
  for suite in "" "/$release"; do
    rm -rf "${dir:?}"/*
    if (cd "$dir" && apt-get "${apt_private[@]}" source -qq "$1$suite") >>"$cache/logs/$1.log" 2>&1; then
      find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
      return 0
    fi
  done
  tail -n 20 "$cache/logs/$1.log" >&2
  echo "web-deps: fetching the source package $1 failed (log: $cache/logs/$1.log)" >&2
  return 1
}

toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cmake_build() { # cmake_build NAME SOURCE-DIR OPTIONS...
  local name=$1 src=$2
  shift 2
  step "$name" cmake -S "$src" -B "$cache/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@"
  step "$name" cmake --build "$cache/build/$name" -j "$jobs"
  step "$name" cmake --install "$cache/build/$name"
}

# zlib's CMake build misses a file in Debian's source; its configure script works.
build_zlib() {
  local src
  src=$(fetch zlib)
  (cd "$src" && step zlib env CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" &&
    step zlib emmake make -j "$jobs" libz.a && step zlib emmake make install)
}

build_freetype() {
  local src
  src=$(fetch freetype)
  cmake_build freetype "$src" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2() {
  local src
  src=$(fetch libsdl2)
  cmake_build sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=ON
}

build_sdl2_ttf() {
  local src
  src=$(fetch libsdl2-ttf)
  cmake_build sdl2-ttf "$src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_box2d() {
  local src
  src=$(fetch box2d)
  cmake_build box2d "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# polyclipping is one source file; it is built and described the way Debian installs it.
build_polyclipping() {
  local src
  src=$(fetch libpolyclipping)
  mkdir -p "$cache/build/polyclipping" "$prefix/include/polyclipping"
  step polyclipping em++ -O2 -c "$src/cpp/clipper.cpp" -o "$cache/build/polyclipping/clipper.o"
  step polyclipping emar rcs "$prefix/lib/libpolyclipping.a" "$cache/build/polyclipping/clipper.o"
  cp "$src/cpp/clipper.hpp" "$prefix/include/polyclipping/"
  printf '%s\n' "prefix=$prefix" "Name: polyclipping" "Description: polygon clipping library" \
    "Version: 6" "Libs: -L\${prefix}/lib -lpolyclipping" "Cflags: -I\${prefix}/include/polyclipping" \
    >"$prefix/lib/pkgconfig/polyclipping.pc"
}

# SQLite's amalgamation is generated natively from the source tree, then compiled for the web.
build_sqlite3() {
  local src
  src=$(fetch sqlite3)
  mkdir -p "$cache/build/sqlite3"
  (cd "$cache/build/sqlite3" && step sqlite3 "$src/configure" --disable-tcl &&
    step sqlite3 make sqlite3.c)
  step sqlite3 emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c \
    "$cache/build/sqlite3/sqlite3.c" -o "$cache/build/sqlite3/sqlite3.o"
  step sqlite3 emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite3/sqlite3.o"
  cp "$cache/build/sqlite3/sqlite3.h" "$cache/build/sqlite3/sqlite3ext.h" "$prefix/include/"
}

build_bullet() {
  local src
  src=$(fetch bullet)
  cmake_build bullet "$src" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON \
    -DBUILD_BULLET3=OFF -DUSE_DOUBLE_PRECISION=OFF
}

# The unstable suite's source of a package, from the same mirror, for one whose release version
# the mirror does not serve. The mirror may lack its .dsc too; the tarballs apt fetched are still
# checked against the signed index, and are unpacked and patched as dpkg-source would.
fetch_unstable() { # fetch_unstable SOURCE-PACKAGE: prints the unpacked, patched folder
  local dir=$cache/src/$1-unstable uri
  uri=$(awk '{ for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; exit } }' \
    "$apt_dir/sources.list")
  mkdir -p "$apt_dir/unstable/lists/partial" "$apt_dir/unstable/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri sid main" \
    >"$apt_dir/unstable/sources.list"
  local apt_unstable=(-o "Dir::Etc::SourceList=$apt_dir/unstable/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/none" -o "Dir::State::Lists=$apt_dir/unstable/lists"
    -o "Dir::Cache::Archives=$apt_dir/unstable/archives" -o "Dir::Cache::pkgcache="
    -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
  rm -rf "$dir"
  mkdir -p "$dir"
  apt-get "${apt_unstable[@]}" update >>"$cache/logs/$1.log" 2>&1 || return 1
  (cd "$dir" && apt-get "${apt_unstable[@]}" source --download-only -qq "$1") \
    >>"$cache/logs/$1.log" 2>&1 || true
  local orig debian
  orig=$(find "$dir" -maxdepth 1 -name "$1_*.orig.tar.*" | head -n 1)
  debian=$(find "$dir" -maxdepth 1 -name "$1_*.debian.tar.*" | head -n 1)
  [ -n "$orig" ] && [ -n "$debian" ] || return 1
  mkdir -p "$dir/tree"
  tar -xf "$orig" -C "$dir/tree" --strip-components=1
  tar -xf "$debian" -C "$dir/tree"
  if [ -f "$dir/tree/debian/patches/series" ]; then
    local patch
    while read -r patch _; do
      case "$patch" in '' | '#'*) continue ;; esac
      patch -d "$dir/tree" -p1 -s <"$dir/tree/debian/patches/$patch" >>"$cache/logs/$1.log" 2>&1 ||
        return 1
    done <"$dir/tree/debian/patches/series"
  fi
  echo "$dir/tree"
}

# Built optimised but without NDEBUG, as Debian builds it: the assertions then stay in, and with
# them the hooks through which the game hears them (a Release build compiles both out).
build_recastnavigation() { # build_recastnavigation SOURCE-DIR
  cmake_build recastnavigation "$1" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O2 -DCMAKE_C_FLAGS=-O2
}

# Google Benchmark, for the benchmarks in bench/ built for the browser (they run on demand).
build_benchmark() {
  local src
  src=$(fetch benchmark)
  # Debian takes out the version lookup in git; "0.0.0" makes it use the project's own.
  cmake_build benchmark "$src" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LIBPFM=OFF -DGIT_VERSION=0.0.0
}

# Each library once; one already in the prefix from an earlier run is kept. Recast/Detour comes
# from the unstable suite when the mirror lacks the release's source (it has lacked it); when
# neither is served there is no web game to build (the burrowers need it), so the run says so
# and fails, and the next run tries again.
for name in zlib freetype sdl2 sdl2-ttf box2d polyclipping sqlite3 bullet benchmark \
  recastnavigation; do
  [ -f "$prefix/.built-$name" ] && continue
  if [ "$name" = recastnavigation ]; then
    if ! src=$(fetch recastnavigation 2>/dev/null) && ! src=$(fetch_unstable recastnavigation); then
      echo "web-deps: the mirror serves no source package recastnavigation (neither $release's" \
        "nor unstable's), and the web game cannot be built without Recast/Detour" >&2
      exit 1
    fi
    build_recastnavigation "$src"
  else
    "build_${name//-/_}"
  fi
  touch "$prefix/.built-$name"
done

# The header-only libraries come from the installed packages: the prefix only points at them
# (their CMake files find their headers relative to themselves), so the host's own compiled
# libraries under /usr never enter the web build.
for h in CGAL boost glm nlohmann stb; do
  ln -sfn "/usr/include/$h" "$prefix/include/$h"
done
# Boost has no CMake file here on purpose: CMake's own search then finds its headers in the prefix.
arch_cmake=/usr/lib/$(gcc -print-multiarch)/cmake
for c in "$arch_cmake/CGAL" /usr/share/cmake/glm /usr/share/cmake/nlohmann_json; do
  [ -d "$c" ] && ln -sfn "$c" "$prefix/lib/cmake/$(basename "$c")"
done


