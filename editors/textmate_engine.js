// editors/textmate_engine.js: a TextMate grammar file loaded as VS Code loads
// it, with vscode-textmate over the oniguruma regular expressions of
// vscode-oniguruma.
'use strict';
const fs = require('fs');
const oniguruma = require('vscode-oniguruma');
const textmate = require('vscode-textmate');

let onigLib;
function loadOniguruma() {
  onigLib =
    onigLib ||
    oniguruma.loadWASM(fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm')).buffer).then(() => ({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }));
  return onigLib;
}

// The grammar of `file` (JSON or a property list) and the registry that holds
// it, which colours tokens by `theme` when one is given.
async function loadGrammar(file, theme) {
  const registry = new textmate.Registry({
    onigLib: loadOniguruma(),
    loadGrammar: async () => textmate.parseRawGrammar(fs.readFileSync(file, 'utf8'), file),
    theme,
  });
  return { grammar: await registry.loadGrammar('source.vok'), registry };
}

module.exports = { loadGrammar, INITIAL: textmate.INITIAL };
