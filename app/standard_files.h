// app/standard_files.h: standard input, output and error as the programs need them.
#pragma once

// Started with standard input, output or error closed, a program would hand
// their numbers to the first files it opens: getche would read the font, and
// output would go into whatever file took descriptor 1. Each closed one becomes
// /dev/null, so input is at its end at once and output goes nowhere.
void openClosedStandardFiles();
