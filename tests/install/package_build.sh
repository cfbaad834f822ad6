#!/usr/bin/env bash
# The package's build, configured as packagers configure it, with the tests off: building all of
# it builds the game, its content generator, its content and the compressed manual and changelog,
# and nothing else; no test, benchmark or fuzz replay is there to build.
set -euo pipefail
here=$(dirname "$0")
. "$here/../e2e/common.sh"
[ $# -ge 1 ] || fail "usage: package_build.sh SOURCE_DIR"

tmp=$(mktemp -d /tmp/lapinor-package-build.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
cmake -S "$1" -B "$tmp/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DLAPINOR_INSTALL_BINDIR=games >"$tmp/configure.log" 2>&1 ||
  fail "configure: $(cat "$tmp/configure.log")"

# What `all` builds: the targets each folder's "all" rule names in the generated makefiles.
built=$(sed -n 's|^[A-Za-z0-9_/]*all: .*CMakeFiles/\([A-Za-z0-9_]*\)\.dir/all$|\1|p' \
  "$tmp/build/CMakeFiles/Makefile2" | sort | tr '\n' ' ')
# The game is its entry point and one library per layer.
expected="content_staged dist_compressed lapinor lapinor_app lapinor_audio lapinor_content "
expected+="lapinor_data lapinor_game lapinor_graphics lapinor_platform lapinor_render lapinor_sound "
expected+="lapinor_ui "
[ "$built" = "$expected" ] || fail "the package's build builds: $built"

# Nor is there a test or benchmark to build by name.
targets=$(cmake --build "$tmp/build" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')
for unwanted in lapinor_tests lapinor_content_tests lapinor_bench lapinor_pad_tests \
                lapinor_fuzz_seeds lapinor_reference_frames; do
  ! grep -qx "$unwanted" <<<"$targets" || fail "the package's build has $unwanted"
done
echo "1 passed, 0 failed"
