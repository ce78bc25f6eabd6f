#!/usr/bin/env python3
"""tools/differential/make_corpus.py OUT_DIR [--count N] [--seed S] [--root DIR]

Writes the corpus of the differential comparison into OUT_DIR: case files
NNNN.vok with NNNN.stdin beside each, the standard input of that run. The
same seed and count give the same corpus, byte for byte.

The cases, in this order:
  - the project's own scripts, as tools/fuzz-seeds.pl collects them for the
    fuzzer (the demo level, the benchmark programs, the docs' examples, the
    scripts inside the tests);
  - random scripts of a small grammar of the language, mostly valid, over
    every statement, the operators, arrays, the console built-ins, timers,
    keys, pictures, texts and units;
  - mutations of the two: bytes flipped, tokens deleted or doubled, the text
    cut short, two texts spliced.
Each case gets a random standard input: numbers, lines, raw bytes or nothing.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Of the cases after the project's scripts, this share is random scripts; the
# rest are mutations.
RANDOM_SHARE = 0.4


def project_scripts(root):
    """The fuzzer's seeds, in the order the seed collector writes them."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["perl", os.path.join(root, "tools", "fuzz-seeds.pl"), folder, root],
                       check=True, stdout=subprocess.DEVNULL)
        names = sorted(os.listdir(folder))
        scripts = []
        for name in names:
            with open(os.path.join(folder, name), "rb") as file:
                scripts.append(file.read())
        return scripts


# ---------------------------------------------------------------- the grammar

BUILTIN_VALUES = ["getmousex()", "getmousey()", "getlasttimer()", "getcurrenttimer()",
                  "getcurrentkey()", "getlastgametext()", "getlastcreatedunit()"]
IMAGES = ["img/flag.bmp", "img/meadow.bmp", "img/none.bmp", "../../SysPics/select.bmp", "img/flag.png", ""]
TEXTS = ["hello", "Score: ", "", "x", "Счёт", "a b c", "0", "The meadow", "\\n", "tab\there"]
KEYS = [4, 7, 22, 26, 41, 44, 79, 80, 81, 82, 255, 260, 300, -1]
# Stands for a line end inside a line of a script, written in the script's style.
LINE_END = "\x01"


