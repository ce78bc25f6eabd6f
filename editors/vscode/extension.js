// The check task: `vok-dev check` in each workspace folder, its findings read
// by the vok-check problem matcher into the Problems view and the editor.
'use strict';
const vscode = require('vscode');

function checkTask(folder, definition) {
  const args = ['check'];
  if (definition.werror) args.push('--werror');
  if (definition.target) args.push(definition.target);
  const program = vscode.workspace.getConfiguration('vok', folder.uri).get('devPath', 'vok-dev');
  const execution = new vscode.ProcessExecution(program, args, { cwd: folder.uri.fsPath });
  const task = new vscode.Task(definition, folder, 'check', 'vok', execution, ['$vok-check']);
  task.group = vscode.TaskGroup.Build;
  return task;
}

function activate(context) {
  context.subscriptions.push(
    vscode.tasks.registerTaskProvider('vok', {
      provideTasks: () => (vscode.workspace.workspaceFolders || []).map((folder) => checkTask(folder, { type: 'vok' })),
      resolveTask: (task) => (task.scope && task.scope.uri ? checkTask(task.scope, task.definition) : undefined),
    }),
  );
}

module.exports = { activate, deactivate() {} };
