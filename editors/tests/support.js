// editors/tests/support.js: the grammar through the engine VS Code highlights
// with, and the same text through vok's own lexer, for the tests to compare.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { readWords } = require('../generate');
const engine = require('../textmate_engine');

const root = path.resolve(__dirname, '../..');
const reference = process.env.EDITOR_REFERENCE;
if (!reference) throw new Error('EDITOR_REFERENCE must name the built editors/editor_reference');

// The grammar of that file (the JSON one or the property list), as VS Code loads it.
async function loadGrammar(relativePath) {
  return (await engine.loadGrammar(path.join(root, relativePath))).grammar;
}

// The scopes of every UTF-16 unit of the text, line by line as an editor
// feeds them; line ends get none.
function scopesOf(grammar, text) {
  const scopes = new Array(text.length).fill(null);
  let state = engine.INITIAL;
  const lineEnds = /\r\n|\n|\r/g;
  let start = 0;
  for (;;) {
    const match = lineEnds.exec(text);
    const end = match ? match.index : text.length;
    const result = grammar.tokenizeLine(text.slice(start, end), state);
    for (const token of result.tokens)
      for (let i = token.startIndex; i < Math.min(token.endIndex, end - start); ++i) scopes[start + i] = token.scopes;
    state = result.ruleStack;
    if (!match) return scopes;
    start = match.index + match[0].length;
  }
}

// Where each byte of the UTF-8 text stands in the JavaScript string.
function unitOfByte(text) {
  const units = [];
  let unit = 0;
  for (const character of text) {
    for (let b = 0; b < Buffer.byteLength(character); ++b) units.push(unit);
    unit += character.length;
  }
  units.push(unit);
  return units;
}

// vok's tokens of the text, in UTF-16 units: { start, end, kind }, and where
// its lexer stops on a syntax error (the text's length when it does not).
const lexerReadings = new Map();
function lexerTokens(text) {
  if (!lexerReadings.has(text)) lexerReadings.set(text, readWithLexer(text));
  return lexerReadings.get(text);
}

function readWithLexer(text) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vok-grammar-')), 'script.txt');
  fs.writeFileSync(file, text);
  const units = unitOfByte(text);
  const tokens = [];
  let stop = text.length;
  for (const line of execFileSync(reference, ['tokens', file], { encoding: 'utf8' }).trim().split('\n')) {
    const fields = line.split(' ');
    if (fields[0] === 'error') stop = units[Number(fields[1])];
    else if (fields.length === 3) tokens.push({ start: units[Number(fields[0])], end: units[Number(fields[1])], kind: fields[2] });
  }
  fs.rmSync(path.dirname(file), { recursive: true });
  return { tokens, stop };
}

// The scripts of the documents: every fenced block whose tag begins with vok,
// with the place of its fence.
function documentExamples() {
  const examples = [];
  const documents = ['README.md', ...fs.readdirSync(path.join(root, 'docs')).filter((f) => f.endsWith('.md')).map((f) => `docs/${f}`)];
  for (const document of documents) {
    const lines = fs.readFileSync(path.join(root, document), 'utf8').split('\n');
    for (let i = 0; i < lines.length; ++i) {
      const fence = /^( *)```(vok\S*)\s*$/.exec(lines[i]);
      if (!fence) continue;
      const where = `${document}:${i + 1} (${fence[2]})`;
      let text = '';
      for (++i; i < lines.length && !lines[i].includes('```'); ++i) text += lines[i].slice(fence[1].length) + '\n';
      examples.push({ where, text });
    }
  }
  return examples;
}

// Texts that tell highlighting with C's rules from highlighting with vok's.
const traps = [
  'INT MAIN() {\n    IF (x == 1) { Print("x"); }\n}\n',
  'int main() {\n    if (x) {\n        y = 1;\n    } else{\n        y = 2;\n    }\n}\n',
  "int f() {\n    c = ''' + '\"' + '/' + ' ' + '{';\n    n = 12ab + 1.5 + 0x1F;\n}\n",
  'int f() {\n    x = a/b; // a comment "with a string"\n    s = "a // no comment"; /* a "b"\n  c */ y = 1;\n}\n',
  'int f() {\n    x = iffy + ifx + x.y + hero_x + returned + end2;\n    end;\n}\n',
  'int\tname  (int a, char b) {\n    name (1, 2);\n    print("Счёт: ");\n}\n',
  'int f() {\n    print("C:\\"); x = 1;\n}\n',
  'int f() {\n    x = a && b;\n}\n',
  'int f() {\n    x = !b;\n}\n',
  'int f() {\n    _x = 1;\n}\n',
  "int f() {\n    x = 'ab';\n}\n",
  'int f() {\n    print("open\n}\n',
  'int grid[8], n;\nint f(int v[]) {\n    int row[n+1];\n    grid[v[1]*2] = length(v) + row[ 0 ];\n}\n',
];

