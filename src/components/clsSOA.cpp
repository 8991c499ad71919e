/*
 * Shows an admission's statement of account in a modal window and prints it as a report.
 * ShowStatementOfAccount checks the connection, copies the admission, hospital number and user
 * into the clsSOA, and calls ShowSOA, which builds the window, fills it through Form_Load and
 * shows it. The print button leads back to clsSOA::Print, which relies on those same copied
 * fields. Window and report each read through the program's running connection, and payments carry
 * a negative sign from the statement onward, so the balance is a plain sum.
 */
#include "components/clsSOA.h"
#include "components/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/db/FailureMessage.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace components {

// Opens nothing; it tells whether the running connection is on the named server, ignoring case and
// outer spaces. A blank database name gives false.
bool clsOpenConnection::EstablishedConnection(const QString& serverName, const QString& database, const QString&) {
    try {
        db::Connection& run = db::RunConnection();
        return !database.trimmed().isEmpty() &&
               run.ServerName().compare(serverName.trimmed(), Qt::CaseInsensitive) == 0;
    } catch (const db::Error&) {
        // A failure to get the connection counts as "not established", so the caller has a single
        // case to handle.
        return false;
    }
}

// Builds one list from three sources that must keep the same five columns, named by the first
// SELECT. Charges are summed per department with their latest date; payments and adjustments stay
// one row per record. Payments are negated here, so adding up Amount gives the balance. The order
// by section number keeps each section's rows together, which Form_Load needs for its headings.
QString StatementRowsSql() {
    return QStringLiteral(
        "SELECT 1 AS Section, 'CHARGES' AS SectionName, ISNULL(r.Description, b.RevenueID) AS Particulars, "
        "MAX(b.TransDate) AS TransDate, SUM(b.Amount) AS Amount "
        "FROM BILLING..tbBillDailyBill b LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = b.RevenueID "
        "WHERE b.IDNum = @IdNum GROUP BY ISNULL(r.Description, b.RevenueID) "
        "UNION ALL "
        "SELECT 2, 'PAYMENTS', ISNULL(p.PaymentType, '') + ' ' + ISNULL(p.ORNumber, ''), p.PaymentDate, -p.Amount "
        "FROM BILLING..tbBillPayments p WHERE p.IDNum = @IdNum "
        "UNION ALL "
        "SELECT 3, 'ADJUSTMENTS', ISNULL(r.Description, c.RevenueID) + ' ' + ISNULL(c.ItemID, ''), c.TransDate, "
        "c.Amount "
        "FROM BILLING..tbBillCredit c LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = c.RevenueID "
        "WHERE c.IDNum = @IdNum "
        "ORDER BY 1, 3");
}

namespace {

// The same statement with its admission bound by position, as the window reads it.
QString PositionalRowsSql() {
    // The name occurs three times, so the result takes three bound values; another section using
    // it would need a further value in Form_Load.
    return StatementRowsSql().replace(QStringLiteral("@IdNum"), QStringLiteral("?"));
}

QString Money(double amount) {
    return text::FormatNumber(amount, text::PostedAmountFormat);
}

} // namespace

// The fields are filled before ShowSOA because the window shows HospitalNumber and Print reads the
// user as well. When the connection check fails, the statement object is left untouched.
void ShowStatementOfAccount(clsOpenConnection& connection, clsSOA& statement, const clsCurrentuser& user,
                            const QString& idNum, const QString& hospNum) {
    if (!connection.EstablishedConnection(user.servername, user.Database, user.ServerPassword)) {
        ui::MsgBox(QStringLiteral("Unable to initialize Zembrach.Dll"), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Critical);
        return;
    }
    statement.AdmissionNumber = idNum;
    statement.HospitalNumber = hospNum;
    statement.UserID = user.EmployeeCode;
    statement.UserName = user.EmployeeName;
    statement.ShowSOA(idNum);
}

// Form_Load has to be called explicitly, since the constructor leaves the grid empty. The window
// lives on the stack, so it is gone when this method returns.
void clsSOA::ShowSOA(const QString& idNum) {
    frmSOA window(*this, idNum.trimmed());
    window.Form_Load();
    ui::ShowModal(window);
}

