// The take-home revocation on the hospital's server, through the installed FreeTDS driver: the stand-in server runs
// the station's statements on the demo hospital, and drops the link or stops answering at the revocation's write.
// What the nurse is told is what the server holds, once.
#include "Gestures.h"
#include "QuellmarTest.h"
#include "ServerRoad.h"
#include "TdsListener.h"
#include "ValidationScript.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/modGlobals.h"
#include "pharmacy/frmHomeMeds.h"
#include "platform/db/Connection.h"
#include "platform/db/ServerWaits.h"
#include "platform/ui/FlexGrid.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// The demo hospital behind the wire: each statement the driver sends runs on the embedded hospital of the test's data
// folder, a transaction as the link's, undone when its link ends. A statement starting so can instead drop the link,
// or never be answered.
class DemoHospitalOnTheWire {
public:
    DemoHospitalOnTheWire(TdsListener& listener, const QString& folder)
        : hospital_(db::Connection::OpenEmbedded(folder)) {
        hospital_->Inspect(QStringLiteral("CREATE TABLE IF NOT EXISTS STATION.tbStationSaveMark (SaveToken "
                                          "varchar(36) NOT NULL PRIMARY KEY, Workstation nvarchar(128) NULL, SavedAt "
                                          "datetime NOT NULL)"));
        listener.SetHandler([this](const TdsRequest& r) { return Answer(r); });
    }
    void DropLinkOn(const QString& statementStart) {
        std::lock_guard<std::mutex> lock(mutex_);
        dropOn_ = statementStart;
    }
    void HangOn(const QString& statementStart) {
        std::lock_guard<std::mutex> lock(mutex_);
        hangOn_ = statementStart;
    }
    // The next COMMIT is kept, and its answer never comes.
    void HangAfterNextCommit() {
        std::lock_guard<std::mutex> lock(mutex_);
        hangAfterCommit_ = true;
    }
    // What the hospital holds, read outside the station's links.
    QString Text(const QString& sql, const db::Params& params = {}) {
        std::lock_guard<std::mutex> lock(mutex_);
        const db::Recordset rs = hospital_->Inspect(sql, params);
        return rs.Eof() ? QString() : rs.Fields(0).Text();
    }

private:
    TdsAnswer Answer(const TdsRequest& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        TdsAnswer a;
        if ((!dropOn_.isEmpty() && r.sql.startsWith(dropOn_)) || (!hangOn_.isEmpty() && r.sql.startsWith(hangOn_))) {
            // The link ends, or is never answered again: the server undoes what its transaction held.
            a.dropLink = !dropOn_.isEmpty() && r.sql.startsWith(dropOn_);
            a.hang = !a.dropLink;
            Undo();
            return a;
        }
        db::Backend& b = hospital_->backend();
        try {
            if (r.sql == QLatin1String("BEGIN TRANSACTION")) {
                Undo();
                b.Begin();
                inTransaction_ = true;
                return a;
            }
            if (r.sql == QLatin1String("COMMIT TRANSACTION")) {
                if (inTransaction_) b.Commit();
                inTransaction_ = false;
                a.hang = std::exchange(hangAfterCommit_, false);
                return a;
            }
            if (r.sql == QLatin1String("ROLLBACK TRANSACTION")) {
                Undo();
                return a;
            }
            if (r.sql.startsWith(QLatin1String("SET TRANSACTION ISOLATION LEVEL "), Qt::CaseInsensitive)) {
                serializable_ = r.sql.endsWith(QLatin1String("SERIALIZABLE"), Qt::CaseInsensitive);
                return a;
            }
            if (r.sql.startsWith(QLatin1String("SET "), Qt::CaseInsensitive)) return a;
            if (r.sql == QLatin1String("SELECT DB_NAME()")) {
                a.columns = QStringList{QString()};
                a.rows.push_back({QStringLiteral("STATION")});
                return a;
            }
            QString sql = r.sql;
            sql.replace(QRegularExpression(QStringLiteral(R"(@P\d+\b)")), QStringLiteral("?"));
            db::Params values;
            for (const QVariant& v : r.values)
                values << Value(v);
            static const QRegularExpression reads(QStringLiteral(R"(^\s*(SELECT|WITH|EXEC)\b)"),
                                                  QRegularExpression::CaseInsensitiveOption);
            if (!reads.match(sql).hasMatch()) {
                a.rowsAffected = b.Execute(sql, values);
                return a;
            }
            // A read under the server's update locks, or a procedure under the serializable level, is the save's
            // locking read on the embedded hospital too.
            const bool locked = inTransaction_ && (serializable_ || sql.contains(QLatin1String("UPDLOCK")));
            const db::Recordset rs = locked ? b.OpenLocked(sql, values) : b.Open(sql, values);
            a.columns = rs.FieldNames();
            for (db::Recordset row = rs; !row.Eof(); row.MoveNext()) {
                std::vector<QVariant> cells;
                for (int c = 0; c < a.columns.size(); ++c) {
                    const db::Field f = row.Fields(c);
                    cells.push_back(f.IsNull() ? QVariant() : QVariant(f.Text()));
                }
                a.rows.push_back(std::move(cells));
            }
        } catch (const std::exception& e) {
            a.columns.clear();
            a.rows.clear();
            a.error = QString::fromUtf8(e.what());
        }
        return a;
    }
    // A datetime comes as the server's eight bytes: days since 1900 and three-hundredths of a second.
    static QVariant Value(const QVariant& v) {
        if (v.typeId() != QMetaType::QByteArray || v.toByteArray().size() != 8) return v;
        const QByteArray b = v.toByteArray();
        qint32 days;
        quint32 ticks;
        memcpy(&days, b.constData(), 4);
        memcpy(&ticks, b.constData() + 4, 4);
        return QDateTime(QDate(1900, 1, 1).addDays(days), QTime(0, 0)).addMSecs(qint64(ticks) * 10 / 3);
    }
    void Undo() {
        if (!inTransaction_) return;
        inTransaction_ = false;
        try {
            hospital_->backend().Rollback();
        } catch (...) {
        }
    }

