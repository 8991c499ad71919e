#include "components/clsCurrentuser.h"
#include "components/clsCF4.h"
#include "components/frmLogin.h"
#include "components/modEncryption.h"
#include "platform/db/Connection.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace components {

void TAVRELClassesObject::SetPatient(const QString& hospNum, const QString& idNum, const QString&, bool) {
    hospNum_ = hospNum;
    idNum_ = idNum;
}

std::shared_ptr<clsCF4> TAVRELClassesObject::clsCF4() {
    if (!cf4_) cf4_ = std::make_shared<components::clsCF4>();
    return cf4_;
}

void TAVRELClassesObject::patientproblems() {
    if (!connection_) throw db::Error(QStringLiteral("The family's classes have no connection."));
    frmPatientProblems window(*connection_, hospNum_, idNum_);
    ui::ShowModal(window);
}

clsCurrentuser::clsCurrentuser() = default;
clsCurrentuser::~clsCurrentuser() = default;

void clsCurrentuser::RegisterDatabaseFunctions() {
    db::embedded::RegisterFunction(QStringLiteral("SCRAMBLE_ACCESS_CODE"), 1, [](const QVariantList& args) {
        return QVariant(modEncryption::ScrambleAccessCode(args.value(0).toString()));
    });
}

void clsCurrentuser::OpenConnection(const QString& dataFolder) {
    // The workstation's connection profile: a hospital with its own server names
    // it here; without one the station runs on the embedded database.
    const QSettings profile(QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                                .filePath(QStringLiteral("connection.ini")),
                            QSettings::IniFormat);
    const QString odbc = profile.value(QStringLiteral("Server/Odbc")).toString();
    if (dataFolder.isEmpty() && !odbc.isEmpty()) {
        connection_ = db::Connection::OpenServer(odbc);
        servername = connection_->ServerName();
        UserID = profile.value(QStringLiteral("Server/User")).toString();
        Database = QStringLiteral("STATION");
        return;
    }
    QString folder = dataFolder;
    if (folder.isEmpty()) {
        folder = profile.value(QStringLiteral("Embedded/Folder")).toString();
        if (folder.isEmpty()) {
            folder = db::embedded::DefaultFolder();
            db::embedded::EnsureDemo(folder);
        }
    }
    // A large hospital's workstation may give the databases' pages more memory (or less) than the default.
    const int cache = profile.value(QStringLiteral("Embedded/PageCacheMB"), db::Connection::kDefaultPageCacheMegabytes)
                          .toInt();
    connection_ = db::Connection::OpenEmbedded(folder, cache);
    servername = connection_->ServerName();
    Database = QStringLiteral("STATION");
}

void clsCurrentuser::UseConnection(std::unique_ptr<db::Connection> connection) {
    connection_ = std::move(connection);
    servername = connection_ ? connection_->ServerName() : QString();
    Database = QStringLiteral("STATION");
}

clsCurrentuser::Check clsCurrentuser::Verify(const QString& userId, const QString& accessCode, QString* name,
                                             QString* initial) const {
    if (!connection_) throw db::Error(QStringLiteral("The connection is not open."));
    db::Recordset rs = connection_->Open(
        QStringLiteral("SELECT m.EmployeeID, m.LastName, m.FirstName, m.MiddleName, m.Initial, "
                       "(SELECT COUNT(*) FROM PASSWORD..tbPasswordDepartment d WHERE d.EmployeeID = m.EmployeeID "
                       "AND d.DeptCode = ?) AS StationAccess "
                       "FROM PASSWORD..tbPasswordMain m WHERE m.EmployeeID = ? AND m.AccessCode = ? AND m.Status = 'A'"),
        {PasswordDeptCode.trimmed(), userId.trimmed(), modEncryption::ScrambleAccessCode(accessCode)});
    if (rs.Eof()) return Check::Refused;
    if (rs.Fields("StationAccess").Int() == 0) return Check::NoStationAccess;
    if (name) {
        QString full = rs.Fields("LastName").Text().trimmed() + QStringLiteral(", ") +
                       rs.Fields("FirstName").Text().trimmed() + QLatin1Char(' ') +
                       rs.Fields("MiddleName").Text().trimmed();
        *name = full.trimmed();
    }
    if (initial) *initial = rs.Fields("Initial").Text().trimmed();
    return Check::Accepted;
}

clsCurrentuser::Check clsCurrentuser::SignIn(const QString& userId, const QString& accessCode) {
    QString name, initial;
    const Check c = Verify(userId, accessCode, &name, &initial);
    if (c == Check::Accepted) {
        EmployeeCode = userId.trimmed().toUpper();
        EmployeeName = name;
        Initial = initial;
        connected_ = true;
    }
    return c;
}

void clsCurrentuser::ShowMain() {
    connected_ = false;
    if (!connection_) {
        try {
            OpenConnection(DataFolder);
        } catch (const db::Error& e) {
            ui::MsgBox(QStringLiteral("The hospital database cannot be opened.\n\n") + e.Description(),
                       ui::Buttons::OKOnly, QStringLiteral("Log In"), ui::Icon::Critical);
            return;
        }
    }
    frmLogin dialog(this, frmLogin::Mode::SignIn, hwndParentForm);
    ui::ShowModal(dialog);
}

bool clsCurrentuser::checkusersettings() {
    if (!connected_) return false;
    frmLogin dialog(this, frmLogin::Mode::Recheck, hwndParentForm);
    return ui::ShowModal(dialog) == QDialog::Accepted;
}

} // namespace components
