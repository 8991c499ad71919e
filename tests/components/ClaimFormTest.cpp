// The claim form (CF4): the nurse types the admission's clinical entries by keys and saves them; the form tells
// what is still missing; a changed form asks before it closes; the form prints where the station prints it.
#include "DataFolderFault.h"
#include "Gestures.h"
#include "QuellmarTest.h"
#include "components/clsCF4.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using Press = ScriptedPrompter::Press;

namespace {

// The question the entry window asks when it is closed with unsaved entries; the tests below
// answer it with No, Escape and Enter, and each answer ends differently.
const QString kChanged = QStringLiteral("The CF4 entries were changed. Do you want to save them?");

// Works the real window with key and mouse gestures, then reads STATION..tbNurseCF4 to compare
// what the nurse saw with what was stored. ShowEntry runs the queued window handler before it
// returns, so windows and messages have to be expected on the prompter before the call that raises
// them, and VerifyDone comes after it.
class ClaimForm : public QuellmarTest {
protected:
    // Takes the component from the current user's class factory and sets its inputs before it is
    // shown. Two of them are looked for later: Title as the window's caption and EmployeeCode
    // N1001 in the UserID column. Without showPrint the window keeps its Print button hidden.
    std::shared_ptr<components::clsCF4> Form(const QString& idNum, bool showPrint = false) {
        auto form = modGlobals::CurrentUser->TAVRELClasses().clsCF4();
        form->IdNum = idNum;
        form->StationID = QStringLiteral("ICU");
        form->Title = QStringLiteral("PhilHealth CF4 Entries  - DEMO ( ") + idNum + QStringLiteral(" )");
        form->ShowPrint = showPrint;
        form->HospitalName = QStringLiteral("Demo General Hospital");
        form->HospitalAddress = QStringLiteral("Demo City");
        form->ReportPath = QCoreApplication::applicationDirPath() + QStringLiteral("/Reports");
        form->EmployeeCode = QStringLiteral("N1001");
        return form;
    }
    // Reads one stored column of the admission. A column name cannot be bound as a parameter, so
    // it is joined into the statement and has to come from a literal or from CF4Entries; only the
    // admission number is bound.
    QString Entry(const QString& idNum, const char* column) {
        return Scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                          QStringLiteral(" FROM STATION..tbNurseCF4 WHERE IDNum = ?"),
                      {idNum})
            .toString();
    }
    // Every entry but those named, as another shift left them.
    void Keep(const QString& idNum, const QStringList& leftOut) {
        // The old row goes first, so a second call for the same admission starts from nothing and
        // entries of an earlier call cannot fill a column that is now left out.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCF4 WHERE IDNum = ?"), {idNum});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseCF4 (IDNum) VALUES (?)"), {idNum});
        // Each entry is updated on its own, as the column name changes from one to the next.
        // Outcome comes from a combo box and gets IMPROVED, one of its choices; the others get
        // ENTERED, which a later test reads back to prove that nothing was saved.
        for (const components::CF4Entry& e : components::CF4Entries())
            if (!leftOut.contains(QString::fromLatin1(e.column)))
                Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCF4 SET ") + QString::fromLatin1(e.column) +
                                 QStringLiteral(" = ? WHERE IDNum = ?"),
                             {QLatin1String(e.column) == QLatin1String("Outcome") ? QStringLiteral("IMPROVED")
                                                                                  : QStringLiteral("ENTERED"),
                              idNum});
    }
};

