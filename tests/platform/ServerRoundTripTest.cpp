// The server road tried end to end through the installed FreeTDS driver, against a stand-in server on the loopback
// that speaks the server's wire protocol: what the station saves reaches it as sent, and what it answers reads back
// through the station's own read path.
#include "TdsListener.h"
#include "platform/db/Connection.h"
#include "platform/db/FailureMessage.h"

#include <QDateTime>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// The stand-in's one table of notes, kept by the statements the tests send; a save's rows wait for its commit.
class NotesServer {
public:
    explicit NotesServer(TdsListener& listener) {
        listener.SetHandler([this](const TdsRequest& r) { return Answer(r); });
    }
    QMap<QString, QString> Kept() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return kept_;
    }
    void DropLinkOn(const QString& statementStart, int times = 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        dropOn_ = statementStart;
        dropsLeft_ = times;
    }

private:
    TdsAnswer Answer(const TdsRequest& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        TdsAnswer a;
        if (!dropOn_.isEmpty() && r.sql.startsWith(dropOn_)) {
            if (--dropsLeft_ <= 0) dropOn_.clear();
            pending_.clear();
            inSave_ = false;
            a.dropLink = true;
            return a;
        }
        if (r.sql == QLatin1String("BEGIN TRANSACTION")) {
            inSave_ = true;
        } else if (r.sql == QLatin1String("COMMIT TRANSACTION")) {
            kept_.insert(pending_);
            pending_.clear();
            inSave_ = false;
        } else if (r.sql == QLatin1String("ROLLBACK TRANSACTION")) {
            pending_.clear();
            inSave_ = false;
        } else if (r.sql.startsWith(QLatin1String("EXEC STATION..Nurse_UpdateVitalSigns"))) {
            (inSave_ ? pending_ : kept_).insert(r.values.value(0).toString(), r.values.value(1).toString());
            a.rowsAffected = 1;
        } else if (r.sql.startsWith(QLatin1String("INSERT INTO STATION..tbNurseNotes"))) {
            (inSave_ ? pending_ : kept_).insert(r.values.value(0).toString(), r.values.value(1).toString());
            a.rowsAffected = 1;
        } else if (r.sql.startsWith(QLatin1String("EXEC PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"))) {
            // The account's own status, read by the hospital's procedure from the admission's row.
            a.columns = QStringList{QStringLiteral("IsReceivableUpdate")};
            a.rows.push_back({1});
        } else if (r.sql.startsWith(QLatin1String("Update Patient_Data..tbPatient Set LateCharges = 0"))) {
            (inSave_ ? pending_ : kept_).insert(QStringLiteral("LateCharges ") + r.values.value(0).toString(),
                                                QStringLiteral("0"));
            a.rowsAffected = 1;
        } else if (r.sql.startsWith(QLatin1String("SELECT IdNum, Notes FROM STATION..tbNurseNotes"))) {
            a.columns = QStringList{QStringLiteral("IdNum"), QStringLiteral("Notes")};
            const QString id = r.values.value(0).toString();
            if (kept_.contains(id)) a.rows.push_back({id, kept_.value(id)});
        } else if (r.sql.startsWith(QLatin1String("SELECT Notes, LEN(Notes) AS Length FROM STATION..tbNurseNotes"))) {
            a.columns = QStringList{QStringLiteral("Notes"), QStringLiteral("Length")};
            const QString id = r.values.value(0).toString();
            if (kept_.contains(id)) a.rows.push_back({kept_.value(id), int(kept_.value(id).size())});
        }
        return a;
    }

    mutable std::mutex mutex_;
    QMap<QString, QString> kept_;
    QMap<QString, QString> pending_;
    bool inSave_ = false;
    QString dropOn_;
    int dropsLeft_ = 0;
};

class ServerRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(listener_.Listening()) << "no port on the loopback";
        try {
            connection_ = db::Connection::OpenServer(listener_.ConnectionString());
        } catch (const db::Error& e) {
            FAIL() << "the FreeTDS driver did not connect to the stand-in server: " << e.Description().toStdString();
        }
    }

    TdsListener listener_;
    NotesServer server_{listener_};
    std::unique_ptr<db::Connection> connection_;
};

