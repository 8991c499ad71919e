#pragma once
// The desktop's session ending, or the system shutting down, asks the station to end with SIGTERM. The request is
// carried out of the signal handler through a pipe the event loop watches: only the write to the pipe happens in the
// handler, everything else (windows, questions, the database) on the interface thread, as any other event.
#include <functional>

namespace ui {

// From now on each SIGTERM runs `end` on the interface thread, from the event loop, once per signal (several signals
// arriving together run it once). A later call replaces `end`.
void OnTerminationRequest(std::function<void()> end);
// SIGTERM ends the process again, as the system's default has it.
void StopFollowingTerminationRequests();

} // namespace ui
