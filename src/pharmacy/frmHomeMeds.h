#pragma once
// "Take Home Meds Request Entry": the medicines the chart's patient takes home, requested from the pharmacy through
// the request engine's take-home layout, with the patient's earlier take-home requests and their revocation.
#include "pharmacy/RequestEntry.h"

class QGroupBox;

class frmHomeMeds : public pharmacy::RequestEntry {
public:
    explicit frmHomeMeds(QWidget* parent = nullptr);

    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QPushButton* Command1;  // "&Refresh"
    QPushButton* cmdOption; // "Revoke"

    // The engine's load, then the patient's requests.
    void Form_Load();
    void Command1_Click();
    void cmdOption_Click();
    void mshflexList_DblClick();
    void LoadTakeHomeRequests();

    void done(int result) override;

protected:
    QString WriteRow(int row, const SaveContext& save) override;
    void AfterCommit(const SaveContext& save) override;

private:
    void Revoke();
    // The list read again once the server answers: a gesture it stopped answering in reads nothing more.
    void LoadWhenTheServerAnswers();
};

namespace pharmacy {
// The take-home layout: the base pharmacy columns, without the ward request's checks, staying open after a save.
RequestLayout HomeMedsLayout();
} // namespace pharmacy
