#include <cstdlib>

#include "app/shell.h"
#include "platform/platform.h"

int main() {
    keepFreedHeapMemory();
    openClosedStandardFiles();
    // Ended through exit, not a return from main: where main may have slept
    // and come back (in a web page), its return value no longer reaches the
    // runtime, while exit's status does.
    std::exit(runGame());
}
