// The request windows as the nurse meets them: the chart's Pharmacy command, the menu's button, the item typed into
// the box over the grid with Enter after each entry, Save by a click, the doctor and the nurse answered.
#include "Gestures.h"
#include "ServerRoad.h"
#include "components/FamilyComponents.h"
#include "PharmacyFixture.h"
#include "pharmacy/MedicationWindows.h"
#include "pharmacy/frmHomeMeds.h"
#include "pharmacy/frmTranscription.h"
#include "platform/ui/UnsavedEntries.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include <QPushButton>
#include <functional>

using pharmacy::Role;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class RequestGestures : public server_road::OnEachRoad<PharmacyTest> {
protected:
    void SetUp() override {
        PharmacyTest::SetUp();
        pharmacy::RegisterMedicationWindows();
        gesture::Show(chart);
    }
    void TearDown() override {
        for (const char* name : {"frmAdministeredMeds", "frmHomeMeds", "frmTranscription", "frmTranscriptionStatus"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        PharmacyTest::TearDown();
    }
    // The chart's Pharmacy (or Central Supply) command opens the menu; the menu's button `index` opens a window of
    // type W, where `act` works and closes it; the menu's Close ends.
    template <class W> void InMenuWindow(int index, std::function<void(W&)> act, bool supplies = false) {
        prompter().ExpectModal<pharmacy::frmPharmacyRequest>([this, index, act](pharmacy::frmPharmacyRequest& menu) {
            prompter().ExpectModal<W>([act](W& w) { act(w); });
            gesture::Click(menu.cmdRequest[index]);
            gesture::Click(menu.cmdRequest[3]);
        });
        gesture::Click(chart->cmdNextPatient[supplies ? 2 : 1]);
        prompter().VerifyDone();
    }
    // Each entry typed into the box and Enter.
    static void Entries(std::initializer_list<const char*> typed) {
        for (const char* t : typed) {
            gesture::Type(QLatin1String(t));
            gesture::Enter();
        }
    }
    QString Text(const QString& sql) { return Scalar(sql).toString(); }
    static QString GridCell(pharmacy::RequestEntry& w, int row, Role role) {
        return w.mshflexEntry->TextMatrix(row, w.ColumnOf(role));
    }
};

TEST_P(RequestGestures, TheNurseTypesAMedicineRequestSavesItAndCloses) {
    InMenuWindow<pharmacy::frmPHEntry>(0, [this](pharmacy::frmPHEntry& w) {
        ASSERT_EQ(gesture::Focused(), w.txtEntry) << "the box waits in the first row's code";
        Entries({"10014", "TID", "3", "after meals", "N"});
        EXPECT_EQ(GridCell(w, 1, Role::Code), QStringLiteral("10014"));
        EXPECT_EQ(GridCell(w, 1, Role::Quantity), QStringLiteral("3"));
        EXPECT_EQ(GridCell(w, 1, Role::Remarks), QStringLiteral("AFTER MEALS"));
        EXPECT_EQ(w.mshflexEntry->Row(), 2);
        AnswerSave();
        gesture::Click(w.cmdMedOption[0]);
        EXPECT_TRUE(w.Saved());
        EXPECT_FALSE(w.isVisible()) << "a saved request closes its window";
    });
    EXPECT_EQ(Text(QStringLiteral("SELECT ItemID + '|' + Dosage + '|' + CAST(Quantity AS varchar(10)) + '|' + Remarks "
                                  "+ '|' + Stat + '|' + UserID + '|' + DoctorID FROM STATION..tbNurseLogBook WHERE "
                                  "IDNum = '2612001' AND RevenueID = 'PH' AND ItemID = '10014'")),
              QStringLiteral("10014|TID|3|AFTER MEALS|N|N1001|109"));
}

// Escape on the sign-in of a save, then Enter on the question that follows: the save ends there with nothing sent,
// and the typed request waits in the window; the nurse is not sent back into the sign-in.
TEST_P(RequestGestures, EnterAfterALeftSignInEndsTheSaveAndKeepsTheRequest) {
    InMenuWindow<pharmacy::frmPHEntry>(0, [this](pharmacy::frmPHEntry& w) {
        Entries({"10014", "TID", "3", "after meals", "N"});
        AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
        EscapeUserValidation(prompter());
        prompter().ExpectMessagePressing(
            QStringLiteral("Entered request(s) will not be saved! \r\nDo you want to save and send the request(s)?"),
            ScriptedPrompter::Press::Enter);
        gesture::Click(w.cmdMedOption[0]);
        prompter().VerifyDone();
        EXPECT_FALSE(w.Saved());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(GridCell(w, 1, Role::Code), QStringLiteral("10014"));
        prompter().ExpectMessage(QStringLiteral("You will lose entered requests. Do you want to close the window?"),
                                 ui::Answer::Yes);
        gesture::Click(w.cmdMedOption[1]);
    });
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IDNum = '2612001' AND ItemID = "
                                   "'10014'")),
              0);
}

