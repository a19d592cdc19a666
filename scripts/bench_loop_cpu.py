"""Runs the gallery's main loop and a bare SDL loop (bench/loop/) side by side with SDL's
default renderer and with its software renderer, interleaved, and prints the CPU time per
frame of each (minimum and median of the repetitions) and the ratio of the medians.
Run it under an X server of 1920x1080 (scripts/xvfb.sh); scripts/bench.sh does.
Usage: python3 scripts/bench_loop_cpu.py BUILD_DIR [REPETITIONS [FRAMES]]"""
import os
import re
import statistics
import subprocess
import sys

RENDERERS = {
    "default": {},
    "software": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"},
}
PROGRAMS = ["bare_loop", "gallery_loop"]
LINE = re.compile(r"loop-cpu program=(\S+) renderer=(\S+) frames=(\d+) cpu_ms=([\d.]+) wall_ms=([\d.]+)")


def run(build, program, renderer, frames):
    env = dict(os.environ, **RENDERERS[renderer])
    proc = subprocess.run([os.path.join(build, program), str(frames)], env=env, cwd=build,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
    match = LINE.search(proc.stderr)
    if proc.returncode != 0 or not match:
        sys.exit(f"{program} ({renderer}) failed with {proc.returncode}:\n{proc.stderr[-2000:]}")
    frames_run, cpu, wall = int(match[3]), float(match[4]), float(match[5])
    return match[2], cpu / frames_run, 1000.0 * cpu / wall


def main():
    build = os.path.abspath(sys.argv[1])
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    frames = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    results = {}
    names = {}
    # Interleaved, so that a change of load on this shared machine falls on both alike.
    for _ in range(repetitions):
        for renderer in RENDERERS:
            for program in PROGRAMS:
                name, per_frame, per_second = run(build, program, renderer, frames)
                names[renderer] = name
                results.setdefault((renderer, program), []).append((per_frame, per_second))
    print(f"CPU per frame at 60 frames/s, window 1900x960, {frames} frames, {repetitions} runs each")
    for renderer in RENDERERS:
        medians = {}
        for program in PROGRAMS:
            per_frame = [f for f, _ in results[(renderer, program)]]
            per_second = [s for _, s in results[(renderer, program)]]
            medians[program] = statistics.median(per_frame)
            print(f"  {renderer:8s} ({names[renderer]:8s}) {program:12s} min {min(per_frame):7.3f} ms  "
                  f"median {medians[program]:7.3f} ms  ({statistics.median(per_second):5.0f} ms CPU/s)")
        print(f"  {renderer:8s} gallery / bare: {medians['gallery_loop'] / medians['bare_loop']:.2f}")


if __name__ == "__main__":
    main()
