#pragma once
// "Take Home Meds Request Entry": the medicines the chart's patient takes home, requested from the pharmacy, with
// the patient's earlier take-home requests and their revocation.
#include "platform/ui/EntryGrid.h"

#include <QDialog>
#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class FlexGrid;
}

class frmHomeMeds : public QDialog {
public:
    explicit frmHomeMeds(QWidget* parent = nullptr);

    enum Column {
        colNumber,
        colCode,
        colDescription,
        colFreq,
        colQty,
        colAmount,
        colRemarks,
        colGeneric,   // "1" a generic name, "0" a catalogue item, or empty
        colUnitPrice, // what one unit costs the patient
        colStat,
        colStock, // the stock on hand of the row's own item when it was looked up; empty for a generic name
        colCount
    };

    ui::EntryGrid* entry;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QLabel* lblMessage;
    std::array<QPushButton*, 3> cmdMedOption{}; // 0 "&Save", 1 "&Close", 2 "&Delete"
    QGroupBox* fraList;
    ui::FlexGrid* mshflexList;
    QPushButton* Command1; // "&Refresh"
    QPushButton* cmdOption; // "Revoke"

    double LastCompanyPrice = 0;

    // The patient, taken once from the chart when the window opens.
    QString HospNum, IdNum;

    void Form_Load();
    void cmdMedOption_Click(int Index);
    void Command1_Click();
    void cmdOption_Click();
    void mshflexList_DblClick();
    void LoadTakeHomeRequests();

    ui::EnterOutcome txtEntry_Enter(int col, int row);

    void done(int result) override;

private:
    ui::EnterOutcome CodeEnter(int row);
    ui::EnterOutcome FreqEnter(int row);
    ui::EnterOutcome QtyEnter(int row);
    ui::EnterOutcome StatEnter(int row);
    void SetQuantity(int row, const QString& quantity);
    void ShowItemAlert(const QString& code);
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    void Save();
    void Revoke();
    void ResetEntry();
};

namespace pharmacy {
// Registers the take-home window with the window registry, so the request menu opens it by name.
void RegisterTakeHomeMedicines();
} // namespace pharmacy