    std::mutex mutex_;
    std::unique_ptr<db::Connection> hospital_;
    bool inTransaction_ = false;
    bool serializable_ = false;
    QString dropOn_;
    QString hangOn_;
    bool hangAfterCommit_ = false;
};

const QString kRevokeWrite = QStringLiteral("UPDATE STATION..TBNURSEHOMEMEDS");

// A take-home medicine sent on the embedded road, then the station put on the hospital's server with the window open
// on its list.
class TakeHomeRevocationOnTheServer : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        ASSERT_TRUE(listener_.Listening()) << "no port on the loopback";
        modGlobals::CurrentIdNum = QStringLiteral("2612001");
        modGlobals::CurrentHospNum =
            modGlobals::Db()
                .Open(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"),
                      {modGlobals::CurrentIdNum})
                .Fields(0)
                .Text();
        window_ = std::make_unique<frmHomeMeds>();
        window_->Form_Load();
        for (const char* typed : {"10014", "BID", "6", "AFTER MEALS", "N"}) {
            window_->txtEntry->setText(QLatin1String(typed));
            int key = Qt::Key_Return;
            window_->entry->txtEntry_KeyDown(key, Qt::NoModifier);
        }
        gesture::Show(window_.get());
        AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("1 take-home medicine request(s) sent to the pharmacy."));
        gesture::Click(window_->cmdMedOption[0]);
        prompter().VerifyDone();
        ASSERT_EQ(window_->mshflexList->Rows(), 2);
        number_ = LastColumn(1);
        ASSERT_FALSE(number_.isEmpty());

        server_ = std::make_unique<DemoHospitalOnTheWire>(listener_, DataFolder());
        modGlobals::CurrentUser->UseConnection(db::Connection::OpenServer(listener_.ConnectionString()));
        if (modGlobals::PatientSearch) {
            QString server;
            modGlobals::PatientSearch->InitConnection(&modGlobals::Db(), server);
        }
        db::SetLinkWait([](int) {});
    }
    void TearDown() override {
        window_.reset();
        db::SetLinkWait(nullptr);
        db::SetCommandTimeoutWait(nullptr);
        QuellmarTest::TearDown();
        listener_.SetHandler(nullptr);
    }
    QString LastColumn(int row, int fromEnd = 1) const {
        return window_->mshflexList->TextMatrix(row, window_->mshflexList->Cols() - fromEnd);
    }
    QString Stored() {
        return server_->Text(QStringLiteral("SELECT IFNULL(RECORDSTATUS, '') FROM STATION.TBNURSEHOMEMEDS WHERE "
                                            "REQUESTNUM = ?"),
                             {number_});
    }
    // She picks her request and revokes it, answering the question and the validation; `told` is what she reads
    // after.
    void Revoke(const QStringList& told) {
        gesture::ClickCell(window_->mshflexList, 1, 1);
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke this request?"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"),
                             QStringLiteral("DUPLICATE"));
        for (const QString& words : told)
            prompter().ExpectMessageContaining(words);
        gesture::Click(window_->cmdOption);
        prompter().VerifyDone();
    }

    TdsListener listener_;
    std::unique_ptr<DemoHospitalOnTheWire> server_;
    std::unique_ptr<frmHomeMeds> window_;
    QString number_;
    std::atomic<int> timedOut_{0};
};

