#!/usr/bin/env bash
# Runs a command under a fresh Xvfb with a 1920x1080 screen of 24 bits. xvfb-run -a takes
# the first free display number from the one given upwards; starting each run at a random
# number keeps runs apart that start at the same moment (several people testing at once),
# where all starting at 99 would race for the same display.
# Usage: scripts/xvfb.sh COMMAND [ARGS...]
exec xvfb-run -a -n $((100 + RANDOM % 900)) -s "-screen 0 1920x1080x24" "$@"
