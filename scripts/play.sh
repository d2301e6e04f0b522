#!/usr/bin/env bash
# Opens the game in a window; with no display, says so and offers the headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/desktop/quonta
if [[ ! -x $game ]]; then
  echo "The desktop game has not been built yet (run: make release)." >&2
  exit 1
fi
demo=(--headless --frames 240 --screenshot out/demo.png)
if [[ "${1:-}" == "--headless" ]]; then
  mkdir -p out
  "$game" "${demo[@]}" && echo "Headless demo ran; screenshot in out/demo.png"
  exit
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found (DISPLAY is not set), so the game cannot open a window."
  echo "The headless demo plays without one and saves a screenshot: make demo"
  echo "  (or: $game ${demo[*]})"
  if [[ -t 0 ]]; then
    read -r -p "Run the headless demo now? [y/N] " answer
    if [[ $answer == [yY]* ]]; then mkdir -p out; "$game" "${demo[@]}" && echo "Screenshot in out/demo.png"; fi
  fi
  exit 0
fi
exec "$game" "$@"
