#include "components/clsCurrentuser.h"
#include "components/StartFailure.h"
#include "components/clsCF4.h"
#include "components/frmLogin.h"
#include "components/modEncryption.h"
#include "platform/db/Connection.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/db/PrivateFiles.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace components {

void TAVRELClassesObject::SetPatient(const QString& hospNum, const QString& idNum, const QString&, bool) {
    hospNum_ = hospNum;
    idNum_ = idNum;
}

std::shared_ptr<clsCF4> TAVRELClassesObject::clsCF4() {
    if (!cf4_) cf4_ = std::make_shared<components::clsCF4>();
    cf4_->Connection = connection_;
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

QString clsCurrentuser::ConnectionProfilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("connection.ini"));
}

QString clsCurrentuser::ReadableProfileWarning() {
    const QString path = ConnectionProfilePath();
    if (!db::ReadableByOthers(path)) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // A password in the ODBC line (PWD=) or a line of its own.
    static const QRegularExpression password(QStringLiteral(R"((^|[;\s])(PWD|Password)\s*=\s*[^;\s])"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::MultilineOption);
    if (!password.match(QString::fromUtf8(file.readAll())).hasMatch()) return {};
    return QStringLiteral("The connection profile %1 holds the server's password, and other accounts on this "
                          "workstation can read it. Ask IT to keep it to the station's account with the command: "
                          "chmod 600 %1")
        .arg(path);
}

namespace {

struct Profile {
    QString odbc, user, folder;
    int pageCacheMegabytes = db::Connection::kDefaultPageCacheMegabytes;
    int mapMegabytes = db::Connection::kDefaultMapMegabytes;
};

// A profile's number of megabytes, from 0 to `most`; one that is not such a number stops the start.
int Megabytes(const QSettings& settings, const QString& path, const QString& key, int fallback, int most) {
    if (!settings.contains(key)) return fallback;
    bool number = false;
    const int megabytes = settings.value(key).toString().trimmed().toInt(&number);
    if (!number || megabytes < 0 || megabytes > most)
        throw db::Error(QStringLiteral("The connection profile %1 gives [Embedded] %2 as \"%3\": it takes a whole "
                                       "number of megabytes from 0 to %4.")
                            .arg(path, key.section(u'/', 1), settings.value(key).toString())
                            .arg(most));
    return megabytes;
}

// The [Server] Odbc line as written. An ODBC connection text is a list of "key=value;" pairs, and the settings
// reader takes a semicolon for the start of a comment: it would keep the driver and lose the server.
QString OdbcLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QString section;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (section != QLatin1String("Server") || eq < 0 || line.left(eq).trimmed() != QLatin1String("Odbc")) continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// The workstation's connection profile. One that cannot be read, or whose entries do not name a server or a data
// folder, stops the start with its reason: the demo database must never stand in for the hospital's own.
Profile ReadProfile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("The connection profile %1 cannot be read: %2")
                            .arg(path, QFileInfo(path).isDir() ? QStringLiteral("it is a folder") : file.errorString()));
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        throw db::Error(QStringLiteral("The connection profile %1 cannot be read: it is not in the form of [section] "
                                       "and key=value lines.").arg(path));
    const QStringList known{QStringLiteral("Server/Odbc"), QStringLiteral("Server/User"), QStringLiteral("Embedded/Folder"),
                            QStringLiteral("Embedded/PageCacheMB"), QStringLiteral("Embedded/MapMB")};
    QStringList unknown;
    for (const QString& key : settings.allKeys())
        if (!known.contains(key)) unknown << key;
    if (!unknown.isEmpty())
        throw db::Error(QStringLiteral("The connection profile %1 has entries this program does not know: %2. It "
                                       "takes [Server] Odbc and User, or [Embedded] Folder, PageCacheMB and MapMB.")
                            .arg(path, unknown.join(QStringLiteral(", "))));
    Profile p{settings.contains(known[0]) ? OdbcLine(path) : QString(), settings.value(known[1]).toString().trimmed(),
              settings.value(known[2]).toString().trimmed()};
    if (p.odbc.isEmpty() && p.folder.isEmpty())
        throw db::Error(QStringLiteral("The connection profile %1 names no server ([Server] Odbc) and no data folder "
                                       "([Embedded] Folder).").arg(path));
    // The memory each embedded database keeps of its pages, and how much of each file is read through the
    // memory map; a large hospital's workstation may give more, a data folder on a network share no map.
    p.pageCacheMegabytes = Megabytes(settings, path, known[3], p.pageCacheMegabytes, 65536);
    p.mapMegabytes = Megabytes(settings, path, known[4], p.mapMegabytes, db::Connection::kMaxMapMegabytes);
    return p;
}

} // namespace

