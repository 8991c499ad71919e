/*
 * Searches the nurse log by transaction type or by user and previews the result as a report. Two
 * radio buttons switch between the searches, and each search has its own date pickers and View
 * button. Both View buttons check their input and end in PrintNurseLog, which fills the same
 * report with a code, a date range and an employee code. The user is picked in frmUser, which
 * hands its choice back through modGlobals. The dialog stays open after a report, so several
 * searches can follow one another.
 */
#include "shell/frmUserLogs.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/frmUser.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Pairs the text shown in the list with the code that the report receives. TransactionCode
// searches by text, so the order of the entries affects only the list, and a changed text needs no
// other change here.
struct TransactionType {
    const char* text;
    const char* code;
};
constexpr TransactionType kTransactionTypes[] = {
    {"Cancel Request", "A"},           {"Change Diet", "B"},
    {"Change Height and Weight", "C"}, {"Edit Patient Profile", "D"},
    {"Revoke Discharge Order", "E"},   {"Send Request", "F"},
};

// Makes a flat button that looks like a clickable label. Auto-default is off so that Enter pressed
// in a field of the dialog does not trigger it.
QPushButton* LabelButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFlat(true);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

frmUserLogs::frmUserLogs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUserLogs"));
    setWindowTitle(QStringLiteral("User Logs -  Search Options"));

    const QString captions[2] = {QStringLiteral("Transaction"), QStringLiteral("User")};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(captions[i], this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // Uses clicked, which setChecked() does not emit, so Option1_Click can check the button
        // itself without being called again.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    fTransactions = new QGroupBox(QStringLiteral("Search by Transaction"), this);
    fTransactions->setObjectName(QStringLiteral("fTransactions"));
    cboTransactions = new QComboBox(fTransactions);
    cboTransactions->setObjectName(QStringLiteral("cboTransactions"));
    cboTransactions->setEditable(true);
    for (const auto& t : kTransactionTypes)
        cboTransactions->addItem(QString::fromLatin1(t.text));
    // Starts with no type chosen, so that lblSearch_Click can tell that the user has not picked
    // one.
    cboTransactions->setCurrentIndex(-1);
    dtpStartDate = shell::NewReportDatePicker(QStringLiteral("dtpStartDate"), fTransactions);
    dtpEndDate = shell::NewReportDatePicker(QStringLiteral("dtpEndDate"), fTransactions);
    lblSearch = LabelButton(QStringLiteral("View"), QStringLiteral("lblSearch"), fTransactions);
    auto* byTransaction = new QFormLayout(fTransactions);
    byTransaction->addRow(QStringLiteral("Transaction Type:"), cboTransactions);
    byTransaction->addRow(QStringLiteral("Start Date:"), dtpStartDate);
    byTransaction->addRow(QStringLiteral("End Date:"), dtpEndDate);
    byTransaction->addRow(QString(), lblSearch);

    fUser = new QGroupBox(QStringLiteral("Search by User"), this);
    fUser->setObjectName(QStringLiteral("fUser"));
    txtEmployee = new QLineEdit(fUser);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    // The name and the code are both read-only and are filled together by cmdSearch_Click, so they
    // cannot be edited apart from each other.
    txtEmployee->setReadOnly(true);
    cmdSearch = new QPushButton(QStringLiteral("..."), fUser);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    txtCode = new QLineEdit(fUser);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setReadOnly(true);
    dtpStartUser = shell::NewReportDatePicker(QStringLiteral("dtpStartUser"), fUser);
    dtpEndUser = shell::NewReportDatePicker(QStringLiteral("dtpEndUser"), fUser);
    lblViewUser = LabelButton(QStringLiteral("View"), QStringLiteral("lblViewUser"), fUser);
    auto* name = new QHBoxLayout;
    name->addWidget(txtEmployee, 1);
    name->addWidget(cmdSearch);
    auto* byUser = new QFormLayout(fUser);
    byUser->addRow(QStringLiteral(" User Name"), name);
    byUser->addRow(QStringLiteral("Code:"), txtCode);
    byUser->addRow(QStringLiteral("Start Date:"), dtpStartUser);
    byUser->addRow(QStringLiteral("End Date:"), dtpEndUser);
    byUser->addRow(QString(), lblViewUser);

    lblClose = LabelButton(QStringLiteral("&Close"), QStringLiteral("lblClose"), this);

    auto* options = new QHBoxLayout;
    options->addWidget(Option1[0]);
    options->addWidget(Option1[1]);
    options->addStretch(1);
    // With the transaction search hidden, the user search takes its place.
    auto* frames = new QHBoxLayout;
    frames->addWidget(fTransactions);
    frames->addWidget(fUser);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(frames);
    layout->addWidget(lblClose, 0, Qt::AlignRight);

    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(lblSearch, &QPushButton::clicked, this, [this] { lblSearch_Click(); });
    connect(lblViewUser, &QPushButton::clicked, this, [this] { lblViewUser_Click(); });
    connect(lblClose, &QPushButton::clicked, this, [this] { lblClose_Click(); });

    // Loading happens once, at construction, and not at each showing. It comes last because it
    // uses the pickers, options and frames created above.
    Form_Load();
}

