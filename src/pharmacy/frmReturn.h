#pragma once
// Medicines and supplies that come back unused: the nurse picks what was issued to the patient on which charge
// slip, types how many come back and why, and posts them at once as a credit memo (stock card, log book, bill
// adjustment, the slip) or sends them to the pharmacy or central supply as return requests. The emergency-room
// window (frmReturnER) is the same window on the emergency-room visit consolidated into the admission.
#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QCloseEvent;
class QFrame;

namespace ui {
class FlexGrid;
}
namespace components {
class clsDrug;
}

namespace pharmacy {

// What the issued-items pickers hand back: the item, the charge slip it was issued on, and the net quantity and
// amount issued on that slip (returns taken off).
struct IssuedPick {
    QString ItemCode;
    QString ChargeSlip;
    double IssuedQuantity = 0;
    double IssuedAmount = 0;
};

class frmReturn : public QDialog {
public:
    explicit frmReturn(QWidget* parent = nullptr);
    ~frmReturn() override;

    // Set by the opener before Form_Load.
    bool isCSRMode = false; // supplies from central supply ("21"); else medicines from the pharmacy ("20")
    QString PatientID;      // the account whose issued items come back
    int ReturnOrAdjustment = 1;

    // Grid columns.
    enum Col {
        colSlip = 0,
        colCode,
        colDescription,
        colIssued,
        colReturned,
        colStock,
        colAmount,
        colRemarks,
        colUnitAmount = 10
    };
    static constexpr int kRows = 30;

    std::array<QLabel*, 13> Label1{};     // headings
    std::array<QLabel*, 10> lblPatInfo{}; // values, each a space and the value
    ui::FlexGrid* flexMSEntry;
    ui::FlexGrid* mshflexReturnDrugs;
    QLineEdit* txtEntry;
    QToolButton* cmdEntry;
    QFrame* UpDown;
    QToolButton* UpDownUp;
    QToolButton* UpDownDown;
    QPushButton *cmdPrintSave, *cmdClearRow, *cmdClose, *cmdPosted, *cmdRevoke, *cmdReturnER;

    void Form_Load();

    // ---- the grid ----
    bool QualifiedRow(int row) const;
    bool HasQualifiedRow() const;
    bool IsRowEmpty(int row) const;
    QString TotalAmount() const;
    void BuildReviewGrid();
    int FindItemRow(const QString& code, const QString& chargeSlip) const;
    void PlaceEntryBox(int row, int col);
    void flexMSEntry_Click();
    void flexMSEntry_EnterCell();
    void flexMSEntry_GotFocus();
    void flexMSEntry_Scroll();
    void txtEntry_KeyDown(int& keyCode);
    void txtEntry_KeyPress(int& keyAscii);
    void txtEntry_DblClick();
    void UpDown_UpClick();
    void UpDown_DownClick();
    // Enter in the box: the item pick, the quantity commit or the remark commit by column.
    void EntryAction();
    void cmdEntry_Click(); // the item pick

    // ---- reads of the entry checks (errors: the common message, then False or "0") ----
    bool HasPendingReturnRequest(const QString& idNum, const QString& chargeSlip, const QString& code);
    QString GetActualAmount(const QString& chargeSlip, const QString& code);

    // ---- buttons ----
    void cmdPrintSave_Click();
    void cmdClearRow_Click();
    void cmdClose_Click();
    // Escape: the Close button's questions; the close box asks only about unsaved entries (closeEvent).
    void reject() override;
    void cmdPosted_Click();
    void cmdRevoke_Click();
    void cmdReturnER_Click();

    // The credit memo number the last post used (empty before one).
    QString LastCreditMemo() const { return lastCreditMemo_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // What the emergency-room window changes.
    virtual QString LoadedCaption() const;
    virtual QString LocationID() const { return isCSRMode ? QStringLiteral("21") : QStringLiteral("20"); }
    virtual bool IsEmergencyRoom() const { return false; }
    // Lets the nurse pick an issued line when the Code cell holds none that was issued; false when she picked none.
    virtual bool PickIssuedLine(int row, IssuedPick& pick);
    // The admission the closed-account guard looks at.
    virtual QString GuardedAdmission() const { return PatientID; }
    virtual QString RefusedSupervisorQuestion() const;
    virtual bool WritesCommunicationFile() const { return true; }

    components::clsDrug& Catalogue();
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    void HideEntry();
    // Tab and Shift+Tab in the box leave the grid for the window's buttons: the box moves from cell to cell by Enter,
    // the arrows, Home and End.
    void LeaveGrid(bool forward);
    void SetCreditMemoLabel(const QString& number);
    void UpdateButtons();

private:
    enum Kind { Plain, Picker, Spinner };
    Kind KindOf(int col) const;
    bool IsLocked(int col) const;
    void ItemPick();
    void CommitQuantity();
    void CommitRemark();
    void CommitAndMoveDown();
    bool LoadPatientHeader();
    bool ConfirmLeave();
    // The save: every step in one transaction; true when committed.
    bool SaveReturnRows(const QString& reason);
    void PrintCreditMemo(const QString& reason, const QString& nurse);

    std::vector<int> reviewSource_; // the entry row of each review row
    bool saved_ = false;
    bool showOnFirstFocus_ = false, moveNext_ = false, movePrevious_ = false, rowUp_ = false, rowDown_ = false,
         pageUp_ = false, pageDown_ = false, hintUp_ = false, hintDown_ = false;
    bool unloading_ = false;
    QString lastCreditMemo_;
    std::shared_ptr<components::clsDrug> catalogue_;
};

} // namespace pharmacy
