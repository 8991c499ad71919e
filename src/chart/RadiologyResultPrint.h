#pragma once
// The radiology result form: one routine prints an x-ray, ultrasound or CT-scan result on "RadioResult.Rpt". The
// chart's View shows it in a viewer whose print button follows the nurse's right to print results; the monitor of
// verified results prints it at once and then marks the result printed, only while radiology's list still gives it as
// it was when the print began.
#include "chart/VerifiedResultMark.h"

#include <QString>

namespace chart {

enum class RadiologySection { Xray, CTScan, Ultrasound };
enum class RadiologyPrintCaller { Chart, Monitor };

// The result and its patient as the caller shows them.
struct RadiologyResultValues {
    QString requestNum; // trimmed by the caller
    QString patientName;
    QString examName;
    QString date;
    QString admission;
    QString hospitalNumber;
    QString room;
    QString sex;
    QString age;
    QString address;
    QString civilStatus;
    QString attendingDoctor;
    QString readingDoctor;
};

// Prints the result; false when radiology has no released result for the request (nothing printed, nothing
// marked). Errors of the database and the report reach the caller, which shows them; a result the monitor could
// not print stays unmarked. The monitor learns in `marked` whether what it printed was marked.
bool PrintRadiologyResult(const RadiologyResultValues& values, RadiologySection section, RadiologyPrintCaller caller,
                          WaitingResult::Marked* marked = nullptr);

} // namespace chart