// The link drops at the revocation's write: she reads that the link was lost, and only that; the list, read on a new
// link, shows the request pending as the server holds it, and revoking again revokes it.
TEST_F(TakeHomeRevocationOnTheServer, ALinkLostAtTheWriteIsSaidAloneAndTheRequestStaysPending) {
    server_->DropLinkOn(kRevokeWrite);
    Revoke({QStringLiteral("The link to the hospital database was lost; nothing of this save was kept; your entries "
                           "are kept on the screen. Save again: the station links to the hospital database anew. If "
                           "the link is lost again, notify your IT department.\n\nThe take-home request ") +
            number_ + QStringLiteral(" was not revoked.")});
    EXPECT_EQ(Stored(), QString());
    ASSERT_EQ(window_->mshflexList->Rows(), 2);
    EXPECT_EQ(LastColumn(1), number_);
    EXPECT_EQ(LastColumn(1, 2), QStringLiteral("PENDING"));

    server_->DropLinkOn(QString());
    Revoke({});
    EXPECT_EQ(Stored(), QStringLiteral("R"));
    EXPECT_EQ(LastColumn(1, 2), QStringLiteral("REVOKED"));
}

// The server stops answering at the revocation's write: she reads once that it did not answer in time; the rest of
// the gesture says nothing more and leaves the list as it was. The next gesture reads the list anew.
TEST_F(TakeHomeRevocationOnTheServer, AHungWriteIsSaidOnceAndTheListStaysAsItWas) {
    db::SetCommandTimeoutWait(server_road::TimeOutWhenHung(listener_, timedOut_));
    server_->HangOn(kRevokeWrite);
    Revoke({QStringLiteral("The hospital database did not answer in time: it was kept busy too long, or the server "
                           "or its network stopped answering. The station stopped waiting; try again in a moment.\n\n"
                           "Please notify your IT department.\n\nThe take-home request ") +
            number_ + QStringLiteral(" was not revoked.")});
    EXPECT_EQ(listener_.StatementsHung(), 1);
    EXPECT_EQ(Stored(), QString());
    ASSERT_EQ(window_->mshflexList->Rows(), 2);
    EXPECT_EQ(LastColumn(1), number_);
    EXPECT_EQ(LastColumn(1, 2), QStringLiteral("PENDING"));

    server_->HangOn(QString());
    ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
    gesture::Click(window_->Command1);
    prompter().VerifyDone();
    ASSERT_EQ(window_->mshflexList->Rows(), 2);
    EXPECT_EQ(LastColumn(1, 2), QStringLiteral("PENDING"));
}

// The server keeps the revocation and never answers its COMMIT: the station cannot find out whether it was kept, and
// says that once; the rest of the gesture says nothing more. The list is read again once the server answers, the
// revocation then settled: it shows the request revoked, as the server holds it.
TEST_F(TakeHomeRevocationOnTheServer, AHungCommitIsSaidOnceAndTheListShowsWhatTheServerHolds) {
    db::SetCommandTimeoutWait(server_road::TimeOutWhenHung(listener_, timedOut_));
    server_->HangAfterNextCommit();
    Revoke({QStringLiteral("the station could not link to it again to find out whether the save was kept")});
    EXPECT_EQ(Stored(), QStringLiteral("R"));
    // The list read again on a new link finds the revocation kept, and she is told so.
    prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return LastColumn(1, 2) == QLatin1String("REVOKED"); }))
        << LastColumn(1, 2).toStdString();
    prompter().VerifyDone();
    EXPECT_EQ(LastColumn(1), number_);
}

} // namespace