// A note past a few hundred characters, and past 4,000, saved whole through the driver reads back whole through the
// station's own read path, where the server answers it as nvarchar(max); at TDS 7.4 and at 7.2, the least the
// station takes.
TEST_F(ServerRoundTrip, ALongNoteSavedWholeReadsBackWhole) {
    const QString nonLatin = QStringLiteral("Peña, Niño; 血圧 120/80; Ελληνικά 😷; ");
    for (const QString& version : {QStringLiteral("7.4"), QStringLiteral("7.2")}) {
        std::unique_ptr<db::Connection> connection;
        try {
            connection = db::Connection::OpenServer(listener_.ConnectionString(version));
        } catch (const db::Error& e) {
            ADD_FAILURE() << "TDS " << version.toStdString() << ": " << e.Description().toStdString();
            continue;
        }
        db::Connection& c = *connection;
        for (int length : {300, 4001, 9000}) {
            QString note = nonLatin;
            while (note.size() < length)
                note += QStringLiteral("BP stable, patient resting. ");
            note = note.left(length - 4) + QStringLiteral("end.");
            const QString id = QStringLiteral("%1-%2").arg(version).arg(length);
            const std::string what = "TDS " + version.toStdString() + ", " + std::to_string(length) + " characters";
            c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, Notes) VALUES (?, ?)"), {id, note});
            EXPECT_TRUE(server_.Kept().value(id) == note) << what << " reached the server otherwise";
            const db::Recordset rs =
                c.Open(QStringLiteral("SELECT IdNum, Notes FROM STATION..tbNurseNotes WHERE IdNum = ?"), {id});
            ASSERT_EQ(rs.RecordCount(), 1) << what;
            EXPECT_EQ(rs.Fields(QStringLiteral("IdNum")).Text(), id) << what;
            EXPECT_FALSE(rs.Fields(QStringLiteral("Notes")).IsNull()) << what << " read back as NULL";
            const QString read = rs.Fields(QStringLiteral("Notes")).Text();
            EXPECT_EQ(read.size(), note.size()) << what;
            EXPECT_TRUE(read == note) << what << " read back otherwise";
            // A long text before other columns leaves them to be read as they are.
            const db::Recordset first = c.Open(
                QStringLiteral("SELECT Notes, LEN(Notes) AS Length FROM STATION..tbNurseNotes WHERE IdNum = ?"), {id});
            ASSERT_EQ(first.RecordCount(), 1) << what;
            EXPECT_TRUE(first.Fields(QStringLiteral("Notes")).Text() == note) << what;
            EXPECT_EQ(first.Fields(QStringLiteral("Length")).Int(), note.size()) << what;
        }
    }
}

// The link dropped in the middle of a vital-sign save: the nurse is told the link was lost and nothing of the save
// was kept, whatever words the driver used; the next save opens a new link with the same login and the station's
// session settings, and is kept, without a restart.
TEST_F(ServerRoundTrip, ASaveWhoseLinkIsLostIsSaidSoAndTheNextSaveWorksWithoutARestart) {
    db::Connection& c = *connection_;
    const int loginsBefore = listener_.Logins();
    const auto save = [&c](const QString& bp) {
        const db::SaveNotice notice(QStringLiteral("The vital signs were not saved."));
        db::Transaction t(c);
        c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, Notes) VALUES (?, ?)"),
                  {QStringLiteral("2612001"), QStringLiteral("Vital signs taken.")});
        c.Execute(QStringLiteral("STATION..Nurse_UpdateVitalSigns ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DONE', ''"),
                  {QStringLiteral("VS-2612001"), bp, QStringLiteral("37.2"), QStringLiteral("88"), QStringLiteral("18"),
                   QStringLiteral("98"), QStringLiteral("N1001"), QStringLiteral("ICU"),
                   QDateTime(QDate(2026, 12, 15), QTime(8, 0)), db::Null<QString>()});
        t.Commit();
    };
    server_.DropLinkOn(QStringLiteral("EXEC STATION..Nurse_UpdateVitalSigns"));
    try {
        save(QStringLiteral("120/80"));
        ADD_FAILURE() << "the save was taken although its link was lost";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Kind(), db::Error::Cause::LinkLost) << e.Description().toStdString();
        EXPECT_EQ(db::FailureMessage(e).toStdString(),
                  QStringLiteral("The link to the hospital database was lost; nothing of this save was kept; your "
                                 "entries are kept on the screen. Save again: the station links to the hospital "
                                 "database anew. If the link is lost again, notify your IT department.\n\nThe vital "
                                 "signs were not saved.")
                      .toStdString());
        // The driver's own words go to the logs.
        EXPECT_TRUE(db::FailureDetails(e).endsWith(e.Description())) << db::FailureDetails(e).toStdString();
    }
    EXPECT_TRUE(server_.Kept().isEmpty()) << "part of the lost save was kept";
    EXPECT_EQ(listener_.Logins(), loginsBefore);

    // The nurse saves again: a new link, the same login, the session settings set again, and the save kept.
    const int statementsBefore = listener_.Statements().size();
    save(QStringLiteral("120/80"));
    EXPECT_EQ(listener_.Logins(), loginsBefore + 1);
    EXPECT_EQ(listener_.LoginsTaken(), QStringList(loginsBefore + 1, QStringLiteral("station@STATION")))
        << listener_.LoginsTaken().join(u' ').toStdString();
    EXPECT_TRUE(listener_.Statements().mid(statementsBefore).contains(QStringLiteral("SET DATEFORMAT mdy")))
        << listener_.Statements().mid(statementsBefore).join(u'|').toStdString();
    EXPECT_EQ(server_.Kept().value(QStringLiteral("VS-2612001")), QStringLiteral("120/80"));
    EXPECT_EQ(server_.Kept().value(QStringLiteral("2612001")), QStringLiteral("Vital signs taken."));
    // And reads go on as before.
    EXPECT_EQ(c.Open(QStringLiteral("SELECT IdNum, Notes FROM STATION..tbNurseNotes WHERE IdNum = ?"),
                     {QStringLiteral("2612001")})
                  .RecordCount(),
              1);
}

