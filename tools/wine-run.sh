#!/usr/bin/env bash
# Runs a Windows program of the build under wine, as the tests do: wine's own
# messages off, no sound device (Xvfb has none), the program's status passed on.
#
#     tools/wine-run.sh [--own-server] PROGRAM.exe [ARGUMENT...]
#
# --own-server runs it in a wine prefix of the end-to-end cases' own
# (build-windows/wine-e2e, which tools/windows-build.sh makes), after waiting
# for its server to end, and starts a server that ends with the program: a
# server keeps the display of the program that started it, so a program on
# another X server (each end-to-end run has its own) could not make its
# window with the one before. The unit tests, which run side by side, keep
# wine's own prefix.
export WINEDEBUG=-all SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [ "${1:-}" = --own-server ]; then
  shift
  export WINEPREFIX="$(cd "$(dirname "$0")/.." && pwd)/build-windows/wine-e2e"
  wineserver -w
  wineserver -p0
fi
exec wine "$@"
