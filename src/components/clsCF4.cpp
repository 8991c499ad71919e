#include "components/clsCF4.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompter.h"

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

void clsCF4::ShowEntry() {
    frmCF4Entry window(*this);
    ui::ShowModal(window);
}

frmCF4Entry::frmCF4Entry(const clsCF4& form, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCF4Entry"));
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
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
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
    Form_Load();
}

void frmPatientProblems::Form_Load() {
    lstProblems->clear();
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
        ui::ShowErrorMessage(e.Description());
    }
}

} // namespace components
