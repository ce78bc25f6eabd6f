#!/usr/bin/env bash
# The web runtime's libraries: tools/cross-deps.sh for WebAssembly.
exec "$(dirname "$0")/cross-deps.sh" web
