#!/usr/bin/env bash
# Builds SDL2, SDL2_ttf, FreeType and GoogleTest for 64-bit Windows (MinGW-w64, static
# libraries) from Debian's source packages of the versions the Linux build uses, and prints the
# folder that holds them (for cmake/MinGW64.cmake's VELMORA_WINDOWS_DEPS):
#   scripts/windows-deps.sh
# The folder, under ${XDG_CACHE_HOME:-~/.cache}/velmora/windows-deps/, is named by the package
# versions, the compiler's version and a digest of this script and the toolchain file; it is
# reused while they all match and built afresh otherwise. It is built aside and renamed into
# place when complete, so a build that stopped half-way never counts. The sources come through
# apt-get source with a source list of our own, from the mirror the machine uses for Debian: the
# machine's apt setup is not touched.
# Needs the Linux build's -dev packages, the MinGW-w64 compilers, cmake, pkg-config and dpkg-dev
# (scripts/build-windows.sh installs them). Messages go to standard error, the folder's path
# alone to standard output. A failed build leaves its logs in a .work-* folder beside the cache
# folders until the next build.
set -euo pipefail
cd "$(dirname "$0")/.."

toolchain=$PWD/cmake/MinGW64.cmake
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/velmora/windows-deps
compiler_package=g++-mingw-w64-x86-64-posix
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# Each source package, in build order, and the installed -dev package of the Linux build whose
# version it must have.
sources=(freetype libsdl2 libsdl2-ttf googletest sqlite3)
declare -A linux_package=([freetype]=libfreetype-dev [libsdl2]=libsdl2-dev [libsdl2-ttf]=libsdl2-ttf-dev
                          [googletest]=libgtest-dev [sqlite3]=libsqlite3-dev)
declare -A version

say() { echo "windows-deps: $*" >&2; }
die() { say "$*"; exit 1; }

read_versions() {
  local source package
  for source in "${sources[@]}"; do
    package=${linux_package[$source]}
    version[$source]=$(dpkg-query -W -f='${source:Version}' "$package" 2>/dev/null) ||
      die "$package is not installed (scripts/install-deps.sh installs it): its version is the one to build"
  done
  compiler_version=$(dpkg-query -W -f='${Version}' "$compiler_package" 2>/dev/null) ||
    die "$compiler_package is not installed"
}

# sdl2-2.26.5+dfsg-1_ttf-..._freetype-..._gtest-..._sqlite-..._gcc-12.2.0-...-posix_recipe-0123abcd
cache_name() {
  local recipe
  recipe=$(cat scripts/windows-deps.sh "$toolchain" | sha256sum | cut -c1-8)
  printf '%s' "sdl2-${version[libsdl2]}_ttf-${version[libsdl2-ttf]}_freetype-${version[freetype]}"
  printf '%s' "_gtest-${version[googletest]}_sqlite-${version[sqlite3]}_gcc-${compiler_version}-posix_recipe-$recipe"
}

# apt-get with a source list, package lists and cache of its own, in FOLDER.
private_apt() {  # FOLDER apt-get-arguments...
  local folder=$1
  shift
  local options=(-o Dir::Etc::SourceList="$folder/sources.list" -o Dir::Etc::SourceParts=-
                 -o Dir::State::Lists="$folder/lists" -o Dir::Cache="$folder/cache")
  # root's download sandbox user cannot reach a folder under root's home: download as root.
  [ "$(id -u)" -eq 0 ] && options+=(-o APT::Sandbox::User=root)
  apt-get -q "${options[@]}" "$@"
}

# Where this machine reaches a suite of Debian's archive (its mirror or proxy), else DEFAULT.
archive_uri() {  # SUITE DEFAULT
  local uri
  uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(ORIGIN)' 2>/dev/null |
        awk -v suite="$1" '$2 == suite && $3 == "Debian" { print $1; exit }')
  echo "${uri:-$2}"
}

