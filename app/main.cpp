#include "app/shell.h"
#include "platform/platform.h"

int main() {
    openClosedStandardFiles();
    return runGame();
}