void frmUserLogs::Form_Load() {
    try {
        modGlobals::RefreshServerDate();
    } catch (const std::exception& e) {
        // The pickers then keep the server date as last read.
        modGlobals::ShowErrorMessage(e);
    }
    const QDate today = modGlobals::ServerNow.date();
    for (QDateEdit* picker : {dtpStartDate, dtpEndDate, dtpStartUser, dtpEndUser})
        picker->setDate(today);
    // Opens on the transaction search; this also brings the frames into line with the checked
    // option.
    Option1_Click(0);
}

// The two frames are treated differently: index 0 shows the transaction search and leaves the user
// search visible but disabled, while index 1 hides the transaction search and enables the user
// search.
void frmUserLogs::Option1_Click(int Index) {
    // Needed for calls from code, such as Form_Load; after a real click the option is already
    // checked.
    Option1[Index]->setChecked(true);
    fTransactions->setVisible(Index == 0);
    fUser->setEnabled(Index == 1);
}

void frmUserLogs::cmdSearch_Click() {
    ui::ShowModal(*ui::Forms::Load<frmUser>());
    // The choice is read from the shared globals once the modal dialog has returned; its result
    // code is not examined, so both boxes take whatever the globals hold then.
    txtEmployee->setText(modGlobals::PickedEmployeeName);
    txtCode->setText(modGlobals::PickedEmployeeCode);
}

// The comparison ignores case but needs the whole text: "send request" gives "F", while "Send"
// gives an empty code. The list box is editable, so text outside the table can reach this method.
QString frmUserLogs::TransactionCode(const QString& listText) {
    const QString upper = listText.toUpper();
    for (const auto& t : kTransactionTypes)
        if (upper == QString::fromLatin1(t.text).toUpper()) return QString::fromLatin1(t.code);
    return {};
}

void frmUserLogs::lblSearch_Click() {
    if (cboTransactions->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select transaction type."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    // The employee code is left empty here, as this search is by type. Text that matches no type
    // arrives as an empty code, for which PrintNurseLog opens no report.
    PrintNurseLog(TransactionCode(cboTransactions->currentText()), dtpStartDate->date(), dtpEndDate->date(), QString());
    Option1_Click(0);
}

void frmUserLogs::lblViewUser_Click() {
    // A name made only of spaces counts as no employee.
    if (text::Trim(txtEmployee->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select employee."), ui::Buttons::OKOnly, QStringLiteral("Notification"),
                   ui::Icon::Information);
        return;
    }
    // "V" is not one of the list's codes, which run from "A" to "F"; it marks the search by user,
    // and the employee code says which one.
    PrintNurseLog(QStringLiteral("V"), dtpStartUser->date(), dtpEndUser->date(), txtCode->text());
    Option1_Click(1);
}

void frmUserLogs::PrintNurseLog(const QString& code, const QDate& from, const QDate& to, const QString& employeeCode) {
    if (code.isEmpty()) return;
    try {
        // The values are passed by position, so their order must match the parameters of the
        // report file. The last one is passed as an empty string.
        modGlobals::OpenReportFile(modGlobals::ReportFilePath(QStringLiteral("NurseLogs.RPT")),
                                   {modGlobals::HospitalName, modGlobals::HospitalAddress, code, from, to,
                                    employeeCode, QString()});
        modGlobals::ShowReport(false, QStringLiteral("Nurse Log"), false, true);
    } catch (const std::exception& e) {
        // Errors end here, so both callers go on to Option1_Click and the dialog remains usable
        // after a failed report.
        modGlobals::ShowErrorMessage(e);
    }
}

void frmUserLogs::lblClose_Click() {
    reject();
}

void frmUserLogs::done(int result) {
    // Closing is finished before the form is unloaded; lblClose_Click and Escape both arrive here
    // through reject().
    QDialog::done(result);
    ui::Forms::Unload(this);
}
