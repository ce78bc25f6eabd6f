// editors/render_html.js: a script highlighted as VS Code shows it, as an HTML
// page: the grammar of the extension through vscode-textmate, coloured by a
// dark theme through the engine's own theme matching.
//
//   node editors/render_html.js SCRIPT FIRST_LINE LAST_LINE > page.html
'use strict';
const fs = require('fs');
const path = require('path');
const { loadGrammar, INITIAL } = require('./textmate_engine');

const theme = {
  settings: [
    { settings: { foreground: '#D4D4D4', background: '#1E1E1E' } },
    { scope: 'comment', settings: { foreground: '#6A9955', fontStyle: 'italic' } },
    { scope: 'keyword.control', settings: { foreground: '#C586C0' } },
    { scope: 'storage.type', settings: { foreground: '#569CD6' } },
    { scope: 'entity.name.function', settings: { foreground: '#DCDCAA' } },
    { scope: 'support.function.builtin', settings: { foreground: '#4EC9B0' } },
    { scope: 'support.function.builtin.extended', settings: { foreground: '#FFA657' } },
    { scope: 'string', settings: { foreground: '#CE9178' } },
    { scope: 'constant.numeric', settings: { foreground: '#B5CEA8' } },
    { scope: 'constant.character', settings: { foreground: '#D7BA7D' } },
    { scope: 'variable', settings: { foreground: '#9CDCFE' } },
    { scope: 'invalid', settings: { foreground: '#F44747', fontStyle: 'underline' } },
  ],
};

// The parts of a token's metadata that the page needs (vscode-textmate's
// encoding of foreground colour and font style).
const foregroundOf = (metadata) => (metadata & 0x00ff8000) >>> 15;
const fontStyleOf = (metadata) => (metadata & 0x00007800) >>> 11;

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

async function main([script, first, last]) {
  const { grammar, registry } = await loadGrammar(path.join(__dirname, 'vscode/syntaxes/vok.tmLanguage.json'), theme);
  const colors = registry.getColorMap();
  const lines = fs.readFileSync(script, 'utf8').split(/\r\n|\n|\r/);
  let state = INITIAL;
  const rows = [];
  lines.forEach((line, i) => {
    const result = grammar.tokenizeLine2(line, state);
    state = result.ruleStack;
    if (i + 1 < Number(first) || i + 1 > Number(last)) return;
    let html = '';
    for (let t = 0; t < result.tokens.length; t += 2) {
      const start = result.tokens[t];
      const end = t + 2 < result.tokens.length ? result.tokens[t + 2] : line.length;
      const metadata = result.tokens[t + 1];
      const style = fontStyleOf(metadata);
      const css = [`color:${colors[foregroundOf(metadata)]}`];
      if (style & 1) css.push('font-style:italic');
      if (style & 4) css.push('text-decoration:underline wavy');
      html += `<span style="${css.join(';')}">${escapeHtml(line.slice(start, end))}</span>`;
    }
    rows.push(`<div><span class="number">${i + 1}</span>${html}</div>`);
  });
  process.stdout.write(`<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>
body { margin: 0; background: ${colors[2]}; }
pre { margin: 0; padding: 12px 16px; font: 14px/20px "DejaVu Sans Mono", "Liberation Mono", monospace; color: ${colors[1]}; tab-size: 4; }
.number { display: inline-block; width: 3.5em; color: #858585; text-align: right; margin-right: 1.5em; }
</style></head><body><pre>${rows.join('')}</pre></body></html>
`);
}

main(process.argv.slice(2)).catch((error) => {
  process.stderr.write(`${error.stack}\n`);
  process.exitCode = 1;
});