fetch_sources() {  # WORK
  local work=$1 apt=$1/apt source requests=()
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$work/src"
  cat >"$apt/sources.list" <<EOF
deb-src [signed-by=$keyring] $(archive_uri bookworm http://deb.debian.org/debian) bookworm main
deb-src [signed-by=$keyring] $(archive_uri bookworm-updates http://deb.debian.org/debian) bookworm-updates main
deb-src [signed-by=$keyring] $(archive_uri bookworm-security http://deb.debian.org/debian-security) bookworm-security main
EOF
  for source in "${sources[@]}"; do
    requests+=("$source=${version[$source]}")
  done
  say "fetching the sources: ${requests[*]}"
  private_apt "$apt" update >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; die "apt-get update failed"; }
  (cd "$work/src" && private_apt "$apt" source --download-only "${requests[@]}") >>"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; die "apt-get source failed"; }
  for source in "${sources[@]}"; do
    # Unpacked with Debian's patches applied, as Debian builds them.
    dpkg-source -x "$work/src/${source}_${version[$source]#*:}.dsc" "$work/src/$source" >>"$work/apt.log" 2>&1 ||
      { tail -n 20 "$work/apt.log" >&2; die "dpkg-source -x $source failed"; }
  done
}

# Configures, builds and installs one CMake project into PREFIX with the project's toolchain.
cmake_build() {  # WORK NAME PREFIX cmake-options...
  local work=$1 name=$2 prefix=$3
  shift 3
  local log=$work/$name.log
  say "building $name"
  { cmake -S "$work/src/$name" -B "$work/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DVELMORA_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$work/build/$name" -j2 &&
    cmake --install "$work/build/$name"; } >"$log" 2>&1 || { tail -n 40 "$log" >&2; die "building $name failed (log: $log)"; }
}

build_all() {  # WORK PREFIX
  local work=$1 prefix=$2
  # Fonts are all FreeType has to read: no compressed fonts, PNG glyphs or shaping.
  cmake_build "$work" freetype "$prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # SDL2main too: it gives a GUI program (WinMain) the main() SDL's header asks for.
  cmake_build "$work" libsdl2 "$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake_build "$work" libsdl2-ttf "$prefix" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  # Windows' own threads: gtest needs no winpthread.
  cmake_build "$work" googletest "$prefix" -Dgtest_disable_pthreads=ON
  build_sqlite "$work" "$prefix"
}

# SQLite's source tree makes its one-file form (sqlite3.c) with tools it builds and runs here,
# as Debian's build does; that file alone is then built for Windows, by a CMake project of its
# own so that it takes the same toolchain.
build_sqlite() {  # WORK PREFIX
  local work=$1 prefix=$2 src=$1/src/sqlite3 native=$1/build/sqlite3-native log=$1/sqlite3-amalgamation.log
  say "making sqlite3.c"
  mkdir -p "$native"
  (cd "$native" && "$src/configure" --disable-tcl && make sqlite3.c) >"$log" 2>&1 ||
    { tail -n 40 "$log" >&2; die "making sqlite3.c failed (log: $log)"; }
  local project=$work/src/sqlite3-windows
  mkdir -p "$project"
  cp "$native/sqlite3.c" "$native/sqlite3.h" "$src/src/sqlite3ext.h" "$project/"
  cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(sqlite3 C)
add_library(sqlite3 STATIC sqlite3.c)
# Threads allowed, as in Debian's build; no extensions loaded from files.
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
install(TARGETS sqlite3 ARCHIVE DESTINATION lib)
install(FILES sqlite3.h sqlite3ext.h DESTINATION include)
CMAKE
  cmake_build "$work" sqlite3-windows "$prefix"
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: ${version[sqlite3]%%-*}
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
}

# The .pc files, made to locate themselves and to give what a static link needs.
write_pkg_config() {  # WORK PREFIX
  local work=$1 prefix=$2 pc=$2/lib/pkgconfig
  write_sdl2_pc "$pc/sdl2.pc"
  write_sdl2main_pc "$pc/sdl2main.pc" "${version[libsdl2]%%+*}"
  write_sdl2_ttf_pc "$work/src/libsdl2-ttf/SDL2_ttf.pc.in" "$pc/SDL2_ttf.pc" "${version[libsdl2-ttf]%%+*}"
  local file
  for file in "$pc"/*.pc; do
    # GoogleTest's .pc files name their folders in full, without a prefix variable.
    grep -q '^prefix=' "$file" || sed -i '1i prefix=' "$file"
    sed -i -e "s|^prefix=.*|prefix=\${pcfiledir}/../..|" -e "s|$prefix|\${prefix}|g" "$file"
  done
  # sdl2-config (a shell script for autotools users) names the build folder; nothing here uses it.
  rm -f "$prefix/bin/sdl2-config"
}

# SDL's own sdl2.pc for MinGW puts -lmingw32 -lSDL2main -mwindows and -Dmain=SDL_main into every
# program; here, as on Linux, sdl2 is the library alone (its system libraries as private ones)
# and sdl2main the entry point, for the programs that want it.
write_sdl2_pc() {  # FILE
  local file=$1 system_libs
  system_libs=$(sed -n 's/^Libs:.*-lSDL2 //p' "$file")
  [ -n "$system_libs" ] || die "no static libraries in SDL's sdl2.pc: $(grep '^Libs:' "$file")"
  sed -i -e 's|^Libs:.*|Libs: -L${libdir} -lSDL2\nLibs.private: '"$system_libs"'|' \
    -e 's|^Cflags:.*|Cflags: -I${includedir} -I${includedir}/SDL2|' "$file"
}

write_sdl2main_pc() {  # FILE VERSION
  cat >"$1" <<EOF
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib

Name: sdl2main
Description: SDL's WinMain, which calls the program's main (SDL_main)
Version: $2
Requires: sdl2
Libs: -L\${libdir} -lmingw32 -lSDL2main
EOF
}

# SDL2_ttf's CMake build writes its .pc for a shared library only: fill in its template, with
# the SDL version its CMakeLists.txt requires.
write_sdl2_ttf_pc() {  # TEMPLATE FILE VERSION
  local sdl_version
  sdl_version=$(sed -n 's/^set(SDL_REQUIRED_VERSION \([0-9.]*\))$/\1/p' "$(dirname "$1")/CMakeLists.txt")
  [ -n "$sdl_version" ] || die "SDL2_ttf's CMakeLists.txt names no SDL_REQUIRED_VERSION"
  sed -e 's|@prefix@|${pcfiledir}/../..|' -e 's|@exec_prefix@|${prefix}|' -e 's|@libdir@|${prefix}/lib|' \
    -e 's|@includedir@|${prefix}/include|' -e "s|@VERSION@|$3|" -e "s|@SDL_VERSION@|$sdl_version|" \
    -e 's|@PC_REQUIRES@|freetype2|' -e 's|@PC_LIBS@||' "$1" >"$2"
  grep -q '@' "$2" && die "SDL2_ttf.pc.in has a field this script does not fill: $(grep '@' "$2")"
  return 0
}

# Nothing in the folder may name the place it was built in, and each package must resolve.
check_prefix() {  # PREFIX
  local prefix=$1 named
  named=$(grep -rlI --fixed-strings "$prefix" "$prefix" || true)
  [ -z "$named" ] || die "these files name the build folder: $named"
  local flags flag
  flags=$(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH= pkg-config --static --cflags --libs \
          sdl2 sdl2main SDL2_ttf freetype2 gtest gtest_main gmock sqlite3) || die "pkg-config cannot resolve the packages in $prefix"
  for flag in $flags; do
    case $flag in
      -I* | -L*) [ -d "${flag:2}" ] || die "pkg-config names a folder that is not there: $flag" ;;
    esac
  done
}

main() {
  read_versions
  local name final
  name=$(cache_name)
  final=$cache_root/$name
  mkdir -p "$cache_root"
  # One build at a time; a second caller waits and then takes the folder the first one made.
  exec 9>"$cache_root/.lock"
  flock 9
  if [ -f "$final/velmora-deps.stamp" ] && [ "$(cat "$final/velmora-deps.stamp")" = "$name" ]; then
    echo "$final"
    return
  fi
  # Holding the lock, any work folder left is one a failed or killed build left.
  rm -rf "$cache_root"/.work-* "$final"
  local work started=$SECONDS
  work=$(mktemp -d "$cache_root/.work-XXXXXX")
  say "building the Windows libraries into $final"
  fetch_sources "$work"
  build_all "$work" "$work/prefix"
  write_pkg_config "$work" "$work/prefix"
  check_prefix "$work/prefix"
  echo "$name" >"$work/prefix/velmora-deps.stamp"
  mv "$work/prefix" "$final"
  rm -rf "$work"
  say "done in $((SECONDS - started)) s, $(du -sh "$final" | cut -f1)"
  echo "$final"
}

main "$@"
