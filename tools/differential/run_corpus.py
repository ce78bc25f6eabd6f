#!/usr/bin/env python3
"""tools/differential/run_corpus.py [--jobs N] [--new-builtins NAMES] WORK BASE_RUNNER NEW_RUNNER

Runs every case of WORK/corpus (NNNN.vok with its NNNN.stdin) through both
runners, in WORK/game as working folder, and compares the output bytes and the
record line of the two runs. Outputs and records go to WORK/base and WORK/new.
Prints the counts and every difference, the first few with both outputs
diffed, each marked by whether its script has a "[" outside string literals,
comments and character constants (where arrays give brackets a meaning); exits
0 when no case differs, 3 when every case that differs has such a "[", 1
otherwise. compare.sh calls it.

NAMES (comma-separated) are extended built-ins that the new build has and the
base has not. A case whose base run ended with "None variable" at one of them
is told apart from the others: it is a script that failed before and reaches
the new built-in now, as it should. Such cases alone do not fail the run.
"""
import argparse
import collections
import re
import concurrent.futures
import difflib
import os
import subprocess
import sys

TIMEOUT = 10  # seconds per run: the runner bounds a script's statements, so only a hang reaches it
DETAILED = 5  # differences shown with their outputs
DIFF_LINES = 40


def has_index_bracket(text):
    """Whether a script has a "[" outside string literals, comments and character
    constants, read as the classic lexer cuts it: from token start to token start,
    a word (from a letter or a digit) running to the next delimiter."""
    text = text.split(b"\0", 1)[0]
    delimiters = b" !;,+-<>'/*%^=()\t\r\n"
    i = 0
    while i < len(text):
        c = text[i:i + 1]
        if text[i:i + 2] in (b"/*", b"//"):
            end = text.find(b"*/" if c + text[i + 1:i + 2] == b"/*" else b"\n", i + 2)
            if end < 0:
                return False
            i = end + (2 if text[i + 1:i + 2] == b"*" else 1)
        elif c == b'"':
            i += 1
            while i < len(text) and text[i:i + 1] not in b'"\r\n':
                i += 1
            i += 1
        elif c == b"'":
            i += 1 if i + 1 >= len(text) else 3 if text[i + 2:i + 3] == b"'" else 2
        elif c == b"[":
            return True
        elif c.isalnum() and c.isascii():
            end = i + 1
            while end < len(text) and text[end:end + 1] not in delimiters:
                end += 1
            if b"[" in text[i:end]:
                return True
            i = end
        else:
            i += 1
    return False


def bracket_mark(case):
    with open(case + ".vok", "rb") as file:
        return "has [" if has_index_bracket(file.read()) else "NO ["


def run_case(runner, game, case, out_dir):
    """Output bytes and record line of one run; the record tells a timeout or a crash too."""
    name = os.path.basename(case)
    record_path = os.path.join(out_dir, name + ".record")
    if os.path.exists(record_path):
        os.remove(record_path)
    # Saved numbers go to a data folder of the run's own, so that no run sees
    # another's and none writes to the user's.
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(out_dir, name + ".data"))
    with open(case + ".stdin", "rb") as stdin:
        try:
            done = subprocess.run([runner, case + ".vok", record_path], cwd=game, stdin=stdin, env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=TIMEOUT)
            output, returncode = done.stdout, done.returncode
        except subprocess.TimeoutExpired as expired:
            output, returncode = expired.stdout or b"", None
    if returncode is None:
        record = "timed out after %d s" % TIMEOUT
    elif os.path.exists(record_path):
        with open(record_path) as file:
            record = file.read().strip()
        if returncode != int(record.split()[0].split("=")[1]):
            record += " (runner exit %d)" % returncode
    else:
        record = "no record, runner exit %d" % returncode
    with open(os.path.join(out_dir, name + ".out"), "wb") as file:
        file.write(output)
    return output, record


NONE_VARIABLE = 4  # the error code of "None variable"
NAME_BEFORE = re.compile(rb"([A-Za-z][A-Za-z0-9]*)[ \t\r\n(]*$")


