#!/bin/bash
# Builds the libraries of the browser build as static WebAssembly, from Debian's own source
# packages at the versions the desktop build links, into a prefix kept outside every build
# folder. A prefix already built by the same script with the same emscripten is kept as it is.
#
#   scripts/web-prefix.sh            prints the prefix folder (last line) once it is ready
#   WHEELIX_WEB_PREFIX=DIR           another place for it
#   JOBS=N                           parallel compiles (default 4)
#
# Only what the program uses is built: SDL2 (software renderer on the canvas), SDL2_image with
# its own PNG and SVG readers (and PNG writer, for the scripts' screenshots), SDL2_ttf over a
# FreeType of TrueType alone, Box2D and pugixml.
# Sound is decoded by stb_vorbis and dr_flac, two single files, instead of libsndfile and the
# four libraries below it (480 KB less to download, compressed, and most of the build time).
# OpenAL is emscripten's own, over Web Audio.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
P=${WHEELIX_WEB_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/wheelix/web-prefix}
J=${JOBS:-4}
SUITE=${WHEELIX_DEBIAN_SUITE:-bookworm}

for tool in emcc emcmake emmake cmake apt-get dpkg-source dpkg-query; do
    command -v "$tool" >/dev/null || {
        echo "web-prefix: '$tool' is missing: run scripts/install-deps.sh --web" >&2
        exit 1
    }
done

# emcc runs its optimiser in node, which needs Debian's acorn; node from elsewhere does not
# look in /usr/share/nodejs, and then every configure check silently says "not found".
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# What the prefix was built from: this script's commands (not its comments) and the compiler.
# Anything else is rebuilt.
stamp="$(grep -v '^[[:space:]]*#' "$0" | sha256sum | cut -c1-16) $(emcc --version 2>/dev/null | head -1)"
if [ -f "$P/.wheelix-prefix" ] && [ "$(cat "$P/.wheelix-prefix")" = "$stamp" ]; then
    echo "$P"
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/wheelix-web-prefix.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Built in place (the libraries' CMake files name the folder they were installed to); the
# stamp comes last, so a build that stopped half way is done again.
rm -rf "$P"
mkdir -p "$P"
src=$work/src
mkdir -p "$src"

# The source packages, through a list of our own: the machine's apt configuration is not
# touched, and no root is needed.
say() { echo "web-prefix: $* ($(date +%T))" >&2; }
say "fetching Debian $SUITE source packages"
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
{
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian $SUITE main"
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian $SUITE-updates main"
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $SUITE-security main"
} >"$apt_dir/sources.list"
APT=(apt-get -q -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root)
"${APT[@]}" update >/dev/null

# The version the desktop links (its -dev package), or the suite's own for the two that only
# lend a file.
version_of() { dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || true; }
fetch() { # source-package [installed package whose version to match]
    local v=""
    [ -n "${2:-}" ] && v=$(version_of "$2")
    (cd "$src" && "${APT[@]}" source --download-only "$1${v:+=$v}" >/dev/null 2>&1) || {
        echo "web-prefix: cannot fetch the source of $1${v:+ $v}" >&2
        exit 1
    }
    local dsc
    dsc=$(ls "$src"/"$1"_*.dsc | head -1)
    (cd "$src" && dpkg-source --no-check -x "$dsc" "$1" >/dev/null)
}
fetch libsdl2 libsdl2-dev
fetch libsdl2-image libsdl2-image-dev
fetch libsdl2-ttf libsdl2-ttf-dev
fetch freetype libfreetype-dev
fetch box2d libbox2d-dev
fetch pugixml libpugixml-dev
fetch libstb
fetch libsdl2-mixer

export CFLAGS=-O2 CXXFLAGS=-O2
CM=(emcmake cmake -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P")
build() { # name extra-cmake-args...
    local name=$1
    shift
    say "building $name"
    mkdir -p "$work/build/$name"
    (cd "$work/build/$name" &&
        "${CM[@]}" "$src/$name" "$@" >log 2>&1 &&
        emmake make -j"$J" >>log 2>&1 &&
        make install >>log 2>&1) || {
        tail -30 "$work/build/$name/log" >&2
        echo "web-prefix: $name did not build" >&2
        exit 1
    }
}

# The window surface in the desktop's pixel order (X, R, G, B) instead of the canvas's (R, G,
# B, A): the program's pictures are in that order, so SDL blends and copies them as it does on
# the desktop, instead of turning every pixel round on the way; the canvas gets its order when
# a picture is put on it (platform/browser/browser_canvas.cpp, and SDL's own whole present).
python3 - "$src/libsdl2/src/video/emscripten/SDL_emscriptenframebuffer.c" <<'PY'
import sys
path = sys.argv[1]
s = open(path).read()
fixes = [
    ("const Uint32 surface_format = SDL_PIXELFORMAT_BGR888;",
     "const Uint32 surface_format = SDL_PIXELFORMAT_RGB888;"),
    ("data32.set(HEAP32.subarray(src, src + num));",
     "for (var k = 0; k < num; ++k) { var v = HEAP32[src + k]; "
     "data32[k] = 0xff000000 | ((v & 0xff) << 16) | (v & 0xff00) | ((v >> 16) & 0xff); } "
     "num = 0;"),
]
for old, new in fixes:
    if s.count(old) != 1:
        sys.exit("web-prefix: SDL's framebuffer is not as expected: " + old)
    s = s.replace(old, new)
open(path, "w").write(s)
PY
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# TrueType alone (the program's fonts are all TrueType): a quarter of a megabyte less code,
# the same pixels.
ft_modules=$work/ftmodule_min
mkdir -p "$ft_modules"
cat >"$ft_modules/ftmodule_min.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
CFLAGS="$CFLAGS -I$ft_modules -DFT_CONFIG_MODULES_H=\"<ftmodule_min.h>\"" \
    build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build pugixml -DPUGIXML_BUILD_TESTS=OFF

# The two decoders are single files; the JSON reader is header-only, from the desktop's own
# Debian package.
mkdir -p "$P/include/decoders"
cp "$src/libstb/stb_vorbis.c" "$P/include/decoders/stb_vorbis.c"
cp "$(find "$src/libsdl2-mixer" -name dr_flac.h | head -1)" "$P/include/decoders/dr_flac.h"
cp -r /usr/include/nlohmann "$P/include/"

echo "$stamp" >"$P/.wheelix-prefix"
say "ready"
echo "$P"
