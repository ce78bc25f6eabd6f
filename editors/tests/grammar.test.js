// editors/tests/grammar.test.js: the TextMate grammar, through vscode-textmate
// and vscode-oniguruma as VS Code runs it, reads the scripts of the project as
// vok's lexer does: each of vok's tokens has the scope of its kind all through,
// what vok passes over as a comment is a comment, and an error shows exactly
// where vok stops on a syntax error.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { root, tables, traps, everyWord, has, loadGrammar, scopesOf, differences, kindsIn, documentExamples } = require('./support');

const scheme = {
  type: 'storage.type.vok',
  keyword: 'keyword.control.vok',
  number: 'constant.numeric.vok',
  string: 'string.quoted.double.vok',
  char: 'constant.character.vok',
  classic: 'support.function.builtin.vok',
  extended: 'support.function.builtin.extended.vok',
  name: ['entity.name.function.vok', 'variable.other.vok'],
  comment: 'comment',
  invalid: 'invalid',
};

const demo = fs.readFileSync(path.join(root, 'game/levels/level1/script.txt'), 'utf8');

for (const file of ['editors/vscode/syntaxes/vok.tmLanguage.json', 'editors/textmate/Vok.tmLanguage']) {
  test(`${path.basename(file)}: the demo level, every example of the documents and the traps`, async () => {
    const grammar = await loadGrammar(file);
    const texts = [
      { where: 'game/levels/level1/script.txt', text: demo },
      ...documentExamples(),
      ...traps.map((text, i) => ({ where: `trap ${i}`, text })),
      { where: 'every word', text: everyWord() },
    ];
    const kinds = kindsIn(texts.map((t) => t.text));
    for (const kind of ['type', 'keyword', 'number', 'string', 'char', 'classic', 'comment'])
      assert.ok(kinds.has(kind), `no ${kind} among the texts`);
    assert.deepStrictEqual(texts.flatMap(({ where, text }) => differences(scopesOf(grammar, text), scheme, text, where)), []);
  });
}

// Where vok has no token of its own to compare with.
test('function definitions, calls and comments over several lines', async () => {
  const grammar = await loadGrammar('editors/vscode/syntaxes/vok.tmLanguage.json');
  const text = 'int tick() {\n    /* two\n lines */ tick ();\n    print(1);\n}\n';
  const scopes = scopesOf(grammar, text);
  const at = (piece, nth = 0) => {
    let i = -1;
    for (let n = 0; n <= nth; ++n) i = text.indexOf(piece, i + 1);
    return scopes[i];
  };
  assert.ok(has(at('tick'), 'entity.name.function.vok') && !has(at('tick'), 'meta.function-call'));
  assert.ok(has(at('tick', 1), 'meta.function-call.vok') && has(at('tick', 1), 'entity.name.function.vok'));
  assert.ok(has(at('lines'), 'comment.block.vok'));
  assert.ok(has(at('print'), 'support.function.builtin.vok') && !has(at('print'), 'meta.function-call'));
  assert.ok(tables.classic.includes('print'));
});
