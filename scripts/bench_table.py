"""Reads Google Benchmark JSON on stdin and prints minimum and median per benchmark."""
import json
import statistics
import sys

data = json.load(sys.stdin)
runs = {}
labels = {}
for b in data.get("benchmarks", []):
    if b.get("run_type") != "iteration":
        continue
    name = b["run_name"]
    runs.setdefault(name, []).append((b["real_time"], b["time_unit"]))
    if b.get("label"):
        labels[name] = b["label"]
for name, values in runs.items():
    unit = values[0][1]
    times = [v for v, _ in values]
    print(f"{name:55s} min {min(times):12.2f} {unit}  median {statistics.median(times):12.2f} {unit}  {labels.get(name, '')}")