TEST_F(ClaimForm, EntriesTypedByKeysAreKeptForTheAdmissionAndMakeItComplete) {
    auto form = Form(QStringLiteral("2612001"));
    // Seven texts for the seven text boxes. Their order has to be both the tab order of the window
    // and the order of CF4Entries without Outcome, since the test types them by the first and
    // checks them by the second.
    const QStringList typed{QStringLiteral("CHEST PAIN"),        QStringLiteral("ACUTE MI"),
                            QStringLiteral("STEMI, ANTERIOR"),   QStringLiteral("PAIN 2 HOURS PTA"),
                            QStringLiteral("BP 90/60, ST RISE"), QStringLiteral("THROMBOLYSED, STABLE"),
                            QStringLiteral("ASPIRIN, HEPARIN")};
    prompter().ExpectModal<components::frmCF4Entry>([&](components::frmCF4Entry& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("PhilHealth CF4 Entries  - DEMO ( 2612001 )"));
        // Printing is the station's choice; this one does not print.
        EXPECT_TRUE(w.cmdPrint->isHidden());
        // Only the first box is clicked; the others are reached by Tab, so a wrong tab order would
        // put a text into the wrong column.
        gesture::Click(w.txtEntry[0]);
        for (const QString& t : typed) {
            gesture::Type(t);
            // A QPlainTextEdit takes Tab as a character unless it is set to change the focus, so
            // the loop also checks that these boxes pass it on.
            gesture::Tab();
        }
        // After the seventh Tab the outcome box must have the focus, or the Down key would go to
        // another widget. A failed ASSERT leaves only this handler, not the test.
        ASSERT_EQ(gesture::Focused(), w.cboOutcome);
        gesture::Press(Qt::Key_Down);
        EXPECT_EQ(w.cboOutcome->currentText(), QStringLiteral("IMPROVED"));
        // The message appears during the click on Save, so it is expected first.
        prompter().ExpectMessage(QStringLiteral("CF4 entries saved."));
        gesture::Click(w.cmdSave);
        // Saved, Close asks nothing.
        gesture::Click(w.cmdClose);
    });
    form->ShowEntry();
    prompter().VerifyDone();
    // Counts only the typed texts: Outcome is skipped before i moves on, so typed[i] stays in step
    // wherever Outcome stands among the entries.
    int i = 0;
    for (const components::CF4Entry& e : components::CF4Entries()) {
        if (QLatin1String(e.column) == QLatin1String("Outcome")) continue;
        EXPECT_EQ(Entry(QStringLiteral("2612001"), e.column), typed[i++]) << e.column;
    }
    EXPECT_EQ(Entry(QStringLiteral("2612001"), "Outcome"), QStringLiteral("IMPROVED"));
    EXPECT_EQ(Entry(QStringLiteral("2612001"), "UserID"), QStringLiteral("N1001"));
    // With the seven texts and the outcome stored nothing is missing; no requirements window is
    // expected here, and the answer is true.
    EXPECT_TRUE(form->ValidateRequirements());

    // Opened again, the window shows what was kept.
    prompter().ExpectModal<components::frmCF4Entry>([&](components::frmCF4Entry& w) {
        EXPECT_EQ(w.txtEntry[3]->toPlainText(), typed[3]);
        EXPECT_EQ(w.cboOutcome->currentText(), QStringLiteral("IMPROVED"));
        // Nothing was changed since the window opened, so Escape closes it without the question.
        gesture::Escape();
    });
    form->ShowEntry();
    prompter().VerifyDone();
}

// The data folder taken away while the form is open: Save says in the nurse's words that the entries were not
// saved, that they are kept on the screen, and why; the form still knows they are unsaved.
TEST_F(ClaimForm, ASaveAfterTheDataFolderWasRemovedSaysWhatWasNotSavedAndWhy) {
    auto form = Form(QStringLiteral("2612001"));
    prompter().ExpectModal<components::frmCF4Entry>([&](components::frmCF4Entry& w) {
        gesture::Click(w.txtEntry[0]);
        gesture::Type(QStringLiteral("CHEST PAIN"));
        // Removed only after the window has opened and the text is typed, so reading the entries
        // succeeds and Save is the step that fails.
        data_folder::Remove(DataFolder());
        prompter().ExpectMessage(QStringLiteral(
            "The hospital database cannot be reached on its disk: its data folder has been moved or removed, or the "
            "disk or network share that holds it has failed.\n\nPlease notify your IT department.\n\nThe CF4 "
            "entries were not saved. Your entries are kept on the screen."));
        gesture::Click(w.cmdSave);
        EXPECT_EQ(w.txtEntry[0]->toPlainText(), QStringLiteral("CHEST PAIN"));
        // The question still comes after the failed save: the failure has not marked the entries
        // as saved.
        prompter().ExpectMessage(kChanged, ui::Answer::No);
        gesture::Click(w.cmdClose);
    });
    form->ShowEntry();
    prompter().VerifyDone();
}

