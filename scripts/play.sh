#!/usr/bin/env bash
# Opens the game in a window; with no display, says so and offers the headless demo.
#   scripts/play.sh [ARGS...]   the game in a window (ARGS go to the program)
#   scripts/play.sh --headless  the headless demo: a few seconds of play saved as out/demo.png
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/desktop/quonta
if [[ ! -x $game ]]; then
  echo "The desktop game has not been built yet (run: make game)." >&2
  exit 1
fi

# The demo keeps its saved game in a folder of its own, thrown away afterwards, so it never uses
# up the player's first launch.
run_demo() {
  local data
  data=$(mktemp -d "${TMPDIR:-/tmp}/quonta-demo.XXXXXX")
  trap 'rm -rf "$data"' RETURN
  mkdir -p out
  "$game" --headless --frames 240 --data-dir "$data" --screenshot out/demo.png &&
    echo "Headless demo ran; screenshot in out/demo.png"
}

if [[ "${1:-}" == "--headless" ]]; then
  run_demo
  exit
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found (DISPLAY is not set), so the game cannot open a window."
  echo "The headless demo plays without one and saves a screenshot: make demo"
  if [[ -t 0 ]]; then
    read -r -p "Run the headless demo now? [y/N] " answer
    if [[ $answer == [yY]* ]]; then run_demo; fi
  fi
  exit 0
fi
exec "$game" "$@"
