// The patient's doctors: loaded from the admission and the station's procedure, changed through the doctor lookup,
// saved as one list with its station-log line. Only the slots the window showed are sent, so a doctor it did not
// show is never wiped.
#include "Gestures.h"
#include "ServerRoad.h"
#include "NursingFixture.h"
#include "components/clsCodeSearch.h"
#include "core/HospitalSettings.h"
#include "nursing/frmDoctors.h"
#include "platform/ui/Units.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kSaved = QStringLiteral("Successfully updated patient's doctors.");

// On each road: the embedded database, and the demo behind a server through the installed driver.
class Doctors : public server_road::OnEachRoad<NursingTest> {
protected:
    QString Slot(const char* idNum, const char* column) {
        return Text(QStringLiteral("SELECT ISNULL(%1, '') FROM PATIENT_DATA..tbPatient WHERE IDNum = ?")
                        .arg(QLatin1String(column)),
                    {QString::fromLatin1(idNum)});
    }
    static QString LogOf(const QStringList& codes) { return codes.join(u',') + QStringLiteral(" - DOCTORS"); }
    // The nurse types a code and presses Enter: the doctor lookup names the doctor.
    static void TypeCode(frmDoctors& w, int row, const QString& code) {
        w.txtDoctor[row]->selectAll();
        TypeKeys(w.txtDoctor[row], code + QStringLiteral("\r"));
    }
};

TEST_P(Doctors, TheNurseChangesDoctorsAndTheSaveKeepsTheRest) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_TRUE(chart->cmdShowdoctor->isEnabled());
    ASSERT_TRUE(chart->cmdNextPatient[10]->isEnabled());
    prompter().ExpectModal<frmDoctors>([&](frmDoctors& w) {
        EXPECT_FALSE(w.SMSMode);
        EXPECT_EQ(w.lblPatient[0]->text(), QStringLiteral(" Patient : ") + chart->txtPatient->text());
        EXPECT_EQ(w.txtDoctor[0]->text(), QStringLiteral("101"));
        EXPECT_EQ(w.lblDoctorName[0]->text(), QStringLiteral("Aquino, Roberto D."));
        EXPECT_EQ(w.txtDoctor[2]->text(), QStringLiteral("104"));
        EXPECT_EQ(w.lblDoctorName[2]->text(), QStringLiteral(" Domingo, Teresa Lopez"));
        EXPECT_EQ(w.txtDoctor[6]->text(), QStringLiteral("107"));
        EXPECT_TRUE(w.txtDoctor[7]->text().isEmpty());
        EXPECT_EQ(w.width(), ui::TwipsToPixels(6300));
        EXPECT_TRUE(w.cmdOption[2]->isHidden());
        EXPECT_TRUE(w.txtDoctor[0]->isReadOnly());
        EXPECT_FALSE(w.cmdDoc[0]->isEnabled());
        TypeCode(w, 3, QStringLiteral("110"));
        EXPECT_EQ(w.lblDoctorName[3]->text(), QStringLiteral("Ilagan, Victor Pascual"));
        // Typed without the lookup: named from the doctor file when saved.
        TypeKeys(w.txtDoctor[7], QStringLiteral("111"));
        EXPECT_TRUE(w.lblDoctorName[7]->text().isEmpty());
        w.cmdOption[0]->click();
    });
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(kSaved);
    chart->cmdShowdoctor->click();
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Slot("2612001", "AttendingDr4"), QStringLiteral("110"));
    EXPECT_EQ(Slot("2612001", "AttendingDr6"), QStringLiteral("111"));
    for (const char* kept : {"AttendingDr1", "AttendingDr2", "AttendingDr3", "AdmittingDr", "ReferringDr"})
        EXPECT_FALSE(Slot("2612001", kept).isEmpty()) << kept;
    EXPECT_EQ(Logged(QStringLiteral("2612001"),
                     LogOf({"101", "103", "104", "110", "", "101", "107", "111", "", "", "", "", "", "", "", "", ""})),
              1);
    // The update log dates the two slots that changed.
    EXPECT_EQ(Text(QStringLiteral("SELECT DR4 FROM STATION..TBUPDATEDRLOGS WHERE IDNUM = '2612001'")).left(10),
              QStringLiteral("2026-12-12"));
    EXPECT_EQ(Text(QStringLiteral("SELECT DR6 FROM STATION..TBUPDATEDRLOGS WHERE IDNUM = '2612001'")).left(10),
              QStringLiteral("2026-12-12"));
    EXPECT_EQ(Text(QStringLiteral("SELECT DR3 FROM STATION..TBUPDATEDRLOGS WHERE IDNUM = '2612001'")).left(10),
              QStringLiteral("2026-12-10"));
    EXPECT_EQ(chart->txtDoctor2->text(), QStringLiteral("Aquino, Roberto D."));
}