// Another station corrects the admission's stored entries while this nurse types hers: Save writes nothing over
// the correction, says so, and keeps her entries.
TEST_F(ClaimForm, EntriesCorrectedAtAnotherStationMeanwhileAreNotOverwritten) {
    // The row exists before the window opens, so the form starts from DYSPNEA and the conflict is
    // over a changed row; the next test covers a row that appears later.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseCF4 (IDNum, ChiefComplaint, UserID, StationID, "
                                "LastUpdate) VALUES ('2612001', 'DYSPNEA', 'N1002', 'ICU', GETDATE())"));
    auto form = Form(QStringLiteral("2612001"));
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    prompter().ExpectModal<components::frmCF4Entry>([&](components::frmCF4Entry& w) {
        gesture::Click(w.txtEntry[0]);
        gesture::Press(Qt::Key_End, Qt::ControlModifier);
        gesture::Type(QStringLiteral(", CHEST PAIN"));
        // Comes after the form has read the row and before Save. It sets ChiefComplaint alone and
        // not LastUpdate, so the conflict has to be noticed without a newer time.
        otherStation->Execute(QStringLiteral("UPDATE STATION..tbNurseCF4 SET ChiefComplaint = 'DYSPNEA, FEVER' WHERE "
                                             "IDNum = '2612001'"));
        prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("the CF4 entries of this admission")));
        gesture::Click(w.cmdSave);
        EXPECT_EQ(w.txtEntry[0]->toPlainText(), QStringLiteral("DYSPNEA, CHEST PAIN"));
        prompter().ExpectMessage(kChanged, ui::Answer::No);
        gesture::Click(w.cmdClose);
    });
    form->ShowEntry();
    prompter().VerifyDone();
    EXPECT_EQ(Entry(QStringLiteral("2612001"), "ChiefComplaint"), QStringLiteral("DYSPNEA, FEVER"));
}

// Another station keeps the admission's entries while this nurse types hers: Save writes nothing over them, says so,
// and keeps her entries, still unsaved; read again, the form shows the other station's and a save of them is kept.
TEST_F(ClaimForm, EntriesKeptAtAnotherStationMeanwhileAreNotOverwritten) {
    auto form = Form(QStringLiteral("2612001"));
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    prompter().ExpectModal<components::frmCF4Entry>([&](components::frmCF4Entry& w) {
        gesture::Click(w.txtEntry[0]);
        gesture::Type(QStringLiteral("CHEST PAIN"));
        otherStation->Execute(QStringLiteral("INSERT INTO STATION..tbNurseCF4 (IDNum, ChiefComplaint, UserID, "
                                             "StationID, LastUpdate) VALUES ('2612001', 'DYSPNEA', 'N1002', 'ICU', "
                                             "GETDATE())"));
        prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("the CF4 entries of this admission")));
        gesture::Click(w.cmdSave);
        EXPECT_EQ(w.txtEntry[0]->toPlainText(), QStringLiteral("CHEST PAIN"));
        EXPECT_TRUE(w.Changed());
        prompter().ExpectMessage(kChanged, ui::Answer::No);
        gesture::Click(w.cmdClose);
    });
    form->ShowEntry();
    prompter().VerifyDone();
    EXPECT_EQ(Entry(QStringLiteral("2612001"), "ChiefComplaint"), QStringLiteral("DYSPNEA"));
    // Still the other station's user: the refused save has left no part of its own.
    EXPECT_EQ(Entry(QStringLiteral("2612001"), "UserID"), QStringLiteral("N1002"));
    // Opening the same form again reads the stored row, so DYSPNEA is now the starting point and
    // the save no longer conflicts.
    prompter().ExpectModal<components::frmCF4Entry>([&](components::frmCF4Entry& w) {
        EXPECT_EQ(w.txtEntry[0]->toPlainText(), QStringLiteral("DYSPNEA"));
        gesture::Click(w.txtEntry[0]);
        gesture::Press(Qt::Key_End, Qt::ControlModifier);
        gesture::Type(QStringLiteral(", CHEST PAIN"));
        prompter().ExpectMessage(QStringLiteral("CF4 entries saved."));
        gesture::Click(w.cmdSave);
        gesture::Click(w.cmdClose);
    });
    form->ShowEntry();
    prompter().VerifyDone();
    EXPECT_EQ(Entry(QStringLiteral("2612001"), "ChiefComplaint"), QStringLiteral("DYSPNEA, CHEST PAIN"));
}

