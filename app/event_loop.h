// app/event_loop.h: the main loop: each pass takes every pending event, then
// draws one frame, until a pass in which a quit event arrived.
#pragma once

void runEventLoop();