namespace {

// The admission's patient as the statement names him: "Last, First Middle".
QString PatientName(db::Connection& c, const QString& idNum) {
    // The name is reached through the hospital number of the admission's tbPatient row; without a
    // match the result is empty text and not an error.
    const db::Recordset who = c.Open(
        QStringLiteral("SELECT M.LastName, M.FirstName, M.MiddleName FROM PATIENT_DATA..tbPatient P "
                       "INNER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum WHERE P.IDNum = ?"),
        {idNum});
    if (who.Eof()) return QString();
    // The outer trim removes the space left by an empty middle name: "Cruz", "Ana" and "" give
    // "Cruz, Ana".
    return (text::Trim(who.Fields(QStringLiteral("LastName")).Text()) + QStringLiteral(", ") +
            text::Trim(who.Fields(QStringLiteral("FirstName")).Text()) + u' ' +
            text::Trim(who.Fields(QStringLiteral("MiddleName")).Text()))
        .trimmed();
}

} // namespace

// Prints the admission passed in, but takes the hospital number and user from the fields, so these
// must be set first. Without a ReportPath the layout is looked up in the Reports folder beside the
// program. Errors are left to the caller.
QString clsSOA::Print(const QString& idNum) {
    const QString folder =
        ReportPath.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/Reports") : ReportPath;
    auto form = report::Report::Open(folder + QStringLiteral("/StatementOfAccount.rpt"));
    db::Connection& c = db::RunConnection();
    // The statement names its patient and the hospital that issues it, as the bill does.
    const QVariantList values{idNum.trimmed(), HospitalNumber.trimmed(), UserID, UserName,
                              PatientName(c, idNum.trimmed())};
    auto& fields = form->ParameterFields();
    // Values are matched to the report's parameters by position, so the order of the list above
    // must follow the report's. The loop stops at the shorter of the two: a report with three
    // parameters gets the admission, hospital number and user ID.
    for (int i = 0; i < static_cast<int>(fields.size()) && i < values.size(); ++i)
        fields[i].AddCurrentValue(values[i]);
    const db::Recordset hospital =
        c.Open(QStringLiteral("SELECT TOP 1 ISNULL(Company, '') AS Company, ISNULL(Address1, '') AS Address1 "
                              "FROM PATIENT_DATA..tbHospitalInfo"));
    // With no hospital row, neither setter is called and printing goes on.
    if (!hospital.Eof()) {
        form->SetHospitalName(text::Trim(hospital.Fields(QStringLiteral("Company")).Text()));
        form->SetHospitalAddress(text::Trim(hospital.Fields(QStringLiteral("Address1")).Text()));
    }
    form->DisplayProgressDialog = false;
    form->Laid();
    // Stored before printing, so lastPrint_ already refers to this form if PrintOut throws.
    lastPrint_ = form;
    return form->PrintOut();
}

// Only builds and connects the widgets; no data is read until Form_Load. The widgets get the
// dialog as parent, so Qt deletes them with it.
frmSOA::frmSOA(clsSOA& statement, const QString& idNum, QWidget* parent)
    : QDialog(parent), statement_(statement), idNum_(idNum) {
    setObjectName(QStringLiteral("frmSOA"));
    setWindowTitle(QStringLiteral("Statement of Account"));
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    grdStatement = new QTableWidget(0, 3, this);
    grdStatement->setObjectName(QStringLiteral("grdStatement"));
    grdStatement->setHorizontalHeaderLabels({QStringLiteral("Particulars"), QStringLiteral("Date"),
                                             QStringLiteral("Amount")});
    grdStatement->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdStatement->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdStatement->verticalHeader()->hide();
    // The first column takes whatever width the two fixed ones leave, so long particulars gain
    // from a wider window.
    grdStatement->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdStatement->setColumnWidth(1, 100);
    grdStatement->setColumnWidth(2, 120);
    auto total = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lblCharges = total("lblCharges");
    lblPayments = total("lblPayments");
    lblAdjustments = total("lblAdjustments");
    lblBalance = total("lblBalance");
    QFont bold = lblBalance->font();
    bold.setBold(true);
    lblBalance->setFont(bold);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // Print; both are switched off to prevent that.
    cmdPrint->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    // Uses the same path as the Escape key, which also rejects a QDialog.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* totals = new QHBoxLayout;
    // The labels must already exist here, because the pairs copy their pointers.
    for (auto [caption, label] : {std::pair{"Charges:", lblCharges}, std::pair{"Payments:", lblPayments},
                                  std::pair{"Adjustments:", lblAdjustments}, std::pair{"Balance:", lblBalance}}) {
        totals->addWidget(new QLabel(QString::fromLatin1(caption), this));
        totals->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPatient);
    layout->addWidget(grdStatement);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    resize(640, 480);
}

