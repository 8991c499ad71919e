#pragma once
// The desktop's session ending, or the system shutting down, asks the station to end with SIGTERM; a terminal's
// Ctrl+C (SIGINT) or its closing (SIGHUP) asks the same and is followed the same way. The request is
// carried out of the signal handler through a pipe the event loop watches: only the write to the pipe happens in the
// handler, everything else (windows, questions, the database) on the interface thread, as any other event.
#include <functional>

namespace ui {

// The signals followed: SIGTERM, SIGINT and SIGHUP.
inline constexpr int kEndSignals[] = {15, 2, 1};
// The name of the last signal that asked the station to end ("SIGTERM"), for the log.
const char* LastTerminationSignal();

// From now on each of those signals runs `end` on the interface thread, from the event loop, once per signal (several signals
// arriving together run it once). A later call replaces `end`.
void OnTerminationRequest(std::function<void()> end);
// Those signals end the process again, as the system's default has it.
void StopFollowingTerminationRequests();

} // namespace ui
