#!/usr/bin/env bash
# A message box must not keep the game from ending: a SIGTERM while the box waits for its
# answer closes the game cleanly, and killing the game takes its box away.
#   tests/display/message_box_test.sh GAME_DIR
set -uo pipefail
game_dir=$1
name="message box"
source "$(dirname "$0")/session.sh"

cp "$game_dir/ugrak" "$game_dir/data.hdp" "$work/"
# A folder where the log should be: the game warns in a box at start-up and runs on.
mkdir "$work/log.txt"

# Starts the game and waits for its box on the screen.
start() {
  rm -f "$work/ugrak.lock"
  ALSOFT_DRIVERS=null "$work/ugrak" >"$work/out.txt" 2>&1 &
  game=$!
  pids+=($game)
  for _ in $(seq 300); do
    # Not a pipe into grep -q: under pipefail, xwininfo cut off by grep's early exit
    # fails the test for a box that is there.
    grep -q '"Warning"' <<<"$(xwininfo -root -tree)" && return 0
    sleep 0.1
  done
  fail "no message box"
}

gone() {
  for _ in $(seq 50); do
    pgrep -f -- "$work/ugrak --message-box" >/dev/null || return 0
    sleep 0.1
  done
  return 1
}

start
sleep 0.5
kill -TERM "$game"
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "SIGTERM did not close the game while its box was shown"
wait "$game"
status=$?
[[ $status -eq 0 ]] || fail "the game ended with status $status"
gone || fail "the box stayed after the game closed"

start
kill -KILL "$game"
gone || fail "the box stayed after the game was killed"
echo "message box: ok"
