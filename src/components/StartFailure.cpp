/*
 * Turns a failed opening of the hospital database into a message that tells the user what went
 * wrong and what to do next. StartFailureMessage picks the wording by the road's kind: for a
 * server it rests on marks that ServerRefusalOf finds in the driver's text, for a data folder
 * first on the error's kind and then on its text. ServerRoad takes the names quoted in the server
 * messages out of the ODBC connection string. FirstMissingHospitalObject works on a connection
 * already open and looks for the tables and the procedure the station needs; a road with its
 * missingObject set gets a wording of its own.
 */
#include "components/StartFailure.h"
#include "platform/db/Connection.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace components {

namespace {

// A mark counts wherever it stands in the text and in either case, so a new one must be distinct
// enough not to turn up in other refusals.
bool HasAny(const QString& text, std::initializer_list<const char*> marks) {
    for (const char* mark : marks)
        if (text.contains(QLatin1String(mark), Qt::CaseInsensitive)) return true;
    return false;
}

QString Quoted(const QString& name) { return name.isEmpty() ? QStringLiteral("(none named)") : name; }

// Brings its own leading blank, so it can follow a name directly and leaves the sentence whole
// when there is no profile.
QString ProfilePart(const OpenRoad& road) {
    return road.profile.isEmpty() ? QString() : QStringLiteral(" (named in the connection profile %1)").arg(road.profile);
}

QString ServerName(const OpenRoad& road) { return road.server.isEmpty() ? QStringLiteral("the server") : road.server; }

QString CurrentLogin() {
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("this workstation's user") : QStringLiteral("the user %1").arg(user);
}

// An empty cause is a signal: StartFailureMessage then shows the error's own description in its
// place.
struct Said {
    QString cause;
    QString step;
};

// A missing object is settled before the driver's text is looked at, because that text is then no
// refusal to connect. Everything else goes by ServerRefusalOf, and a text it cannot place gets the
// general wording at the end.
Said ServerSaid(const db::Error& e, const OpenRoad& road) {
    // Completes the steps that end in a comma; steps that are full sentences go without it.
    const QString again = QStringLiteral(" then start the station again.");
    if (!road.missingObject.isEmpty())
        return {QStringLiteral("The server database has no %1: the connection profile %2 points at the server %3, "
                               "database %4, which is not the hospital's database (or the hospital's tables and "
                               "procedures have not been created there).")
                    .arg(road.missingObject, road.profile, ServerName(road), Quoted(road.database)),
                QStringLiteral("Ask the IT department to correct SERVER= and DATABASE= in the profile so that they "
                               "name the hospital's server and its STATION database, or to create the hospital's "
                               "objects there (the station's needs are listed in docs/server.md),") +
                    again};
    switch (ServerRefusalOf(e.Description())) {
    case ServerRefusal::DriverMissing:
        // A data source named without a driver: the driver manager looks the name up in the workstation's list.
        if (road.driver.isEmpty() && !road.dsn.isEmpty()) {
            // These two marks say that the name itself is unknown here. The group's other marks,
            // such as "Can't open lib", mean the name was found but the driver behind it could not
            // be loaded.
            if (HasAny(e.Description(), {"IM002", "Data source name not found"}))
                return {QStringLiteral("The data source %1 named in the connection profile %2 (DSN=) is not defined "
                                       "on this workstation.")
                            .arg(road.dsn, road.profile),
                        QStringLiteral("Ask the IT department to define the data source %1 on this workstation, or to "
                                       "correct DSN= in the profile to one defined here (odbcinst -q -s lists them; "
                                       "they are kept in /etc/odbc.ini, and for one account in its ~/.odbc.ini),")
                                .arg(road.dsn) +
                            again};
            return {QStringLiteral("The ODBC driver of the data source %1 named in the connection profile %2 is not "
                                   "installed on this workstation.")
                        .arg(road.dsn, road.profile),
                    QStringLiteral("Ask the IT department to correct the data source's Driver= entry (odbcinst -q -s "
                                   "-n %1 shows it) to a driver this workstation has (odbcinst -q -d lists them),")
                            .arg(road.dsn) +
                        again};
        }
        // Reached with a driver named, or with neither driver nor data source; in the second case
        // the message says "(none named)".
        return {QStringLiteral("The ODBC driver %1 named in the connection profile %2 is not installed on this "
                               "workstation.")
                    .arg(Quoted(road.driver), road.profile),
                QStringLiteral("Correct DRIVER= in the profile to a driver this workstation has (odbcinst -q -d lists "
                               "them; the station's set-up installs and registers FreeTDS),") +
                    again};
    case ServerRefusal::LoginRefused:
        return {QStringLiteral("The database server %1 refused the login named in the connection profile %2.")
                    .arg(ServerName(road), road.profile),
                QStringLiteral("Ask the IT department to check UID= and PWD= in the profile against the server's "
                               "logins, and that the login is enabled,") +
                    again};
    case ServerRefusal::DatabaseMissing:
        return {QStringLiteral("The database server %1 has no database %2 that the login may open%3.")
                    .arg(ServerName(road), Quoted(road.database), ProfilePart(road)),
                QStringLiteral("Ask the IT department to correct DATABASE= in the profile (the station works in "
                               "STATION), or to give the login access to that database,") +
                    again};
    case ServerRefusal::TimedOut:
        return {QStringLiteral("The database server %1%2 did not answer in time.").arg(ServerName(road), ProfilePart(road)),
                QStringLiteral("Start the station again in a few minutes; when the server still does not answer, "
                               "call the IT department to check the server and the network to it.")};
    // The error is made anew with the cause the driver's text showed, whatever kind e carries, and
    // with the road's server and profile, so that PlainCause words it for this case. The braces
    // are needed because a later case label may not jump over the variable's initialisation.
    case ServerRefusal::Unreachable: {
        db::Error reached(e.Description(), db::Error::Cause::Unreachable);
        reached.SetWhere(road.server, road.profile);
        return {reached.PlainCause(),
                QStringLiteral("Check this workstation's network connection; when other workstations cannot work "
                               "either, call the IT department. When only this one fails, ask them to check SERVER= "
                               "and PORT= in the profile.")};
    }
    case ServerRefusal::Other: break;
    }
    return {e.PlainCause(), QStringLiteral("Call the IT department and give them this message.")};
}

// Goes from the surest sign to the weakest: the error's kind, then known phrases in its text, then
// the kind of road. What gets to the end is treated as trouble with the data itself, and only
// there does the advice turn to removing or restoring files.
Said EmbeddedSaid(const db::Error& e, const OpenRoad& road) {
    const QString again = QStringLiteral(" then start the station again.");
    const QString folder = QDir::toNativeSeparators(road.folder);
    // Shared by two cases: files that cannot be written, and a folder that belongs to another
    // account.
    const QString readAndWrite =
        QStringLiteral("Ask the IT department to give %1 the right to read and write the folder %2 and every file in "
                       "it,")
            .arg(CurrentLogin(), folder) +
        again;
    switch (e.Kind()) {
    // Only the folder's last part goes into the name of the copies: for /srv/station/data the step
    // speaks of data.old-….
    case db::Error::Cause::DiskFull:
        return {QStringLiteral("The disk that holds the folder %1 is full.").arg(folder),
                QStringLiteral("Free space on that disk: empty the trash, remove copies of the database kept beside "
                               "the folder (%1.old-…) and printed files no longer needed (the station's PDF files),")
                        .arg(QFileInfo(road.folder).fileName()) +
                    again};
    case db::Error::Cause::ReadOnly:
        return {e.PlainCause(), readAndWrite};
    case db::Error::Cause::FolderGone:
        // Without a profile there is no entry to correct, so only the disk or share is mentioned.
        return {e.PlainCause(),
                road.profile.isEmpty()
                    ? QStringLiteral("Check that the disk or the network share that holds %1 is connected,").arg(folder) +
                          again
                    : QStringLiteral("Check that the disk or the network share that holds %1 is connected; if the data "
                                     "folder was moved, ask the IT department to name its new place in the connection "
                                     "profile %2,")
                              .arg(folder, road.profile) +
                          again};
    // Both pass by themselves, so the step is just to try again.
    case db::Error::Cause::Busy:
    case db::Error::Cause::DeadlockVictim:
        return {e.PlainCause(), QStringLiteral("Start the station again in a minute.")};
    default: break;
    }
    // Creating or replacing a folder needs the right to write its parent, so for /srv/station/data
    // the step names /srv/station. The cause stays empty to let the error's own words through.
    if (e.Description().contains(QLatin1String("cannot be created")) ||
        e.Description().contains(QLatin1String("cannot be put in place")))
        return {QString(), QStringLiteral("Ask the IT department to give %1 the right to write the folder %2,")
                                   .arg(CurrentLogin(), QDir::toNativeSeparators(QFileInfo(road.folder).absolutePath())) +
                               again};
    // Another account's folder is never the demo's to remove: its owner or the IT department settles it.
    if (e.Description().contains(QLatin1String("belongs to another account"))) return {QString(), readAndWrite};
    // Must stay below the checks above: a full disk, a missing right or a busy database leaves the
    // demo's data whole and must not end in advice to delete it.
    if (road.kind == OpenRoad::Kind::Demo)
        return {QString(), QStringLiteral("This is the demo database: remove the folder %1 and start the station "
                                          "again to have it built afresh (what was entered in the demo is lost).")
                               .arg(folder)};
    // Can speak of "the named file" because the empty cause puts the error's own words into the
    // message just before this step.
    return {QString(), QStringLiteral("Restore the named file from the hospital's copy of the data folder %1, or call "
                                      "the IT department and give them the file's name.")
                           .arg(folder)};
}

} // namespace

