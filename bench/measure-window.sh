#!/usr/bin/env bash
# Measures the real game on its own virtual display (Xvfb with openbox; 1024x768x24, or the
# full screen's own size): for the
# main menu (after the intro, which no key skips) and for a level of tutorial.lp, the first
# frame that is not all black, frames per second, the 95th percentile frame time, the CPU
# use of all threads and the peak resident memory. Prints a Markdown table of medians (the
# runs' own figures go to stderr as they come).
#
#   bench/measure-window.sh [--game DIR] [--runs N] [--sizes "1024x768:1 800x600:0"]
#                           [--level N] [--seconds S] [--settle S]
#
#   --game     folder with ugrak, data.hdp and tutorial.lp (default: build/game)
#   --runs     runs per case, interleaved across cases; the table shows medians (default 3)
#   --sizes    W x H : full screen (1) or window (0), as config.ini sets them; a full screen of
#              another size than 800 x 600 or 1024 x 768 is a screen of that size with the
#              game at its native size (default "1024x768:1 800x600:0 1920x1080:1")
#   --level    level of tutorial.lp to play (default 10, the one with the most cells)
#   --seconds  length of the measuring window (default 10)
#   --settle   wait after the menu or level appears before measuring (default 2)
#
# Frame times come from the game's UGRAK_FRAME_LOG (src/platform/sdl/FrameLog.cpp): one line
# per presented frame, "ms-since-process-start WxH game-state [lit-pixels]"; the pixels are read back only
# while the game loads or shows the intro, so the measuring window does not pay for it.
# The first picture is given twice: at any size, and at the size of the final mode (full
# screen: the desktop's; a window: the asked size), as a first frame in another mode is a
# window flashing up before the real one. CPU ms per frame is the figure to compare on a
# busy machine. The environment reaches the game (LP_NUM_THREADS=... and the like).
set -uo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
game_dir=$here/build/game
runs=3
sizes="1024x768:1 800x600:0 1920x1080:1"
level=10
seconds=10
settle=2
while [[ $# -gt 0 ]]; do
  case $1 in
    --game) game_dir=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --level) level=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    *) sed -n '2,/^set /p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
for f in ugrak data.hdp tutorial.lp; do
  [[ -f $game_dir/$f ]] || { echo "measure: no $game_dir/$f (build first)" >&2; exit 1; }
done

# The temporary folder ($work), a free virtual display with openbox, and the clearing up on
# exit, as the real-display tests have them.
name=measure
source "$here/tests/display/session.sh"
trap 'exit 1' INT TERM  # so that an interrupted run still clears up
xvfb=${pids[0]}  # the X server, started first
base_display=$DISPLAY

# A full screen larger than 1024 x 768 gets a virtual display of its own size, for the case.
case_display() {
  [[ $1 == 1024x768 ]] && return 0
  rm -f "$work/display-$1"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display-$1" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [[ -s $work/display-$1 ]] && break; sleep 0.1; done
  [[ -s $work/display-$1 ]] || die "Xvfb at $1 did not start"
  export DISPLAY=:$(cat "$work/display-$1")
  openbox >/dev/null 2>&1 &
  case_wm=$!
  sleep 0.5
}
# Ends the case's own display, when it had one.
end_case_display() {
  [[ -z ${case_wm:-} ]] && return 0
  kill "$case_wm" "$xvfb" 2>/dev/null
  wait "$case_wm" "$xvfb" 2>/dev/null
}
die() { echo "measure: $*" >&2; end_case_display; exit 1; }

ticks_per_s=$(getconf CLK_TCK)
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
hwm_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
now() { date +%s.%N; }

