/*
 * Gives the claim form 4 of one admission its entry window, completeness check and printout, and
 * the patient's problem list a window of its own. One table of entries drives the claim form: the
 * SELECT, the boxes, the INSERT and the list of missing entries are built from it, so they agree
 * on columns and order. clsCF4 carries what the caller set, and the entry window works on it by
 * reference. Both editing windows remember the rows they read and, inside the saving transaction,
 * replace them only while the database still holds the same.
 */
#include "components/clsCF4.h"
#include "platform/ui/StoredText.h"
#include "platform/db/Connection.h"
#include "platform/db/FailureMessage.h"
#include "platform/db/SeenRows.h"
#include "platform/report/Report.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnsavedEntries.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPlainTextEdit>
#include <algorithm>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace modGlobals {
std::shared_ptr<components::clsCF4> CF4Form;
}

namespace components {

// The outcome has to stay the last entry: the window's constructor labels cboOutcome with the
// caption of back() and skips it while making the boxes. Loading and saving tell it apart by its
// control name and count the other entries off against txtEntry in this order. The column goes
// into the SQL as written here, so a new entry needs a column of that name in tbNurseCF4.
const std::vector<CF4Entry>& CF4Entries() {
    static const std::vector<CF4Entry> entries{
        {"ChiefComplaint", "txtChiefComplaint", "Reason for Admission / Chief Complaint"},
        {"AdmittingDiagnosis", "txtAdmittingDiagnosis", "Admitting Diagnosis"},
        {"DischargeDiagnosis", "txtDischargeDiagnosis", "Discharge Diagnosis"},
        {"PresentIllness", "txtPresentIllness", "History of Present Illness"},
        {"PertinentFindings", "txtPertinentFindings", "Pertinent Findings"},
        {"CourseInTheWard", "txtCourseInTheWard", "Course in the Ward"},
        {"MedicinesGiven", "txtMedicinesGiven", "Drugs / Medicines Given"},
        {"Outcome", "cboOutcome", "Outcome of Treatment"},
    };
    return entries;
}

// These texts are both what the list shows and what is stored. Form_Load looks a stored outcome up
// with findText, which wants the whole text in the same case, so an outcome respelled here no
// longer matches rows saved under the old spelling.
const QStringList& CF4Outcomes() {
    static const QStringList outcomes{QStringLiteral("IMPROVED"), QStringLiteral("HAMA"), QStringLiteral("EXPIRED"),
                                      QStringLiteral("ABSCONDED"), QStringLiteral("TRANSFERRED")};
    return outcomes;
}

namespace {

// Loading, checking for changes and reading back after a save share this statement, because the
// values seen can be compared only when the columns come in the same order.
QString SelectEntries() {
    QString sql = QStringLiteral("SELECT ");
    for (const CF4Entry& e : CF4Entries())
        sql += QString::fromLatin1(e.column) + QStringLiteral(", ");
    sql.chop(2);
    return sql + QStringLiteral(" FROM STATION..tbNurseCF4 WHERE IDNum = ?");
}

} // namespace

db::Connection& clsCF4::connection() const {
    return Connection ? *Connection : db::RunConnection();
}

// The constructor takes over the caller's fields but reads nothing from the database, hence
// Form_Load before the window is shown.
void clsCF4::ShowEntry() {
    frmCF4Entry window(*this);
    window.Form_Load();
    ui::ShowModal(window);
}

QStringList clsCF4::MissingEntries() {
    QStringList missing;
    const db::Recordset rs = connection().Open(SelectEntries(), {IdNum.trimmed()});
    // Without a row each caption is taken at once, as Eof is asked before any field is read. An
    // entry of blanks counts as missing, so a row holding nothing but spaces gives all eight
    // captions.
    for (const CF4Entry& e : CF4Entries())
        if (rs.Eof() || rs.Fields(QString::fromLatin1(e.column)).Text().trimmed().isEmpty())
            missing << QString::fromLatin1(e.caption);
    return missing;
}

bool clsCF4::ValidateRequirements() {
    QStringList missing;
    try {
        missing = MissingEntries();
    } catch (const db::Error& e) {
        ui::ShowErrorMessage(db::ReportFailureDescription(e));
        return false;
    }
    if (missing.isEmpty()) return true;
    frmCF4Requirements window(IdNum.trimmed(), missing);
    ui::ShowModal(window);
    return false;
}

QString clsCF4::Print() {
    auto form = report::Report::Open(ReportPath + QStringLiteral("/CF4.rpt"));
    form->SetConnection(&connection());
    form->SetHospitalName(HospitalName);
    form->SetHospitalAddress(HospitalAddress);
    // The report's parameters are filled by position. The shorter of the two lists ends the loop,
    // so a report with two parameters gets the admission number and the station only.
    const QVariantList values{IdNum.trimmed(), StationID, EmployeeCode};
    auto& fields = form->ParameterFields();
    for (int i = 0; i < static_cast<int>(fields.size()) && i < values.size(); ++i)
        fields[i].AddCurrentValue(values[i]);
    form->DisplayProgressDialog = false;
    form->Laid();
    lastPrint_ = form;
    return form->PrintOut();
}

// The form object is held by reference and must outlive the window. Its title, names and ShowPrint
// are read once here; a later change to them does not reach an open window.
frmCF4Entry::frmCF4Entry(clsCF4& form, QWidget* parent) : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("frmCF4Entry"));
    // Its Close, Escape and close box ask its own question, offering to keep the changed entries.
    ui::WatchEntries(this, ui::Closing::AsksItself);
    setWindowTitle(form.Title);
    auto* fields = new QFormLayout;
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    lblIdNum = label("lblIdNum", form.IdNum);
    lblStation = label("lblStation", form.StationID);
    lblHospital = label("lblHospital", form.HospitalName + QLatin1Char('\n') + form.HospitalAddress);
    lblEmployee = label("lblEmployee", form.EmployeeCode);
    fields->addRow(QStringLiteral("Admission No.:"), lblIdNum);
    fields->addRow(QStringLiteral("Station:"), lblStation);
    fields->addRow(QStringLiteral("Hospital:"), lblHospital);
    fields->addRow(QStringLiteral("Prepared by:"), lblEmployee);
    for (const CF4Entry& e : CF4Entries()) {
        if (QLatin1String(e.control) == QLatin1String("cboOutcome")) continue;
        auto* box = new QPlainTextEdit(this);
        box->setObjectName(QString::fromLatin1(e.control));
        box->setTabChangesFocus(true);
        box->setFixedHeight(48);
        // This fires for text set by code as well as for typing, which is why Form_Load clears
        // changed_ after filling the boxes.
        connect(box, &QPlainTextEdit::textChanged, this, [this] { changed_ = true; });
        fields->addRow(QString::fromLatin1(e.caption) + QLatin1Char(':'), box);
        txtEntry.push_back(box);
    }
    cboOutcome = new QComboBox(this);
    cboOutcome->setObjectName(QStringLiteral("cboOutcome"));
    // Row 0 is the blank outcome: an admission without one shows it, and saving it stores an empty
    // text that MissingEntries still reports.
    cboOutcome->addItem(QString());
    cboOutcome->addItems(CF4Outcomes());
    connect(cboOutcome, &QComboBox::currentIndexChanged, this, [this] { changed_ = true; });
    fields->addRow(QString::fromLatin1(CF4Entries().back().caption) + QLatin1Char(':'), cboOutcome);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setVisible(form.ShowPrint);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdSave, cmdPrint, cmdClose}) b->setAutoDefault(false);
    // Without an admission there is nothing to keep the entries under.
    cmdSave->setEnabled(!form.IdNum.trimmed().isEmpty());
    cmdPrint->setEnabled(!form.IdNum.trimmed().isEmpty());
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(640, 660);
}