// Reads only what the messages quote; an entry that is absent stays empty.
// "DRIVER={FreeTDS};SERVER=db1;DATABASE=STATION" gives driver FreeTDS, server db1 and database
// STATION.
OpenRoad ServerRoad(const QString& odbc, const QString& profile) {
    const auto entry = [&odbc](const char* key) {
        // The key must open the string or follow a semicolon, so the end of a longer key does not
        // match. The braced form is tried first, since a value in braces may hold semicolons
        // itself; a plain value ends at the next one. When a key is repeated, its first entry
        // counts.
        const QRegularExpression re(QStringLiteral(R"((?:^|;)\s*%1\s*=\s*(\{[^}]*\}|[^;]*))").arg(QLatin1String(key)),
                                    QRegularExpression::CaseInsensitiveOption);
        QString value = re.match(odbc).captured(1).trimmed();
        // "{FreeTDS}" has 9 characters, so 7 are taken from position 1.
        if (value.startsWith(u'{') && value.endsWith(u'}')) value = value.mid(1, value.size() - 2);
        return value;
    };
    OpenRoad road;
    road.kind = OpenRoad::Kind::Server;
    road.profile = profile;
    road.driver = entry("DRIVER");
    road.dsn = entry("DSN");
    road.server = entry("SERVER");
    // Gives the messages a name to show for the server. The driver is not filled in likewise:
    // ServerSaid knows a data source without a driver by that empty field.
    if (road.server.isEmpty()) road.server = road.dsn;
    road.database = entry("DATABASE");
    return road;
}

