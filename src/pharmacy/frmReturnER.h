#pragma once
// Returns of what the emergency room issued to the visit consolidated into the admission: the return window on the
// visit's number, with the emergency room's pickers and ledger, and the location its opener gives.
#include "pharmacy/frmReturn.h"

namespace pharmacy {

class frmReturnER : public frmReturn {
public:
    explicit frmReturnER(QWidget* parent = nullptr);

    QString ERLocationID = QStringLiteral("20"); // "20" pharmacy dispensing, "21" central-supply dispensing
    QString AdmissionID;                         // the admission the visit was consolidated into

    void Form_Load();

protected:
    QString LoadedCaption() const override;
    QString LocationID() const override { return ERLocationID; }
    bool IsEmergencyRoom() const override { return true; }
    bool PickIssuedLine(int row, IssuedPick& pick) override;
    QString GuardedAdmission() const override { return AdmissionID; }
    QString RefusedSupervisorQuestion() const override;
    bool WritesCommunicationFile() const override {
        return ERLocationID == QStringLiteral("20") || ERLocationID == QStringLiteral("21");
    }
};

} // namespace pharmacy