# One run of one case; prints "first_ms first_final_ms fps p95_ms cpu_pct peak_mib xvfb_cpu_pct
# cpu_ms_per_frame":
# the first frame that is not all black, at any size and at the size of the final mode; the
# X server's CPU (copying each frame) is not the game's and is shown apart.
measure_case() {
  local width=$1 height=$2 full=$3 scene=$4
  local dir=$work/run screen=1024x768 native=0 layout_w=$1 layout_h=$2
  rm -rf "$dir"
  mkdir "$dir"
  cp "$game_dir/ugrak" "$game_dir/data.hdp" "$game_dir/tutorial.lp" "$dir/"
  if [[ $full == 1 ]]; then
    screen=${width}x${height}
    [[ $width == 800 || $width == 1024 ]] || { native=1 layout_w=1024 layout_h=768; }
  fi
  case_display "$screen"
  printf '[options]\r\nfull_screen=%s\r\nscreen_width=%s\r\nscreen_height=%s\r\nnative_resolution=%s\r\n' \
    "$full" "$layout_w" "$layout_h" "$native" >"$dir/config.ini"
  local args=()
  [[ $scene == level ]] && args=(--pack tutorial.lp "$level")
  (cd "$dir" && UGRAK_FRAME_LOG="$dir/frames.txt" ALSOFT_DRIVERS=null exec ./ugrak "${args[@]}") \
    >"$dir/out.txt" 2>&1 &
  local game=$!
  # The menu or the level is up once the intro has ended (states 0 and 21: loading, intro).
  local up=0
  for _ in $(seq 600); do
    tail -n 1 "$dir/frames.txt" 2>/dev/null | awk '$3 != 0 && $3 != 21 { ok = 1 } END { exit !ok }' && { up=1; break; }
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  # This runs in a subshell: the game is ended here, not by the trap.
  [[ $up == 1 ]] || { kill -KILL "$game" 2>/dev/null; tail -n 5 "$dir/log.txt" >&2; die "$scene did not come up"; }
  sleep "$settle"
  local f0 c0 x0 t0 f1 c1 x1 t1
  f0=$(wc -l <"$dir/frames.txt"); c0=$(cpu_ticks "$game"); x0=$(cpu_ticks "$xvfb"); t0=$(now)
  sleep "$seconds"
  kill -0 "$game" 2>/dev/null || die "the game ended while it was measured ($scene)"
  f1=$(wc -l <"$dir/frames.txt"); c1=$(cpu_ticks "$game"); x1=$(cpu_ticks "$xvfb"); t1=$(now)
  local peak
  peak=$(hwm_kib "$game")
  kill -TERM "$game"
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  end_case_display
  # Full screen draws at the desktop's size, a window at the asked one.
  local final=$screen
  [[ $full == 1 ]] || final=${width}x${height}
  local p95
  p95=$(awk -v f0="$f0" -v f1="$f1" 'NR > f0 && NR <= f1 { if (n++) print $1 - last; last = $1 }' \
    "$dir/frames.txt" | sort -g | awk '{ d[NR] = $1 } END { i = int(0.95 * NR + 0.999); print NR ? d[i] : 0 }')
  awk -v f0="$f0" -v f1="$f1" -v cpu=$((c1 - c0)) -v xcpu=$((x1 - x0)) -v hz="$ticks_per_s" -v wall="$(echo "$t1 - $t0" | bc)" \
      -v peak="$peak" -v final="$final" -v p95="$p95" '
    NF >= 4 && $4 > 0 && first == "" { first = $1 }
    NF >= 4 && $4 > 0 && $2 == final && settled == "" { settled = $1 }
    NR > f0 && NR <= f1 { if (!n++) t0 = $1; t1 = $1 }
    END {
      fps = n > 1 ? (n - 1) * 1000 / (t1 - t0) : 0
      # CPU time per frame holds up better than fps on a machine that is busy with other work.
      frames = fps * wall
      printf "%.0f %.0f %.1f %.1f %.0f %.0f %.0f %.1f\n", first, settled, fps, p95, 100 * cpu / hz / wall, peak / 1024,
        100 * xcpu / hz / wall, (frames > 0 ? 1000 * cpu / hz / frames : 0)
    }' "$dir/frames.txt"
}

seconds_of() { awk -v ms="$1" 'BEGIN { printf "%.2f", ms / 1000 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A results
for run in $(seq "$runs"); do
  for size in $sizes; do
    for scene in menu level; do
      IFS='x:' read -r w h full <<<"$size"
      r=$(measure_case "$w" "$h" "$full" "$scene") || exit 1
      echo "run $run, ${w}x${h} $([[ $full == 1 ]] && echo full || echo window), $scene: $r" >&2
      results[$size $scene]+="$r"$'\n'
    done
  done
done

echo "| case | first frame (s) | first frame in final mode (s) | fps | p95 frame (ms) | CPU % | peak RSS (MiB) | Xvfb CPU % | CPU ms/frame |"
echo "|---|---|---|---|---|---|---|---|---|"
for size in $sizes; do
  for scene in menu level; do
    IFS='x:' read -r w h full <<<"$size"
    name="${w}x${h} $([[ $full == 1 ]] && echo full screen || echo window), $scene"
    [[ $scene == level ]] && name+=" $level"
    cols=()
    for k in 1 2 3 4 5 6 7 8; do
      cols+=("$(printf '%s' "${results[$size $scene]}" | awk -v k=$k 'NF { print $k }' | median)")
    done
    echo "| $name | $(seconds_of "${cols[0]}") | $(seconds_of "${cols[1]}") | ${cols[2]} | ${cols[3]} | ${cols[4]} | ${cols[5]} | ${cols[6]} | ${cols[7]} |"
  done
done
