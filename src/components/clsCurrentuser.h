#pragma once
#include "components/ComponentRegistry.h"
#include "components/StartFailure.h"

#include <QString>
#include <memory>

class QWidget;
namespace db {
class Connection;
}

namespace components {

class clsCF4;

// The family's shared classes that start-up switches on: the claim form and the patient-problem window.
class TAVRELClassesObject {
public:
    bool UseClasses = false;
    void InitWithDB(db::Connection* connection) { connection_ = connection; }
    bool Initialised() const { return connection_ != nullptr; }
    void SetPatient(const QString& hospNum, const QString& idNum, const QString& extra, bool flag);
    const QString& HospNum() const { return hospNum_; }
    const QString& IdNum() const { return idNum_; }
    // The claim-form object, the same one on every read.
    std::shared_ptr<components::clsCF4> clsCF4();
    // Shows the problems of the patient last set, modally. Database errors pass to the caller.
    void patientproblems();

private:
    db::Connection* connection_ = nullptr;
    std::shared_ptr<components::clsCF4> cf4_;
    QString hospNum_;
    QString idNum_;
};

// The sign-in component: signs the nurse in and owns the run's one database connection.
class clsCurrentuser : public Component {
public:
    clsCurrentuser();
    ~clsCurrentuser() override;

    QString PasswordDeptCode;
    QWidget* hwndParentForm = nullptr;
    // The embedded data folder to open; empty: the profile's server or the demo database.
    QString DataFolder;

    // Opens the connection, then shows the sign-in dialog; returns when it closes.
    void ShowMain();
    bool Connected() const { return connected_; }
    // The database could not be opened at all (no data folder, a profile that cannot be used, an unreadable
    // database, a server out of reach), as against a nurse who did not sign in: the start then failed.
    bool OpenFailed() const { return openFailed_; }
    // The sign-in dialog closed after the last refused attempt (wrong user ID or access code each time).
    bool SignInRefused() const { return signInRefused_; }
    db::Connection* sqlconnection() const { return connection_.get(); }

    QString EmployeeCode;
    QString EmployeeName;
    QString Initial;
    QString servername;
    QString Database;
    QString UserID;
    QString ServerPassword;
    // The station the user belongs to in the user master; "ALL" for users who serve every station.
    QString Station;

    enum class Check { Accepted, Refused, NoStationAccess, Cancelled };
    // Asks the signed-in user's access code again: Accepted when it is right, Cancelled when the nurse closed the
    // prompt, Refused otherwise.
    Check checkusersettings();
    TAVRELClassesObject& TAVRELClasses() { return classes_; }

    // Where the connection comes from: the profile's ODBC server when it names
    // one, else the embedded database in `dataFolder` (the demo one when empty).
    void OpenConnection(const QString& dataFolder = QString());
    // The workstation's connection profile: connection.ini in the program's configuration folder.
    static QString ConnectionProfilePath();
    // When the profile holds the server's password and other accounts of the workstation may read it: what to say,
    // naming the file and the command that keeps it to the station's account. Empty otherwise.
    static QString ReadableProfileWarning();
    // Hands in an open connection (the test fixture's).
    void UseConnection(std::unique_ptr<db::Connection> connection);

    // Checks a user ID and typed access code against the password database and,
    // when accepted, signs that user in. Database errors pass to the caller.
    Check SignIn(const QString& userId, const QString& accessCode);
    // The same check without signing in.
    Check Verify(const QString& userId, const QString& accessCode, QString* name = nullptr,
                 QString* initial = nullptr) const;

    // SCRAMBLE_ACCESS_CODE() for the embedded database's demo users.
    static void RegisterDatabaseFunctions();

private:
    QString ReadStation(const QString& employeeId) const;
    std::unique_ptr<db::Connection> connection_;
    bool connected_ = false;
    bool openFailed_ = false;
    bool signInRefused_ = false;
    OpenRoad road_; // where the last open was going, for the message of a failure
    TAVRELClassesObject classes_;
};

} // namespace components
