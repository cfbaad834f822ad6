#!/usr/bin/env bash
# Packs square PNG icons into one Windows icon file, each kept as PNG (as Windows reads them from
# Vista on):  make_ico.sh OUT.ico ICON16.png ICON24.png ... ICON256.png
set -euo pipefail
out=$1
shift
# Little-endian fields, written as bytes.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
{
  le16 0; le16 1; le16 $#
  offset=$((6 + 16 * $#))
  for png in "$@"; do
    # The width from the PNG's header (bytes 16-19, big-endian); 256 is written 0.
    width=$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
    [ "$width" -ge 256 ] && width=0
    size=$(stat -c %s "$png")
    printf "\\x$(printf %02x "$width")\\x$(printf %02x "$width")\\x00\\x00"
    le16 1; le16 32; le32 "$size"; le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out.new"
mv "$out.new" "$out"
