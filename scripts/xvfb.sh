#!/usr/bin/env bash
# Runs a command under a fresh Xvfb with a 1920x1080 screen of 24 bits. xvfb-run -a takes
# the first free display number from the one given upwards; starting each run at a random
# number keeps runs apart that start at the same moment (several people testing at once),
# where all starting at 99 would race for the same display.
#
# In sanitizer builds, LeakSanitizer's scan of thread-local storage at exit now and then
# meets a bogus range left by Mesa's GL driver and crashes ("Tracer caught signal 11"),
# failing a run that leaked nothing. Under X the scan leaves thread-local storage out; what
# system libraries then appear to lose is suppressed in tests/lsan.supp like their other
# leaks. Programs built without sanitizers never read the variable.
# Usage: scripts/xvfb.sh COMMAND [ARGS...]
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}use_tls=0"
exec xvfb-run -a -n $((100 + RANDOM % 900)) -s "-screen 0 1920x1080x24" "$@"
