#!/usr/bin/env bash
# Runs the given command with DISPLAY set to a fresh Xvfb on a free display number, and stops
# that Xvfb afterwards, whatever the command does. -noreset: by default Xvfb resets when its last
# client leaves and refuses connections during the reset, so a program started just then finds no
# display.
set -uo pipefail

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fdfile"' EXIT

for _ in $(seq 100); do
    [[ -s "$fdfile" ]] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
display=$(head -n1 "$fdfile")
[[ -n "$display" ]] || { echo "Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=":$display"
"$@"
