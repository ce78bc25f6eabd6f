#!/usr/bin/env bash
# Runs a Windows program of the build under wine, as the tests do: wine's own
# messages off, no sound device (Xvfb has none), the program's status passed on.
export WINEDEBUG=-all SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec wine "$@"