// The request grid's columns are read whole: each heading, and a whole item code in the code column.
TEST_P(RequestGestures, TheRequestGridShowsEachHeadingAndAWholeItemCode) {
    InMenuWindow<pharmacy::frmPHEntry>(0, [](pharmacy::frmPHEntry& w) {
        ui::FlexGrid* grid = w.mshflexEntry;
        QFont bold = grid->font();
        bold.setBold(true);
        const QFontMetrics heading(bold);
        const QFontMetrics cell(grid->font());
        constexpr int kMargins = 8; // the cell's padding on both sides
        for (int c = 0; c < grid->Cols(); ++c) {
            const QString text = grid->TextMatrix(0, c);
            if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 1 || text.isEmpty()) continue;
            EXPECT_GE(grid->columnWidth(c), heading.horizontalAdvance(text) + kMargins) << text.toStdString();
        }
        EXPECT_GE(grid->columnWidth(w.ColumnOf(Role::Code)),
                  cell.horizontalAdvance(QStringLiteral("MED01")) + kMargins);
        gesture::Click(w.cmdMedOption[1]);
    });
}

TEST_P(RequestGestures, TheNurseTypesATakeHomeMedicineSendsItRevokesItAndCloses) {
    Hospital(QStringLiteral("TakeHomeMeds"), 1);
    InMenuWindow<frmHomeMeds>(2, [this](frmHomeMeds& w) {
        ASSERT_EQ(gesture::Focused(), w.txtEntry) << "the box waits in the first row's code";
        Entries({"10014", "BID", "6", "after meals", "N"});
        EXPECT_EQ(GridCell(w, 1, Role::Amount), QStringLiteral("231"));
        AnswerSave();
        prompter().ExpectMessage(QStringLiteral("1 take-home medicine request(s) sent to the pharmacy."));
        gesture::Click(w.cmdMedOption[0]);
        EXPECT_TRUE(GridCell(w, 1, Role::Code).isEmpty()) << "a fresh grid for the next request";
        EXPECT_EQ(w.mshflexList->Rows(), 2);
        // The nurse clicks the pending request in the list and revokes it with her reason.
        gesture::ClickCell(w.mshflexList, 1, 1);
        prompter().ExpectMessagePressing(QStringLiteral("Are you sure you want to revoke this request?"),
                                         ScriptedPrompter::Press::Enter);
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"),
                             QStringLiteral("PATIENT STAYS ONE MORE DAY"));
        gesture::Click(w.cmdOption);
        EXPECT_EQ(w.mshflexList->TextMatrix(1, w.mshflexList->Cols() - 2), QStringLiteral("REVOKED"));
        gesture::Click(w.cmdMedOption[1]);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(Text(QStringLiteral("SELECT ITEMID + '|' + FREQUENCYID + '|' + CAST(QUANTITY AS varchar(10)) + '|' + "
                                  "REMARKS + '|' + USERID + '|' + DOCTORID + '|' + RECORDSTATUS + '|' + REVOKE_USERID "
                                  "FROM STATION..TBNURSEHOMEMEDS WHERE IDNUM = '2612001'")),
              QStringLiteral("10014|BID|6|AFTER MEALS|N1001|109|R|N1002"));
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '2612001' AND UserID = "
                                  "'N1002' AND Remarks LIKE 'REVOKED TAKE HOME REQUEST:%:PATIENT STAYS ONE MORE DAY'")),
              QStringLiteral("1"));
}

