#include "interpreter/debug_hook.h"

#include "interpreter/state.h"

DebugAttachment debugAttachment;

void attachDebugHook(const DebugHook* hook) { debugAttachment.hook = hook; }

void lookAtEveryStatement(bool every) {
    debugAttachment.lookAtEveryStatement = every;
    // The statement that a look has just let through counts down to a look at
    // the next one, which comes first whether this was called at a look or not.
    if (every && interp.statementsToLook > 1) interp.statementsToLook = 1;
}
