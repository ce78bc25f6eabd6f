// The check task: `vok-dev check` in each workspace folder, its findings read
// by the vok-check problem matcher into the Problems view and the editor. The
// debugger: `vok-dev debug`, which speaks the Debug Adapter Protocol on its
// standard input and output; F5 without a launch.json plays the workspace
// folder's game.
'use strict';
const vscode = require('vscode');

function devProgram(scope) {
  return vscode.workspace.getConfiguration('vok', scope).get('devPath', 'vok-dev');
}

function checkTask(folder, definition) {
  const args = ['check'];
  if (definition.werror) args.push('--werror');
  if (definition.target) args.push(definition.target);
  const execution = new vscode.ProcessExecution(devProgram(folder.uri), args, { cwd: folder.uri.fsPath });
  const task = new vscode.Task(definition, folder, 'check', 'vok', execution, ['$vok-check']);
  task.group = vscode.TaskGroup.Build;
  return task;
}

// A launch.json that is not there, or a configuration without a folder, plays
// the game of the workspace folder.
function resolveLaunch(folder, configuration) {
  if (!configuration.type && !configuration.request && !configuration.name) {
    Object.assign(configuration, { type: 'vok', request: 'launch', name: 'Play the game' });
  }
  if (!configuration.folder && folder) configuration.folder = folder.uri.fsPath;
  return configuration;
}

function activate(context) {
  context.subscriptions.push(
    vscode.tasks.registerTaskProvider('vok', {
      provideTasks: () => (vscode.workspace.workspaceFolders || []).map((folder) => checkTask(folder, { type: 'vok' })),
      resolveTask: (task) => (task.scope && task.scope.uri ? checkTask(task.scope, task.definition) : undefined),
    }),
    vscode.debug.registerDebugConfigurationProvider('vok', {
      resolveDebugConfiguration: (folder, configuration) => resolveLaunch(folder, configuration),
    }),
    vscode.debug.registerDebugAdapterDescriptorFactory('vok', {
      createDebugAdapterDescriptor: (session) =>
        new vscode.DebugAdapterExecutable(devProgram(session.workspaceFolder && session.workspaceFolder.uri), ['debug']),
    }),
  );
}

module.exports = { activate, deactivate() {} };