class ScriptMaker:
    """One random script: globals, a few functions, main()."""

    def __init__(self, rng):
        self.rng = rng
        self.globals = ["g%d" % i for i in range(rng.randint(0, 4))]
        count = rng.randint(0, 4)
        self.functions = [("f%d" % i, rng.randint(0, 3)) for i in range(count)]
        self.handlers = ["h%d" % i for i in range(rng.randint(0, 2))]
        self.locals = []
        # Arrays, in some of the scripts: (name, length), the length None for
        # an array parameter's, which only length() knows.
        self.global_arrays = []
        if self.chance(0.3):
            self.global_arrays = [("ga%d" % i, rng.choice([1, 2, 3, 5, 8, 8, 64, 0]))
                                  for i in range(rng.randint(1, 2))]
        self.arrays = list(self.global_arrays)
        self.depth = 0
        self.current = 0  # index of the function being written; calls go only lower

    def chance(self, p):
        return self.rng.random() < p

    def name(self):
        pool = self.locals + self.globals
        if not pool or self.chance(0.01):
            return self.rng.choice(["undeclared", "x", "q"])
        return self.rng.choice(pool)

    def number(self):
        r = self.rng.random()
        if r < 0.6:
            return str(self.rng.randint(0, 20))
        if r < 0.8:
            return str(self.rng.randint(0, 100000))
        return self.rng.choice(["2147483647", "2147483648", "4294967297", "007", "12ab", "1.5", "0x1F",
                                "99999999999999999999"])

    def index(self, length):
        """An index mostly within the array, now and then past either end."""
        if length is None:
            return self.rng.choice(["0", "length(%s) - 1" % self.array_name, "%s %% 2" % self.name()])
        r = self.rng.random()
        if r < 0.7:
            return str(self.rng.randint(0, max(length - 1, 0)))
        if r < 0.9:
            return "(%s) %% %d" % (self.expression(2), max(length, 1))
        return self.rng.choice([str(length), "-1", self.expression(2)])

    def element(self):
        self.array_name, length = self.rng.choice(self.arrays)
        name = self.array_name
        if self.chance(0.03):
            return name  # an array without its index: an error
        return "%s[%s]" % (name, self.index(length))

    def char_constant(self):
        return "'%s'" % self.rng.choice("AZaz09 '+;(")

    def operand(self):
        r = self.rng.random()
        if r < 0.3:
            return self.number()
        if self.arrays and self.chance(0.25):
            return self.element()
        if r < 0.55:
            return self.name()
        if r < 0.62:
            return self.char_constant()
        if r < 0.75 and self.current > 0 and self.depth < 3:
            return self.call(self.rng.randrange(self.current))
        if r < 0.82:
            return self.rng.choice(BUILTIN_VALUES)
        if r < 0.86:
            return self.rng.choice(["getnum()", "getche()"])
        if r < 0.9:
            return self.rng.choice(["getimagex(%s)", "getimagey(%s)", "getunitx(%s)", "getunity(%s)",
                                    "getgametextx(%s)", "getgametexty(%s)"]) % self.rng.randint(-1, 3)
        return "(" + self.expression() + ")"

    def expression(self, depth=0):
        self.depth += 1
        text = self.operand()
        if self.chance(0.15):
            text = self.rng.choice("+-") + text
        while depth < 3 and self.chance(0.45):
            op = self.rng.choice(["+", "-", "*", "/", "%", "+", "-", "*"])
            # Mostly a divisor that is no zero, so that a division seldom ends the run.
            if op in "/%" and self.chance(0.9):
                right = str(self.rng.randint(1, 9))
            else:
                right = self.expression(depth + 1)
            # A single line end inside an expression is as a space; a blank line is not.
            space = LINE_END if self.chance(0.05) else LINE_END * 2 if self.chance(0.005) else " "
            text = "%s%s%s %s" % (text, space, op, right)
        if depth == 0 and self.chance(0.08):
            text = "%s = %s" % (self.name(), text)
        self.depth -= 1
        return text

    def condition(self):
        left = self.expression(1)
        if self.chance(0.85):
            op = self.rng.choice(["<", "<=", ">", ">=", "==", "!="])
            return "(%s %s %s)" % (left, op, self.expression(1))
        return "(%s)" % left

    def call(self, index):
        name, params = self.functions[index]
        count = params if not self.chance(0.05) else self.rng.randint(0, 4)
        return "%s(%s)" % (name, ", ".join(self.expression(2) for _ in range(count)))

    def builtin_statement(self):
        rng = self.rng
        handlers = self.handlers or ["nosuch"]
        if rng.random() < 0.02:
            handlers = handlers + ["nosuch", "Main", '"' + handlers[0] + '"']
        return rng.choice([
            lambda: 'puts("%s");' % rng.choice(TEXTS),
            lambda: 'print("%s");' % rng.choice(TEXTS),
            lambda: "print(%s);" % self.expression(),
            lambda: "putch(%s);" % self.expression(),
            lambda: "%s = getnum();" % self.name(),
            lambda: "%s = getche();" % self.name(),
            lambda: "createtimer(%d, %d, %s);" % (rng.randint(0, 1), rng.choice([0, 1, 5, 10, 10000]),
                                                   rng.choice(handlers)),
            lambda: "pausetimer(%d, %d);" % (rng.randint(-1, 2), rng.randint(0, 1)),
            lambda: "deletetimer(%d);" % rng.randint(-1, 2),
            lambda: "addexectfunckey(0, %d, %s);" % (rng.choice(KEYS), rng.choice(handlers)),
            lambda: "changefunckey(%d, %s, %s);" % (rng.choice(KEYS), rng.choice(handlers), rng.choice(handlers)),
            lambda: "deletefunckey(%d, %s);" % (rng.choice(KEYS), rng.choice(handlers)),
            lambda: '%s = loadimage("%s");' % (self.name(), rng.choice(IMAGES)),
            lambda: "showimage(%s, %d);" % (self.expression(2), rng.randint(0, 1)),
            lambda: "moveimage(%s, %s, %s);" % (self.expression(2), self.expression(2), self.expression(2)),
            lambda: "changesizeimage(%s, %s, %s);" % (self.expression(2), self.expression(2), self.expression(2)),
            lambda: 'createtext("%s", %d, %d, %d, %d);' % (rng.choice(TEXTS), rng.randint(-5, 600),
                                                           rng.randint(-5, 400), rng.randint(0, 200),
                                                           rng.randint(0, 40)),
            lambda: "hidetext(%s, %d);" % (self.expression(2), rng.randint(0, 1)),
            lambda: "deletetext(%s);" % self.expression(2),
            lambda: "movegametext(%s, %s, %s);" % (self.expression(2), self.expression(2), self.expression(2)),
            lambda: "setgametextwh(%s, %s, %s);" % (self.expression(2), self.expression(2), self.expression(2)),
            lambda: 'changeallfont("%s", %d);' % (rng.choice(["arial.ttf", "none.ttf"]),
                                                  rng.choice([12, 24, 0, -3, 1000])),
            lambda: "changeallcolorfont(%s, %s, %s);" % (self.expression(2), self.expression(2), self.expression(2)),
            # Units mostly inside the frame that the mouse drags after main(), so that
            # they are selected and sent, and moved by their own id.
            lambda: "createunit(%s, %s, %s);" % (rng.choice(["0", "0", "0", "1", self.expression(2)]),
                                                 rng.choice([str(rng.randint(10, 280)), self.expression(2)]),
                                                 rng.choice([str(rng.randint(10, 180)), self.expression(2)])),
            lambda: "moveunit(%s, %s, %s);" % (rng.choice(["getlastcreatedunit()", self.expression(2)]),
                                               self.expression(2), self.expression(2)),
            lambda: 'changewindowname("%s");' % rng.choice(TEXTS),
            lambda: "fullscreen(%d);" % rng.randint(0, 1),
            lambda: "exitgame();" if rng.random() < 0.2 else "end;" if rng.random() < 0.2 else ";",
        ])()

    def statement(self, indent, loops):
        rng = self.rng
        pad = "    " * indent
        r = rng.random()
        nested = indent < 4
        if r < 0.25:
            if self.arrays and self.chance(0.4):
                return [pad + "%s = %s;" % (self.element(), self.expression())]
            return [pad + "%s = %s;" % (self.name(), self.expression())]
        if r < 0.45:
            return [pad + self.builtin_statement()]
        if r < 0.55 and nested:
            lines = [pad + "if %s {" % self.condition()] + self.block(indent + 1, loops) + [pad + "}"]
            if self.chance(0.5):
                lines[-1] = pad + "} else {"
                lines += self.block(indent + 1, loops) + [pad + "}"]
            return lines
        if r < 0.7 and nested and loops < 2:
            return self.loop(indent, loops)
        if r < 0.75 and self.current > 0:
            return [pad + self.call(self.rng.randrange(self.current)) + ";"]
        if r < 0.8:
            return [pad + ("return %s;" % self.expression() if self.chance(0.8) else "return;")]
        if r < 0.85:
            return [pad + self.rng.choice(["// a comment", "/* a comment */", "/* two" + LINE_END + "lines */", "", ";",
                                           "5;", "-%s = 1;" % self.name()])]
        return [pad + "print(%s);" % self.expression()]

    def loop(self, indent, loops):
        """A loop over a counter of its own, bounded unless it is meant not to be."""
        pad = "    " * indent
        counter = self.rng.choice(self.locals) if self.locals else self.name()
        limit = self.rng.randint(0, 6)
        body = self.block(indent + 1, loops + 1)
        step = "    " * (indent + 1) + "%s = %s + 1;" % (counter, counter)
        kind = self.rng.choice(["for", "while", "do", "for", "endless"])
        if kind == "for":
            return [pad + "for (%s = 0; %s < %d; %s = %s + 1) {" % (counter, counter, limit, counter, counter)] + \
                body + [pad + "}"]
        if kind == "while":
            return [pad + "%s = 0;" % counter, pad + "while (%s < %d) {" % (counter, limit)] + body + \
                [step, pad + "}"]
        if kind == "do":
            return [pad + "%s = 0;" % counter, pad + "do {"] + body + [step, pad + "} while (%s < %d);" %
                                                                     (counter, limit)]
        return [pad + "while (1) {"] + body + [pad + "}"]

    def block(self, indent, loops):
        lines = []
        for _ in range(self.rng.randint(0, 4 if indent < 3 else 2)):
            lines += self.statement(indent, loops)
        return lines

    def function(self, name, params):
        self.locals = ["p%d" % i for i in range(params)]
        header = "int %s(%s) {" % (name, ", ".join("int " + p for p in self.locals))
        lines = [header]
        own = ["a", "b", "i", "n"][:self.rng.randint(0, 4)]
        # A local may be named like a built-in or a function, which are found first.
        if self.chance(0.05):
            own.append(self.rng.choice(["getmousex", "putch", "main"] + [f for f, _ in self.functions]))
        self.arrays = list(self.global_arrays)
        if (self.arrays or self.chance(0.1)) and self.chance(0.3):
            size = self.rng.choice(["3", "1", "10", own[0] if own else "2", "0", "5000000"])
            lines.append("    int la[%s]%s;" % (size, self.rng.choice(["", ", lb"])))
            self.arrays.append(("la", int(size) if size.isdigit() else None))
            self.array_name = "la"
        if own:
            lines.append("    %s %s;" % (self.rng.choice(["int", "char"]), ", ".join(own)))
        self.locals += own
        # Recursion on the first parameter: it ends unless that is 100 or more,
        # when the calls run too deep.
        if params and self.chance(0.2):
            arguments = ", ".join(["p0 - 1"] + ["p%d" % i for i in range(1, params)])
            lines += ["    if (p0 > 0) {", "        return %s(%s) + 1;" % (name, arguments), "    }"]
        lines += self.block(1, 0)
        if self.chance(0.7):
            lines.append("    return %s;" % self.expression())
        lines.append("}")
        return lines

    def array_helper(self):
        """A function that takes an array by reference, and its calls."""
        return ["int total(int v[], int k) {", "    int i, t;",
                "    for (i = 0; i < length(v); i = i + 1) {", "        t = t + v[i] * k;", "        v[i] = i;",
                "    }", "    return t;", "}", ""]

    def script(self):
        lines = []
        if self.chance(0.3):
            lines.append("/* random script */")
        if self.globals:
            lines.append("int %s;" % ", ".join(self.globals))
        for name, length in self.global_arrays:
            lines.append("int %s[%d];" % (name, length))
        if self.global_arrays and self.chance(0.5):
            lines += self.array_helper()
            name = self.global_arrays[0][0]
            self.handlers.append("ah")
            lines += ["int ah() {", "    print(total(%s, %s));" % (name, self.rng.choice(["1", "2", name + "[0]"])),
                      "}", ""]
        for index, (name, params) in enumerate(self.functions):
            self.current = index
            lines += self.function(name, params) + [""]
        self.current = len(self.functions)
        for name in self.handlers:
            lines += self.function(name, 0) + [""]
        lines += self.function("main", 0)
        text = line_ends(self.rng, lines)
        if self.chance(0.1):
            text = re.sub(r"\b(int|if|while|return|print)\b", lambda m: m.group(1).upper(), text)
        return text.encode("utf-8")


