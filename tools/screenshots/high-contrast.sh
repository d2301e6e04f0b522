#!/usr/bin/env bash
# Remakes the README's high-contrast and menu screenshots with the desktop program, headless:
# a fresh data folder, seed 3, the tutorial quit, the campaign's first board, the in-game menu's
# switches (night mode for the night pictures, then HIGH CONTRAST), a hint, and a chain of 9
# (3 x 3) chosen while the hint's badges show.
#   tools/screenshots/high-contrast.sh [PROGRAM]   (default build/release/desktop/quonta)
set -euo pipefail
cd "$(dirname "$0")/../.."
program="${1:-build/release/desktop/quonta}"
out=docs/screenshots
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for mode in day night; do
  night=""
  [ "$mode" = night ] && night=$'press NIGHT MODE: OFF\nwait 0.3'
  cat > "$work/$mode.txt" <<SCRIPT
frames 30
press QUIT TUTORIAL
wait 1.5
press CAMPAIGN MODE
wait 1.5
press OK
wait 0.6
press CONTINUE PLAYING
wait 0.5
press MENU
wait 0.6
$night
screenshot $work/menu-$mode-before.png
press HIGH CONTRAST: OFF
wait 0.3
screenshot $work/menu-$mode-after.png
press CONTINUE PLAYING
wait 0.6
press HINT
# The badges fade in one by one; the last tile's wobble has nearly ended here.
wait 2.45
tap 159.0 211.5
tap 159.0 163.3
tap 110.8 307.9
wait 0.05
SCRIPT
  "$program" --headless --data-dir "$work/data-$mode" --seed 3 --script "$work/$mode.txt" \
    --screenshot "$out/high-contrast-$mode.png"
done
# The menu by day before the switch, at night after it (the board behind already redrawn).
cp "$work/menu-day-before.png" "$out/menu-day.png"
cp "$work/menu-night-after.png" "$out/menu-night.png"
echo "wrote $out/high-contrast-day.png, high-contrast-night.png, menu-day.png, menu-night.png"
