#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QGroupBox;
class QPushButton;
namespace ui {
class FlexGrid;
}

// "List of MSS Referrals (Currently Admitted)": the station's referrals to the social service in the state the
// social service gave them; a pending one can be revoked, an approved one printed.
class frmListMSSReferrals : public QDialog {
public:
    explicit frmListMSSReferrals(QWidget* parent = nullptr);

    QGroupBox* fraReferrals;
    ui::FlexGrid* mshReferrals;
    std::array<QPushButton*, 4> cmdPending; // 0 print, 1 revoke, 2 close, 3 refresh

    void Form_Load();
    void FormatReferralGrid();
    void LoadReferrals();
    void ColourReferralRows();
    void mshReferrals_Click();
    void mshReferrals_DblClick();
    void cmdPending_Click(int Index);
    void PrintReferral(const QString& referralNo, const QString& patientName);
    QString GetEmployeeName(const QString& employeeId);

    // The row colour (0xBBGGRR; 0x8000000F the button face) of a state text; no value for a state the list
    // leaves in the grid's own colour.
    static std::optional<quint32> StateColour(const QString& state);

    // However the window is closed, it unloads.
    void done(int result) override;

private:
    // The state the list procedure gives the referral now, upper-cased; empty when it no longer lists it.
    QString CurrentState(const QString& referralNo);
    // The referral's fields as the list shows them in `row`.
    QStringList ListedReferral(int row) const;
    void RevokeReferral(const QString& referralNo, const QStringList& shown);
    void Reload();
};