TEST_P(RequestGestures, TheNurseTypesASupplyRequestSavesItAndCloses) {
    InMenuWindow<pharmacy::frmCSREntry>(
        0,
        [this](pharmacy::frmCSREntry& w) {
            ASSERT_EQ(gesture::Focused(), w.txtEntry) << "the box waits in the first row's code";
            Entries({"20012", "2", "for line change", "Y"});
            EXPECT_EQ(GridCell(w, 1, Role::Amount), QStringLiteral("190"));
            EXPECT_EQ(w.mshflexEntry->Row(), 2);
            AnswerSave();
            gesture::Click(w.cmdMedOption[0]);
            EXPECT_TRUE(w.Saved());
            EXPECT_FALSE(w.isVisible()) << "a saved request closes its window";
        },
        true);
    EXPECT_EQ(Text(QStringLiteral("SELECT RevenueID + '|' + CAST(Quantity AS varchar(10)) + '|' + Stat + '|' + Remarks "
                                  "FROM STATION..tbNurseLogBook WHERE IDNum = '2612001' AND ItemID = '20012'")),
              QStringLiteral("CS|2|Y|FOR LINE CHANGE"));
}

// A name that matches no item is said as the list searched it (codes beginning with the text, names holding it
// anywhere), and the box keeps the keyboard for another try: no empty list opens, in the medicine request as in the
// supply request.
TEST_P(RequestGestures, ANameMatchingNoItemIsSaidInsteadOfAnEmptyList) {
    const QString said = QStringLiteral("No item has a code beginning with \"XQZW\" or a name containing \"XQZW\".");
    InMenuWindow<pharmacy::frmPHEntry>(0, [this, said](pharmacy::frmPHEntry& w) {
        ASSERT_EQ(gesture::Focused(), w.txtEntry);
        prompter().ExpectMessage(said);
        Entries({"xqzw"});
        prompter().VerifyDone();
        EXPECT_EQ(gesture::Focused(), w.txtEntry);
        gesture::CloseBox(&w);
    });
    InMenuWindow<pharmacy::frmCSREntry>(
        0,
        [this, said](pharmacy::frmCSREntry& w) {
            prompter().ExpectMessage(said);
            Entries({"xqzw"});
            prompter().VerifyDone();
            EXPECT_EQ(gesture::Focused(), w.txtEntry);
            gesture::CloseBox(&w);
        },
        true);
}

// A supply named instead of coded comes from the list of items; the box then stands on its preset quantity with the
// "1" selected, so the "2" the nurse types is the quantity requested, not 12.
TEST_P(RequestGestures, ASupplyPickedFromTheListTakesTheQuantityTypedOverItsPreset) {
    InMenuWindow<pharmacy::frmCSREntry>(
        0,
        [this](pharmacy::frmCSREntry& w) {
            prompter().ExpectModal<components::frmDrugList>([](components::frmDrugList& list) {
                for (int r = 0; r < list.lstItems->rowCount(); ++r)
                    if (list.lstItems->item(r, 0)->text() == u"20012") gesture::DoubleClickCell(list.lstItems, r, 0);
            });
            Entries({"iv cannula"});
            ASSERT_EQ(GridCell(w, 1, Role::Code), QStringLiteral("20012"));
            ASSERT_EQ(w.mshflexEntry->Col(), w.ColumnOf(Role::Quantity));
            // The window system gives the window its activation back once the list has gone, after the window's
            // own work has placed the box: the box takes the keyboard again.
            gesture::ActivationComesBack(&w);
            ASSERT_EQ(gesture::Focused(), w.txtEntry);
            EXPECT_EQ(w.txtEntry->selectedText(), QStringLiteral("1"));
            Entries({"2", "for line change", "N"});
            EXPECT_EQ(GridCell(w, 1, Role::Quantity), QStringLiteral("2"));
            EXPECT_EQ(GridCell(w, 1, Role::Amount), QStringLiteral("190"));
            AnswerSave();
            gesture::Click(w.cmdMedOption[0]);
            EXPECT_TRUE(w.Saved());
        },
        true);
    EXPECT_EQ(Text(QStringLiteral("SELECT CAST(Quantity AS varchar(10)) FROM STATION..tbNurseLogBook WHERE IDNum = "
                                  "'2612001' AND ItemID = '20012'")),
              QStringLiteral("2"));
}

