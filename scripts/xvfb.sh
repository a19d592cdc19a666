#!/usr/bin/env bash
# Runs a command under a fresh Xvfb with a 1920x1080 screen of 24 bits. Xvfb chooses a free
# display number itself (-displayfd) and takes its lock atomically, so runs that start at the
# same moment (ctest -j, several people testing at once) never race for one display, as they
# did when a free number was guessed beforehand.
#
# Starting and stopping are done one Xvfb at a time (a lock shared by every run of this
# script): an Xvfb that shuts down unlinks its socket file /tmp/.X11-unix/XN by name, so one
# that took the same number a moment earlier lost its socket file and, where clients cannot
# use the abstract socket, could not be reached at all ("no display"). A display is handed
# to the command only once a client has connected to it.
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
exec 9>"${TMPDIR:-/tmp}/quorvin-xvfb.$(id -u).lock"

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        flock -w 60 9
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        flock -u 9
        xvfb_pid=""
    fi
}
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# Starts one Xvfb and sets DISPLAY; fails (with Xvfb's log on stderr) when it does not come
# up or takes no client.
start_xvfb() {
    : >"$work/display"
    flock -w 60 9
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" 9>&- &
    xvfb_pid=$!
    # The number is written once the server accepts connections.
    local ready=""
    for _ in $(seq 1 300); do
        if [ -s "$work/display" ]; then
            ready=1
            break
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -n "$ready" ]; then
        export DISPLAY=":$(head -n 1 "$work/display")"
        if command -v xdotool >/dev/null && ! xdotool getdisplaygeometry >/dev/null 2>&1; then
            echo "xvfb.sh: Xvfb on $DISPLAY takes no client" >&2
            ready=""
        fi
    else
        echo "xvfb.sh: Xvfb did not start" >&2
    fi
    flock -u 9
    if [ -z "$ready" ]; then
        cat "$work/xvfb.log" >&2
        stop_xvfb
        return 1
    fi
}

started=""
for _ in 1 2 3; do
    if start_xvfb; then
        started=1
        break
    fi
done
[ -n "$started" ] || exit 2
"$@" 9>&-
