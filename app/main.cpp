/*
 * Repairs the standard descriptors before the run can open any file.
 */
#include "app/shell.h"
#include "app/standard_files.h"

int main() {
    openClosedStandardFiles();
    return runGame();
}
