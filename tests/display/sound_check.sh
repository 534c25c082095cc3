#!/usr/bin/env bash
# The real game's sound, as OpenAL Soft's wave writer records it on a virtual display: the
# level's music plays, and walking down the steps of tutorial level 2 makes every sound on
# cue: three landings (the second with the chest and the exit opening) and a strike.
#   tests/display/sound_check.sh GAME_DIR WAV_ACTIVITY
#
# Two runs. The first, at the default music volume, only checks that the music plays. The
# second has the music at volume 0, so the recording is digital silence but for the sound
# effects: each effect is then unmistakable however the tune goes, and an effect that does
# not play cannot hide under the music. (Effects are only a few dB above the music at full
# volume, too little to tell them apart reliably.)
set -uo pipefail
game_dir=$1
activity=$2
name="real sound"
source "$(dirname "$0")/session.sh"
now() { date +%s.%N; }
# Seconds from the moment the recording started.
since_open() { awk -v t="$1" -v o="$opened" 'BEGIN { printf "%.2f", t - o }'; }

# After the intro, the level is the first level file loaded since loading ended.
level_started() {
  awk '/<-- End loading -->/ { e = 1 } e && /Load file .*\.vkl/ { found = 1 } END { exit !found }' "$log" 2>/dev/null
}

# Starts the game in $work/$1 with config lines $2 and returns once its level is in play;
# sets dir, game, window, opened (when out.wav was created: its time 0) and level.
start_game() {
  dir=$work/$1
  log=$dir/log.txt
  mkdir "$dir"
  cp "$game_dir/ugrak" "$game_dir/data.hdp" "$game_dir/tutorial.lp" "$dir/"
  printf '[options]\r\nfull_screen=0\r\n%s' "$2" >"$dir/config.ini"
  printf '[wave]\nfile = %s/out.wav\n' "$dir" >"$dir/alsoft.conf"
  (cd "$dir" && ALSOFT_CONF=$dir/alsoft.conf ALSOFT_DRIVERS=wave exec ./ugrak --pack tutorial.lp 2 >out.txt 2>&1) &
  game=$!
  pids+=($game)
  # The wave writer creates its file when the device opens and writes in real time.
  for _ in $(seq 1500); do [[ -e $dir/out.wav ]] && break; sleep 0.01; done
  opened=$(now)
  [[ -e $dir/out.wav ]] || fail "no out.wav: the wave output did not open"
  for _ in $(seq 300); do level_started && break; sleep 0.1; done
  level=$(now)
  grep -q -- "<-- End loading -->" "$log" || fail "loading did not end"
  level_started || fail "the level did not start after the intro"
  window=$(xdotool search --name "Ugrak 1.2" | head -n 1)
  [[ -n $window ]] || fail "no game window"
  xdotool windowfocus --sync "$window"
}

# Run 1: the level's music.
start_game music ""
sleep 3
closing=$(now)
close_game
intro=$("$activity" "$dir/out.wav" level 0.5 "$(since_open "$level")")
music=$("$activity" "$dir/out.wav" level "$(since_open "$level")" "$(since_open "$closing")") || fail "no recording"
awk -v m="$music" 'BEGIN { exit !(m > -30) }' || fail "no music in the level: $music dBFS (intro $intro dBFS)"

# Run 2: the sound effects. The hero starts facing the camera: the first Right turns him,
# then the steps go right; the fourth to sixth step off a ledge each (the fifth onto the
# chest, which opens the exit), then he strikes. A key is held for less than a step or a
# strike lasts, so it starts one move; one Right more than needed leaves room for a press
# the game misses or a turn that runs on into a step.
start_game effects $'music_volume=0\r\n'
sleep 1.5
keys=(Right Right Right Right Right Right Right space)
presses=()
for key in "${keys[@]}"; do
  presses+=("$(since_open "$(now)")")
  xdotool keydown "$key" sleep 0.25 keyup "$key"
  sleep 1.75
done
sleep 0.5
close_game
quiet=$("$activity" "$dir/out.wav" bursts "$(since_open "$level")" "${presses[0]}")
[[ -z $quiet ]] || fail "sound before the first key at $quiet s, with the music off"
bursts=$("$activity" "$dir/out.wav" bursts "${presses[0]}" 1e9) || fail "no recording"

# Each sound must begin within 1.8 s of the latest key before it (a landing comes about
# half a second after its key, later on a loaded machine; keys are 2 s apart), no key may
# make two, the landings follow three keys in a row, and the last sound answers the strike.
# The key times and the recording's clock may differ by a fifth of a second.
report=$(awk -v presses="${presses[*]}" -v strike=$((${#keys[@]} - 1)) '
  BEGIN { n = split(presses, p, " ") }
  NF { b[++m] = $1 }
  END {
    if (m != 4) { printf "%d sounds after the first key, not 4:", m; for (i = 1; i <= m; ++i) printf " %s", b[i]; exit 1 }
    for (i = 1; i <= m; ++i) {
      k = 0
      for (j = 1; j <= n; ++j) if (p[j] <= b[i] + 0.2) k = j
      d = b[i] - p[k]
      if (k == 0 || d > 1.8) { printf "the sound at %s s follows no key", b[i]; exit 1 }
      if (k == last) { printf "one key made two sounds"; exit 1 }
      if (i > 1 && i < 4 && k != last + 1) { printf "the landings did not follow keys in a row"; exit 1 }
      last = k
      printf " %+.1f", d
    }
    if (last - 1 != strike) { printf "no sound after the strike"; exit 1 }
  }' <<<"$bursts") || fail "$report (keys at ${presses[*]} s)"

echo "real sound: ok (music $music dBFS, intro $intro dBFS; with the music off, 4 sounds, each this many seconds after its key:$report)"
