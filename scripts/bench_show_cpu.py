"""What a screenplay show costs: the gallery playing bench/show/show.demo in real time
(--testmode, as in CI under X) against a bare SDL loop that clears and presents a window of
the same size at the same pace, with SDL's default renderer and with its software renderer,
interleaved. Prints the CPU seconds per second of each (whole process, every thread, start
included for the gallery) and their ratio.
Run it under an X server of 1920x1080 (scripts/xvfb.sh).
Usage: python3 scripts/bench_show_cpu.py BUILD_DIR [REPETITIONS]"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

RENDERERS = {
    "default": {},
    "software": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"},
}
LINE = re.compile(r"loop-cpu program=\S+ renderer=\S+ frames=\d+ cpu_ms=([\d.]+) wall_ms=([\d.]+)")
SHOW = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench", "show", "show.demo")


def bare(build, renderer):
    env = dict(os.environ, **RENDERERS[renderer])
    proc = subprocess.run([os.path.join(build, "bare_loop"), "600"], env=env, cwd=build,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
    match = LINE.search(proc.stderr)
    if proc.returncode != 0 or not match:
        sys.exit(f"bare_loop ({renderer}) failed with {proc.returncode}:\n{proc.stderr[-2000:]}")
    return float(match[1]) / float(match[2])


def show(build, renderer):
    env = dict(os.environ, **RENDERERS[renderer])
    with tempfile.TemporaryDirectory() as scratch:
        start = time.monotonic()
        proc = subprocess.Popen([os.path.join(build, "quorvin"), "--testmode", "--demo", os.path.abspath(SHOW),
                                 "--log", os.path.join(scratch, "log")], env=env, cwd=build)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"the show ({renderer}) failed with {os.waitstatus_to_exitcode(status)}")
    return (usage.ru_utime + usage.ru_stime) / wall


def main():
    build = os.path.abspath(sys.argv[1])
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    results = {}
    # Interleaved, so that a change of load on this shared machine falls on both alike.
    for _ in range(repetitions):
        for renderer in RENDERERS:
            results.setdefault((renderer, "bare"), []).append(bare(build, renderer))
            results.setdefault((renderer, "show"), []).append(show(build, renderer))
    print(f"CPU seconds per second, {repetitions} runs each (median, min-max)")
    for renderer in RENDERERS:
        medians = {}
        for program in ("bare", "show"):
            values = results[(renderer, program)]
            medians[program] = statistics.median(values)
            print(f"  {renderer:8s} {program:5s} {medians[program]:.3f} s/s ({min(values):.3f}-{max(values):.3f})")
        print(f"  {renderer:8s} show / bare: {medians['show'] / medians['bare']:.2f}")


if __name__ == "__main__":
    main()