def failed_at_new_builtin(case, base, new_builtins):
    """Whether the base run ended with "None variable" at one of the new names."""
    fields = dict(field.split("=", 1) for field in base[1].split() if "=" in field)
    if fields.get("error") != str(NONE_VARIABLE) or not new_builtins:
        return False
    with open(case + ".vok", "rb") as file:
        text = file.read()
    found = NAME_BEFORE.search(text[:max(int(fields.get("stop", "-1")), 0)])
    return bool(found) and found.group(1).decode().lower() in new_builtins


def compare_case(args, case):
    base = run_case(args.base_runner, args.game, case, args.base_dir)
    new = run_case(args.new_runner, args.game, case, args.new_dir)
    return case, base, new


def show_difference(case, base, new):
    print("--- %s.vok (standard input %s.stdin), %s" % (case, case, bracket_mark(case)))
    print("    base: %s" % base[1])
    print("    new:  %s" % new[1])
    if base[0] != new[0]:
        lines = difflib.unified_diff(base[0].decode("utf-8", "backslashreplace").splitlines(),
                                     new[0].decode("utf-8", "backslashreplace").splitlines(),
                                     "base output", "new output", lineterm="")
        for number, line in enumerate(lines):
            if number == DIFF_LINES:
                print("    ...")
                break
            print("    " + line)


def main():
    parser = argparse.ArgumentParser(description="Runs a corpus through two runners and compares the runs.")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--new-builtins", default="")
    parser.add_argument("work")
    parser.add_argument("base_runner")
    parser.add_argument("new_runner")
    args = parser.parse_args()
    args.game = os.path.join(args.work, "game")
    args.base_dir = os.path.join(args.work, "base")
    args.new_dir = os.path.join(args.work, "new")
    os.makedirs(args.base_dir, exist_ok=True)
    os.makedirs(args.new_dir, exist_ok=True)
    corpus = os.path.join(args.work, "corpus")
    cases = sorted(os.path.join(corpus, name[:-4]) for name in os.listdir(corpus) if name.endswith(".vok"))

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda case: compare_case(args, case), cases))

    new_builtins = set(name for name in args.new_builtins.split(",") if name)
    changed = [(case, base, new) for case, base, new in results if base != new]
    reaching = [item for item in changed if failed_at_new_builtin(item[0], item[1], new_builtins)]
    differing = [item for item in changed if item not in reaching]
    unexplained = [case for case, _, _ in differing if bracket_mark(case) == "NO ["]
    hung = [case for case, base, new in results if "timed out" in base[1] and "timed out" in new[1]]
    endings = collections.Counter()
    for _, base, _ in results:
        fields = dict(field.split("=", 1) for field in base[1].split() if "=" in field)
        endings["%s, status %s" % (fields.get("phase", base[1]), fields.get("status", "?"))] += 1

    print("%d cases, %d compared (%d timed out in both runs), %d differ"
          % (len(cases), len(cases) - len(hung), len(hung), len(differing)))
    if new_builtins:
        print("%d more differ where the base run failed with \"None variable\" at a new built-in (%s)"
              % (len(reaching), ", ".join(sorted(new_builtins))))
    print("how the base runs ended: " + "; ".join("%s: %d" % item for item in sorted(endings.items())))
    print("of those that differ, %d have a \"[\" outside strings, comments and character constants, %d do not"
          % (len(differing) - len(unexplained), len(unexplained)))
    for index, (case, base, new) in enumerate(differing):
        if index < DETAILED:
            show_difference(case, base, new)
        else:
            print("--- %s.vok, %s: base %s; new %s%s" % (case, bracket_mark(case), base[1], new[1],
                                                          "; outputs differ" if base[0] != new[0] else ""))
    for case in hung:
        print("timed out in both runs: %s.vok" % case)
    if differing:
        print("outputs and records in %s/{base,new}" % args.work)
    if not differing:
        return 0
    return 1 if unexplained else 3


if __name__ == "__main__":
    sys.exit(main())
