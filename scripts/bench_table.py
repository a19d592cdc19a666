"""Reads Google Benchmark JSON on stdin and prints minimum and median per benchmark, with the
range of each counter a benchmark reports over its repetitions."""
import json
import statistics
import sys

STANDARD = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "label",
    "error_occurred", "error_message", "aggregate_name", "aggregate_unit",
}

text = sys.stdin.read()
if not text.strip():
    print("(no benchmark matched)")
    sys.exit(0)
data = json.loads(text)
runs = {}
labels = {}
counters = {}
for b in data.get("benchmarks", []):
    if b.get("run_type") != "iteration":
        continue
    name = b["run_name"]
    runs.setdefault(name, []).append((b["real_time"], b["time_unit"]))
    if b.get("label"):
        labels[name] = b["label"]
    for key, value in b.items():
        if key not in STANDARD and isinstance(value, (int, float)):
            counters.setdefault(name, {}).setdefault(key, []).append(value)
for name, values in runs.items():
    unit = values[0][1]
    times = [v for v, _ in values]
    extra = "  ".join(
        f"{key} {min(v):.4g}" + (f"..{max(v):.4g}" if max(v) != min(v) else "")
        for key, v in sorted(counters.get(name, {}).items()))
    print(f"{name:55s} min {min(times):12.2f} {unit}  median {statistics.median(times):12.2f} {unit}  "
          f"{labels.get(name, '')}{extra}")
