#include "interpreter/process_end.h"

#include <cstdlib>

#include "interpreter/console.h"

static ProcessEndHandler processEndHandler = nullptr;

void setProcessEndHandler(ProcessEndHandler handler) { processEndHandler = handler; }

void endProcess(int status) {
    consoleFlush();
    if (processEndHandler) processEndHandler(status);
    // _Exit: no static destructors run while SDL's threads may still be alive.
    std::_Exit(status);
}
