#!/usr/bin/env bash
# Renders the README's pictures with the game itself: for each backdrop theme (meadow, castle,
# volcano) one level of the collection as it plays, portrait and landscape, into
# docs/screenshots/<theme>-<portrait|landscape>.png.
#
#   bash scripts/screenshots.sh                 # the first level of each theme in config/levels.json
#                                               # (past the tutorial levels where it can)
#   bash scripts/screenshots.sh level_07 level_15 ...   # these levels instead (theme read from each)
#
# The picture is taken while the archer holds a full draw in the level's winning replay, as a
# player past the tutorial sees it, so the aim line, the HUD and the world behind the level are
# all in it, at 768x432 and 432x768 (small files). VELMORA names the program
# (default build/release/velmora); without a display the shots run under xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${VELMORA:-$root/build/release/velmora}
assets=$root/assets
out=$root/docs/screenshots
[[ -x "$program" ]] || { echo "screenshots: no program at $program (build the release preset first)"; exit 1; }
mkdir -p "$out"

flat() { tr -d ' \n\t\r' < "$1"; }

# The theme a level's root names with its Backdrop behaviour; meadow without one.
theme_of() {
  local theme
  theme=$(flat "$assets/levels/$1.json" | grep -o '"type":"Backdrop"[^}]*' | head -1 |
          grep -o '"Theme":[^,}]*' | sed 's/"Theme"://; s/"//g' | tr 'A-Z' 'a-z' || true)
  case "$theme" in
    ""|meadow|0) echo meadow ;;
    castle|1) echo castle ;;
    volcano|2) echo volcano ;;
    *) echo "$theme" ;;
  esac
}

declare -A chosen=()
if (( $# > 0 )); then
  for level in "$@"; do
    level=$(basename "$level" .json)
    [[ -f "$assets/levels/$level.json" ]] || { echo "screenshots: no level $assets/levels/$level.json"; exit 1; }
    chosen[$(theme_of "$level")]=$level
  done
else
  # Past the tutorial levels where the collection has one of the theme: their hints cover the level.
  tutorial=" $(flat "$assets/config/levels.json" | grep -o '"TutorialLevels":\[[^]]*' | grep -o '[0-9]*' | tr '\n' ' ')"
  declare -A first=()
  index=0
  for key in $(flat "$assets/config/levels.json" | grep -o '"Levels":\[[^]]*' | grep -o 'levels/[^"]*\.json'); do
    level=$(basename "$key" .json)
    theme=$(theme_of "$level")
    [[ -n "${first[$theme]:-}" ]] || first[$theme]=$level
    if [[ "$tutorial" != *" $index "* && -z "${chosen[$theme]:-}" ]]; then
      chosen[$theme]=$level
    fi
    index=$((index + 1))
  done
  for theme in "${!first[@]}"; do
    [[ -n "${chosen[$theme]:-}" ]] || chosen[$theme]=${first[$theme]}
  done
fi

run=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  run=(xvfb-run -a -s "-screen 0 2560x1440x24")
fi

status=0
for theme in meadow castle volcano; do
  level=${chosen[$theme]:-}
  if [[ -z "$level" ]]; then
    echo "screenshots: no level of the collection shows the $theme theme; its pictures are left as they are"
    continue
  fi
  replay=$assets/replays/$level.win.json
  [[ -f "$replay" ]] || { echo "screenshots: $level has no winning replay ($replay)"; status=1; continue; }
  # The first aim of the replay and how long it is held: the shot is two frames before the release.
  aim=$(flat "$replay" | grep -o '{[^}]*"type":"aim"[^}]*}' | head -1)
  frame=$(grep -o '"frame":[0-9]*' <<<"$aim" | cut -d: -f2)
  hold=$(grep -o '"hold_frames":[0-9]*' <<<"$aim" | cut -d: -f2 || true)
  [[ -n "$frame" ]] || { echo "screenshots: $replay has no aim event"; status=1; continue; }
  at=$(( frame + ${hold:-45} - 2 ))
  for shape in landscape:768x432 portrait:432x768; do
    name=${shape%%:*} size=${shape#*:}
    file=$out/$theme-$name.png
    data=$(mktemp -d)
    # A player past the tutorial: its hints would cover the level.
    printf '{"Turorial": 2}\n' > "$data/prefs.json"
    if "${run[@]}" "$program" screenshot --level "levels/$level.json" --script "$replay" --frames "$at" \
         --size "$size" --data-dir "$data" --assets "$assets" --out "$file" > "$data/log.txt" 2>&1; then
      chmod 644 "$file"
      echo "$file: $level at frame $at ($size)"
    else
      cat "$data/log.txt"
      status=1
    fi
    rm -rf "$data"
  done
done
exit $status
