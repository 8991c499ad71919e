#pragma once
// "PHARMACY TRANSCRIPTION NOTES": the pharmacy orders of the chart's patient transcribed as notes that the patient
// pays at the cashier as one cash assessment, typed through the request engine's transcription layout; and the
// notes' status list with their revocation. The request menu keeps its button for this window hidden.
#include "pharmacy/RequestEntry.h"

#include <array>

class QGroupBox;

class frmTranscription : public pharmacy::RequestEntry {
public:
    explicit frmTranscription(QWidget* parent = nullptr);

    // The patient's header, copied from the chart when the window opens.
    QLineEdit *txtPatient, *txtId, *txtAccount, *txtRoom, *txtSex, *txtAge, *txtDoctor1, *txtPno, *txtAssessment,
        *txtStatus, *txtDoctor2, *txtDateAdmitted, *txtDiagnosis;
    QPushButton* cmdList; // "List of Pending Transcription Notes"

    void Form_Load();
    void cmdList_Click();

    void done(int result) override;

protected:
    // Every complete row under one assessment number taken from the billing counter, in one transaction.
    bool Save() override;
};

// "Transcription Status": the admission's transcription notes and the revocation of one not yet paid.
class frmTranscriptionStatus : public QDialog {
public:
    explicit frmTranscriptionStatus(QWidget* parent = nullptr);

    ui::FlexGrid* MSHFlexAssess;
    std::array<QPushButton*, 2> cmdOption{}; // 0 "&Revoke", 1 "&Close"

    void Form_Load();
    void cmdOption_Click(int Index);
    void MSHFlexAssess_DblClick();

    void done(int result) override;

private:
    void Revoke();
};

namespace pharmacy {
RequestLayout TranscriptionLayout();
} // namespace pharmacy
