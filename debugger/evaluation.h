// debugger/evaluation.h: expressions of the script language evaluated where a
// stopped script stands, for watches, hovers, the debug console, conditions
// and log points, and the variables of its call frames. An evaluation runs the
// interpreter itself, built-ins and script functions included, and leaves the
// stopped run as it was, but for the variables it assigns.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/state.h"

// The most statements one evaluation may run, so that a call of a function
// that never returns gives an error instead of hanging the session.
constexpr uint64_t evaluationStatements = 1000000;

struct Evaluation {
    bool ok = false;
    int32_t value = 0;
    std::string error;  // when not ok
};

// In the call at `depth` (0: the run's first call; -1: no call, globals only).
Evaluation evaluateInFrame(std::string_view expression, int depth);

// The locals of the call at `depth`, oldest first; the arguments not yet named
// are left out.
std::vector<const VarRecord*> localsOfFrame(int depth);
// The globals that a name reaches: the first of each name.
std::vector<const VarRecord*> reachableGlobals();
// The variable of that name that an expression in the call at `depth` (or in
// globals, for -1) reaches, as the evaluator looks: locals newest first; null for none.
VarRecord* frameVariable(int depth, const std::string& name, bool globalsOnly);
