// editors/generate.js: writes the editor files whose word lists must be the
// interpreter's: the TextMate grammar (as JSON for VS Code and as a property
// list for the editors that read that), the VS Code snippets of the built-ins
// and the Vim syntax file. The words come from the tables themselves, through
// editor_reference; the built-ins' arguments and first sentences from
// docs/builtins.md, which describes every built-in of the tables.
//
//   node editors/generate.js EDITOR_REFERENCE           write the files
//   node editors/generate.js EDITOR_REFERENCE --check   fail if one differs
//
// EDITOR_REFERENCE is the built editors/editor_reference of a build folder;
// `cmake --build build --target editor_files` runs the first form.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const root = path.resolve(__dirname, '..');

// The bytes that end a name or a number, as the lexer has them; a line end
// ends a TextMate line anyway. The brackets are delimiters in a script that
// has a "[" (outside strings and comments), and only a "]" of a script
// without one, part of a name there, reads otherwise: a grammar sees one line
// at a time, so it takes every script for one with brackets.
const delimiters = " \\t!;,+\\-<>'/*%^=()\\[\\]";
const wordRest = `[^${delimiters}]*`;
const wordEnd = `(?=[${delimiters}]|$)`;

// The words of the tables by group: type and keyword (the lexer's keywords),
// classic and extended (the built-ins), each in table order.
function readWords(reference) {
  const words = { type: [], keyword: [], classic: [], extended: [] };
  for (const line of execFileSync(reference, ['words'], { encoding: 'utf8' }).trim().split('\n')) {
    const [group, name] = line.split(' ');
    words[group].push(name);
  }
  return words;
}