// Can be run again, as it empties the grid and starts the sums from zero. A database error is
// shown as a message, after which the totals are still written from the rows added so far.
void frmSOA::Form_Load() {
    grdStatement->setRowCount(0);
    // Indexed by section number, 1 to 3; place 0 stays unused, as in the headings below.
    double sums[4] = {0, 0, 0, 0};
    try {
        db::Connection& c = db::RunConnection();
        const QString name = PatientName(c, idNum_);
        lblPatient->setText(QStringLiteral("Admission No.: %1    Hospital No.: %2    Patient: %3")
                                .arg(idNum_, statement_.HospitalNumber, name));
        const QString sections[4] = {QString(), QStringLiteral("CHARGES BY DEPARTMENT"), QStringLiteral("PAYMENTS"),
                                     QStringLiteral("ADJUSTMENTS")};
        int current = 0;
        db::Recordset rs = c.Open(PositionalRowsSql(), {idNum_, idNum_, idNum_});
        for (; !rs.Eof(); rs.MoveNext()) {
            const int section = rs.Fields(QStringLiteral("Section")).Int();
            // Guards the two arrays, which have no place for another section number.
            if (section < 1 || section > 3) continue;
            // A heading is added when the section number changes, so a section without rows gets
            // none. Rows arriving out of section order would repeat headings.
            if (section != current) {
                current = section;
                const int r = grdStatement->rowCount();
                grdStatement->insertRow(r);
                auto* head = new QTableWidgetItem(sections[section]);
                QFont f = head->font();
                f.setBold(true);
                head->setFont(f);
                grdStatement->setItem(r, 0, head);
            }
            const double amount = rs.Fields(QStringLiteral("Amount")).Double();
            sums[section] += amount;
            // Counted afresh, because a heading may just have taken the previous last row.
            const int r = grdStatement->rowCount();
            grdStatement->insertRow(r);
            grdStatement->setItem(r, 0,
                                  new QTableWidgetItem(QStringLiteral("   ") +
                                                       text::Trim(rs.Fields(QStringLiteral("Particulars")).Text())));
            const db::Field when = rs.Fields(QStringLiteral("TransDate"));
            // A charge row sums many days, so its date cell is left empty; payments and
            // adjustments show their own.
            grdStatement->setItem(r, 1,
                                  new QTableWidgetItem(when.IsNull() || section == 1
                                                           ? QString()
                                                           : text::FormatDate(when.DateTime())));
            auto* money = new QTableWidgetItem(Money(amount));
            money->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes ownership of the items it is given, so they are not deleted here.
            grdStatement->setItem(r, 2, money);
        }
    } catch (const db::Error& e) {
        ui::ShowErrorMessage(db::ReportFailureDescription(e));
    }
    lblCharges->setText(Money(sums[1]));
    // Payments were summed as negatives; the sign is turned so the label shows the amount paid as
    // positive.
    lblPayments->setText(Money(-sums[2]));
    lblAdjustments->setText(Money(sums[3]));
    // Adds all three because the signs are already in the sums: charges 1000, payments -400 and
    // adjustments -50 leave 550.
    lblBalance->setText(Money(sums[1] + sums[2] + sums[3]));
}

// Catches every standard exception, not just db::Error, because opening and printing the report
// can fail in other ways; the window stays open after the message.
void frmSOA::cmdPrint_Click() {
    try {
        statement_.Print(idNum_);
    } catch (const std::exception& e) {
        ui::ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

} // namespace components
