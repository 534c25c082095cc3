#!/usr/bin/env bash
# The hint's search as the game runs it, timed as a whole process: ugrak-solve from the
# start of level LEVEL of PACK (an empty recording) with the game's limit of 2 seconds and,
# as the game gives it, the pack's shortest solution to try first (its "parmoves.N"; NOTRY=1
# leaves it out, timing the search alone), RUNS times (5), after one run not counted;
# prints each wall time and the median.
#   bench/hint-time.sh build/game forest.lp 14 [RUNS]
set -euo pipefail
game=${1:?usage: hint-time.sh GAME_DIR PACK.lp LEVEL [RUNS]}
pack=${2:?pack}
level=${3:?level}
runs=${4:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'ZPT replay v0.1\r\n%s|%s\r\n-1\r\n' "$pack" "$level" >"$work/from.ugr"
try=()
if [[ -z ${NOTRY:-} ]]; then
  words=$(grep -a -o "parmoves\.$level=[^"$'\r'"]*" "$game/$pack" | head -n 1 | cut -d= -f2- || true)
  [[ -n $words ]] && try=(--try "$words")
fi
run() {
  "$game/ugrak-solve" --seconds 2 --max-states 1000000 --from "$work/from.ugr" "${try[@]}" "$game/$pack" "$level" >"$work/out.txt" || true
}
run
times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s.%N)
  run
  times+=("$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')")
done
head -n 1 "$work/out.txt" | cut -c1-100
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1; printf "run %.3f s\n", $1 } END { printf "median %.3f s\n", t[int((NR + 1) / 2)] }'