// At a hospital that lists medicines by generic name, a brand typed by its code comes with the dosage "PRN": Enter on
// it keeps it, and the request goes out with it.
TEST_P(RequestGestures, TheProposedDosagePrnIsAccepted) {
    Hospital(QStringLiteral("Bygeneric"), 1);
    InMenuWindow<pharmacy::frmPHEntry>(0, [this](pharmacy::frmPHEntry& w) {
        Entries({"10014"});
        ASSERT_EQ(GridCell(w, 1, Role::DosageCode), QStringLiteral("PRN"));
        ASSERT_EQ(w.mshflexEntry->Col(), w.ColumnOf(Role::DosageCode));
        ASSERT_EQ(w.txtEntry->text(), QStringLiteral("PRN"));
        gesture::Enter();
        prompter().VerifyDone();
        EXPECT_EQ(GridCell(w, 1, Role::DosageCode), QStringLiteral("PRN"));
        EXPECT_EQ(GridCell(w, 1, Role::Quantity), QStringLiteral("1"));
        Entries({"1", "for fever", "N"});
        AnswerSave();
        gesture::Click(w.cmdMedOption[0]);
        EXPECT_TRUE(w.Saved());
    });
    EXPECT_EQ(Text(QStringLiteral("SELECT ItemID + '|' + Dosage + '|' + CAST(Quantity AS varchar(10)) FROM "
                                  "STATION..tbNurseLogBook WHERE IDNum = '2612001' AND RevenueID = 'PH' AND ItemID = "
                                  "'10014'")),
              QStringLiteral("10014|PRN|1"));
}