// The lookup button of an empty row offers the whole doctor file; the doctor the nurse picks fills the row. A name
// that begins no doctor's is said.
TEST_P(Doctors, TheLookupButtonOfAnEmptyRowOffersEveryDoctor) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    prompter().ExpectModal<frmDoctors>([&](frmDoctors& w) {
        ASSERT_TRUE(w.txtDoctor[7]->text().isEmpty());
        int offered = 0;
        prompter().ExpectModal<components::CodeSearchList>([&](components::CodeSearchList& list) {
            offered = list.lvwCandidates->rowCount();
            for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
                if (list.lvwCandidates->item(r, 0)->text() == QStringLiteral("110")) list.Pick(r);
        });
        gesture::Click(w.cmdDoc[7]);
        EXPECT_GT(offered, 5);
        EXPECT_EQ(w.txtDoctor[7]->text(), QStringLiteral("110"));
        EXPECT_EQ(w.lblDoctorName[7]->text(), QStringLiteral("Ilagan, Victor Pascual"));
        w.txtDoctor[8]->setText(QStringLiteral("ZZYZX"));
        prompter().ExpectMessage(QStringLiteral("No doctor has the code or a name beginning with \"ZZYZX\"."));
        gesture::Click(w.cmdDoc[8]);
        EXPECT_TRUE(w.lblDoctorName[8]->text().isEmpty());
        w.txtDoctor[8]->clear();
        w.cmdOption[1]->click();
    });
    chart->cmdShowdoctor->click();
    prompter().VerifyDone();
}

// Without the station's loading procedure only attending doctors 3 to 5 are read; the save leaves the others as
// stored, and sends a slot the nurse filled.
TEST_P(Doctors, FewerLoadedSlotsThanSavedWipeNothing) {
    Switch(QStringLiteral("NurseHas3rd4thDxFields"), true);
    RemoveProcedure(QStringLiteral("Nurse_LoadPxDoctors"));
    frmFinal* chart = Open(QStringLiteral("2612005"));
    prompter().ExpectModal<frmDoctors>([](frmDoctors& w) {
        EXPECT_EQ(w.txtDoctor[2]->text(), QStringLiteral("102"));
        EXPECT_EQ(w.lblDoctorName[2]->text(), QStringLiteral(" Bautista, Elena Cruz"));
        EXPECT_EQ(w.txtDoctor[4]->text(), QStringLiteral("110"));
        for (int row = 7; row < frmDoctors::Rows; ++row) {
            EXPECT_TRUE(w.txtDoctor[row]->text().isEmpty()) << row;
            EXPECT_FALSE(w.IsRowShown(row)) << row;
        }
        TypeCode(w, 8, QStringLiteral("104"));
        w.cmdOption[0]->click();
    });
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(kSaved);
    chart->cmdShowdoctor->click();
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Slot("2612005", "AttendingDr6"), QStringLiteral("111"));
    EXPECT_EQ(Slot("2612005", "AttendingDr9"), QStringLiteral("106"));
    EXPECT_EQ(Slot("2612005", "AttendingDr7"), QStringLiteral("104"));
    EXPECT_EQ(Slot("2612005", "AttendingDr3"), QStringLiteral("102"));
    EXPECT_EQ(Slot("2612005", "AttendingDr5"), QStringLiteral("110"));
}

