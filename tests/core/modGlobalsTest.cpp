#include "LostAnswerLink.h"
#include "OwnerOnly.h"
#include "QuellmarTest.h"
#include "components/clsCurrentuser.h"
#include "core/clsParameters.h"
#include "core/frmCustomMessage.h"
#include "core/modGlobals.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <csignal>
#include <map>
#include <sys/resource.h>

using namespace modGlobals;

namespace {

TEST(TextRoutines, NullToSpaceReplacesTheValueItself) {
    QVariant null;
    EXPECT_EQ(NullToSpace(null), QStringLiteral(" "));
    EXPECT_EQ(null.toString(), QStringLiteral(" "));
    QVariant empty = QString();
    EXPECT_EQ(NullToSpace(empty), QString());
    QVariant number = 12;
    EXPECT_EQ(NullToSpace(number), QStringLiteral("12"));
    EXPECT_EQ(number.typeId(), QMetaType::QString);
}

TEST(TextRoutines, PadTextLeftFillsFixedWidthColumns) {
    struct Case {
        const char* text;
        int width;
        int mode;
        const char* expected;
    } cases[] = {
        {"  ab ", 5, 1, "ab   "},
        {"abcdef", 5, 1, "abcdef"},
        {" abcde ", 5, 1, " abcde "}, // trimmed length equals the width: returned untrimmed
        {"ab", 5, 2, ""},
        {"", 3, 1, "   "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadTextLeft(QString::fromUtf8(c.text), c.width, c.mode), QString::fromUtf8(c.expected)) << c.text;
}

TEST(TextRoutines, BlankValuesAndQuantities) {
    EXPECT_TRUE(IsBlankValue(QStringLiteral("   ")));
    EXPECT_TRUE(IsBlankValue(QVariant()));
    EXPECT_FALSE(IsBlankValue(QStringLiteral(" a ")));
    EXPECT_FALSE(IsBlankValue(0));

    clsParameters::Shared().Reset();
    struct Case {
        const char* text;
        bool whole;
    } cases[] = {{"12", true}, {"1.5", false}, {"-1", false}, {"", true}, {"1 ", false}, {"abc", false}};
    for (const auto& c : cases) EXPECT_EQ(IsValidQuantityText(QString::fromUtf8(c.text)), c.whole) << c.text;
    clsParameters::Shared().AllowDecimalQty = true;
    for (const auto& c : cases) EXPECT_TRUE(IsValidQuantityText(QString::fromUtf8(c.text))) << c.text;
    clsParameters::Shared().Reset();
}

TEST(KeyFilters, KeepOnlyTheKeysOfNumbers) {
    struct Case {
        int key;
        int decimalResult;
        int digitResult;
    } cases[] = {
        {0, 0, 0},     {8, 8, 8},   {46, 46, 0}, {47, 47, 0}, {48, 48, 48}, {57, 57, 57},
        {45, 0, 0},    {65, 0, 0},  {97, 0, 0},  {13, 0, 0},  {32, 0, 0},   {58, 0, 0},
    };
    for (const auto& c : cases) {
        int a = c.key, b = c.key;
        FilterDecimalKey(a);
        FilterDigitKey(b);
        EXPECT_EQ(a, c.decimalResult) << c.key;
        EXPECT_EQ(b, c.digitResult) << c.key;
    }
}

TEST(Progress, RangeRunsFromZero) {
    QProgressBar bar;
    bar.setRange(5, 9);
    InitProgressRange(&bar, 1, 0);
    EXPECT_EQ(bar.minimum(), 5);
    EXPECT_EQ(bar.maximum(), 9);
    InitProgressRange(&bar, 1, 40);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 40);
}

TEST(ClinicalNote, CallsBuildAFormattedDocumentAtTheCaret) {
    QTextEdit box;
    box.setPlainText(QString());
    AddClinicalNoteText(&box, QStringLiteral("Vital signs: "), 10, QStringLiteral("Arial"), 0x0000FF, true);
    AddClinicalNoteText(&box, QStringLiteral("BP 120/80"), 8, QStringLiteral("Courier New"), 0x000000, false);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Vital signs: BP 120/80"));
    QTextCursor c(box.document());
    c.setPosition(3);
    EXPECT_TRUE(c.charFormat().font().bold());
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0)); // 0xBBGGRR: red
    EXPECT_EQ(c.charFormat().fontPointSize(), 10);
    c.setPosition(16);
    EXPECT_FALSE(c.charFormat().font().bold());
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));

    // With the text selected, Prepend puts the new text before it.
    QTextCursor sel = box.textCursor();
    sel.setPosition(13);
    sel.setPosition(22, QTextCursor::KeepAnchor);
    box.setTextCursor(sel);
    AddClinicalNoteText(&box, QStringLiteral("[AM] "), 8, QStringLiteral("Arial"), 0, false, true);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Vital signs: [AM] BP 120/80"));
    EXPECT_EQ(box.textCursor().position(), box.toPlainText().size());
}

