#pragma once
#include <QString>

// The station's setting switches (rows of STATION..tbNurseSetup).
class clsParameters {
public:
    static clsParameters& Shared();
    // Back to the defaults every switch has before the rows are read.
    void Reset() { *this = clsParameters(); }

    bool AllowDecimalQty = false;
};
