// app/dev_commands.h: the commands of vok-dev that make and play a game.
// Each takes its own arguments, argv[0] being the command's name, and returns
// the exit status: 0, 1 when it failed, 2 for a wrong command line.
#pragma once

int runNewCommand(int argc, char** argv);  // vok-dev new FOLDER
int runRunCommand(int argc, char** argv);  // vok-dev run [FOLDER]
int runDebugCommand(int argc, char** argv);  // vok-dev debug [FOLDER]
int runExportCommand(int argc, char** argv);  // vok-dev export --web|--linux GAME OUTDIR
