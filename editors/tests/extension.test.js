// editors/tests/extension.test.js: the VS Code extension packages into a .vsix
// that holds every file its manifest names, its check task runs vok-dev check
// with the problem matcher and the task type that the manifest declares, and
// its debugger runs vok-dev debug for the debug type it declares.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const Module = require('module');
const os = require('os');
const path = require('path');

const extension = path.resolve(__dirname, '../vscode');
const manifest = require('../vscode/package.json');

test('the .vsix holds the manifest and every file it names', () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vok-vsix-'));
  const vsix = path.join(work, 'vok.vsix');
  execFileSync(path.resolve(__dirname, '../package.sh'), [vsix], { stdio: 'ignore' });
  const files = execFileSync('unzip', ['-Z1', vsix], { encoding: 'utf8' }).trim().split('\n');
  const packaged = JSON.parse(execFileSync('unzip', ['-p', vsix, 'extension/package.json'], { encoding: 'utf8' }));
  fs.rmSync(work, { recursive: true });

  const { contributes } = manifest;
  const named = [
    manifest.main,
    ...contributes.languages.map((l) => l.configuration),
    ...contributes.grammars.map((g) => g.path),
    ...contributes.snippets.map((s) => s.path),
  ];
  for (const file of named) {
    assert.ok(fs.existsSync(path.join(extension, file)), `${file} is not in editors/vscode`);
    assert.ok(files.includes(path.posix.join('extension', file)), `${file} is not in the .vsix: ${files}`);
  }
  assert.deepStrictEqual(packaged.contributes, contributes);
});

// The extension's code against a stand-in for VS Code's API that records what
// it is given.
function loadWithStandIn() {
  const registered = { tasks: {}, configurations: {}, adapters: {} };
  const vscode = {
    workspace: {
      workspaceFolders: [{ uri: { fsPath: '/games/meadow' }, name: 'meadow' }],
      getConfiguration: () => ({ get: (_key, fallback) => fallback }),
    },
    tasks: { registerTaskProvider: (type, provider) => ((registered.tasks[type] = provider), { dispose() {} }) },
    debug: {
      registerDebugConfigurationProvider: (type, provider) => ((registered.configurations[type] = provider), {}),
      registerDebugAdapterDescriptorFactory: (type, factory) => ((registered.adapters[type] = factory), {}),
    },
    DebugAdapterExecutable: function (command, args) { Object.assign(this, { command, args }); },
    ProcessExecution: function (program, args, options) { Object.assign(this, { program, args, options }); },
    Task: function (definition, scope, name, source, execution, matchers) {
      Object.assign(this, { definition, scope, name, source, execution, matchers });
    },
    TaskGroup: { Build: 'build' },
  };
  const load = Module._load;
  Module._load = (request, ...rest) => (request === 'vscode' ? vscode : load(request, ...rest));
  try {
    // Loaded anew, so that it takes this stand-in.
    delete require.cache[require.resolve(path.join(extension, manifest.main))];
    require(path.join(extension, manifest.main)).activate({ subscriptions: [] });
  } finally {
    Module._load = load;
  }
  return registered;
}

test('the check task runs vok-dev check in the workspace folder with the declared matcher', () => {
  const providers = loadWithStandIn().tasks;
  const types = manifest.contributes.taskDefinitions.map((d) => d.type);
  assert.deepStrictEqual(Object.keys(providers), types);
  const [task] = providers[types[0]].provideTasks();
  assert.deepStrictEqual([task.execution.program, ...task.execution.args], ['vok-dev', 'check']);
  assert.strictEqual(task.execution.options.cwd, '/games/meadow');
  const matchers = manifest.contributes.problemMatchers.map((m) => `$${m.name}`);
  assert.ok(task.matchers.every((m) => matchers.includes(m)), `${task.matchers} are not among ${matchers}`);

  const resolved = providers[types[0]].resolveTask({
    definition: { type: types[0], target: 'levels/level1/script.txt', werror: true },
    scope: task.scope,
  });
  assert.deepStrictEqual(resolved.execution.args, ['check', '--werror', 'levels/level1/script.txt']);
});


test('the debugger starts vok-dev debug, and F5 without a launch.json plays the workspace folder', () => {
  const { configurations, adapters } = loadWithStandIn();
  const [debuggerEntry] = manifest.contributes.debuggers;
  assert.deepStrictEqual(Object.keys(adapters), [debuggerEntry.type]);
  assert.deepStrictEqual(Object.keys(configurations), [debuggerEntry.type]);
  const adapter = adapters.vok.createDebugAdapterDescriptor({ workspaceFolder: undefined });
  assert.deepStrictEqual([adapter.command, ...adapter.args], ['vok-dev', 'debug']);

  const folder = { uri: { fsPath: '/games/meadow' } };
  const resolved = configurations.vok.resolveDebugConfiguration(folder, {});
  assert.deepStrictEqual(resolved, { type: 'vok', request: 'launch', name: 'Play the game', folder: '/games/meadow' });
  const own = configurations.vok.resolveDebugConfiguration(folder, { ...debuggerEntry.initialConfigurations[0] });
  assert.strictEqual(own.folder, '${workspaceFolder}');
  const attributes = Object.keys(debuggerEntry.configurationAttributes.launch.properties);
  for (const snippet of debuggerEntry.configurationSnippets)
    for (const key of Object.keys(snippet.body)) assert.ok(['type', 'request', 'name', ...attributes].includes(key), key);
});
