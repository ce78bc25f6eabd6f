// interpreter/process_end.h: ends the process at once with a status, after
// flushing the console. The fuzzer replaces the ending through this one seam.
#pragma once

using ProcessEndHandler = void (*)(int status);

[[noreturn]] void endProcess(int status);
// Installs a handler that endProcess runs instead of ending the process; the
// handler must leave by an exception of its own. Null restores the default.
void setProcessEndHandler(ProcessEndHandler handler);
