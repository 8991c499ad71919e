#include "discharge/frmNewPatients.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "discharge/RoomFile.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PickedRow.h"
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

// A row of the station's new patients as the list shows it (its cells 0 to 5): hospital and admission numbers, name,
// admission time and room.
QStringList NewPatientCells(const db::Recordset& rs) {
    QStringList cells{QString()};
    const int fields = std::min(rs.FieldCount(), 5);
    for (int f = 0; f < fields; ++f)
        cells << (f == 3 ? NoticeTime(rs.Fields(f)) : rs.Fields(f).Text());
    return cells;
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
    for (; !rs.Eof(); rs.MoveNext())
        grdNewPx->AddDataRow(NewPatientCells(rs));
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
    // The patient as the list shows him as she presses: he is taken in only while he still reads so, after she signs.
    const auto picked = row > 0 ? ui::PickedRow::Of(g, row) : std::nullopt;
    QStringList shown;
    for (int c = 0; picked && c < g.Cols(); ++c)
        shown << picked->Cell(c);
    const QString idNum = shown.value(2).trimmed();
    const QString name = shown.value(3);
    if (idNum.isEmpty()) {
        Inform(QStringLiteral("Please select patient to acknowledge."));
        return;
    }
    if (validation::AskUser().trimmed().isEmpty()) return;
    Found found = Found::Gone;
    try {
        const db::SaveNotice notice(
            QStringLiteral("The patient was not acknowledged; no fee and no bill were changed."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        found = Acknowledge(shown);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        // Fee, acknowledgement and consolidation were one: nothing of them stays.
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(e);
        return;
    }
    const QString admission = QStringLiteral("this patient's admission");
    switch (found) {
    case Found::Acknowledged:
        Inform(QStringLiteral("You have successfully acknowledged patient ") + name +
               QStringLiteral(" to the station."));
        break;
    case Found::AlreadyAcknowledged:
        ui::MsgBox(QStringLiteral("Patient ") + ui::Isolated(name) +
                       QStringLiteral(" has already been acknowledged at another workstation."),
                   ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
        break;
    case Found::Changed:
        ui::TellChangedBeforeItWent(admission, ui::Gone::Acknowledged);
        break;
    case Found::Gone:
        ui::TellChangedBeforeItWent(admission, ui::Gone::Acknowledged, ui::Elsewhere::Deleted);
        break;
    }
    Refresh();
}

frmNewPatients::Found frmNewPatients::Acknowledge(const QStringList& shown) {
    const QString user = ValidatedUserID;
    const QString hospNum = shown.value(1).trimmed(), idNum = shown.value(2).trimmed();
    db::Transaction tx(Db());
    // He is taken in only as the list showed him: admitting may have moved him or corrected his admission time, and
    // another workstation may have taken him in, meanwhile (no second fee, no second consolidation). An
    // acknowledged patient leaves the station's list of new patients, whose second field is the admission number.
    std::optional<QStringList> listed;
    for (db::Recordset now = Db().OpenLocked(QStringLiteral("STATION..LoadNewPatients ?"), {StationCode});
         !now.Eof() && !listed; now.MoveNext())
        if (now.FieldCount() > 1 && now.Fields(1).Text().trimmed() == idNum) listed = NewPatientCells(now);
    if (!listed) {
        // No longer a new patient of the station: taken in here already, moved out or discharged, or his admission
        // is no longer on file.
        const db::Recordset admission = Db().OpenLocked(
            QStringLiteral("SELECT ISNULL(r.StationID, '') AS StationID FROM PATIENT_DATA..tbPatient p LEFT JOIN "
                           "BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID WHERE p.IDNum = ?"),
            {idNum});
        if (admission.Eof()) return Found::Gone;
        // Whether he was discharged meanwhile: the patient list's answer for his admission, its fifth field the
        // discharge date.
        const db::Recordset stay = Db().OpenLocked(QStringLiteral("STATION..sp_Get_ICU_PatientList ?, ?, ?, ?"),
                                                   {QStringLiteral("A"), QString(), QString(), idNum});
        const bool discharged = stay.Eof() || stay.FieldCount() < 5 || !stay.Fields(4).IsNull();
        const bool here = !discharged && admission.Fields(QStringLiteral("StationID"))
                                                 .Text()
                                                 .trimmed()
                                                 .compare(StationCode.trimmed(), Qt::CaseInsensitive) == 0;
        return here ? Found::AlreadyAcknowledged : Found::Changed;
    }
    while (listed->size() < shown.size())
        *listed << QString();
    if (*listed != shown) return Found::Changed;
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
    return Found::Acknowledged;
}

} // namespace discharge
