"""What starting costs: the gallery playing bench/start/finish.demo (it only starts, draws its
first frames and ends) against a bare SDL program that opens a window of the same size,
presents one frame and ends, with SDL's default renderer and with its software renderer,
interleaved. Beside them the floor (bench/start/draw_floor.cpp): the bare program drawing
once what any toolkit's frame needs, which shows what the renderer itself charges a program
that draws (with Mesa's llvmpipe: a shader compiled for each kind of drawing). Prints, per
program, the median wall time and CPU time of the whole process, its peak resident memory
and its page faults (far less noisy than the times, and on a virtual machine each costs
more than most of the code), and the ratios of the floor and the gallery to the bare
program.
Run it under an X server of 1920x1080 (scripts/xvfb.sh).
Usage: python3 scripts/bench_start.py BUILD_DIR [REPETITIONS]"""
import os
import statistics
import sys
import tempfile
import time

RENDERERS = {
    "default": {},
    "software": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"},
}
FINISH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench", "start", "finish.demo")


def run(build, argv, renderer):
    """Wall seconds, CPU seconds (every thread), peak resident MiB and page faults of one
    whole process."""
    env = dict(os.environ, **RENDERERS[renderer])
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        os.chdir(build)
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execve(argv[0], argv, env)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} ({renderer}) ended with {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, usage.ru_minflt + usage.ru_majflt


def main():
    build = os.path.abspath(sys.argv[1])
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    results = {}
    with tempfile.TemporaryDirectory() as work:
        programs = {
            "bare": [os.path.join(build, "bare_loop"), "1", "0"],
            "floor": [os.path.join(build, "draw_floor")],
            "gallery": [os.path.join(build, "quorvin"), "--testmode", "--demo", os.path.abspath(FINISH),
                        "--log", os.path.join(work, "start.log")],
        }
        # Interleaved, so that a change of load on this shared machine falls on both alike.
        for _ in range(repetitions):
            for renderer in RENDERERS:
                for name, argv in programs.items():
                    results.setdefault((renderer, name), []).append(run(build, argv, renderer))
    for renderer in RENDERERS:
        medians = {}
        for name in programs:
            runs = results[(renderer, name)]
            medians[name] = [statistics.median(r[i] for r in runs) for i in range(4)]
            wall, cpu, rss, faults = medians[name]
            print(f"{renderer:8} {name:8} wall {wall * 1000:7.1f} ms  cpu {cpu * 1000:7.1f} ms  "
                  f"peak {rss:6.1f} MiB  faults {faults:7.0f}")
        bare = medians["bare"]
        for name in ("floor", "gallery"):
            m = medians[name]
            print(f"{renderer:8} {name + '/bare':13} wall {m[0] / bare[0]:.2f}x  cpu {m[1] / bare[1]:.2f}x  "
                  f"peak +{m[2] - bare[2]:.1f} MiB  faults +{m[3] - bare[3]:.0f}")


if __name__ == "__main__":
    main()