// Requests sent at 11 in the morning, at 1 in the afternoon and in the new year: the list puts the newest on top and
// shows each request's date and time as the station sent it.
TEST_P(RequestGestures, TakeHomeRequestsAreListedNewestFirstAcrossNoonAndTheNewYear) {
    Hospital(QStringLiteral("TakeHomeMeds"), 1);
    const QDateTime sent[] = {QDateTime(QDate(2026, 12, 12), QTime(11, 5)),
                              QDateTime(QDate(2026, 12, 12), QTime(13, 10)), QDateTime(QDate(2027, 1, 2), QTime(9, 0))};
    const char* items[] = {"10011", "10014", "10015"};
    InMenuWindow<frmHomeMeds>(2, [&](frmHomeMeds& w) {
        for (int i = 0; i < 3; ++i) {
            db::clock::Fix(sent[i]);
            gesture::Click(w.mshflexEntry);
            w.txtEntry->setFocus();
            Entries({items[i], "OD", "1", "", "N"});
            AnswerSave();
            prompter().ExpectMessage(QStringLiteral("1 take-home medicine request(s) sent to the pharmacy."));
            gesture::Click(w.cmdMedOption[0]);
        }
        ASSERT_EQ(w.mshflexList->Rows(), 4);
        // The list shows the procedure's answer by place (its captions are the hospital's own): the time of the
        // request is its seventh column, beside the grid's fixed one.
        const int dateCol = 7;
        ASSERT_GT(w.mshflexList->Cols(), dateCol);
        EXPECT_EQ(w.mshflexList->TextMatrix(1, dateCol), QStringLiteral("01/02/2027 09:00:00 AM"));
        EXPECT_EQ(w.mshflexList->TextMatrix(2, dateCol), QStringLiteral("12/12/2026 01:10:00 PM"));
        EXPECT_EQ(w.mshflexList->TextMatrix(3, dateCol), QStringLiteral("12/12/2026 11:05:00 AM"));
        gesture::Click(w.cmdMedOption[1]);
    });
    db::clock::Fix(FixedNow());
    // Kept as dates: the table sorts by the moment of the request.
    QStringList byDate;
    for (db::Recordset rs = Db().Open(QStringLiteral("SELECT ITEMID FROM STATION..TBNURSEHOMEMEDS WHERE IDNUM = "
                                                     "'2612001' ORDER BY REQUESTDATE"));
         !rs.Eof(); rs.MoveNext())
        byDate << rs.Fields(0).Text();
    EXPECT_EQ(byDate, (QStringList{"10011", "10014", "10015"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSEHOMEMEDS WHERE YEAR(REQUESTDATE) = 2027")), 1);
}

// Close, the close box and Escape ask about the typed request; Enter and Escape on the question both keep the
// window with it, and only Yes drops it.
TEST_P(RequestGestures, TheCloseBoxAndEscapeAskAboutTypedRequestsAsCloseDoes) {
    const QString question = QStringLiteral("You will lose entered requests. Do you want to close the window?");
    enum class How { Close, CloseBox, Escape };
    for (const How how : {How::Close, How::CloseBox, How::Escape}) {
        SCOPED_TRACE(int(how));
        InMenuWindow<pharmacy::frmPHEntry>(0, [&](pharmacy::frmPHEntry& w) {
            const auto leave = [&] {
                if (how == How::Close)
                    gesture::Click(w.cmdMedOption[1]);
                else if (how == How::CloseBox)
                    gesture::CloseBox(&w);
                else
                    gesture::Escape();
            };
            Entries({"10014"});
            ASSERT_FALSE(GridCell(w, 1, Role::Description).isEmpty());
            for (const auto press : {ScriptedPrompter::Press::Escape, ScriptedPrompter::Press::Enter}) {
                prompter().ExpectMessagePressing(question, press);
                leave();
                prompter().VerifyDone();
                EXPECT_TRUE(w.isVisible()) << "No keeps the typed request";
                EXPECT_EQ(GridCell(w, 1, Role::Code), QStringLiteral("10014"));
            }
            prompter().ExpectMessage(question, ui::Answer::Yes);
            leave();
            EXPECT_FALSE(w.isVisible());
        });
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IDNum = '2612001' AND ItemID = "
                                   "'10014'")),
              0);
}

// The station's end reaching the request window in front asks about the typed request once: No keeps the window with
// it, Yes lets it go with no second question from the window's own close.
TEST_P(RequestGestures, TheStationsEndAsksAboutTheTypedRequestOnce) {
    const QString question = QString::fromLatin1(ui::kLoseEntriesQuestion);
    InMenuWindow<pharmacy::frmPHEntry>(0, [&](pharmacy::frmPHEntry& w) {
        Entries({"10014"});
        ASSERT_FALSE(GridCell(w, 1, Role::Description).isEmpty());
        prompter().ExpectMessage(question, ui::Answer::No);
        EXPECT_FALSE(ui::CloseAsItsCloseBox(&w));
        prompter().VerifyDone();
        EXPECT_TRUE(w.isVisible()) << "No keeps the typed request";
        EXPECT_EQ(GridCell(w, 1, Role::Code), QStringLiteral("10014"));
        prompter().ExpectMessage(question, ui::Answer::Yes);
        EXPECT_TRUE(ui::CloseAsItsCloseBox(&w));
        prompter().VerifyDone();
        EXPECT_FALSE(w.isVisible());
    });
}

// The take-home and transcription windows close at once on Close, by the close box or by Escape: nothing typed there
// is asked about.
TEST_P(RequestGestures, TakeHomeAndTranscriptionWindowsCloseAtOnce) {
    Hospital(QStringLiteral("TakeHomeMeds"), 1);
    enum class How { Close, CloseBox, Escape };
    for (const How how : {How::Close, How::CloseBox, How::Escape}) {
        SCOPED_TRACE(int(how));
        const auto close = [how](pharmacy::RequestEntry& w) {
            Entries({"10014"});
            ASSERT_FALSE(GridCell(w, 1, Role::Description).isEmpty());
            // Closing may unload the window and destroy it while its modal loop still runs.
            const QPointer<QWidget> window(&w);
            if (how == How::Close)
                gesture::Click(w.cmdMedOption[1]);
            else if (how == How::CloseBox)
                gesture::CloseBox(&w);
            else
                gesture::Escape();
            EXPECT_TRUE(!window || !window->isVisible());
        };
        InMenuWindow<frmHomeMeds>(2, [&](frmHomeMeds& w) { close(w); });
        prompter().ExpectModal<frmTranscription>([&](frmTranscription& w) { close(w); });
        ui::OpenWindow(QStringLiteral("frmTranscription"));
        prompter().VerifyDone();
    }
    EXPECT_TRUE(prompter().Messages().empty());
}

// No button of the station shows the transcription window; its registered opener does, modally.
TEST_P(RequestGestures, TheNurseTypesATranscriptionAndItsSaveClosesTheWindow) {
    const qint64 counter = Scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum")).toLongLong();
    prompter().ExpectModal<frmTranscription>([this](frmTranscription& w) {
        ASSERT_EQ(gesture::Focused(), w.txtEntry) << "the box waits in the first row's code";
        Entries({"10014", "TID", "3", "after meals"});
        EXPECT_EQ(GridCell(w, 1, Role::Quantity), QStringLiteral("3"));
        prompter().ExpectMessage(QStringLiteral("Transcription successfully saved."));
        gesture::Click(w.cmdMedOption[0]);
        EXPECT_FALSE(w.isVisible());
    });
    ui::OpenWindow(QStringLiteral("frmTranscription"));
    prompter().VerifyDone();
    EXPECT_EQ(Text(QStringLiteral("SELECT ItemID + '|' + DosageID + '|' + CAST(Quantity AS varchar(10)) + '|' + "
                                  "Remarks + '|' + AssessNum FROM STATION..tbNurseTranscriptionNotes")),
              QStringLiteral("10014|TID|3|AFTER MEALS|AS") + QString::number(counter));
}

// The status list opened from the transcription window: a click on the note, Revoke and its question answered by
// Enter; no validation is asked.
TEST_P(RequestGestures, TheNurseRevokesATranscriptionFromItsStatusList) {
    prompter().ExpectModal<frmTranscription>([this](frmTranscription& w) {
        Entries({"10014", "TID", "3", "after meals"});
        prompter().ExpectMessage(QStringLiteral("Transcription successfully saved."));
        gesture::Click(w.cmdMedOption[0]);
    });
    ui::OpenWindow(QStringLiteral("frmTranscription"));
    prompter().VerifyDone();

    prompter().ExpectModal<frmTranscription>([this](frmTranscription& w) {
        prompter().ExpectModal<frmTranscriptionStatus>([this](frmTranscriptionStatus& list) {
            ASSERT_EQ(list.MSHFlexAssess->TextMatrix(1, 3), QStringLiteral("10014"));
            gesture::ClickCell(list.MSHFlexAssess, 1, 3);
            prompter().ExpectMessagePressing(QStringLiteral("Are you sure to revoke this transcription?"),
                                             ScriptedPrompter::Press::Enter);
            gesture::Click(list.cmdOption[0]);
            EXPECT_EQ(list.MSHFlexAssess->TextMatrix(1, 7), QStringLiteral("REVOKED"));
            gesture::Click(list.cmdOption[1]);
            EXPECT_FALSE(list.isVisible());
        });
        gesture::Click(w.cmdList);
        gesture::Show(&w);
        gesture::Click(w.cmdMedOption[1]);
        EXPECT_FALSE(w.isVisible());
    });
    ui::OpenWindow(QStringLiteral("frmTranscription"));
    prompter().VerifyDone();
    EXPECT_EQ(
        Text(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseTranscriptionNotes WHERE ItemID = '10014'")),
        QStringLiteral("R"));
}

INSTANTIATE_TEST_SUITE_P(Roads, RequestGestures, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
