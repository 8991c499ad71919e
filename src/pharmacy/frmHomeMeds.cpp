#include "pharmacy/frmHomeMeds.h"
#include "core/Charging.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "pharmacy/AdministrationSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace modGlobals;

namespace {

void Say(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), icon);
}

} // namespace

namespace pharmacy {

RequestLayout HomeMedsLayout() {
    RequestLayout l = PHEntryLayout();
    l.name = QStringLiteral("frmHomeMeds");
    l.caption = QStringLiteral("Take Home Meds Request Entry");
    l.notSaved = QStringLiteral("The take-home medicine requests were not saved.");
    l.formTitle.clear();
    l.note.clear();
    for (RequestColumn& c : l.columns) {
        switch (c.role) {
        case Role::Code:
            c.maxLength = 0;
            c.prompt = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");
            break;
        case Role::Description:
            c.maxLength = 0;
            break;
        case Role::DosageCode:
            c.heading = QStringLiteral("Freq.");
            c.maxLength = 0;
            c.prompt = QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>....");
            break;
        case Role::Quantity:
            c.maxLength = 0;
            c.prompt = QStringLiteral("Type Quantity to request then Press <Enter>....");
            break;
        case Role::Amount:
            c.width = 800;
            c.maxLength = 0;
            break;
        case Role::Remarks:
            c.prompt = QStringLiteral("Type Addition Remarks and then Press <Enter>....");
            break;
        case Role::Stat:
            c.prompt = QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and then "
                                      "Press <Enter>....");
            break;
        default:
            break;
        }
    }
    // Amounts show where the hospital shows them.
    for (RequestColumn& c : l.columns)
        if (c.role == Role::Amount && !ShowAmounts) c.width = 0;
    l.rules.followsStatMode = false;
    l.rules.pdFirstNotice = false;
    l.rules.alwaysAskDoctor = true;
    l.rules.wardRequestChecks = false;
    l.rules.closesAfterSave = false;
    // The pharmacy prints the take-home list itself: the save sends, and prints nothing here.
    l.rules.printsForm = false;
    l.rules.closeAsks = false;
    l.rules.nothingToSave = QStringLiteral("Please enter the medicines the patient takes home.");
    // The take-home window's own words when the nurse leaves the sign-in, as the pharmacy's staff know them.
    l.rules.userRefused =
        QStringLiteral("Entered request(s) will not be save! \r\nDo you want to save and send the request(s)?");
    l.rules.duplicateItem = QStringLiteral("Can't request the same medicine.");
    l.rules.inactiveItem = QStringLiteral("Record is inactive. Please check build file of items.");
    l.rules.loadPrompt = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");
    l.rules.f3Asks = false;
    l.rules.deleteQuestion = QStringLiteral("Are you sure to delete the request?");
    l.rules.refusalKeepsRow = true;
    l.rules.restrictedCheck = false;
    // The take-home notice; a generic typed by its code gets it, a brand picked by generic name does not.
    l.rules.alertEnd = u'!';
    l.rules.typedGenericAlert = true;
    l.rules.pickedFallbackAlert = false;
    l.rules.cancelEmptiesBox = true;
    l.rules.quantityRefusal = RequestRules::QuantityRefusal::HideKeepText;
    l.rules.searchByCodeOnly = true;
    return l;
}

} // namespace pharmacy

