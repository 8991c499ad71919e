// The common error message for a save the database refused: the cause in the nurse's words, a blank line and whom to
// tell; then what was not saved and that the entries are kept. The database's own words, which may name another
// cause, go to the logs, not beside it.
#include "DataFolderFault.h"
#include "ProgramLog.h"
#include "QuellmarTest.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompter.h"

namespace {

const QString kGone = QStringLiteral(
    "The hospital database cannot be reached on its disk: its data folder has been moved or removed, or the disk or "
    "network share that holds it has failed.");
const QString kNotify = QStringLiteral("Please notify your IT department.");

class ErrorMessage : public QuellmarTest {
protected:
    // A save of one station-log row in its own transaction, its failure shown as the windows show it.
    void Save() {
        try {
            db::Transaction t(Db());
            Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) "
                                        "VALUES ('2612001', GETDATE(), 'turned to the left')"));
            t.Commit();
        } catch (const std::exception& e) {
            modGlobals::ShowErrorMessage(e);
        }
    }
};

// The message's own words first; what was not saved follows them, named by the save or else in general words.
TEST_F(ErrorMessage, TheCauseAndWhomToTellComeFirstAndWhatWasNotSavedFollows) {
    data_folder::Remove(DataFolder());
    const struct {
        const char* name;
        QString notice;
        QString text;
    } cases[] = {
        {"a save that named itself", QStringLiteral("The vital signs were not saved."),
         kGone + QStringLiteral("\n\n") + kNotify +
             QStringLiteral("\n\nThe vital signs were not saved. Your entries are kept on the screen.")},
        {"a save that did not", QString(),
         kGone + QStringLiteral("\n\n") + kNotify +
             QStringLiteral("\n\nWhat you entered was not saved. Your entries are kept on the screen.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter().ExpectMessage(c.text);
        {
            const db::SaveNotice notice(c.notice);
            Save();
        }
        prompter().VerifyDone();
        ASSERT_FALSE(prompter().Messages().empty());
        EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
        EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Information);
    }
}

// A window's own failure words open its message with the error's description; what the station adds (what was not
// saved and that her entries are kept, whom to tell) follows.
TEST_F(ErrorMessage, AWindowsOwnWordsComeFirstAndTheStationsFollow) {
    data_folder::Remove(DataFolder());
    prompter().ExpectMessage(QStringLiteral("Error While Saving Patient Profile  ") + kGone +
                             QStringLiteral("\n\nThe patient profile was not saved. Your entries are kept on the "
                                            "screen.\n\n") +
                             kNotify);
    try {
        const db::SaveNotice notice(QStringLiteral("The patient profile was not saved."));
        db::Transaction t(Db());
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) "
                                    "VALUES ('2612001', GETDATE(), 'profile')"));
        t.Commit();
    } catch (const std::exception& e) {
        ui::MsgBox(modGlobals::ErrorMessageText(QStringLiteral("Error While Saving Patient Profile  "), e),
                   ui::Buttons::OKOnly);
    }
}

TEST_F(ErrorMessage, TheInnermostNoticeSpeaksAndEachEndsWithItsSave) {
    data_folder::Remove(DataFolder());
    prompter().ExpectMessageContaining(QStringLiteral("The note's signature was not saved. Your entries are kept"));
    prompter().ExpectMessageContaining(QStringLiteral("The nurses' note was not saved. Your entries are kept"));
    prompter().ExpectMessageContaining(QStringLiteral("What you entered was not saved."));
    {
        const db::SaveNotice outer(QStringLiteral("The nurses' note was not saved."));
        {
            const db::SaveNotice inner(QStringLiteral("The note's signature was not saved."));
            Save();
        }
        Save();
    }
    Save();
}

const QString kRefused = QStringLiteral(
    "The hospital database refused it for a reason the station cannot put in plain words; what the database said is "
    "written to the station log for your IT department.");

// A write the database refused for a cause of its own (a key, a missing table, a procedure's check) is said in plain
// words; its own words, the statement and the state go to the station log and the program's log. A failure that is
// no database's keeps its text.
TEST_F(ErrorMessage, ARefusalOfTheDatabasesOwnIsSaidPlainlyAndItsWordsAreLogged) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString text;
        QString logged; // the start of the station log's row
    } cases[] = {
        {"a statement refused",
         [this] { Db().Execute(QStringLiteral("INSERT INTO STATION..tbNoSuchTable (x) VALUES (1)")); },
         kRefused + QStringLiteral("\n\n") + kNotify +
             QStringLiteral("\n\nWhat you entered was not saved. Your entries are kept on the screen."),
         QStringLiteral("Database failure: [INSERT INTO STATION..tbNoSuchTable")},
        {"a key",
         [this] {
             db::Transaction t(Db());
             for (int i = 0; i < 2; ++i)
                 Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) "
                                             "VALUES (?, '|1')"),
                              {QStringLiteral("N7001")});
             t.Commit();
         },
         kRefused + QStringLiteral("\n\n") + kNotify +
             QStringLiteral("\n\nWhat you entered was not saved. Your entries are kept on the screen."),
         QStringLiteral("Database failure: [INSERT INTO STATION..tbNurseUserRights; state SQLite result code ")},
        {"not a database error", [] { throw std::runtime_error("Overflow"); }, QStringLiteral("Overflow\n\n") + kNotify,
         QString()},
    };
    for (const auto& c : cases) {
        ProgramLogLines().clear();
        prompter().ExpectMessage(c.text);
        try {
            c.fail();
        } catch (const std::exception& e) {
            modGlobals::ShowErrorMessage(e);
        }
        const QStringList warned = ProgramLogLines();
        const db::Recordset rs = Db().Open(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Remarks "
                                                          "LIKE 'Database failure:%'"));
        if (c.logged.isEmpty()) {
            EXPECT_TRUE(rs.Eof()) << c.name;
            continue;
        }
        ASSERT_EQ(rs.RecordCount(), 1) << c.name;
        const QString row = rs.Fields(0).Text();
        EXPECT_TRUE(row.startsWith(c.logged)) << c.name << ": " << row.toStdString();
        EXPECT_TRUE(row.contains(QStringLiteral("no such table")) || row.contains(QStringLiteral("UNIQUE")))
            << c.name << ": " << row.toStdString();
        EXPECT_TRUE(warned.filter(QStringLiteral("Database failure: [")).size() == 1)
            << c.name << ": " << warned.join(u'|').toStdString();
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE Remarks LIKE 'Database failure:%'"));
    }
}

TEST_F(ErrorMessage, AStatementRefusedInANamedSaveSaysWhatWasNotSaved) {
    prompter().ExpectMessage(kRefused + QStringLiteral("\n\n") + kNotify +
                             QStringLiteral("\n\nThe charges were not posted. Your entries are kept on the screen."));
    const db::SaveNotice notice(QStringLiteral("The charges were not posted."));
    try {
        db::Transaction t(Db());
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNoSuchTable (x) VALUES (1)"));
        t.Commit();
    } catch (const std::exception& e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace
