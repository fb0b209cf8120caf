#!/usr/bin/env bash
# Builds, with Emscripten, every library the game links, from Debian's own source packages of the
# versions the desktop build links (the installed -dev packages), for size (the renderer and the
# physics for speed), into CACHE/prefix. Each library is built once; a later run skips what CACHE
# already holds. Usage: build_web_libs.sh CACHE [JOBS]
set -euo pipefail

cache=${1:?usage: build_web_libs.sh CACHE [JOBS]}
jobs=${2:-8}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
prefix=$cache/prefix
src=$cache/src
work=$cache/work
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$src" "$work"
export NODE_PATH=/usr/share/nodejs

# The installed -dev package whose source each library comes from.
declare -A dev=(
  [libsdl2]=libsdl2-dev [freetype]=libfreetype-dev [libsdl2-ttf]=libsdl2-ttf-dev
  [libsdl2-image]=libsdl2-image-dev [libsdl2-mixer]=libsdl2-mixer-dev [box2d]=libbox2d-dev
  [sqlite3]=libsqlite3-dev
)
order=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer box2d sqlite3)
# Built for speed, not size: what every frame runs (the renderer, the physics). Built for size, they
# made the heaviest level's frame in the browser an eighth dearer, for 15 KB less of gzipped wasm.
declare -A fast=([libsdl2]=1 [box2d]=1)

# deb-src lines for this machine's own Debian suites, in a private apt state: the machine's apt
# sources stay as they are.
apt_opts=(-o "Dir::Etc::SourceList=$src/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$src/lists" -o "Dir::Cache=$src/apt-cache" -o "APT::Sandbox::User=$(id -un)")
write_sources() {
  python3 - "$src/sources.list" <<'EOF'
import glob, re, sys
codename = dict(l.strip().split("=", 1) for l in open("/etc/os-release") if "=" in l)["VERSION_CODENAME"].strip('"')
suite = re.compile(rf"^{re.escape(codename)}(-updates|-security)?$")
lines = set()
for f in glob.glob("/etc/apt/sources.list.d/*.sources"):
    for stanza in open(f).read().split("\n\n"):
        fields = {}
        for l in stanza.splitlines():
            if ":" in l and not l.startswith((" ", "#")):
                k, v = l.split(":", 1)
                fields[k.strip().lower()] = v.strip()
        if "deb" not in fields.get("types", "").split():
            continue
        for uri in fields.get("uris", "").split():
            for s in fields.get("suites", "").split():
                if suite.match(s):
                    signed = f" [signed-by={fields['signed-by']}]" if "signed-by" in fields else ""
                    lines.add(f"deb-src{signed} {uri} {s} {fields.get('components', 'main')}")
for f in ["/etc/apt/sources.list"] + glob.glob("/etc/apt/sources.list.d/*.list"):
    try:
        text = open(f).read()
    except OSError:
        continue
    for l in text.splitlines():
        m = re.match(r"^deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.+)$", l.strip())
        if m and suite.match(m.group(3)):
            lines.add(f"deb-src {m.group(1) or ''}{m.group(2)} {m.group(3)} {m.group(4)}")
if not lines:
    sys.exit(f"no Debian {codename} sources in /etc/apt to take the source packages from")
open(sys.argv[1], "w").write("\n".join(sorted(lines)) + "\n")
EOF
}

apt_ready=""
fetch() {  # fetch NAME VERSION: unpacks the source package into $work/NAME, prints nothing
  local name=$1 version=$2
  if [ -z "$apt_ready" ]; then
    mkdir -p "$src/lists/partial" "$src/apt-cache/archives/partial"
    write_sources
    apt-get "${apt_opts[@]}" update -qq
    apt_ready=1
  fi
  (
    cd "$src"
    # A security update may have replaced the exact revision; the same upstream version serves.
    if ! apt-get "${apt_opts[@]}" source --download-only -qq "$name=$version" 2>/dev/null; then
      echo "build_web_libs: $name $version is gone from the archive; taking its newest revision" >&2
      apt-get "${apt_opts[@]}" source --download-only -qq "$name"
    fi
  )
  local dsc
  dsc=$(ls -t "$src/${name}_"*.dsc | head -n1)
  rm -rf "$work/$name"
  dpkg-source --no-check -x "$dsc" "$work/$name" >/dev/null
}