void clsCurrentuser::OpenConnection(const QString& dataFolder) {
    QString folder = dataFolder;
    int pageCache = db::Connection::kDefaultPageCacheMegabytes;
    int map = db::Connection::kDefaultMapMegabytes;
    road_ = OpenRoad{};
    road_.kind = OpenRoad::Kind::Folder;
    road_.folder = folder;
    if (folder.isEmpty()) {
        // A hospital with its own server names it in the workstation's profile; without a profile the station
        // runs on the demo database.
        const QString path = ConnectionProfilePath();
        if (!QFileInfo::exists(path)) {
            folder = db::embedded::DefaultFolder();
            road_.kind = OpenRoad::Kind::Demo;
            road_.folder = folder;
            db::embedded::EnsureDemo(folder);
        } else {
            road_.kind = OpenRoad::Kind::Profile;
            road_.profile = path;
            const Profile profile = ReadProfile(path);
            if (!profile.odbc.isEmpty()) {
                road_ = ServerRoad(profile.odbc, path);
                try {
                    connection_ = db::Connection::OpenServer(profile.odbc);
                } catch (db::Error& e) {
                    // The nurse and IT are told which profile led to which server.
                    e.SetWhere(e.Server(), path);
                    throw;
                }
                connection_->SetProfile(path);
                // A database without the hospital's tables would refuse the first statement in words that name
                // neither the profile nor the table: it is named before anyone signs in.
                const MissingObject missing = FirstMissingHospitalObject(*connection_);
                if (!missing.object.isEmpty()) {
                    connection_.reset();
                    road_.missingObject = missing.object;
                    throw db::Error(missing.said);
                }
                servername = connection_->ServerName();
                UserID = profile.user;
                Database = QStringLiteral("STATION");
                return;
            }
            folder = profile.folder;
            road_.kind = OpenRoad::Kind::Folder;
            road_.folder = folder;
            pageCache = profile.pageCacheMegabytes;
            map = profile.mapMegabytes;
        }
    }
    connection_ = db::Connection::OpenEmbedded(folder, pageCache, map);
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

QString clsCurrentuser::ReadStation(const QString& employeeId) const {
    // A hospital whose user master keeps no station signs its users in all the same, bound to no station.
    try {
        const db::Recordset rs = connection_->Open(
            QStringLiteral("SELECT ISNULL(Station, '') AS Station FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
            {employeeId});
        return rs.Eof() ? QString() : rs.Fields("Station").Text().trimmed();
    } catch (const db::Error&) {
        return QString();
    }
}

clsCurrentuser::Check clsCurrentuser::SignIn(const QString& userId, const QString& accessCode) {
    QString name, initial;
    const Check c = Verify(userId, accessCode, &name, &initial);
    if (c == Check::Accepted) {
        EmployeeCode = userId.trimmed().toUpper();
        EmployeeName = name;
        Initial = initial;
        Station = ReadStation(EmployeeCode);
        connected_ = true;
    }
    return c;
}

void clsCurrentuser::ShowMain() {
    connected_ = false;
    openFailed_ = false;
    signInRefused_ = false;
    if (!connection_) {
        try {
            OpenConnection(DataFolder);
        } catch (const db::Error& e) {
            openFailed_ = true;
            // For the IT department: the driver's own words, which the message leaves out beside a plain cause.
            qWarning().noquote() << "The hospital database cannot be opened:" << e.Description();
            ui::MsgBox(StartFailureMessage(e, road_), ui::Buttons::OKOnly, QStringLiteral("Log In"),
                       ui::Icon::Critical);
            return;
        }
    }
    frmLogin dialog(this, frmLogin::Mode::SignIn, hwndParentForm);
    ui::ShowModal(dialog);
    signInRefused_ = dialog.Refused();
    // The database was fine: the nurse is told it was her sign-in that was refused, and what to do about it.
    if (signInRefused_)
        ui::MsgBox(QStringLiteral("The sign-in was refused after three tries: the user ID or the access code was "
                                  "wrong, or the user may not sign in at this station.\n\nCheck the user ID and the "
                                  "access code (capital and small letters count) and start the station again. A "
                                  "nurse who has forgotten her access code asks the IT department to set a new "
                                  "one."),
                   ui::Buttons::OKOnly, QStringLiteral("Log In"), ui::Icon::Exclamation);
}

clsCurrentuser::Check clsCurrentuser::checkusersettings() {
    if (!connected_) return Check::Refused;
    frmLogin dialog(this, frmLogin::Mode::Recheck, hwndParentForm);
    if (ui::ShowModal(dialog) == QDialog::Accepted) return Check::Accepted;
    return dialog.Cancelled() ? Check::Cancelled : Check::Refused;
}

} // namespace components