void frmCF4Entry::Form_Load() {
    if (!form_.IdNum.trimmed().isEmpty()) {
        try {
            const db::Recordset rs = form_.connection().Open(SelectEntries(), {form_.IdNum.trimmed()});
            loaded_ = db::SeenValues(rs);
            if (!rs.Eof()) {
                size_t i = 0;
                for (const CF4Entry& e : CF4Entries()) {
                    const QString value = rs.Fields(QString::fromLatin1(e.column)).Text();
                    // findText gives -1 for an outcome that is not in the list, and max turns that
                    // into row 0, the blank one. Trimming lets a padded value such as "HAMA  "
                    // match. The index i moves on only past a box, as txtEntry has no item for the
                    // outcome.
                    if (QLatin1String(e.control) == QLatin1String("cboOutcome"))
                        cboOutcome->setCurrentIndex(std::max(0, cboOutcome->findText(value.trimmed())));
                    else
                        ui::ShowText(txtEntry[i++], value);
                }
            }
        } catch (const db::Error& e) {
            ui::ShowErrorMessage(db::ReportFailureDescription(e));
        }
    }
    changed_ = false;
    if (!txtEntry.empty()) txtEntry.front()->setFocus();
}

bool frmCF4Entry::cmdSave_Click() {
    const QString id = form_.IdNum.trimmed();
    if (id.isEmpty()) return false;
    db::Connection& c = form_.connection();
    QString columns = QStringLiteral("IDNum");
    QString marks = QStringLiteral("?");
    db::Params values{id};
    size_t i = 0;
    // Columns, marks and values grow together and must stay in step. With eight entries the row
    // has twelve columns and eleven question marks: one for the admission, eight for the entries,
    // two for station and employee. GETDATE() lets the server set the time and takes no value.
    for (const CF4Entry& e : CF4Entries()) {
        columns += QStringLiteral(", ") + QString::fromLatin1(e.column);
        marks += QStringLiteral(", ?");
        values.push_back(QLatin1String(e.control) == QLatin1String("cboOutcome") ? cboOutcome->currentText()
                                                                                   : ui::TextOf(txtEntry[i++]));
    }
    columns += QStringLiteral(", StationID, UserID, LastUpdate");
    marks += QStringLiteral(", ?, ?, GETDATE()");
    values.push_back(form_.StationID);
    values.push_back(form_.EmployeeCode);
    QString failure;
    bool changedElsewhere = false;
    QStringList saved;
    try {
        const db::SaveNotice notice(QStringLiteral("The CF4 entries were not saved."));
        db::Transaction t(c);
        // Written only over the entries as this window showed them, never over what another station saved since.
        changedElsewhere = !db::StillAsSeen(c, SelectEntries(), {id}, loaded_);
        if (changedElsewhere) {
            t.Rollback();
        } else {
            // Delete and insert serve a first save and a later one alike and leave one row for the
            // admission. Both lie in the transaction, so a failed insert does not lose the old
            // row.
            c.Execute(QStringLiteral("DELETE FROM STATION..tbNurseCF4 WHERE IDNum = ?"), {id});
            c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseCF4 (") + columns + QStringLiteral(") VALUES (") +
                          marks + QLatin1Char(')'),
                      values);
            // Read back before the commit, so the next save from this window compares against the
            // values as the database stored them, and not as they were typed.
            saved = db::SeenValues(c.OpenLocked(SelectEntries(), {id}));
            t.Commit();
        }
    } catch (const db::Error& e) {
        failure = db::ReportFailure(e);
    }
    // Messages wait until the transaction's block is left, so it does not stay open while a box
    // waits for an answer.
    if (!failure.isEmpty()) {
        ui::MsgBox(failure, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Critical);
        return false;
    }
    if (changedElsewhere) {
        ui::TellChangedAtAnotherStation(QStringLiteral("the CF4 entries of this admission"));
        return false;
    }
    loaded_ = saved;
    changed_ = false;
    ui::MsgBox(QStringLiteral("CF4 entries saved."), ui::Buttons::OKOnly, QStringLiteral("Notification"),
               ui::Icon::Information);
    return true;
}