using CommonRoutines = QuellmarTest;

TEST_F(CommonRoutines, ErrorMessageAsksToNotifyIT) {
    prompter().ExpectMessage(QStringLiteral("Disk full\n\nPlease notify your IT department."));
    ShowErrorMessage(QStringLiteral("Disk full"));
    ASSERT_EQ(prompter().Messages().size(), 1u);
    EXPECT_EQ(prompter().Messages()[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(prompter().Messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(prompter().Messages()[0].buttons, ui::Buttons::OKOnly);
}

TEST_F(CommonRoutines, ServerClockComesFromTheDatabase) {
    ServerNow = QDateTime();
    RefreshServerDate();
    EXPECT_EQ(ServerNow, FixedNow());
}

TEST_F(CommonRoutines, StationLogRowCarriesTheCallersValues) {
    WriteStationLog(QStringLiteral("0000123456"), QStringLiteral("DELETED NURSE NOTES: pt's \"pain\"; -- ok"),
                    QStringLiteral("N1001"), QStringLiteral("ICU"));
    const db::Recordset rs = Db().Open(QStringLiteral("SELECT * FROM STATION..tbStationLogs"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("Idnum")).Text(), QStringLiteral("0000123456"));
    EXPECT_EQ(rs.Fields(QStringLiteral("Remarks")).Text(), QStringLiteral("DELETED NURSE NOTES: pt's \"pain\"; -- ok"));
    EXPECT_EQ(rs.Fields(QStringLiteral("UserID")).Text(), QStringLiteral("N1001"));
    EXPECT_EQ(rs.Fields(QStringLiteral("StationID")).Text(), QStringLiteral("ICU"));
    EXPECT_EQ(rs.Fields(QStringLiteral("Transdate")).DateTime(), FixedNow());
}

TEST_F(CommonRoutines, StationLogFailureNeverDisturbsTheCaller) {
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbStationLogs"));
    // No message may show (the scripted prompter fails on any), and nothing is thrown.
    EXPECT_NO_THROW(WriteStationLog(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("N1001"), QStringLiteral("ICU")));
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(CommonRoutines, AStationLogRowABusyDatabaseRefusedGoesInWithTheNextRow) {
    // Another workstation holds the database past this one's wait.
    auto other = db::Connection::OpenEmbedded(DataFolder());
    other->BeginTrans();
    other->Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Transdate, Remarks) VALUES (GETDATE(), 'other')"));
    Db().SetCommandTimeout(1);
    WriteStationLog(QStringLiteral("1"), QStringLiteral("first"), QStringLiteral("N1001"), QStringLiteral("ICU"));
    other->CommitTrans();
    db::clock::Advance(5);
    WriteStationLog(QStringLiteral("1"), QStringLiteral("second"), QStringLiteral("N1001"), QStringLiteral("ICU"));
    QStringList rows;
    for (db::Recordset rs = Db().Inspect(QStringLiteral("SELECT Remarks, Transdate FROM STATION..tbStationLogs WHERE "
                                                        "UserID = 'N1001' ORDER BY rowid"));
         !rs.Eof(); rs.MoveNext())
        rows << rs.Fields(0).Text() + QLatin1Char('@') + rs.Fields(1).DateTime().toString(QStringLiteral("HH:mm"));
    // Kept, not lost, and written with the time it happened, before the row that followed it.
    EXPECT_EQ(rows, (QStringList{"first@09:30", "second@09:35"}));
    EXPECT_TRUE(prompter().Messages().empty());
}

using StationLogOverALostAnswer = lost_answer::Over<QuellmarTest>;

// A station-log row whose answer was lost after the server kept it waits on the workstation with its mark; the
// station is then off over a weekend, and the first save of the next start clears the marks older than a day. The
// row is sent again only where the server does not hold it: it is stored once.
TEST_F(StationLogOverALostAnswer, ARowKeptOnTheWorkstationOverAWeekendIsStoredOnce) {
    const auto rows = [this](const char* idNum) {
        return link_->hospital
            ->Open(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks = "
                                  "'Revoke MSS Referral'"),
                   {QString::fromLatin1(idNum)})
            .Fields(0)
            .Int();
    };
    link_->nextCommit = lost_answer::Loss::KeptThenLost;
    link_->away = true;
    WriteStationLog(QStringLiteral("2612061"), QStringLiteral("Revoke MSS Referral"), QStringLiteral("N1001"),
                    QStringLiteral("ICU"));
    EXPECT_EQ(rows("2612061"), 1) << "the server kept it";
    // Monday, three days on.
    link_->away = false;
    db::clock::Advance(3 * 24 * 60);
    // The program starts again on a new link and makes the day's first save, which clears the old marks.
    const auto startAndSave = [this](const QString& idNum) {
        CurrentUser->UseConnection(lost_answer::Connect(link_));
        db::Transaction save(Db());
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID) VALUES "
                                    "(?, GETDATE(), 'first save of the day', 'N1001')"),
                     {idNum});
        save.Commit();
    };
    startAndSave(QStringLiteral("2612063"));
    WriteStationLog(QStringLiteral("2612062"), QStringLiteral("Revoke MSS Referral"), QStringLiteral("N1001"),
                    QStringLiteral("ICU"));
    EXPECT_EQ(rows("2612061"), 1) << "the row kept over the weekend, stored once";
    EXPECT_EQ(rows("2612062"), 1);
    EXPECT_TRUE(prompter().Messages().empty());
    // Once settled, its mark goes with the next clearing, as every other old mark of this workstation.
    db::clock::Advance(2 * 24 * 60);
    startAndSave(QStringLiteral("2612064"));
    EXPECT_EQ(link_->hospital->Inspect(QStringLiteral("SELECT COUNT(*) FROM STATION.tbStationSaveMark")).Fields(0).Int(),
              1)
        << "only the mark of the save just made";
}