// The order of the tests decides, since one text often carries marks of several groups; the first
// group that matches wins. Moving a test changes the advice the user gets.
ServerRefusal ServerRefusalOf(const QString& t) {
    // unixODBC's own refusals come first: every failed open also carries the Qt driver's "Unable to connect".
    if (HasAny(t, {"IM002", "IM003", "Can't open lib", "Data source name not found", "driver not found",
                   "specified driver could not be loaded"}))
        return ServerRefusal::DriverMissing;
    // A database the login may not open comes with the login's refusal too: it is the database that is wrong.
    if (HasAny(t, {"4060", "Cannot open database", "Unknown database"}) ||
        t.contains(QRegularExpression(QStringLiteral("Database '[^']*' does not exist"), QRegularExpression::CaseInsensitiveOption)))
        return ServerRefusal::DatabaseMissing;
    // A text with both "Login failed" and "Unable to connect" ends here, not as an unreachable
    // server, because the login is tested first.
    if (HasAny(t, {"28000", "18456", "Login failed", "Login incorrect"})) return ServerRefusal::LoginRefused;
    if (HasAny(t, {"HYT00", "HYT01", "timeout expired", "timed out", "Login timeout"})) return ServerRefusal::TimedOut;
    // Last of the groups, as its "Unable to connect" would otherwise claim every failed open. A
    // server's "does not exist or access denied" also lands here: the missing-database pattern
    // above asks for the word Database and a quoted name.
    if (HasAny(t, {"08001", "08S01", "08004", "Unable to connect", "unavailable or does not exist", "Unknown host",
                   "Connection refused", "Communication link failure", "does not exist or access denied"}))
        return ServerRefusal::Unreachable;
    return ServerRefusal::Other;
}