void frmCF4Entry::cmdPrint_Click() {
    // The form prints what is kept for the admission, so changed entries are kept first.
    if (changed_ && !cmdSave_Click()) return;
    try {
        const QString where = form_.Print();
        Q_UNUSED(where);
    } catch (const std::exception& e) {
        ui::ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

bool frmCF4Entry::MayClose() {
    if (!changed_) return true;
    switch (ui::MsgBox(QStringLiteral("The CF4 entries were changed. Do you want to save them?"),
                       ui::Buttons::YesNoCancel, QStringLiteral("Confirmation"), ui::Icon::Question,
                       ui::Answer::Yes)) {
    case ui::Answer::Yes:
        // A save that fails or is refused answers false, so choosing Yes then keeps the window
        // open with the entries still in it.
        return cmdSave_Click();
    case ui::Answer::No:
        return true;
    default:
        return false;
    }
}

void frmCF4Entry::cmdClose_Click() {
    // QDialog::reject is named outright: the window's own reject comes back to this method, and
    // calling it here would go round without end.
    if (MayClose()) QDialog::reject();
}

void frmCF4Entry::reject() {
    // Escape asks as Close does.
    cmdClose_Click();
}

void frmCF4Entry::closeEvent(QCloseEvent* event) {
    // The close box asks as Close does.
    cmdClose_Click();
    // QDialog::reject hides the window when closing was allowed, so a window still visible means
    // the user chose to stay or the save did not succeed.
    if (isVisible())
        event->ignore();
    else
        event->accept();
}

frmCF4Requirements::frmCF4Requirements(const QString& idNum, const QStringList& missing, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmCF4Requirements"));
    setWindowTitle(QStringLiteral("CF4 (Philhealth)"));
    lblMessage = new QLabel(
        QStringLiteral("The CF4 (PhilHealth) of admission %1 is not complete. Please enter the following first:")
            .arg(idNum),
        this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lstMissing = new QListWidget(this);
    lstMissing->setObjectName(QStringLiteral("lstMissing"));
    lstMissing->addItems(missing);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(lstMissing);
    layout->addLayout(buttons);
    resize(420, 300);
}

frmPatientProblems::frmPatientProblems(db::Connection& connection, const QString& hospNum, const QString& idNum,
                                       QWidget* parent)
    : QDialog(parent), connection_(connection), hospNum_(hospNum), idNum_(idNum) {
    setObjectName(QStringLiteral("frmPatientProblems"));
    setWindowTitle(QStringLiteral("Patient Problem"));
    lblPatient = new QLabel(QStringLiteral("Hospital No.: %1    Admission No.: %2").arg(hospNum, idNum), this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lstProblems = new QListWidget(this);
    lstProblems->setObjectName(QStringLiteral("lstProblems"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPatient);
    layout->addWidget(lstProblems);
    layout->addLayout(buttons);
    resize(420, 360);
    // Fills lstProblems, which must exist by this line. Form_Load catches nothing, so a db::Error
    // from its reads leaves the constructor and reaches the caller.
    Form_Load();
}

namespace {
// Sorted by code so that the same problems come in the same order at each read, as the comparison
// on saving needs.
const QString kRecordedProblems =
    QStringLiteral("SELECT PPCode FROM STATION..tbPatientProblem WHERE IDNum = ? ORDER BY PPCode");
}

void frmPatientProblems::Form_Load() {
    lstProblems->clear();
    // This read has to come before the list's. A problem added at another station between the two
    // is then missing from seen_, and the save is refused; the other way round it would be in
    // seen_ but unticked here, and the save would delete it.
    seen_ = db::SeenValues(connection_.Open(kRecordedProblems, {idNum_}));
    db::Recordset rs = connection_.Open(
        QStringLiteral("SELECT B.PPCode, B.Description, "
                       "CASE WHEN EXISTS (SELECT 1 FROM STATION..tbPatientProblem A WHERE A.IDNum = ? AND "
                       "A.PPCode = B.PPCode) THEN 1 ELSE 0 END AS Recorded "
                       "FROM BUILD_FILE..tbPatientProblem B ORDER BY B.Description"),
        {idNum_});
    for (db::Recordset& r = rs; !r.Eof(); r.MoveNext()) {
        auto* item = new QListWidgetItem(r.Fields(QStringLiteral("Description")).Text(), lstProblems);
        item->setData(Qt::UserRole, r.Fields(QStringLiteral("PPCode")).Text());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(r.Fields(QStringLiteral("Recorded")).Int() ? Qt::Checked : Qt::Unchecked);
    }
}

void frmPatientProblems::cmdSave_Click() {
    try {
        db::Transaction t(connection_);
        // The list is replaced only as this window read it, never over problems ticked at another station since.
        if (!db::StillAsSeen(connection_, kRecordedProblems, {idNum_}, seen_)) {
            t.Rollback();
            ui::TellChangedAtAnotherStation(QStringLiteral("the problems of this patient"));
            return;
        }
        // Clearing first and adding the ticked codes means that an unticked one needs no statement
        // of its own: with A and B recorded and B and C ticked, the admission ends with B and C.
        // Nothing of this counts before Commit.
        connection_.Execute(QStringLiteral("DELETE FROM STATION..tbPatientProblem WHERE IDNum = ?"), {idNum_});
        for (int i = 0; i < lstProblems->count(); ++i) {
            const QListWidgetItem* item = lstProblems->item(i);
            if (item->checkState() != Qt::Checked) continue;
            connection_.Execute(QStringLiteral("INSERT INTO STATION..tbPatientProblem (IDNum, PPCode) VALUES (?, ?)"),
                                {idNum_, item->data(Qt::UserRole).toString()});
        }
        t.Commit();
        accept();
    } catch (const db::Error& e) {
        ui::ShowErrorMessage(db::ReportFailureDescription(e));
    }
}

} // namespace components