TEST_F(ClaimForm, AnIncompleteFormSaysWhatIsMissing) {
    // leftOut holds column names, missing the labels the nurse reads, in the order listed.
    struct Case {
        QStringList leftOut;
        QStringList missing;
    };
    const Case cases[] = {
        {{QStringLiteral("CourseInTheWard"), QStringLiteral("Outcome")},
         {QStringLiteral("Course in the Ward"), QStringLiteral("Outcome of Treatment")}},
        {{QStringLiteral("ChiefComplaint")}, {QStringLiteral("Reason for Admission / Chief Complaint")}},
    };
    // One form serves both cases, so each check has to read the stored entries anew.
    auto form = Form(QStringLiteral("2612002"));
    for (const Case& k : cases) {
        Keep(QStringLiteral("2612002"), k.leftOut);
        QStringList shown;
        prompter().ExpectModal<components::frmCF4Requirements>([&](components::frmCF4Requirements& w) {
            EXPECT_TRUE(w.lblMessage->text().contains(QStringLiteral("2612002")));
            for (int r = 0; r < w.lstMissing->count(); ++r)
                shown << w.lstMissing->item(r)->text();
            gesture::Enter();
        });
        EXPECT_FALSE(form->ValidateRequirements());
        prompter().VerifyDone();
        EXPECT_EQ(shown, k.missing);
    }
    // An admission without any entry lacks them all; blanks count as nothing entered.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCF4 SET ChiefComplaint = '   ' WHERE IDNum = '2612002'"));
    // The case before left only ChiefComplaint out; three blanks stored there change nothing.
    EXPECT_EQ(form->MissingEntries(), QStringList{QStringLiteral("Reason for Admission / Chief Complaint")});
    form->IdNum = QStringLiteral("2612003");
    EXPECT_EQ(form->MissingEntries().size(), qsizetype(components::CF4Entries().size()));
}

TEST_F(ClaimForm, AChangedFormAsksBeforeItClosesByEscapeOrTheCloseBox) {
    Keep(QStringLiteral("2612001"), {});
    auto form = Form(QStringLiteral("2612001"));
    prompter().ExpectModal<components::frmCF4Entry>([&](components::frmCF4Entry& w) {
        gesture::Click(w.txtEntry[1]);
        // Selecting all lets the typing replace ENTERED instead of adding to it.
        w.txtEntry[1]->selectAll();
        gesture::Type(QStringLiteral("SEPSIS"));
        // Escape on the question keeps the window and what was typed.
        prompter().ExpectMessagePressing(kChanged, Press::Escape);
        gesture::Escape();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtEntry[1]->toPlainText(), QStringLiteral("SEPSIS"));
        // No closes without keeping it.
        prompter().ExpectMessage(kChanged, ui::Answer::No);
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    form->ShowEntry();
    prompter().VerifyDone();
    EXPECT_EQ(Entry(QStringLiteral("2612001"), "AdmittingDiagnosis"), QStringLiteral("ENTERED"));

    // Enter on the question takes Yes: kept, then closed.
    prompter().ExpectModal<components::frmCF4Entry>([&](components::frmCF4Entry& w) {
        gesture::Click(w.txtEntry[1]);
        w.txtEntry[1]->selectAll();
        gesture::Type(QStringLiteral("SEPSIS"));
        prompter().ExpectMessagePressing(kChanged, Press::Enter);
        prompter().ExpectMessage(QStringLiteral("CF4 entries saved."));
        gesture::Click(w.cmdClose);
    });
    form->ShowEntry();
    prompter().VerifyDone();
    EXPECT_EQ(Entry(QStringLiteral("2612001"), "AdmittingDiagnosis"), QStringLiteral("SEPSIS"));
}

TEST_F(ClaimForm, TheStationThatPrintsTheFormPrintsWhatIsKept) {
    Keep(QStringLiteral("2612001"), {});
    auto form = Form(QStringLiteral("2612001"), true);
    prompter().ExpectModal<components::frmCF4Entry>([&](components::frmCF4Entry& w) {
        ASSERT_FALSE(w.cmdPrint->isHidden());
        gesture::Click(w.txtEntry[5]);
        w.txtEntry[5]->selectAll();
        gesture::Type(QStringLiteral("WEANED OFF VENTILATOR"));
        // Changed entries are kept before the form prints.
        prompter().ExpectMessage(QStringLiteral("CF4 entries saved."));
        prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
        gesture::Click(w.cmdPrint);
        gesture::Click(w.cmdClose);
    });
    form->ShowEntry();
    prompter().VerifyDone();
    // The print is kept on the form even though no printer was found, so its text can be checked.
    ASSERT_NE(form->LastPrint(), nullptr);
    const QString printed = form->LastPrint()->PrintedLines().join(u'\n');
    EXPECT_TRUE(printed.contains(QStringLiteral("WEANED OFF VENTILATOR"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Course in the Ward"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("2612001"))) << printed.toStdString();
    EXPECT_EQ(Entry(QStringLiteral("2612001"), "CourseInTheWard"), QStringLiteral("WEANED OFF VENTILATOR"));
}

} // namespace
