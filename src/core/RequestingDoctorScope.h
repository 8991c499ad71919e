#pragma once
// The requesting doctor belongs to the one action that may ask for it.

namespace validation {

// The action starts without a requesting doctor, and none is left for the next action, whichever way this one
// ends: a doctor named for an exam request is never sent with a later charge or assessment. Held for the length
// of a save.
class RequestingDoctorScope {
public:
    RequestingDoctorScope();
    ~RequestingDoctorScope();
    RequestingDoctorScope(const RequestingDoctorScope&) = delete;
    RequestingDoctorScope& operator=(const RequestingDoctorScope&) = delete;
};

// Asks for the requesting doctor as AskRequestingDoctor does, proposing the attending doctor of the window's own
// patient, who may no longer be the chart's.
bool AskRequestingDoctorProposing(const QString& attendingDoctorCode);

} // namespace validation
