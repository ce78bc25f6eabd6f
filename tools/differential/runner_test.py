#!/usr/bin/env python3
"""tools/differential/runner_test.py RUNNER GAME_DIR: the runner's output and
record for each way a run can end, since every comparison of two builds rests
on them. ctest runs it."""
import os
import subprocess
import sys
import tempfile

# script, standard input, output, record
CASES = [
    ("int main() {\n    print(getnum() * 2);\n}\n", b"21\n", b"42",
     "status=0 error=-1 phase=done main_stop=10 stop=10"),
    ("int main() {\n    int x;\n    x = 1 / 0;\n}\n", b"", b"\nX/0 Delenie na NULL in line 3\n\n",
     "status=1 error=17 phase=main main_stop=38 stop=38"),
    ("int main() {\n    puts(\"bye\");\n    end;\n    puts(\"never\");\n}\n", b"", b"bye\n",
     "status=0 error=-1 phase=main main_stop=37 stop=37"),
    ("int start() {\n}\n", b"", b"main() not found!\n",
     "status=1 error=-1 phase=main main_stop=0 stop=0"),
    ("int main() {\n    puts(\"x\");\n", b"", b"\nNon-balanced '{}' in line 2\n\nError buffer long jump",
     "status=1 error=-1 phase=load main_stop=-1 stop=28"),
    # An endless loop ends at the statement bound, as a syntax error.
    ("int main() {\n    while (1) {\n    }\n}\n", b"", b"\nSyntax error in line 1\n\n    while (1) {",
     "status=1 error=0 phase=main main_stop=27 stop=27"),
    # The key scan after main() runs the bound function, which ends the game.
    ("int quit() {\n    puts(\"quit\");\n    exitgame();\n}\n"
     "int main() {\n    addexectfunckey(0, 44, quit);\n}\n", b"", b"quit\n",
     "status=0 error=-1 phase=play main_stop=59 stop=45"),
    # A timer's script error ends the whole run.
    ("int g;\nint tick() {\n    g = 5 / g;\n}\nint main() {\n    createtimer(0, 1, tick);\n}\n", b"",
     b"\nX/0 Delenie na NULL in line 3\n\n",
     "status=1 error=17 phase=play main_stop=47 stop=34"),
]


def main():
    runner, game = sys.argv[1], sys.argv[2]
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        script_path = os.path.join(folder, "script.vok")
        record_path = os.path.join(folder, "record")
        for script, stdin, output, record in CASES:
            with open(script_path, "w") as file:
                file.write(script)
            run = subprocess.run([runner, script_path, record_path], cwd=game, input=stdin,
                                 stdout=subprocess.PIPE, timeout=60)
            with open(record_path) as file:
                got_record = file.read().strip()
            status = int(record.split()[0].split("=")[1])
            if (run.stdout, got_record, run.returncode) != (output, record, status):
                failures += 1
                print("FAILED: %r\n  output %r, record %r, exit %d\n  expected %r, %r, %d"
                      % (script, run.stdout, got_record, run.returncode, output, record, status))
    print("%d of %d runs as expected" % (len(CASES) - failures, len(CASES)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
