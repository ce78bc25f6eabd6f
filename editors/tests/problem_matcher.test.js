// editors/tests/problem_matcher.test.js: the extension's problem matcher,
// applied as VS Code applies a pattern of several lines, finds in the real
// output of the built vok-dev check exactly its findings, with their files,
// lines, columns and severities, and nothing in the lines that quote the script.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const manifest = require('../vscode/package.json');
const vokDev = process.env.VOK_DEV;
if (!vokDev) throw new Error('VOK_DEV must name the built vok-dev');

// The problems that the matcher reads from the output: its patterns must
// match consecutive lines, the first one giving the problem's fields.
function problems(output) {
  const matcher = manifest.contributes.problemMatchers.find((m) => m.name === 'vok-check');
  const patterns = matcher.pattern.map((p) => ({ ...p, regexp: new RegExp(p.regexp) }));
  const lines = output.split('\n');
  const found = [];
  for (let i = 0; i + patterns.length <= lines.length; ) {
    const matches = patterns.map((p, k) => p.regexp.exec(lines[i + k]));
    if (matches.every(Boolean)) {
      const [first] = patterns;
      const m = matches[0];
      found.push({
        file: m[first.file],
        line: Number(m[first.line]),
        column: Number(m[first.column]),
        severity: m[first.severity],
        message: m[first.message],
      });
      i += patterns.length;
    } else {
      ++i;
    }
  }
  return found;
}

function check(script, args) {
  const game = fs.mkdtempSync(path.join(os.tmpdir(), 'vok-matcher-'));
  fs.mkdirSync(path.join(game, 'levels/level1'), { recursive: true });
  fs.writeFileSync(path.join(game, 'levels/level1/script.txt'), script);
  const run = spawnSync(vokDev, ['check', ...args(game)], { cwd: game, encoding: 'utf8' });
  fs.rmSync(game, { recursive: true });
  return { status: run.status, output: run.stdout, game };
}

const withErrorAndWarning =
  'int main() {\n    int x;\n    x = 1;\n    if (x == 1) {\n\tprint("a");\n    } else if (x == 2) {\n\tprint("b);\n    }\n}\n';

test('an error and a warning, from the working folder and from a folder named', () => {
  for (const [args, file] of [
    [() => [], () => 'levels/level1/script.txt'],
    [(game) => [game], (game) => path.join(game, 'levels/level1/script.txt')],
  ]) {
    const { status, output, game } = check(withErrorAndWarning, args);
    assert.strictEqual(status, 1, output);
    const found = problems(output);
    assert.deepStrictEqual(
      found.map(({ file, line, column, severity }) => ({ file, line, column, severity })),
      [
        { file: file(game), line: 7, column: 8, severity: 'error' },
        { file: file(game), line: 6, column: 12, severity: 'warning' },
        { file: file(game), line: 8, column: 5, severity: 'warning' },
      ],
      output,
    );
    assert.match(found[0].message, /^this string is not closed on its line/);
    assert.match(found[1].message, /^there is no 'else if'/);
  }
});

test('lines of the script that look like findings are no findings', () => {
  const script = 'int main() {\nx = a.txt:1:2: error: b;\n}\n';
  const { output } = check(script, () => []);
  assert.match(output, /^x = a\.txt:1:2: error: b;$/m, 'the script line is quoted in the output');
  const found = problems(output);
  assert.ok(found.length > 0, output);
  for (const problem of found) assert.strictEqual(problem.file, 'levels/level1/script.txt', output);
});
