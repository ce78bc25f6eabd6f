#!/usr/bin/env python3
"""The memory and time of vok-dev check on large scripts of a few shapes, per
byte of script. Usage: check_memory.py VOK_DEV [MEGABYTES]; the largest shape
gets MEGABYTES (54 by default, near the 64 MiB load bound), the others a tenth.
Prints, per shape: its size, the peak resident memory, bytes of memory per
byte of script, the seconds and the bytes printed."""
import os
import subprocess
import sys
import tempfile
import time

SHAPES = [
    # name, one repeated piece (with {i} for a number), text before and after, share of MEGABYTES
    ("faulty statements", "x = y +;\n", "int main() {\n", "}\n", 1.0),
    ("print statements", "print(1);\n", "int main() {\n", "}\n", 0.1),
    ("functions with locals", "int f{i}() {{\n    int a;\n    a = 1;\n    return a;\n}}\n", "", "int main() {\n}\n", 0.1),
    ("globals", "int g{i};\n", "", "int main() {\n}\n", 0.1),
]


def write_script(path, piece, head, tail, size):
    with open(path, "w") as out:
        out.write(head)
        written, i = len(head), 0
        while written < size:
            text = piece.format(i=i)
            out.write(text)
            written += len(text)
            i += 1
        out.write(tail)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: check_memory.py VOK_DEV [MEGABYTES]")
    vok_dev, megabytes = sys.argv[1], float(sys.argv[2]) if len(sys.argv) == 3 else 54
    print(f"{'shape':24} {'MB':>7} {'peak MB':>8} {'B/byte':>7} {'s':>6} {'printed':>9}")
    with tempfile.TemporaryDirectory() as folder:
        for name, piece, head, tail, share in SHAPES:
            path = os.path.join(folder, "script.txt")
            write_script(path, piece, head, tail, int(megabytes * share * 1e6))
            size = os.path.getsize(path)
            # Each run in a process of its own, so that the peak is its own.
            measure = ("import resource,subprocess,sys;"
                       "n=len(subprocess.run([sys.argv[1],'check',sys.argv[2]],capture_output=True).stdout);"
                       "print(n, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
            started = time.monotonic()
            printed, peak_kb = map(int, subprocess.check_output([sys.executable, "-c", measure, vok_dev, path]).split())
            seconds = time.monotonic() - started
            print(f"{name:24} {size / 1e6:7.1f} {peak_kb / 1e3:8.1f} {peak_kb * 1024 / size:7.1f} {seconds:6.2f} {printed:9}")


main()