// Builds up to four paragraphs parted by blank lines: the fixed opening, the cause or else the
// error's description, for a data folder with a plain cause also what ProblemWith finds there, and
// last the step to take.
QString StartFailureMessage(const db::Error& e, const OpenRoad& road) {
    Said said;
    switch (road.kind) {
    // Leaves the cause empty, so the error's own description tells what is wrong with the profile.
    case OpenRoad::Kind::Profile:
        said.step = QStringLiteral("Ask the IT department to correct the connection profile %1 (its entries are "
                                   "described in docs/server.md), then start the station again.")
                        .arg(road.profile);
        break;
    case OpenRoad::Kind::Server: said = ServerSaid(e, road); break;
    case OpenRoad::Kind::Demo:
    case OpenRoad::Kind::Folder: said = EmbeddedSaid(e, road); break;
    }
    QStringList parts{QStringLiteral("The hospital database cannot be opened.")};
    if (!said.cause.isEmpty()) parts << said.cause;
    // A cause in plain words is the one read; the driver's own words, which may name another (a syntax error for a
    // missing table, an unopenable file for a removed folder), go to the program's log (see
    // clsCurrentuser::ShowMain). What the station finds wrong with a data folder, in its own words, names the file.
    if (said.cause.isEmpty())
        parts << e.Description();
    else if (road.kind == OpenRoad::Kind::Demo || road.kind == OpenRoad::Kind::Folder)
        if (const QString found = db::embedded::ProblemWith(road.folder); !found.isEmpty()) parts << found;
    parts << said.step;
    return parts.join(QStringLiteral("\n\n"));
}

// Checks in a fixed order and stops at the first object that fails, returning its name with the
// reason. Errors that say nothing about the object are thrown on to the caller, so a caller must
// be ready for both.
MissingObject FirstMissingHospitalObject(db::Connection& connection) {
    // A lost link, a busy database or a lost deadlock does not show that a table is absent;
    // without this test a short network fault would be reported as a database lacking the
    // hospital's tables.
    const auto passes = [](const db::Error& e) {
        return e.Kind() == db::Error::Cause::Unreachable || e.Kind() == db::Error::Cause::LinkLost ||
               e.Kind() == db::Error::Cause::Busy || e.Kind() == db::Error::Cause::DeadlockVictim;
    };
    // The sign-in's user tables, the station's settings, the hospital's settings.
    for (const char* table : {"PASSWORD..tbPasswordMain", "PASSWORD..tbPasswordDepartment", "STATION..tbNurseSetup",
                              "PATIENT_DATA..tbHospitalInfo"}) {
        try {
            // TOP 0 makes the server resolve the table and check the right to read it without
            // sending a row. Any error that passes does not name counts as the table missing, with
            // its description kept.
            connection.Open(QStringLiteral("SELECT TOP 0 * FROM ") + QLatin1String(table));
        } catch (const db::Error& e) {
            if (passes(e)) throw;
            return {QStringLiteral("table ") + QLatin1String(table), e.Description()};
        }
    }
    // The census the patient list opens with.
    const QString census = QStringLiteral("STATION..sp_Get_ICU_PatientList");
    try {
        // Asks for the procedure's id rather than running it, so no parameters are needed and no
        // census is read. OBJECT_ID answers null for a name it cannot find, which is why a row
        // with a null value counts as missing.
        const db::Recordset rs = connection.Open(QStringLiteral("SELECT OBJECT_ID(?) AS Id"), {census});
        if (rs.Eof() || rs.Fields(0).Value().isNull())
            return {QStringLiteral("procedure ") + census, QStringLiteral("It knows no object of that name.")};
    } catch (const db::Error& e) {
        if (passes(e)) throw;
        return {QStringLiteral("procedure ") + census, e.Description()};
    }
    // The station's marks of its saves, without which no save could be told kept after a lost COMMIT's answer.
    if (connection.backend().MarksSaves()) {
        const char* marks = "STATION..tbStationSaveMark";
        try {
            connection.Open(QStringLiteral("SELECT TOP 0 * FROM ") + QLatin1String(marks));
        } catch (const db::Error& e) {
            if (passes(e)) throw;
            return {QStringLiteral("table ") + QLatin1String(marks), e.Description()};
        }
    }
    // An empty result means that everything asked for was found.
    return {};
}

} // namespace components