// Each built-in's arguments, as its heading in docs/builtins.md writes them,
// and the first sentence of its description.
function readBuiltinDocs() {
  const lines = fs.readFileSync(path.join(root, 'docs/builtins.md'), 'utf8').split('\n');
  const docs = new Map();
  for (let i = 0; i < lines.length; ++i) {
    const heading = /^### `([a-z]+)\(([^)]*)\)`/.exec(lines[i]);
    if (!heading) continue;
    let paragraph = '';
    for (let j = i + 1; j < lines.length && !lines[j].startsWith('#') && !lines[j].startsWith('```'); ++j) {
      if (lines[j].trim() === '' && paragraph) break;
      paragraph += ' ' + lines[j].trim();
    }
    const sentence = /^(.*?\.)(\s|$)/.exec(paragraph.trim());
    docs.set(heading[1], {
      arguments: heading[2] === '' ? [] : heading[2].split(/,\s*/),
      summary: (sentence ? sentence[1] : paragraph.trim()).replace(/`/g, ''),
    });
  }
  return docs;
}

function alternatives(names) {
  return names.join('|');
}

// `inside` between two `mark`s, which are scoped as the punctuation that
// begins and ends a `what`.
function quoted(mark, inside, scope, what, comment) {
  return {
    comment,
    match: `(${mark})${inside}(${mark})`,
    name: scope,
    captures: {
      1: { name: `punctuation.definition.${what}.begin.vok` },
      2: { name: `punctuation.definition.${what}.end.vok` },
    },
  };
}

function grammar(words) {
  const builtin = (names, scope) => ({ match: `(?i:${alternatives(names)})${wordEnd}`, name: scope });
  const patterns = [
    { include: '#comments' },
    { include: '#strings' },
    { include: '#characters' },
    { match: `[0-9]${wordRest}`, name: 'constant.numeric.vok' },
    {
      comment: 'The header of a function definition: its type, its name and its "("',
      match: `(?i:(${alternatives(words.type)}))[ \\t]+([A-Za-z]${wordRest})(?=[ \\t]*\\()`,
      captures: { 1: { name: 'storage.type.vok' }, 2: { name: 'entity.name.function.vok' } },
    },
    { match: `(?i:${alternatives(words.type)})${wordEnd}`, name: 'storage.type.vok' },
    { match: `(?i:${alternatives(words.keyword)})${wordEnd}`, name: 'keyword.control.vok' },
    builtin(words.classic, 'support.function.builtin.vok'),
  ];
  if (words.extended.length) patterns.push(builtin(words.extended, 'support.function.builtin.extended.vok'));
  patterns.push(
    {
      match: `([A-Za-z]${wordRest})(?=[ \\t]*\\()`,
      name: 'meta.function-call.vok',
      captures: { 1: { name: 'entity.name.function.vok' } },
    },
    {
      comment: 'Any other word: a name runs from a letter to the next delimiter, so "else{" is one name',
      match: `[A-Za-z]${wordRest}`,
      name: 'variable.other.vok',
    },
    { match: '==|!=|<=|>=|<|>', name: 'keyword.operator.comparison.vok' },
    { match: '=', name: 'keyword.operator.assignment.vok' },
    { match: '[-+*/%]', name: 'keyword.operator.arithmetic.vok' },
    { match: ';', name: 'punctuation.terminator.statement.vok' },
    { match: ',', name: 'punctuation.separator.comma.vok' },
    { match: '[()]', name: 'punctuation.parenthesis.vok' },
    { match: '[{}]', name: 'punctuation.section.block.vok' },
    { match: '[\\[\\]]', name: 'punctuation.section.brackets.vok' },
    {
      comment: 'A byte that starts no token: vok stops there with "Syntax error"',
      match: `!(?!=)|[^A-Za-z0-9{}/<>=!+\\-*^%;(),'" \\t\\[\\]]`,
      name: 'invalid.illegal.vok',
    },
  );
  return {
    name: 'Vok',
    scopeName: 'source.vok',
    fileTypes: ['vok'],
    comment: 'Generated by editors/generate.js from the interpreter\'s tables: change that, not this file.',
    patterns,
    repository: {
      comments: {
        patterns: [
          {
            begin: '/\\*',
            end: '\\*/',
            name: 'comment.block.vok',
            beginCaptures: { 0: { name: 'punctuation.definition.comment.vok' } },
            endCaptures: { 0: { name: 'punctuation.definition.comment.vok' } },
          },
          {
            begin: '//',
            end: '$',
            name: 'comment.line.double-slash.vok',
            beginCaptures: { 0: { name: 'punctuation.definition.comment.vok' } },
          },
        ],
      },
      strings: {
        patterns: [
          quoted('"', '[^"]*', 'string.quoted.double.vok', 'string', 'No escapes: a string ends at the next double quote, on its line'),
          { match: '"[^"]*$', name: 'invalid.illegal.unclosed-string.vok' },
        ],
      },
      characters: {
        patterns: [
          quoted("'", '[\\x00-\\x7F]', 'constant.character.vok', 'character', "One byte between apostrophes, the apostrophe too: ''' is 39"),
          { match: "'", name: 'invalid.illegal.character.vok' },
        ],
      },
    },
  };
}

function escapeXml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// The same grammar as an XML property list, the format of .tmLanguage files.
function propertyList(value, indent = '') {
  const inner = indent + '\t';
  if (Array.isArray(value))
    return `${indent}<array>\n${value.map((v) => propertyList(v, inner)).join('')}${indent}</array>\n`;
  if (typeof value === 'object') {
    const entries = Object.entries(value);
    return `${indent}<dict>\n${entries
      .map(([key, v]) => `${inner}<key>${escapeXml(key)}</key>\n${propertyList(v, inner)}`)
      .join('')}${indent}</dict>\n`;
  }
  return `${indent}<string>${escapeXml(String(value))}</string>\n`;
}

function tmLanguage(json) {
  return (
    '<?xml version="1.0" encoding="UTF-8"?>\n' +
    '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n' +
    '<plist version="1.0">\n' +
    propertyList(json) +
    '</plist>\n'
  );
}

function snippets(words, docs) {
  const result = {};
  for (const name of [...words.classic, ...words.extended]) {
    const doc = docs.get(name);
    if (!doc) throw new Error(`docs/builtins.md has no section headed by a call of ${name}`);
    const placeholders = doc.arguments.map((argument, i) => {
      const quoted = /^"(.*)"$/.exec(argument);
      return quoted ? `"\${${i + 1}:${quoted[1]}}"` : `\${${i + 1}:${argument}}`;
    });
    result[name] = {
      prefix: name,
      body: `${name}(${placeholders.join(', ')})`,
      description: doc.summary,
    };
  }
  return result;
}

function vimKeywords(group, names) {
  const lines = [];
  for (let i = 0; i < names.length; i += 6) lines.push(`syn keyword ${group} ${names.slice(i, i + 6).join(' ')}`);
  return lines.join('\n');
}

function vimSyntax(words) {
  const rest = "[^ \\t!;,+\\-<>'/*%^=()\\[\\]]*";
  return `" Vim syntax file
" Language: Vok level scripts (levels/*/script.txt, *.vok)
" Generated by editors/generate.js from the interpreter's tables: change that,
" not this file.

if exists("b:current_syntax")
  finish
endif

" Names and keywords are not case-sensitive; a word runs from a letter to the
" next delimiter, so "else{" is one name and no keyword. "[" and "]" of an
" array's size or index are delimiters too.
syn case ignore
syn iskeyword 33-255,^33,^37,^39-45,^47,^59-62,^91,^93,^94

syn match vokName "\\<\\a\\k*"
syn match vokNumber "\\<\\d\\k*"
syn match vokCall "\\<\\a\\k*\\ze[ \\t]*("
syn match vokDefinition "\\%(\\<\\%(${words.type.join('\\|')}\\)[ \\t]\\+\\)\\@<=\\a${rest}\\ze[ \\t]*("

${vimKeywords('vokType', words.type)}
${vimKeywords('vokStatement', words.keyword)}
${vimKeywords('vokBuiltin', words.classic)}
${vimKeywords('vokExtended', words.extended)}

" A byte that starts no token: vok stops there with "Syntax error".
syn match vokError +!\\%(=\\)\\@!\\|[^A-Za-z0-9{}/<>=!+\\-*^%;(),'" \\t[\\]]+
syn match vokError +'+
syn match vokCharacter +'[\\x01-\\x7f]'+
syn match vokError +"[^"]*$+
syn match vokString +"[^"]*"+ contains=@Spell
syn match vokLineComment "//.*$" contains=@Spell
syn region vokComment start="/\\*" end="\\*/" contains=@Spell
syn sync ccomment vokComment

hi def link vokComment Comment
hi def link vokLineComment Comment
hi def link vokString String
hi def link vokCharacter Character
hi def link vokNumber Number
hi def link vokType Type
hi def link vokStatement Statement
hi def link vokBuiltin Function
hi def link vokExtended Function
hi def link vokDefinition Function
hi def link vokCall Identifier
hi def link vokError Error

let b:current_syntax = "vok"
`;
}

function outputs(reference) {
  const words = readWords(reference);
  const json = grammar(words);
  return {
    'editors/vscode/syntaxes/vok.tmLanguage.json': JSON.stringify(json, null, 2) + '\n',
    'editors/textmate/Vok.tmLanguage': tmLanguage(json),
    'editors/vscode/snippets/builtins.json': JSON.stringify(snippets(words, readBuiltinDocs()), null, 2) + '\n',
    'editors/vim/syntax/vok.vim': vimSyntax(words),
  };
}

function main(args) {
  if (args.length < 1 || args.length > 2 || (args.length === 2 && args[1] !== '--check')) {
    process.stderr.write('usage: node editors/generate.js EDITOR_REFERENCE [--check]\n');
    return 2;
  }
  const check = args.length === 2;
  let stale = 0;
  for (const [file, text] of Object.entries(outputs(args[0]))) {
    const target = path.join(root, file);
    const current = fs.existsSync(target) ? fs.readFileSync(target, 'utf8') : null;
    if (current === text) continue;
    if (check) {
      process.stderr.write(`${file} is not what the interpreter's tables and docs/builtins.md give\n`);
      ++stale;
    } else {
      fs.mkdirSync(path.dirname(target), { recursive: true });
      fs.writeFileSync(target, text);
      process.stdout.write(`wrote ${file}\n`);
    }
  }
  if (stale) process.stderr.write('write them again: cmake --build build --target editor_files\n');
  return stale ? 1 : 0;
}

module.exports = { readWords };

if (require.main === module) {
  try {
    process.exitCode = main(process.argv.slice(2));
  } catch (error) {
    process.stderr.write(`editors/generate.js: ${error.message}\n`);
    process.exitCode = 1;
  }
}
