// The common error message for a save the database refused: what was not saved, that the entries are kept and the
// cause in the nurse's words; the database's own words, which may name another cause, are not shown beside it.
#include "DataFolderFault.h"
#include "QuellmarTest.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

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

TEST_F(ErrorMessage, ARefusalOfTheDatabasesOwnKeepsTheCommonMessage) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString text;
    } cases[] = {
        {"statement refused",
         [this] { Db().Execute(QStringLiteral("INSERT INTO STATION..tbNoSuchTable (x) VALUES (1)")); }, QString()},
        {"not a database error", [] { throw std::runtime_error("Overflow"); },
         QStringLiteral("Overflow\n\n") + kNotify},
    };
    for (const auto& c : cases) {
        QString shown;
        try {
            c.fail();
        } catch (const std::exception& e) {
            shown = modGlobals::ErrorMessageText(e);
        }
        if (c.text.isEmpty()) {
            EXPECT_TRUE(shown.startsWith(QStringLiteral("no such table"))) << c.name << ": " << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QStringLiteral("\n\n") + kNotify)) << c.name;
            EXPECT_FALSE(shown.contains(QStringLiteral("not saved"))) << c.name;
        } else {
            EXPECT_EQ(shown, c.text) << c.name;
        }
    }
}

TEST_F(ErrorMessage, AStatementRefusedInANamedSaveSaysWhatWasNotSaved) {
    prompter().ExpectMessageContaining(QStringLiteral("The charges were not posted. Your entries are kept on the "
                                                      "screen.\n\nno such table"));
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
