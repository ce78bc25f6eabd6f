#include <fcntl.h>

#include "app/shell.h"

// Started with standard input, output or error closed, vok would hand their
// numbers to the first files it opens: getche would read the font, and output
// would go into whatever file took descriptor 1. Each closed one becomes
// /dev/null, so input is at its end at once and output goes nowhere.
static void openClosedStandardFiles() {
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1) open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
}

int main() {
    openClosedStandardFiles();
    return runGame();
}