// Whether one of the scopes is `name` or within it (comment within
// comment.block.vok); `names` may be a list.
function has(scopes, names) {
  return (
    scopes !== null &&
    [].concat(names).some((name) => scopes.some((s) => s === name || s.startsWith(name + '.')))
  );
}

const tables = readWords(reference);

// A text with every built-in of the tables and every keyword, every other one
// in capitals.
function everyWord() {
  const calls = [...tables.classic, ...tables.extended].map((name, i) => `    x = ${i % 2 ? name.toUpperCase() : name}(1);\n`);
  return (
    `INT f(CHAR a) {\n    int x;\n${calls.join('')}` +
    '    IF (x) {\n    } ELSE {\n    }\n    while (x) {\n    }\n    FOR (x = 0; x < 1; x = x + 1) {\n    }\n' +
    '    do {\n    } WHILE (x);\n    Return x;\n    End;\n}\n'
  );
}

const isBlank = (c) => c === ' ' || c === '\t' || c === '\r' || c === '\n';

// Every difference between a highlighter's reading of the text and vok's, as
// lines "where: what". `scopes` holds the highlighter's scopes of each UTF-16
// unit; `scheme` names the scope of each kind of vok's tokens (`name`: those
// a word that is no built-in may have), of comments and of errors.
function differences(scopes, scheme, text, where) {
  const { tokens, stop } = lexerTokens(text);
  const found = [];
  const at = (i) => {
    const before = text.slice(0, i);
    return `${where} line ${before.split('\n').length} column ${i - before.lastIndexOf('\n')}`;
  };
  const shownAt = (i) => (scopes[i] ? scopes[i].join(' ') : 'nothing');
  const anyKind = Object.values(scheme).flat();
  const inToken = new Array(text.length).fill(false);
  for (const token of tokens) {
    const word = text.slice(token.start, token.end);
    let expected = scheme[token.kind];
    if (token.kind === 'name') {
      const table = ['classic', 'extended'].find((t) => tables[t].includes(word.toLowerCase()));
      expected = table ? scheme[table] : [].concat(scheme.name).find((s) => has(scopes[token.start], s));
    }
    for (let i = token.start; i < token.end; ++i) {
      inToken[i] = true;
      const wrong =
        has(scopes[i], scheme.comment) ||
        has(scopes[i], scheme.invalid) ||
        (expected ? !has(scopes[i], expected) : has(scopes[i], anyKind)) ||
        (token.kind === 'name' && !expected);
      if (wrong) {
        found.push(`${at(i)}: vok's ${token.kind} ${JSON.stringify(word)} is ${shownAt(i)} there`);
        break;
      }
    }
  }
  for (let i = 0; i < stop; ++i)
    if (!inToken[i] && !isBlank(text[i]) && !has(scopes[i], scheme.comment))
      found.push(`${at(i)}: vok passes over ${JSON.stringify(text[i])} as a comment; it is ${shownAt(i)}`);
  const firstInvalid = scopes.findIndex((s) => has(s, scheme.invalid));
  if (stop < text.length && firstInvalid !== stop)
    found.push(
      `${at(stop)}: vok stops on a syntax error; the first error shown is ${firstInvalid < 0 ? 'none' : 'at ' + at(firstInvalid)}`,
    );
  if (stop === text.length && firstInvalid !== -1) found.push(`${at(firstInvalid)}: an error is shown that vok does not see`);
  return found;
}

// The kinds of vok's tokens in the texts, and whether they hold a comment: so
// that a comparison over them is known to have met each.
function kindsIn(texts) {
  const kinds = new Set();
  for (const text of texts) {
    for (const token of lexerTokens(text).tokens) {
      const word = text.slice(token.start, token.end).toLowerCase();
      kinds.add(tables.classic.includes(word) ? 'classic' : tables.extended.includes(word) ? 'extended' : token.kind);
    }
    if (/\/\/|\/\*/.test(text)) kinds.add('comment');
  }
  return kinds;
}

module.exports = { root, tables, traps, everyWord, has, loadGrammar, scopesOf, unitOfByte, differences, kindsIn, documentExamples };
