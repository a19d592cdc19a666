#!/usr/bin/env bash
# Runs a command under a fresh Xvfb with a 1920x1080 screen of 24 bits. Xvfb chooses a free
# display number itself (-displayfd) and takes its lock atomically, so runs that start at the
# same moment (ctest -j, several people testing at once) never race for one display, as they
# did when a free number was guessed beforehand.
#
# -noreset: by default an X server resets when its last client leaves, and refuses
# connections while it does. A test that looks for the program's window (xdotool) before the
# program has connected was the last client to leave, and the program, starting in that
# moment, found "no display".
#
# In sanitizer builds, LeakSanitizer's scan of thread-local storage at exit now and then
# meets a bogus range left by Mesa's GL driver and crashes ("Tracer caught signal 11"),
# failing a run that leaked nothing. Under X the scan leaves thread-local storage out; what
# system libraries then appear to lose is suppressed in tests/lsan.supp like their other
# leaks. Programs built without sanitizers never read the variable.
# Usage: scripts/xvfb.sh COMMAND [ARGS...]
set -u
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}use_tls=0"

work=$(mktemp -d /tmp/quorvin-xvfb.XXXXXX)
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
# The number is written once the server accepts connections.
for _ in $(seq 1 300); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "xvfb.sh: Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 2
    fi
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "xvfb.sh: Xvfb did not start within 30 s" >&2
    exit 2
fi
export DISPLAY=":$(head -n 1 "$work/display")"
"$@"
