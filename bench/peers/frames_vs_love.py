#!/usr/bin/env python3
"""bench/peers/frames_vs_love.py: frame times of the same scenes in Vok and in
Debian's Lua 2D engine (`love`), side by side in one run.

    frames_vs_love.py --counter LIB --game GAME_DIR [--vok LABEL=PATH]... [options]

Every scene is played by each program as a process: Vok (each --vok binary,
e.g. now=build/app/vok before=/elsewhere/vok) plays a level script made for the
scene in a copy of GAME_DIR, the Lua engine plays love/main.lua beside this
file with the same picture and font. Frames are counted from outside through
the preloaded library LIB (present_counter.cpp), which also puts pacing and
vsync out of the way. The scenes: N units, N pictures (one file loaded N
times, 40 x 40), N texts ("Score 1234"), N numbers (texts of N different
strings, 0 to N - 1), and N timers that each count on every 1 ms tick (ticks
per second and ms a frame). The rounds are
interleaved (program by program within each scene and N, then the next
round), and the table keeps each program's median over the rounds, with the
ratio of the first Vok to the Lua engine. --drivers picks the video drivers:
x11 (a fresh Xvfb) and offscreen (SDL's, without a server). The exit status
is 1 when a run of Vok gave no figure.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

SCENES = {
    "units": [1, 100, 1000, 10000, 65536],
    "pictures": [1, 100, 1000, 10000, 65536],
    "texts": [1, 100, 1000, 10000],
    "numbers": [1, 100, 1000, 10000],
    "timers": [1, 100, 1000, 10000],
}
TIMEOUT = 300  # seconds for one run

VOK_SCENES = {
    "units": "createunit(0, i * 7 % 625, i * 13 % 465);",
    "pictures": "p = loadimage(\"img/peon.bmp\"); moveimage(p, i * 37 % 600, i * 53 % 440);"
                " changesizeimage(p, 40, 40); showimage(p, 1);",
    "texts": "createtext(\"Score 1234\", i * 41 % 560, i * 29 % 460, 80, 16);",
    "numbers": "createtext(\"0\", i * 41 % 560, i * 29 % 460, 40, 16); changetextnumber(i, i);",
    "timers": "createtimer(0, 0, tick);",
}


def vok_script(scene, count):
    """The level script of a scene: main() makes it; the timers' last one
    counts 3000 ticks, prints their rate and ends the game."""
    return (
        "int i, p, n, t, start;\n"
        "int tick() { n = n + 1; return 0; }\n"
        "int count() { t = t + 1; if (t == 1) { start = gettime(); }\n"
        "  if (t == 3001) { print(\"ticks_per_second=\"); print(3000000 / (gettime() - start + 1)); exitgame(); }\n"
        "  return 0; }\n"
        "int main() { i = 0; while (i < %d) { %s i = i + 1; }\n" % (count, VOK_SCENES[scene])
        + ("  createtimer(0, 0, count);\n" if scene == "timers" else "")
        + "  return 0; }\n"
    )


def frame_counts(scene, count):
    """Warm-up and measured frames: fewer for the large scenes, and for
    timers as many as the program draws until it ends itself."""
    if scene == "timers":
        return 10, 10 ** 9
    if count <= 1000:
        return 10, 100
    if count <= 10000:
        return 5, 30
    return 3, 10


def parse_report(text):
    values = {}
    for word in text.split():
        if "=" in word:
            key, value = word.split("=", 1)
            try:
                values[key] = float(value)
            except ValueError:
                pass
    return values


def run_one(command, cwd, env, report):
    if os.path.exists(report):
        os.remove(report)
    try:
        done = subprocess.run(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=TIMEOUT)
        output = done.stdout.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        return None
    values = parse_report(output.replace("ticks_per_second=", " ticks_per_second="))
    if os.path.exists(report):
        with open(report) as file:
            values.update(parse_report(file.read()))
    return values


class Xvfb:
    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x600x24",
                                         "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as display:
            self.display = ":" + display.readline().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--counter", required=True, help="the preloaded frame counter")
    parser.add_argument("--game", required=True, help="a game folder with arial.ttf and the demo's pictures")
    parser.add_argument("--vok", action="append", default=[], help="LABEL=PATH of a vok binary")
    parser.add_argument("--love", default="love")
    parser.add_argument("--drivers", default="x11,offscreen")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--scenes", default=",".join(SCENES), help="e.g. units,texts or units:100,1000;texts:10")
    args = parser.parse_args()
    voks = [tuple(entry.split("=", 1)) for entry in args.vok] or [("vok", "vok")]
    here = os.path.dirname(os.path.abspath(__file__))
    scenes = []
    for entry in args.scenes.split(";" if ":" in args.scenes else ","):
        name, _, counts = entry.partition(":")
        scenes += [(name, int(n)) for n in (counts.split(",") if counts else SCENES[name])]

    work = tempfile.mkdtemp(prefix="vok-peers-")
    results = {}  # (driver, scene, n, program) -> [values]
    programs = [label for label, _ in voks] + ["love"]
    try:
        for driver in args.drivers.split(","):
            server = Xvfb() if driver == "x11" else None
            for round_number in range(args.rounds):
                for scene, count in scenes:
                    warmup, frames = frame_counts(scene, count)
                    for label, path in voks + [("love", args.love)]:
                        env = dict(os.environ, LD_PRELOAD=os.path.abspath(args.counter),
                                   VOK_PEERS_WARMUP=str(warmup), VOK_PEERS_FRAMES=str(frames),
                                   VOK_PEERS_REPORT=os.path.join(work, "report"), VOK_PEERS_SCENE=scene,
                                   VOK_PEERS_N=str(count), VOK_PEERS_GAME=os.path.abspath(args.game),
                                   SDL_RENDER_VSYNC="0")
                        env.pop("DISPLAY", None)
                        if server:
                            env["DISPLAY"] = server.display
                            env.pop("SDL_VIDEODRIVER", None)
                        else:
                            env["SDL_VIDEODRIVER"] = "offscreen"
                        if label == "love":
                            command, cwd = [path, os.path.join(here, "love")], work
                        else:
                            game = os.path.join(work, "game")
                            shutil.rmtree(game, ignore_errors=True)
                            shutil.copytree(args.game, game)
                            with open(os.path.join(game, "levels/level1/script.txt"), "w") as script:
                                script.write(vok_script(scene, count))
                            command, cwd = [os.path.abspath(path)], game
                        values = run_one(command, cwd, env, os.path.join(work, "report"))
                        results.setdefault((driver, scene, count, label), []).append(values or {})
                        print("%s round %d %s %d %s: %s" % (driver, round_number + 1, scene, count, label,
                                                            values), file=sys.stderr, flush=True)
            if server:
                server.stop()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    def median(driver, scene, count, label, key):
        found = [v[key] for v in results.get((driver, scene, count, label), []) if key in v]
        return statistics.median(found) if found else None

    def cell(value, digits=2):
        return "—" if value is None else ("%.*f" % (digits, value))

    header = "| driver | scene | N | " + " | ".join("%s ms/frame" % p for p in programs)
    header += " | %s / love |" % programs[0]
    print(header + (" ticks/s: " + ", ".join(programs) + " |" if any(s == "timers" for s, _ in scenes) else ""))
    print("|" + "---|" * (header.count("|") - 1 + (1 if any(s == "timers" for s, _ in scenes) else 0)))
    for driver in args.drivers.split(","):
        for scene, count in scenes:
            times = [median(driver, scene, count, p, "ms_per_frame") for p in programs]
            ratio = times[0] / times[-1] if times[0] and times[-1] else None
            row = "| %s | %s | %d | %s | %s |" % (driver, scene, count, " | ".join(cell(t) for t in times),
                                                 cell(ratio))
            if any(s == "timers" for s, _ in scenes):
                ticks = [median(driver, scene, count, p, "ticks_per_second") for p in programs]
                row += " %s |" % (", ".join(cell(t, 0) for t in ticks) if scene == "timers" else "")
            print(row)
    missing = [key for key, runs in results.items() if key[3] != "love" and not all(runs)]
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