TEST_P(Doctors, ALoadedDoctorTheNurseClearsIsCleared) {
    frmFinal* chart = Open(QStringLiteral("2612005"));
    prompter().ExpectModal<frmDoctors>([](frmDoctors& w) {
        EXPECT_EQ(w.txtDoctor[7]->text(), QStringLiteral("111"));
        EXPECT_EQ(w.lblDoctorName[7]->text(), QStringLiteral("Jimenez, Rosario Aguilar"));
        EXPECT_EQ(w.txtDoctor[10]->text(), QStringLiteral("106"));
        w.txtDoctor[7]->selectAll();
        PressKey(w.txtDoctor[7], Qt::Key_Backspace);
        EXPECT_TRUE(w.lblDoctorName[7]->text().isEmpty());
        w.cmdOption[0]->click();
    });
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(kSaved);
    chart->cmdNextPatient_Click(10);
    EXPECT_EQ(Slot("2612005", "AttendingDr6"), QString());
    EXPECT_EQ(Slot("2612005", "AttendingDr9"), QStringLiteral("106"));
}

// A hospital whose procedure takes ten doctors gets ten: attending doctors 9 to 15 are not sent at all.
TEST_P(Doctors, AShortSaveProcedureGetsTheAdmissionAndTenDoctors) {
    Db().Execute(QStringLiteral("DELETE FROM main.catalogue_parameters WHERE procedure_name = "
                                "'sp_Nurse_Update_Patient_Doctors' AND ordinal_position > 11"));
    ReplaceProcedure(QStringLiteral("sp_Nurse_Update_Patient_Doctors"),
                     QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AttendingDr3 = @Dr3, AttendingDr8 = @Dr8 "
                                    "WHERE IDNum = @IdNum"));
    frmFinal* chart = Open(QStringLiteral("2612005"));
    prompter().ExpectModal<frmDoctors>([](frmDoctors& w) {
        TypeCode(w, 2, QStringLiteral("108"));
        TypeCode(w, 9, QStringLiteral("101"));
        TypeCode(w, 10, QStringLiteral("112"));
        w.cmdOption[0]->click();
    });
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(kSaved);
    chart->cmdShowdoctor->click();
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Slot("2612005", "AttendingDr3"), QStringLiteral("108"));
    EXPECT_EQ(Slot("2612005", "AttendingDr8"), QStringLiteral("101"));
    EXPECT_EQ(Slot("2612005", "AttendingDr9"), QStringLiteral("106"));
    // The log carries every row as shown, whichever form the update took.
    EXPECT_EQ(Logged(QStringLiteral("2612005"), LogOf({"103", "112", "108", "", "110", "106", "", "111", "", "101",
                                                       "112", "", "", "", "", "", ""})),
              1);
}

// Each refusal or failure leaves the doctors, the update log and the station log as they were, and the window
// open with the nurse's entries.
TEST_P(Doctors, RefusalsAndFailuresSaveNothing) {
    const struct {
        const char* what;
        const char* code; // typed into attending doctor 3's box
        const char* before;
        std::function<void(ScriptedPrompter&)> answers;
    } cases[] = {
        {"a code the doctor file does not know", "999", nullptr,
         [](ScriptedPrompter& p) {
             p.ExpectMessage(QStringLiteral("There is no doctor with the code 999 (Attending Dr.3). Please pick the "
                                            "doctor through the lookup."));
         }},
        {"the validation is refused", "110", nullptr, [](ScriptedPrompter& p) { RefuseUserValidation(p); }},
        {"the log line fails", "110", "DELETE FROM main.catalogue_procedures WHERE name = 'sp_Save_Station_Logs'",
         [](ScriptedPrompter& p) {
             AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
             p.ExpectRefusal(QStringLiteral("sp_Save_Station_Logs"));
         }},
        {"the procedure's size cannot be read", "110", "DROP VIEW main.information_schema_parameters",
         [this](ScriptedPrompter& p) {
             AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
             // A server's refusal of a reading is said in the station's words, its own in the logs.
             p.ExpectMessageContaining(OnTheServer() ? QStringLiteral("The hospital database refused to give what "
                                                                      "the station asked for")
                                                     : QStringLiteral("information_schema"));
         }},
    };
    for (const auto& c : cases) {
        if (c.before) Db().Execute(QString::fromLatin1(c.before));
        frmFinal* chart = Open(QStringLiteral("2612001"));
        prompter().ExpectModal<frmDoctors>([&](frmDoctors& w) {
            w.txtDoctor[2]->selectAll();
            TypeKeys(w.txtDoctor[2], QString::fromLatin1(c.code));
            w.cmdOption[0]->click();
            EXPECT_EQ(w.txtDoctor[2]->text(), QString::fromLatin1(c.code)) << c.what;
            // Close asks before the code typed and not saved goes, as the close box does.
            prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
            w.cmdOption[1]->click();
        });
        c.answers(prompter());
        chart->cmdShowdoctor->click();
        EXPECT_EQ(prompter().Pending(), 0) << c.what;
        EXPECT_EQ(Slot("2612001", "AttendingDr3"), QStringLiteral("104")) << c.what;
        EXPECT_EQ(LogRows(QStringLiteral("2612001")), 0) << c.what;
        EXPECT_EQ(Text(QStringLiteral("SELECT DR3 FROM STATION..TBUPDATEDRLOGS WHERE IDNUM = '2612001'")).left(10),
                  QStringLiteral("2026-12-10"))
            << c.what;
        chart->Form_Unload();
        ui::Forms::DestroyAll();
    }
}