def line_ends(rng, lines):
    style = rng.choice(["\n", "\r\n", "\r\n", "mixed"])
    if style != "mixed":
        return (style.join(lines) + style).replace(LINE_END, style)
    return "".join(line.replace(LINE_END, "\n") + rng.choice(["\n", "\r\n"]) for line in lines)


# ---------------------------------------------------------------- mutations

TOKEN = re.compile(rb"[A-Za-z_][A-Za-z0-9_]*|\d+|\"[^\"\n]*\"|'.'|//[^\n]*|/\*.*?\*/|\S", re.S)
INSERTS = [b"{", b"}", b"(", b")", b";", b",", b"=", b"==", b"!", b"'", b'"', b"\r\n", b"\n\n", b"\r\n\r\n",
           b"\0", b"\x1a", b"/*", b"int ", b"else", b"while", b"return", b"end", b"main", b"9" * 90,
           b"x" * 31, b"\xd0\x81", b"getnum()", b"getche()", b"exitgame()"]


def mutate(rng, text, other):
    """One to three random edits of text; other is a second text to splice in.
    Most edits are of single tokens, which mostly keep the braces balanced, so
    that most mutants still load and run."""
    data = bytearray(text)
    for _ in range(rng.choice([1, 1, 1, 2, 3])):
        kind = rng.random()
        if not data or kind < 0.05:
            data += rng.choice(INSERTS)
            continue
        if kind < 0.2:
            for _ in range(rng.randint(1, 4)):
                data[rng.randrange(len(data))] = rng.randrange(256)
        elif kind < 0.3:
            data[rng.randrange(len(data) + 1):0] = rng.choice(INSERTS)
        elif kind < 0.85:
            spans = [m.span() for m in TOKEN.finditer(bytes(data))]
            if not spans:
                continue
            start, end = rng.choice(spans)
            edit = rng.random()
            if edit < 0.4:
                del data[start:end]
            elif edit < 0.7:
                data[end:end] = b" " + data[start:end]
            else:
                other_start, other_end = rng.choice(spans)
                data[start:end] = data[other_start:other_end]
        elif kind < 0.9:
            del data[rng.randrange(len(data) + 1):]
        elif kind < 0.95:
            data = data[:rng.randrange(len(data) + 1)] + other[rng.randrange(len(other) + 1):]
        else:
            start = rng.randrange(len(data))
            del data[start:start + rng.randint(1, 40)]
    return bytes(data)


