#pragma once
// A verified result waiting at the station to be printed, as its department's list gives it. Read before it is
// printed and compared again under the lock when it is marked: a verification withdrawn or redone while it printed
// is not marked printed.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace chart {

enum class ResultDepartment { Laboratory, Xray, CTScan, Ultrasound };

// The station's verified results of a department not yet printed.
db::Recordset ResultsToPrint(ResultDepartment department);

// Marks a request's result printed for a department, as the hospital's monitor does.
void MarkResultPrinted(ResultDepartment department, const QString& requestNum);

class WaitingResult {
public:
    enum class Marked { Printed, Withdrawn, VerifiedAgain };

    // Reads the request's rows in its department's list now, before it is printed.
    WaitingResult(ResultDepartment department, QString requestNum);

    // Marks it printed in a transaction of its own, only while the list still gives its rows as they were read.
    Marked MarkPrinted() const;

private:
    ResultDepartment department_;
    QString requestNum_;
    QStringList rows_;
};

} // namespace chart