// While it lives, no file of this process can take a byte more, as on a disk with no room left: the system's limit on
// a process's file size stands in for the disk.
class NoRoomForFiles {
public:
    NoRoomForFiles() {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = before_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomForFiles() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    NoRoomForFiles(const NoRoomForFiles&) = delete;
    NoRoomForFiles& operator=(const NoRoomForFiles&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};

// The station-log rows kept on the workstation: each outbox file and what it holds.
std::map<QString, QByteArray> KeptStationLogRows() {
    std::map<QString, QByteArray> kept;
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    for (const QString& name : folder.entryList({QStringLiteral("station-log-outbox-*.jsonl")}, QDir::Files)) {
        QFile f(folder.filePath(name));
        f.open(QIODevice::ReadOnly);
        kept[name] = f.readAll();
    }
    return kept;
}

// The sign-in's row on a full disk: the database cannot take it and the workstation cannot keep it. The nurse is told
// the row is lost, and the rows kept earlier stay whole: the file is never left empty or cut.
TEST_F(CommonRoutines, AStationLogRowNeitherTheDatabaseNorTheDiskTakesIsSaidAndTheKeptRowsStayWhole) {
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbStationLogs"));
    for (const bool keptBefore : {false, true}) {
        SCOPED_TRACE(keptBefore ? "rows kept before" : "nothing kept before");
        QTemporaryDir dataHome;
        const owner_only::ScopedEnv home("XDG_DATA_HOME", dataHome.path());
        if (keptBefore)
            WriteStationLog(QStringLiteral("1"), QStringLiteral("earlier"), QStringLiteral("N1001"), QStringLiteral("ICU"));
        const auto before = KeptStationLogRows();
        ASSERT_EQ(before.size(), keptBefore ? 1u : 0u);
        {
            const NoRoomForFiles full;
            prompter().ExpectMessageContaining(QStringLiteral("The station log did not record \"Log In: Version: 2.1\""));
            WriteStationLog(QStringLiteral("N1001"), QStringLiteral("Log In: Version: 2.1"), QStringLiteral("N1001"),
                            QStringLiteral("ICU"));
        }
        prompter().VerifyDone();
        EXPECT_EQ(KeptStationLogRows(), before);
    }
}

TEST_F(CommonRoutines, SchemaProbesAnswerFromTheCatalogue) {
    EXPECT_EQ(GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Save_Station_Logs")), 4);
    EXPECT_EQ(GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_NoSuchProcedure")), 0);
    EXPECT_FALSE(IsStoredProcMissing(QStringLiteral("STATION"), QStringLiteral("sp_Save_Station_Logs")));
    EXPECT_TRUE(IsStoredProcMissing(QStringLiteral("STATION"), QStringLiteral("sp_NoSuchProcedure")));
    // The catalogue is per database, as the server's is.
    EXPECT_TRUE(IsStoredProcMissing(QStringLiteral("PATIENT_DATA"), QStringLiteral("sp_Save_Station_Logs")));
    // The probe leaves the connection in the database it was in; named statements are unaffected.
    EXPECT_EQ(Db().CurrentDatabase(), QStringLiteral("STATION"));
    EXPECT_NO_THROW(Db().Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")));
    Db().Execute(QStringLiteral("USE PATIENT_DATA"));
    EXPECT_FALSE(IsStoredProcMissing(QStringLiteral("STATION"), QStringLiteral("sp_Save_Station_Logs")));
    EXPECT_EQ(Db().CurrentDatabase(), QStringLiteral("PATIENT_DATA"));
}

TEST_F(CommonRoutines, SchemaProbeFailureShowsTheErrorAndTakesTheDefault) {
    Db().Execute(QStringLiteral("DROP VIEW main.information_schema_parameters"));
    Db().Execute(QStringLiteral("DROP VIEW main.sys_procedures"));
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    EXPECT_EQ(GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Save_Station_Logs")), 0);
    EXPECT_TRUE(IsStoredProcMissing(QStringLiteral("STATION"), QStringLiteral("sp_Save_Station_Logs")));
    // A database name that is not one fails the same way.
    prompter().ExpectRefusal(QStringLiteral("does not exist"));
    EXPECT_EQ(GetProcParamCount(QStringLiteral("NOWHERE"), QStringLiteral("x")), 0);
}

TEST_F(CommonRoutines, RecordsetHasFieldIgnoresCaseAndLeavesTheRowsAlone) {
    db::Recordset rs = Db().Open(QStringLiteral("SELECT 1 AS ParamCount, 2 AS Other UNION ALL SELECT 3, 4"));
    rs.MoveNext();
    EXPECT_TRUE(RecordsetHasField(rs, QStringLiteral("paramcount")));
    EXPECT_TRUE(RecordsetHasField(rs, QStringLiteral("OTHER")));
    EXPECT_FALSE(RecordsetHasField(rs, QStringLiteral("Param")));
    EXPECT_EQ(rs.Fields(0).Int(), 3);
}

TEST_F(CommonRoutines, CustomMessageShowsEachTextInAFreshWindow) {
    frmCustomMessage* first = nullptr;
    prompter().ExpectModal<frmCustomMessage>([&first](frmCustomMessage& w) {
        first = &w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Message"));
        EXPECT_EQ(w.txtMessage->toPlainText(), QStringLiteral("The patient has pending requests."));
        EXPECT_TRUE(w.txtMessage->isReadOnly());
        w.Command1->click();
    });
    prompter().ExpectModal<frmCustomMessage>([](frmCustomMessage& w) {
        EXPECT_EQ(w.txtMessage->toPlainText(), QStringLiteral("Second text"));
        w.Command1->click();
    });
    ShowCustomMessage(QStringLiteral("The patient has pending requests."));
    EXPECT_EQ(ui::Forms::Find<frmCustomMessage>(), nullptr);
    ShowCustomMessage(QStringLiteral("Second text"));
    EXPECT_EQ(ui::Forms::Find<frmCustomMessage>(), nullptr);
}

TEST_F(CommonRoutines, CustomMessageKeepsTheKeyboardOnOK) {
    prompter().ExpectModal<frmCustomMessage>([](frmCustomMessage& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        w.txtMessage->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(w.focusWidget(), w.Command1);
        w.Command1->click();
    });
    ShowCustomMessage(QStringLiteral("text"));
}

TEST_F(CommonRoutines, UnloadAllFormsSparesOnlyTheFirstWindow) {
    auto* main = new QWidget;
    ui::Forms::Add(main);
    UnloadAllForms();
    EXPECT_EQ(ui::Forms::Count(), 1);
    ui::Forms::Add(new QWidget);
    ui::Forms::Add(new QWidget);
    UnloadAllForms();
    ASSERT_EQ(ui::Forms::Count(), 1);
    EXPECT_EQ(ui::Forms::Loaded().front(), main);
}

// A box asked for while a save still holds its write transaction would keep every other station's saves waiting on
// the nurse: the save is undone first, the nurse is told, and nothing of it can be written or committed after.
TEST_F(CommonRoutines, AMessageInsideASaveUndoesTheSaveFirst) {
    const auto logs = [this] {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbStationLogs WHERE Remarks = 'HALF A SAVE'"));
    };
    prompter().ExpectMessageContaining(QStringLiteral("so that save was undone and nothing of it was written"));
    prompter().ExpectMessage(QStringLiteral("Saved."));
    {
        db::Transaction tx(Db());
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES (?, "
                                    "GETDATE(), 'HALF A SAVE')"),
                     {QStringLiteral("2612001")});
        ui::MsgBox(QStringLiteral("Saved."));
        EXPECT_EQ(logs(), 0);
        EXPECT_THROW(Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) "
                                                 "VALUES (?, GETDATE(), 'HALF A SAVE')"),
                                  {QStringLiteral("2612001")}),
                     db::Error);
        EXPECT_THROW(tx.Commit(), db::Error);
    }
    prompter().VerifyDone();
    EXPECT_EQ(logs(), 0);
    // The connection serves the next save as before.
    {
        db::Transaction tx(Db());
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES (?, "
                                    "GETDATE(), 'HALF A SAVE')"),
                     {QStringLiteral("2612001")});
        tx.Commit();
    }
    EXPECT_EQ(logs(), 1);
}

} // namespace
