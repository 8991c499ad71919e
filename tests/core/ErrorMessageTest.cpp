// The common error message for a save the database refused: what was not saved, that the entries are kept and the
// cause in the nurse's words; the database's own words, which may name another cause, go to the logs, not beside it.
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

TEST_F(ErrorMessage, ASaveThatNamedItselfSaysWhatWasNotSavedAndWhy) {
    data_folder::Remove(DataFolder());
    prompter().ExpectMessage(
        QStringLiteral("The vital signs were not saved. Your entries are kept on the screen.\n\n") + kGone +
        QStringLiteral("\n\n") + kNotify);
    {
        const db::SaveNotice notice(QStringLiteral("The vital signs were not saved."));
        Save();
    }
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
}

TEST_F(ErrorMessage, ASaveThatDidNotNameItselfStillSaysNothingWasSavedAndWhy) {
    data_folder::Remove(DataFolder());
    prompter().ExpectMessage(
        QStringLiteral("What you entered was not saved. Your entries are kept on the screen.\n\n") + kGone +
        QStringLiteral("\n\n") + kNotify);
    Save();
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
         QStringLiteral("What you entered was not saved. Your entries are kept on the screen.\n\n") + kRefused +
             QStringLiteral("\n\n") + kNotify,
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
         QStringLiteral("What you entered was not saved. Your entries are kept on the screen.\n\n") + kRefused +
             QStringLiteral("\n\n") + kNotify,
         QStringLiteral("Database failure: [INSERT INTO STATION..tbNurseUserRights; state SQLite result code ")},
        {"not a database error", [] { throw std::runtime_error("Overflow"); },
         QStringLiteral("Overflow\n\n") + kNotify, QString()},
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
    prompter().ExpectMessage(QStringLiteral("The charges were not posted. Your entries are kept on the screen.\n\n") +
                             kRefused + QStringLiteral("\n\n") + kNotify);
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