// A link lost while the station reads (a watch's poll, a list) is named too when the reading made again on a new
// link is lost as well, and the next reading links anew; a reading lost once is made again and answers at once.
TEST_F(ServerRoundTrip, AReadingWhoseLinkIsLostIsSaidSoAndTheNextReadingWorks) {
    db::Connection& c = *connection_;
    c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, Notes) VALUES (?, ?)"),
              {QStringLiteral("2612002"), QStringLiteral("Resting.")});
    const QString read = QStringLiteral("SELECT IdNum, Notes FROM STATION..tbNurseNotes WHERE IdNum = ?");
    const int loginsBefore = listener_.Logins();
    server_.DropLinkOn(QStringLiteral("SELECT IdNum, Notes"));
    EXPECT_EQ(c.Open(read, {QStringLiteral("2612002")}).RecordCount(), 1);
    EXPECT_EQ(listener_.Logins(), loginsBefore + 1);
    server_.DropLinkOn(QStringLiteral("SELECT IdNum, Notes"), 2);
    try {
        c.Open(read, {QStringLiteral("2612002")});
        ADD_FAILURE() << "an answer came over a lost link";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.Kind(), db::Error::Cause::LinkLost) << e.Description().toStdString();
        EXPECT_EQ(db::FailureMessage(e).toStdString(),
                  QStringLiteral("The link to the hospital database was lost while the station was reading from it. "
                                 "Try again: the station links to the hospital database anew. If the link is lost "
                                 "again, notify your IT department.")
                      .toStdString());
    }
    const db::Recordset rs = c.Open(read, {QStringLiteral("2612002")});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("Notes")).Text(), QStringLiteral("Resting."));
}

// Late charges on a hospital's server: the account is guarded by the hospital's procedure, read through the lock, and
// the save then clears the admission's late-charge flag. The procedure's body is the server's own, so what it holds
// is known by its declaration: the save is taken on the server as on the embedded database.
TEST_F(ServerRoundTrip, ASaveGuardedByTheAccountsProcedureClearsTheLateChargeFlag) {
    db::Connection& c = *connection_;
    {
        db::Transaction t(c);
        const db::Recordset open = c.OpenLocked(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate ?"),
                                                {QStringLiteral("2608141")});
        ASSERT_FALSE(open.Eof());
        EXPECT_TRUE(open.Fields(QStringLiteral("IsReceivableUpdate")).Bool());
        EXPECT_EQ(c.Execute(QStringLiteral("Update Patient_Data..tbPatient Set LateCharges = 0 Where IDNum = ?"),
                            {QStringLiteral("2608141")}),
                  1);
        t.Commit();
    }
    EXPECT_EQ(server_.Kept().value(QStringLiteral("LateCharges 2608141")), QStringLiteral("0"))
        << listener_.Statements().join(u'|').toStdString();

    // A table the procedure does not hold is still refused unread.
    db::Transaction t(c);
    c.OpenLocked(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate ?"), {QStringLiteral("2608141")});
    EXPECT_THROW(c.Execute(QStringLiteral("Update STATION..tbNurseNotes Set Notes = '' Where IdNum = ?"),
                           {QStringLiteral("2608141")}),
                 db::Error);
}

} // namespace
