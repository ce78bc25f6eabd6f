/*
 * Fills closed descriptors from 0 upward, because open returns the lowest free number.
 */
#include "app/standard_files.h"

#include <fcntl.h>

void openClosedStandardFiles() {
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1) open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
}