// The three layouts and the two sites that relabel the rows.
TEST_P(Doctors, LayoutBySmsModeAndSite) {
    const struct {
        const char* site;
        bool sms;
        int width, height;
        bool dates, referringShown;
        const char* row1Caption;
        const char* row12Caption;
        const char* row1Date;
    } cases[] = {
        {"SRMC", false, 6300, 8055, false, true, "Attending Dr.2", "Attending Dr.11", "Date Encoded"},
        {"SRMC", true, 11175, 8055, false, true, "Attending Dr.2", "Attending Dr.11", "Date Encoded"},
        {"BRAV", false, 8250, 7665, true, false, "Referral 1", "Referral 10", "12/09/2026"},
        {"TORMAK", false, 8250, 8055, true, false, "Attending Dr.2", "Referring Dr1", "12/09/2026"},
        {"TORMAK", true, 11175, 8055, false, false, "Attending Dr.2", "Referring Dr1", "Date Encoded"},
    };
    Open(QStringLiteral("2612001"));
    for (const auto& c : cases) {
        modGlobals::SiteCode = QString::fromLatin1(c.site);
        auto* w = ui::Forms::Load<frmDoctors>();
        w->SMSMode = c.sms;
        w->IdNum = QStringLiteral("2612001");
        w->Form_Load();
        w->Form_Activate();
        const QString what = QStringLiteral("%1 %2").arg(QLatin1String(c.site), c.sms ? "SMS" : "plain");
        EXPECT_EQ(w->width(), ui::TwipsToPixels(c.width)) << what.toStdString();
        EXPECT_EQ(w->height(), ui::TwipsToPixels(c.height)) << what.toStdString();
        EXPECT_EQ(w->cmdOption[2]->isHidden(), !c.sms) << what.toStdString();
        EXPECT_EQ(w->txtDoctor[6]->isHidden(), !c.referringShown) << what.toStdString();
        EXPECT_EQ(w->txtDoctor[6]->text(), QStringLiteral("107")) << what.toStdString();
        EXPECT_EQ(w->lblDoctors[1]->text(), QLatin1String(c.row1Caption)) << what.toStdString();
        EXPECT_EQ(w->lblDoctors[12]->text(), QLatin1String(c.row12Caption)) << what.toStdString();
        EXPECT_EQ(w->lblDateEncoded[1]->text(), QLatin1String(c.row1Date)) << what.toStdString();
        if (c.dates) {
            EXPECT_EQ(w->lblDateEncoded[0]->text(), QStringLiteral("DATE REFERRED"));
            EXPECT_EQ(w->lblDateEncoded[3]->text(), QStringLiteral("12/11/2026"));
            EXPECT_TRUE(w->lblDateEncoded[7]->text().isEmpty());
            // The date column shows; the cellphone column lies beyond the frame.
            EXPECT_LE(w->lblDateEncoded[1]->geometry().right(), w->fraDoctors->width());
            EXPECT_GT(w->txtCPNo[1]->geometry().left(), w->fraDoctors->width());
        }
        ui::Forms::Unload(w);
        ui::Forms::DestroyAll();
        Open(QStringLiteral("2612001"));
    }
}