frmHomeMeds::frmHomeMeds(QWidget* parent) : RequestEntry(pharmacy::HomeMedsLayout(), parent) {
    fraList = new QGroupBox(QStringLiteral("List of Requests"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    (new QVBoxLayout(fraList))->addWidget(mshflexList);
    Command1 = new QPushButton(QStringLiteral("&Refresh"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdOption = new QPushButton(QStringLiteral("Revoke"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdOption->setEnabled(false);
    // Enter belongs to the entry grid's box, never to a button of the window.
    for (QPushButton* b : {Command1, cmdOption})
        b->setAutoDefault(false);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch();
    listButtons->addWidget(Command1);
    listButtons->addWidget(cmdOption);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) {
        box->addWidget(fraList, 1);
        box->addLayout(listButtons);
    }
    resize(ui::TwipsToPixels(12000), ui::TwipsToPixels(9600));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdOption, &QPushButton::clicked, this, [this] { cmdOption_Click(); });
    mshflexList->SetRowCommands({cmdOption});
    connect(mshflexList, &QTableWidget::cellDoubleClicked, this, [this] { mshflexList_DblClick(); });
    // The nurse has looked at the list: from now on she may revoke from it.
    pharmacy::OnFocusIn(mshflexList, [this] { cmdOption->setEnabled(true); });
}

void frmHomeMeds::Form_Load() {
    RequestingDoctorCode.clear();
    RequestingDoctorName.clear();
    RequestEntry::Form_Load();
    LoadTakeHomeRequests();
}

QString frmHomeMeds::WriteRow(int row, const SaveContext& save) {
    const auto cell = [this, row](pharmacy::Role role) { return Cell(row, role); };
    using pharmacy::Role;
    // The hospital's procedure answers nothing: the request is the pharmacy's from here, and its number shows in
    // the list read after the commit.
    Db().Execute(
        QStringLiteral(
            "STATION..Nurse_AppendHomeMeds ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
        {save.patient.HospNum,    save.patient.IdNum,
         QStringLiteral("I"),     cell(Role::Code),
         cell(Role::Amount),      cell(Role::Quantity),
         cell(Role::DosageCode),  QStringLiteral(" "),
         save.requestDate,        QStringLiteral("PH"),
         RequestingDoctorCode,    QStringLiteral(" "),
         text::Trim(save.userId), cell(Role::Remarks),
         cell(Role::Description), StationCode,
         cell(Role::Stat),        text::Trim(cell(Role::GenericFlag)),
         QStringLiteral("0"),     QStringLiteral("0"),
         QStringLiteral("0"),     0,
         RequestingDoctorName});
    return QString();
}

void frmHomeMeds::AfterCommit(const SaveContext&) {
    int sent = 0;
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (CompleteRow(r)) ++sent;
    // A fresh grid: saving again never sends the same medicines twice.
    RequestEntry::Form_Load();
    LoadTakeHomeRequests();
    Say(QString::number(sent) + QStringLiteral(" take-home medicine request(s) sent to the pharmacy."));
}

// ---- the list and revocation ------------------------------------------------------------------------------------

void frmHomeMeds::LoadTakeHomeRequests() {
    const pharmacy::ChartPatient patient = pharmacy::ReadChartPatient();
    db::Recordset rows;
    try {
        rows = Db().Open(QStringLiteral("STATION..List_AllTakeHomeMeds ?, ?, ?"),
                         {patient.HospNum, patient.IdNum, StationCode});
    } catch (const std::exception& e) {
        // Unread, the list keeps what it showed: the nurse still sees her requests as they were last read.
        ShowErrorMessage(e);
        return;
    }
    {
        mshflexList->ClearData();
        mshflexList->SetCols(8);
        mshflexList->SetRows(2);
        const int w = ui::PixelsToTwips(mshflexList->width());
        const int c1 = w / 15;
        const QStringList headings = {QStringLiteral(" "),
                                      QStringLiteral("Dept."),
                                      QStringLiteral("Item. #"),
                                      QStringLiteral(" Item   Description"),
                                      QStringLiteral("QTY"),
                                      QStringLiteral("Amount"),
                                      QStringLiteral("ChargeSlip #"),
                                      QString()};
        const int widths[] = {1,
                              c1,
                              w / 13,
                              static_cast<int>(text::Round(c1 * 7.5)),
                              w / 20,
                              ShowAmounts ? c1 * 2 + 60 : 0,
                              c1 * 2 + 160,
                              2000};
        for (int c = 0; c < 8; ++c) {
            mshflexList->SetTextMatrix(0, c, headings[c]);
            mshflexList->SetColWidth(c, widths[c]);
        }
    }
    try {
        mshflexList->setEnabled(!rows.Empty());
        pharmacy::BindRows(*mshflexList, rows);
        // A request is known by its number, the list's last column: the next reading keeps the one she picked.
        mshflexList->SetKeyCols({mshflexList->Cols() - 1});
        for (int c = 1; c < mshflexList->Cols(); ++c)
            mshflexList->WidenToContents(c);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmHomeMeds::Command1_Click() {
    LoadTakeHomeRequests();
}
void frmHomeMeds::cmdOption_Click() {
    Revoke();
}
void frmHomeMeds::mshflexList_DblClick() {
    Revoke();
}

void frmHomeMeds::Revoke() {
    try {
        if (IsAccountClosed(pharmacy::ReadChartPatient().IdNum)) return;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    const int row = mshflexList->Row();
    const int cols = mshflexList->Cols();
    const QString status = row >= 1 ? text::Trim(mshflexList->TextMatrix(row, cols - 2)) : QString();
    const QString number = row >= 1 ? text::Trim(mshflexList->TextMatrix(row, cols - 1)) : QString();
    if (number.isEmpty()) {
        Say(QStringLiteral("Please pick the request to revoke in the list."));
        return;
    }
    if (status == u"REVOKED") {
        Say(QStringLiteral("You can only revoke pending requests."));
        return;
    }
    try {
        if (CheckRequestRevocable(number)) {
            LoadTakeHomeRequests();
            return;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // What the list showed of the request her question is about: it is revoked only while it still reads so.
    const QStringList shown = pharmacy::ListedRow(*mshflexList, row, cols - 1);
    if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke this request?"), ui::Buttons::YesNo, QString(),
                   ui::Icon::Question) == ui::Answer::Yes &&
        validation::AskUserUntilAccepted(QStringLiteral("Request was not revoked. \r\nDo you want to revoke the "
                                                        "request?"),
                                         validation::ValidationMode::Cancellation)) {
        enum class Outcome { Revoked, Changed, NoLongerPending, Failed } outcome = Outcome::Failed;
        try {
            const db::SaveNotice notice(QStringLiteral("The take-home request ") + number +
                                        QStringLiteral(" was not revoked."));
            db::Transaction work(Db());
            // Only a request still pending, as her list showed it: the pharmacy may have taken it since the list
            // was read. Its rows are read through the lock, so the pharmacy's taking it waits for this revocation or
            // is seen by it. The hospital may keep a take-home request on the take-home list alone, and mark a
            // pending one as its procedure does: only 'R' is a revoked request there.
            const bool pending =
                !Db().OpenLocked(QStringLiteral("SELECT h.REQUESTNUM FROM STATION..TBNURSEHOMEMEDS h LEFT JOIN "
                                                "STATION..tbNurseCommunicationFile c ON c.RequestNum = h.REQUESTNUM "
                                                "WHERE h.REQUESTNUM = ? AND ISNULL(h.RECORDSTATUS, '') <> 'R' AND "
                                                "ISNULL(c.RecordStatus, '') IN ('', 'P')"),
                                 {number})
                     .Eof();
            // The request as the list shows it now, compared with the row her question was about.
            bool changed = false;
            if (pending) {
                const pharmacy::ChartPatient patient = pharmacy::ReadChartPatient();
                const db::Recordset now = Db().OpenLocked(QStringLiteral("STATION..List_AllTakeHomeMeds ?, ?, ?"),
                                                          {patient.HospNum, patient.IdNum, StationCode});
                changed = true;
                for (qsizetype r = 0; r < now.RecordCount(); ++r)
                    if (text::Trim(db::VariantText(now.RowAt(r)[static_cast<size_t>(now.FieldCount() - 1)])) == number)
                        changed = pharmacy::AnswerRow(now, r) != shown;
            }
            // The revocation is the take-home list's alone; the station database tells the pharmacy.
            if (pending && !changed &&
                Db().Execute(
                    QStringLiteral("UPDATE STATION..TBNURSEHOMEMEDS SET RECORDSTATUS = 'R', REVOKE_USERID = ?, "
                                   "REVOKE_DATE = GETDATE(), REVOKE_STATIONID = ? WHERE REQUESTNUM = ?"),
                    {ValidatedUserID, StationCode, number}) == 1) {
                // The request keeps who revoked it and when; her reason goes to the station log in the same save.
                WriteStationLog(pharmacy::ReadChartPatient().IdNum,
                                QStringLiteral("REVOKED TAKE HOME REQUEST:") + number + u':' + ValidationRemarks,
                                ValidatedUserID, StationCode);
                work.Commit();
                outcome = Outcome::Revoked;
            } else {
                outcome = changed ? Outcome::Changed : Outcome::NoLongerPending;
            }
        } catch (const std::exception& e) {
            // Its own words say what became of the revocation; the list read next shows the request as it stands,
            // once the server answers: a revocation whose answer was lost is settled then.
            ShowErrorMessage(e);
            if (Db().Away()) {
                LoadWhenTheServerAnswers();
                return;
            }
        }
        if (outcome == Outcome::Changed)
            ui::TellChangedBeforeItWent(QStringLiteral("this take-home request"), ui::Gone::Revoked);
        else if (outcome == Outcome::NoLongerPending)
            Say(QStringLiteral("The request ") + number +
                QStringLiteral(" is no longer pending at the pharmacy and was not revoked."));
    }
    LoadTakeHomeRequests();
}

void frmHomeMeds::LoadWhenTheServerAnswers() {
    // The gesture's end lets go of the server's absence; until then the list waits.
    QTimer::singleShot(100, this, [this] {
        if (Db().Away())
            LoadWhenTheServerAnswers();
        else
            LoadTakeHomeRequests();
    });
}

void frmHomeMeds::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}
