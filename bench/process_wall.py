#!/usr/bin/env python3
"""Wall time of whole processes, median of N runs, the commands taking turns so
that they share the machine's load. The first command is the baseline; each
line shows its ratio to it.

    python3 bench/process_wall.py [-n RUNS] 'BASELINE COMMAND' 'COMMAND' ...
"""
import argparse
import shlex
import statistics
import subprocess
import time


def once(argv):
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-n", type=int, default=20)
    ap.add_argument("commands", nargs="+")
    args = ap.parse_args()
    commands = [shlex.split(c) for c in args.commands]
    for argv in commands:  # warm the page cache
        once(argv)
    times = [[] for _ in commands]
    for _ in range(args.n):
        for k, argv in enumerate(commands):
            times[k].append(once(argv))
    base = statistics.median(times[0])
    for k, c in enumerate(args.commands):
        m = statistics.median(times[k])
        print(f"{m:8.2f} ms  x{m / base:5.2f}  {c}")


if __name__ == "__main__":
    main()