cmake_lib() {  # cmake_lib NAME [CMAKE OPTIONS...]: configures, builds and installs into $prefix
  local name=$1 type=(-DCMAKE_BUILD_TYPE=MinSizeRel)
  shift
  [ -z "${fast[$name]:-}" ] ||
    type=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
  emcmake cmake -S "$work/$name" -B "$work/$name/build-web" "${type[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log"
  cmake --build "$work/$name/build-web" -j"$jobs" >>"$work/$name.log"
  cmake --install "$work/$name/build-web" >>"$work/$name.log"
}

write_pc() {  # write_pc NAME VERSION LIBS [CFLAGS]: a pkg-config file for a build that installs none
  local cflags=${4:-}
  [ -n "$cflags" ] || cflags='-I${prefix}/include'
  printf 'prefix=%s\nName: %s\nDescription: %s for the browser\nVersion: %s\nLibs: -L${prefix}/lib %s\nCflags: %s\n' \
    "$prefix" "$1" "$1" "$2" "$3" "$cflags" >"$prefix/lib/pkgconfig/$1.pc"
}

build_libsdl2() {
  cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_freetype() {
  cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_libsdl2-ttf() {
  cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  write_pc SDL2_ttf "$1" "-lSDL2_ttf -lfreetype" '-I${prefix}/include/SDL2'
}
build_libsdl2-image() {
  # PNG only, read through the bundled stb_image and written through the bundled miniz.
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=(-DSDL2IMAGE_$f=OFF); done
  cmake_lib libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON "${off[@]}"
  write_pc SDL2_image "$1" -lSDL2_image '-I${prefix}/include/SDL2'
}
build_libsdl2-mixer() {
  # The game's sounds are WAV files, its music Ogg Vorbis, read by the stb_vorbis the source carries.
  cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  write_pc SDL2_mixer "$1" -lSDL2_mixer '-I${prefix}/include/SDL2'
}
build_box2d() {
  cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  write_pc box2d "$1" -lbox2d
}
build_sqlite3() {
  # The amalgamation is generated with the host's compiler and tclsh, then compiled with emcc.
  # Emscripten's file system has no process to share the file with: locking is left out.
  local dir=$work/sqlite3
  (cd "$dir" && mkdir -p host && cd host && ../configure >/dev/null && make sqlite3.c >/dev/null)
  # What a table of stored numbers never asks for is left out too: a phone downloads the rest.
  emcc -Oz -c "$dir/host/sqlite3.c" -o "$dir/host/sqlite3-web.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_ENABLE_LOCKING_STYLE=0 \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK \
    -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_GET_TABLE \
    -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_JSON \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_MAX_EXPR_DEPTH=0
  emar rcs "$prefix/lib/libsqlite3.a" "$dir/host/sqlite3-web.o"
  cp "$dir/host/sqlite3.h" "$prefix/include/"
  write_pc sqlite3 "$1" -lsqlite3
}

for name in "${order[@]}"; do
  version=$(dpkg-query -W -f='${source:Version}' "${dev[$name]}")
  # Named by the recipe too: a library built before for size or for speed, as it is not now, is
  # built again.
  recipe=small
  [ -z "${fast[$name]:-}" ] || recipe=fast
  stamp=$prefix/.built-$name-$version-$recipe
  [ -e "$stamp" ] && continue
  echo "build_web_libs: $name $version"
  start=$SECONDS
  fetch "$name" "$version"
  upstream=${version#*:}
  "build_$name" "${upstream%%[-+~]*}"
  touch "$stamp"
  echo "build_web_libs: $name built in $((SECONDS - start)) s"
done

# nlohmann JSON and CLI11 are header-only: the system's headers and CMake packages, copied beside
# the rest so that no system include folder enters the browser build.
for pair in nlohmann:nlohmann_json CLI:CLI11; do
  headers=${pair%%:*} package=${pair##*:}
  if [ ! -e "$prefix/share/cmake/$package" ]; then
    cp -r "/usr/include/$headers" "$prefix/include/"
    mkdir -p "$prefix/share/cmake"
    cp -r "/usr/share/cmake/$package" "$prefix/share/cmake/"
  fi
done
