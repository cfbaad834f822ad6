#!/usr/bin/env bash
# The paint benchmark run natively and as WebAssembly under node (a .js) or as the Windows build
# under wine (a .exe), by turns, RUNS times each (5 unless given): the median of each case in
# each build and their ratio. Taking turns keeps a busy moment of the machine from falling on one
# build only.
#
#     paint_ratio.sh NATIVE_BENCH PORTED_BENCH(.js|.exe) [RUNS] [PART]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: paint_ratio.sh NATIVE_BENCH PORTED_BENCH [RUNS] [PART]" >&2; exit 2; }
native=$(realpath "$1")
ported=$(realpath "$2")
wine_run=$(realpath "$(dirname "$0")/../../tools/windows/wine-run.sh")
case "$ported" in
  *.exe) label=windows; run_ported() { "$wine_run" "$ported" "$@"; } ;;
  *) label=wasm; run_ported() { node --no-experimental-fetch "$ported" "$@"; } ;;
esac
runs=${3:-5}
part=${4:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
for _ in $(seq 1 "$runs"); do
  "$native" "$part" | sed 's/^/native /' >>times.txt
  run_ported "$part" | sed 's/^/ported /' >>times.txt
done
awk -v label="$label" '
  { t[$2, $1] = t[$2, $1] " " $3; if (!($2 in seen)) { seen[$2] = 1; order[++n] = $2 } }
  function median(list,   v, k, i, j, x) {
    k = split(list, v, " ")
    for (i = 2; i <= k; ++i) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; --j) v[j + 1] = v[j]; v[j + 1] = x }
    return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
  }
  END {
    printf "%-24s %12s %12s %7s\n", "case", "native ns", label " ns", "ratio"
    for (i = 1; i <= n; ++i) {
      c = order[i]; a = median(t[c, "native"]); b = median(t[c, "ported"])
      printf "%-24s %12.0f %12.0f %6.2fx\n", c, a, b, b / a
    }
  }' times.txt
