#pragma once
#include <QString>

namespace db {
class Connection;
class Error;
} // namespace db

namespace components {

// Where the start was opening the hospital database when it failed: what the message names and which step it gives.
struct OpenRoad {
    enum class Kind {
        Profile, // reading the workstation's connection profile
        Demo,    // the demo database in the user's data folder, built on first start
        Folder,  // an embedded data folder named by the profile (or handed in)
        Server,  // the hospital's SQL Server named by the profile
    };
    Kind kind = Kind::Demo;
    QString folder;   // the embedded data folder
    QString profile;  // the connection profile, when one is read
    QString driver;   // the ODBC driver, data source, server and database the profile names
    QString dsn;
    QString server;
    QString database;
    QString missingObject; // a table or procedure the server database does not hold
};

// The road to the server an ODBC connection text names.
OpenRoad ServerRoad(const QString& odbc, const QString& profile);

// Why a server refused to open a connection, from the driver's SQL states and messages (unixODBC, FreeTDS, SQL
// Server's own numbers).
enum class ServerRefusal { DriverMissing, LoginRefused, DatabaseMissing, TimedOut, Unreachable, Other };
ServerRefusal ServerRefusalOf(const QString& driverText);

// The message of a start whose database could not be opened: that it could not, the cause in plain words (the
// database's own text where there is none), and last the step to take.
QString StartFailureMessage(const db::Error& error, const OpenRoad& road);

// The first tables and procedure the station needs of a hospital's server database. A database without them is not
// the hospital's: the first missing one is given back with what the database said (empty when all are there);
// connection failures pass.
struct MissingObject {
    QString object; // "table PASSWORD..tbPasswordMain"
    QString said;
};
MissingObject FirstMissingHospitalObject(db::Connection& connection);

} // namespace components
