#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested, and only those that are
# missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libjpeg62-turbo-dev libsndfile1-dev libmp3lame-dev libmpg123-dev
  libfontconfig-dev fonts-liberation2 libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils
  xvfb xdotool x11-utils imagemagick sox libsox-fmt-mp3
  desktop-file-utils appstream lintian man-db dpkg-dev file
  openbox  # a light window manager, for the whole-screen test under Xvfb
  strace  # kills a level command at each of its steps, for the test that the next one goes on
)
# `setup.sh fuzz` adds clang with its libFuzzer and sanitizer runtimes and the symbolizer that
# names the frames of a crash; the normal build never needs them.
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev llvm-14)
fi
# `setup.sh web` adds emscripten, which builds the game for the browser with its own prebuilt
# system libraries, and Debian's Chromium with node for the page's tests. The game's own tests
# built for node compile GoogleTest from the source Debian ships.
if [ "${1:-}" = web ]; then
  packages+=(emscripten chromium googletest)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

# `setup.sh windows` adds the mingw-w64 cross compiler, wine to run and test what it builds (with
# the GStreamer plugins wine's Media Foundation decodes MP3 with), NSIS for the installer, zip for
# the portable folder, and GoogleTest's source to build it for Windows.
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix wine wine64 nsis zip unzip googletest
             gstreamer1.0-plugins-base gstreamer1.0-plugins-good)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