# ---------------------------------------------------------------- standard input

def standard_input(rng):
    kind = rng.random()
    if kind < 0.2:
        return b""
    if kind < 0.5:
        numbers = [rng.choice([str(rng.randint(-20, 20)), str(rng.randint(-99999, 99999)), "  7", "+3", "-0",
                               "42abc", "", "abc", "2147483648", "99999999999999999999"])
                   for _ in range(rng.randint(1, 8))]
        end = rng.choice(["\n", "\r\n"])
        text = end.join(numbers) + (end if rng.random() < 0.8 else "")
        return text.encode()
    if kind < 0.8:
        words = ["yes", "no", "q", "hello world", " ", "ä", "x\ty"]
        return "".join(rng.choice(words) + "\n" for _ in range(rng.randint(1, 6))).encode()
    return bytes(rng.randrange(256) for _ in range(rng.randint(1, 64)))


# ---------------------------------------------------------------- the corpus

def build_cases(rng, seeds, count):
    cases = seeds[:count]
    generated = []
    randoms = round((count - len(cases)) * RANDOM_SHARE)
    for _ in range(randoms):
        generated.append(ScriptMaker(rng).script())
    cases += generated
    sources = seeds + generated
    while len(cases) < count:
        cases.append(mutate(rng, rng.choice(sources), rng.choice(sources)))
    return cases, min(len(seeds), count), randoms


def main():
    parser = argparse.ArgumentParser(description="Writes the corpus of the differential comparison.")
    parser.add_argument("out", help="folder for the case files; made if missing")
    parser.add_argument("--count", type=int, default=5000, help="number of cases (default 5000)")
    parser.add_argument("--seed", type=int, default=1, help="random seed (default 1)")
    parser.add_argument("--root", default=ROOT, help="the project's source folder")
    args = parser.parse_args()
    if args.count < 0:
        parser.error("--count must not be negative")

    rng = random.Random(args.seed)
    cases, seeded, randoms = build_cases(rng, project_scripts(args.root), args.count)
    os.makedirs(args.out, exist_ok=True)
    for index, script in enumerate(cases):
        base = os.path.join(args.out, "%04d" % index)
        with open(base + ".vok", "wb") as file:
            file.write(script)
        with open(base + ".stdin", "wb") as file:
            file.write(standard_input(rng))
    print("%d cases in %s: %d project scripts, %d random scripts, %d mutations"
          % (len(cases), args.out, seeded, randoms, len(cases) - seeded - randoms))


if __name__ == "__main__":
    sys.exit(main())
