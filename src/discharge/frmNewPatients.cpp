#include "discharge/frmNewPatients.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "discharge/RoomFile.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

using namespace modGlobals;

namespace {

void Inform(const QString& text) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
}

} // namespace

frmNewPatients::frmNewPatients(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewPatients"));
    setWindowTitle(QStringLiteral("New Patients"));
    auto* root = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("List of New Patients"), this);
    auto* frameLayout = new QVBoxLayout(frame);
    grdNewPx = new ui::FlexGrid(frame);
    grdNewPx->setObjectName(QStringLiteral("grdNewPx"));
    grdNewPx->SetEditable(false);
    grdNewPx->setSelectionBehavior(QAbstractItemView::SelectRows);
    frameLayout->addWidget(grdNewPx);
    root->addWidget(frame, 1);
    lblNote = new QLabel(QStringLiteral("Note: Acknowledged patients will appear on the patient list."), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblNote);
    buttons->addStretch();
    const std::pair<QPushButton**, const char*> made[] = {
        {&cmdAcknowledge, "&Acknowledge"}, {&cmdRefresh, "&Refresh"}, {&cmdClose, "&Close"}};
    const char* names[] = {"cmdAcknowledge", "cmdRefresh", "cmdClose"};
    for (int i = 0; i < 3; ++i) {
        *made[i].first = new QPushButton(QString::fromLatin1(made[i].second), this);
        (*made[i].first)->setObjectName(QLatin1String(names[i]));
        (*made[i].first)->setAutoDefault(false);
        buttons->addWidget(*made[i].first);
    }
    root->addLayout(buttons);
    connect(cmdAcknowledge, &QPushButton::clicked, this, [this] { cmdAcknowledge_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    resize(720, 380);
}

void frmNewPatients::SetUpGrid() {
    ui::FlexGrid& g = *grdNewPx;
    g.clear();
    g.SetCols(6);
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    const char* heads[] = {"", "Hosp. No.", "Adm. No.", "Patient Name", "Date/Time Admitted", "Room No."};
    const int widths[] = {0, 1500, 1500, 3000, 2000, 1300};
    for (int c = 0; c < 6; ++c) {
        g.SetTextMatrix(0, c, QLatin1String(heads[c]));
        g.SetColWidth(c, widths[c]);
    }
    g.ClearData();
}

bool frmNewPatients::LoadNewPatientList() {
    db::Recordset rs = Db().Open(QStringLiteral("STATION..LoadNewPatients ?"), {StationCode});
    if (rs.Eof()) {
        Inform(QStringLiteral("There are no new patients as of this moment. \n\nThis window will be closed."));
        return false;
    }
    const int fields = std::min(rs.FieldCount(), 5);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList cells{QString()};
        for (int f = 0; f < fields; ++f) cells << (f == 3 ? NoticeTime(rs.Fields(f)) : rs.Fields(f).Text());
        grdNewPx->AddDataRow(cells);
    }
    FitNoticeList(*grdNewPx);
    return true;
}

bool frmNewPatients::Refresh() {
    // The list opens at its first patient; read again, it keeps the patient she picked (by admission number), or
    // none once that patient is gone from it.
    const bool firstReading = !read_;
    read_ = true;
    grdNewPx->SetKeyCols({2});
    SetUpGrid();
    try {
        if (!LoadNewPatientList()) {
            reject();
            return false;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    const bool listOnly = clsParameters::Shared().HideAcknowledgeNewPatient;
    cmdAcknowledge->setVisible(!listOnly);
    lblNote->setVisible(!listOnly);
    if (firstReading && grdNewPx->DataRowCount() > 0) grdNewPx->SetRow(1);
    return true;
}

void frmNewPatients::cmdAcknowledge_Click() {
    const ui::FlexGrid& g = *grdNewPx;
    const int row = g.Row();
    const QString hospNum = row > 0 ? g.TextMatrix(row, 1).trimmed() : QString();
    const QString idNum = row > 0 ? g.TextMatrix(row, 2).trimmed() : QString();
    const QString name = row > 0 ? g.TextMatrix(row, 3) : QString();
    if (row <= 0 || idNum.isEmpty()) {
        Inform(QStringLiteral("Please select patient to acknowledge."));
        return;
    }
    if (validation::AskUser().trimmed().isEmpty()) return;
    bool done = false;
    try {
        const db::SaveNotice notice(
            QStringLiteral("The patient was not acknowledged; no fee and no bill were changed."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        done = Acknowledge(hospNum, idNum);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        // Fee, acknowledgement and consolidation were one: nothing of them stays.
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(e);
        return;
    }
    if (done)
        Inform(QStringLiteral("You have successfully acknowledged patient ") + name + QStringLiteral(" to the station."));
    else
        ui::MsgBox(QStringLiteral("Patient ") + ui::Isolated(name) +
                       QStringLiteral(" has already been acknowledged at another workstation."),
                   ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
    Refresh();
}

bool frmNewPatients::Acknowledge(const QString& hospNum, const QString& idNum) {
    const QString user = ValidatedUserID;
    db::Transaction tx(Db());
    // Taken in meanwhile at another workstation: no second fee, no second consolidation. An acknowledged patient
    // leaves the station's list of new patients, whose second field is the admission number.
    bool stillNew = false;
    for (db::Recordset now = Db().OpenLocked(QStringLiteral("STATION..LoadNewPatients ?"), {StationCode});
         !now.Eof() && !stillNew; now.MoveNext())
        stillNew = now.FieldCount() > 1 && now.Fields(1).Text().trimmed() == idNum.trimmed();
    if (!stillNew) return false;
    // The emergency-room visit, if the patient came through it; a lookup that fails stops the acknowledgement.
    const db::Recordset visit = Db().OpenLocked(QStringLiteral("SELECT Isnull(OPDIDNum,'') AS OPDNo "
                                                               "FROM Patient_Data..tbER_Admitting_Communication "
                                                               "WHERE IDNum = ? and RecordStatus = 'S'"),
                                                {idNum});
    const QString opdNo = visit.Eof() ? QString() : visit.Fields(QStringLiteral("OPDNo")).Text().trimmed();
    if (clsParameters::Shared().ERFeeOnDischarge && !opdNo.isEmpty())
        Db().Execute(QStringLiteral("STATION..AddAdditionalERFee ?"), {opdNo});
    Db().Execute(QStringLiteral("Station..SaveAcknowledgement ?, ?"), {idNum, user});
    if (!opdNo.isEmpty()) {
        // The visit's unpaid balance, in centavos so that no binary fraction is carried into the bill.
        const db::Recordset bill =
            Db().OpenLocked(QStringLiteral("Billing..sp_PARS_LoadConfinementBill_OutPatient ?"), {opdNo});
        const qint64 balance = bill.Eof() ? 0
                                          : RateCents(bill.Fields(QStringLiteral("HospitalBill")).Text()) -
                                                RateCents(bill.Fields(QStringLiteral("TotalPayment")).Text());
        Db().Execute(QStringLiteral("Billing..sp_BILLING_Consolidate ?, ?, ?, ?, ?"),
                     {idNum, opdNo, hospNum, double(balance) / 100.0, user});
    }
    WriteStationLog(idNum, QStringLiteral("PX ACKNOWLEDGED"), user, StationCode);
    tx.Commit();
    return true;
}

} // namespace discharge
