#pragma once
// The pharmacy menu (or, for central supply, the supplies menu) the chart's command bar opens for its patient:
// request entry in the layout the station chose, the posting of returned items, the take-home medicines and the
// reprint of request forms. Pharmacy request entry runs the pharmacy's gate first (closed account, clearance,
// final discharge order, cash basis with the supervisor's STAT bypass); central supply goes through the chart's
// central-supply launcher, which holds the same gate.
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;

namespace pharmacy {

class frmPharmacyRequest : public QDialog {
public:
    explicit frmPharmacyRequest(QWidget* parent = nullptr);

    // "PH" for the pharmacy; any other revenue is central supply. Set before Form_Load.
    void SetRevenue(const QString& revenue) { revenue_ = revenue; }
    bool IsPharmacy() const { return revenue_ == QStringLiteral("PH"); }

    QLabel* lblPharmacy;
    // 0 Request Entry, 1 Post Returned Medicines/Supplies, 2 Take Home Medicines, 3 Close, 4 Reprint Request Forms,
    // 5 Transcription Request Entry: kept hidden and disabled under Request Entry (the transcriptions are
    // reached by no step of the station).
    std::array<QPushButton*, 6> cmdRequest{};

    void Form_Load();
    // Each time the menu becomes active again (a window opened from it has closed): the settings read again and
    // the buttons enabled as they allow.
    void Form_Activate();
    void cmdRequest_Click(int Index);

    // The pharmacy layout the station's switches choose now: "frmPHEntrywithDosage", "frmPHEntrywithRouting" or
    // "frmPHEntry".
    static QString ChosenLayout();

protected:
    bool event(QEvent* e) override;

private:
    void RequestEntry();
    void Place(int index, int top);

    QString revenue_;
};

} // namespace pharmacy