// A save that fails keeps the doctor typed as unsaved work: the close box still asks before it goes, however the
// save looked into the hospital's databases on its way.
TEST_P(Doctors, AFailedSaveLeavesTheTypedDoctorAskedAbout) {
    Db().Execute(QStringLiteral("DELETE FROM main.catalogue_procedures WHERE name = 'sp_Save_Station_Logs'"));
    frmFinal* chart = Open(QStringLiteral("2612001"));
    prompter().ExpectModal<frmDoctors>([&](frmDoctors& w) {
        gesture::Click(w.txtDoctor[2]);
        w.txtDoctor[2]->selectAll();
        gesture::Type(QStringLiteral("110"));
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectRefusal(QStringLiteral("sp_Save_Station_Logs"));
        gesture::Click(w.cmdOption[0]);
        ASSERT_EQ(prompter().Pending(), 0);
        EXPECT_TRUE(ui::HasUnsavedEntries(&w));
        prompter().ExpectMessagePressing(QString::fromLatin1(ui::kLoseEntriesQuestion), ScriptedPrompter::Press::Enter);
        EXPECT_FALSE(gesture::CloseBox(&w));
        EXPECT_EQ(w.txtDoctor[2]->text(), QStringLiteral("110"));
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    gesture::Click(chart->cmdShowdoctor);
    prompter().VerifyDone();
    EXPECT_EQ(Slot("2612001", "AttendingDr3"), QStringLiteral("104"));
}

INSTANTIATE_TEST_SUITE_P(Roads, Doctors, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace

namespace {

// The doctors' save kept by the server on its way back from the server road, its COMMIT's answer lost with the server
// away; the server back, the station's own reading settles it.
class DoctorsKeptSave : public server_road::FromSignIn<NursingTest> {
protected:
    QString FourthAttending() {
        return Text(QStringLiteral("SELECT ISNULL(AttendingDr4, '') FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                    {QStringLiteral("2612001")});
    }
};

// She is told that her save was kept, and the window goes as saved; opened again it shows what the server holds, and
// the same doctor entered again is saved as hers, never refused as another station's change.
TEST_F(DoctorsKeptSave, IsToldAndTheWindowOpenedAgainTakesTheSameEntry) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    prompter().ExpectModal<frmDoctors>([&](frmDoctors& w) {
        gesture::Click(w.txtDoctor[3]);
        w.txtDoctor[3]->selectAll();
        gesture::Type(QStringLiteral("110"));
        server->LoseNextCommitAnswer(DemoServer::CommitLoss::KeptThenLost);
        server->Listener().RefuseNextLinks(1000);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessageContaining(QStringLiteral("could not link to it again"));
        gesture::Click(w.cmdOption[0]);
        ASSERT_EQ(prompter().Pending(), 0);
        ASSERT_TRUE(w.isVisible());
        server->Listener().RefuseNextLinks(0);
        ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        prompter().ExpectMessageContaining(QStringLiteral("Your save was kept"));
        // A tick of the station's watches reads: the save is found kept.
        modGlobals::Db().Open(QStringLiteral("SELECT 1 AS One"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return prompter().Pending() == 0 && !w.isVisible(); }));
    });
    gesture::Click(chart->cmdShowdoctor);
    prompter().VerifyDone();
    const QString told = prompter().Messages().back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("110")) && told.contains(QStringLiteral("2612001"))) << told.toStdString();
    EXPECT_EQ(FourthAttending(), QStringLiteral("110"));
    prompter().ExpectModal<frmDoctors>([&](frmDoctors& w) {
        EXPECT_EQ(w.txtDoctor[3]->text(), QStringLiteral("110")) << "opened again, it does not show what is on file";
        gesture::Click(w.txtDoctor[3]);
        w.txtDoctor[3]->selectAll();
        gesture::Type(QStringLiteral("110"));
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(kSaved);
        gesture::Click(w.cmdOption[0]);
        EXPECT_FALSE(w.isVisible());
    });
    gesture::Click(chart->cmdShowdoctor);
    prompter().VerifyDone();
    EXPECT_EQ(FourthAttending(), QStringLiteral("110"));
}

} // namespace
