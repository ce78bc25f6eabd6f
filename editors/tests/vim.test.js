// editors/tests/vim.test.js: the Vim files, in a real Vim: a level script of a
// game folder and a .vok file are detected as vok, and the syntax file reads
// the demo level, the documents' examples and the traps as vok's lexer does.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { root, traps, everyWord, unitOfByte, differences, documentExamples } = require('./support');

const scheme = {
  type: 'vokType',
  keyword: 'vokStatement',
  number: 'vokNumber',
  string: 'vokString',
  char: 'vokCharacter',
  classic: 'vokBuiltin',
  extended: 'vokExtended',
  name: ['vokName', 'vokCall', 'vokDefinition'],
  comment: ['vokComment', 'vokLineComment'],
  invalid: 'vokError',
};

// Opens each file in Vim with the editors/vim files on its runtime path and
// gives its filetype and the syntax group of each of its bytes, by line.
function vimReadings(files) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vok-vim-'));
  const list = path.join(work, 'files');
  const out = path.join(work, 'out.json');
  fs.writeFileSync(list, files.join('\n') + '\n');
  fs.writeFileSync(
    path.join(work, 'read.vim'),
    `let readings = []
for f in readfile('${list}')
  execute 'edit ' . fnameescape(f)
  let lines = []
  for l in range(1, line('$'))
    let groups = []
    for c in range(1, len(getline(l)))
      call add(groups, synIDattr(synID(l, c, 1), 'name'))
    endfor
    call add(lines, groups)
  endfor
  call add(readings, {'filetype': &filetype, 'lines': lines})
endfor
call writefile([json_encode(readings)], '${out}')
qall!
`,
  );
  execFileSync('vim', ['-N', '-u', 'NONE', '-i', 'NONE', '-n', '-es', '--cmd', `set rtp^=${path.join(root, 'editors/vim')}`,
    '-c', 'filetype on', '-c', 'syntax on', '-S', path.join(work, 'read.vim')], { stdio: 'ignore', timeout: 60000 });
  const readings = JSON.parse(fs.readFileSync(out, 'utf8'));
  fs.rmSync(work, { recursive: true });
  return readings;
}

// The groups of a reading as scopes of the text's UTF-16 units.
function scopesOf(reading, text) {
  const units = unitOfByte(text);
  const scopes = new Array(text.length).fill(null);
  let lineStart = 0;
  for (const line of reading.lines) {
    line.forEach((group, column) => {
      if (group) scopes[units[lineStart + column]] = [group];
    });
    lineStart += line.length + 1;
  }
  return scopes;
}

test('Vim detects level scripts and .vok files and reads them as vok does', () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vok-vim-files-'));
  const texts = [
    { where: 'game/levels/level1/script.txt', file: 'game/levels/level1/script.txt',
      text: fs.readFileSync(path.join(root, 'game/levels/level1/script.txt'), 'utf8') },
    ...documentExamples().map((e, i) => ({ ...e, file: `examples/${i}.vok` })),
    ...traps.map((text, i) => ({ where: `trap ${i}`, file: `traps/${i}.vok`, text })),
    { where: 'every word', file: 'every-word.vok', text: everyWord() },
  ];
  for (const { file, text } of texts) {
    fs.mkdirSync(path.dirname(path.join(work, file)), { recursive: true });
    fs.writeFileSync(path.join(work, file), text);
  }
  fs.writeFileSync(path.join(work, 'notes.txt'), 'int main() {\n}\n');
  const readings = vimReadings([...texts.map((t) => path.join(work, t.file)), path.join(work, 'notes.txt')]);
  fs.rmSync(work, { recursive: true });

  assert.deepStrictEqual(readings.map((r) => r.filetype), [...texts.map(() => 'vok'), 'text']);
  assert.deepStrictEqual(
    texts.flatMap(({ where, text }, i) => differences(scopesOf(readings[i], text), scheme, text, where)),
    [],
  );
});
