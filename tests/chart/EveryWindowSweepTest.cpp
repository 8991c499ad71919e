// Every window the station opens by name, opened for the demo patient on the 1366x768 screen and worked as a nurse
// works it: she types into every box it shows and into a cell of every grid she types rows into (pressing Enter in
// each, which never closes a window), ticks an item of every list she ticks, then reaches for Escape and for the
// close box. The window asks before it drops what she typed, "No" keeps it open with every
// entry as she left it, and "Yes" lets it go. A window registered to close at once closes at once; one with nothing
// to type into closes without a word. The list of windows is the registry's own: a window registered later is swept
// too. Every window and every message shown on the way carries a title of its own.
#include "ChartInMainWindowFixture.h"
#include "DesignedLetters.h"
#include "EndSweepFirstSteps.h"
#include "EntrySweep.h"
#include "EveryWindow.h"
#include "LateChargeSearch.h"
#include "LostAnswerLink.h"
#include "OrderingScript.h"
#include "RoadsInFront.h"
#include "ServerRoad.h"
#include "StartLine.h"
#include "StationStart.h"
#include "TabWalk.h"
#include "TwoStations.h"
#include "ValidationScript.h"
#include "billing/assessments/AssessmentFrame.h"
#include "billing/dischargeorder/frmHBPS.h"
#include "billing/receivable/frmRecievable.h"
#include "chart/MainWindowLink.h"
#include "components/ComponentRegistry.h"
#include "components/clsCurrentuser.h"
#include "components/frmLogin.h"
#include "core/Lookup.h"
#include "core/Validation.h"
#include "platform/db/ServerWaits.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TerminationRequest.h"
#include "platform/ui/UnsavedEntries.h"
#include "shell/frmMessage.h"
#include "shell/frmReportViewer.h"
#include "shell/frmSplash.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

// Start-up's registrations, read once for the list of windows and taken back at once, so that the other tests of
// the program find the registry as they left it.
std::vector<std::string> RegisteredWindowNames() {
    const QStringList before = ui::RegisteredWindows();
    chart::RegisterWindows();
    RegisterEveryWindowBeyondTheChart();
    std::vector<std::string> names;
    QStringList all = ui::RegisteredWindows();
    all.sort(Qt::CaseInsensitive);
    for (const QString& name : all) {
        names.push_back(name.toStdString());
        if (!before.contains(name)) ui::UnregisterWindow(name);
    }
    frmFinal::ResetRoutines();
    return names;
}

class EveryWindowSwept;

// What a window needs to open for the demo patient beyond the chart's usual inputs, and the question its own Exit
// asks when it asks itself.
struct SweepSetup {
    std::function<void(EveryWindowSwept&)> prepare;
    std::function<void(EveryWindowSwept&, QVariantMap&)> inputs;
    QString ownQuestion;
    // Its own question comes at every leaving, typed or not.
    bool asksUntouched = false;
    // What the nurse types into a box that by its rule keeps the keyboard until it holds a value.
    std::map<QString, QString> walkEntries = {};
    // Boxes where Enter is the window's own verify, which writes what was typed: typed, not entered.
    QStringList enterSubmits = {};
};

const std::map<std::string, SweepSetup>& SweepSetups();

class EveryWindowSwept : public ChartInMainWindowTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ChartInMainWindowTest::SetUp();
        before_ = ui::RegisteredWindows();
        RegisterEveryWindowBeyondTheChart();
        modGlobals::RefreshServerDate();
        // The nurse may post charges; the demo patient waits on no request that would keep a window shut.
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = REPLACE(EmployeeRights, "
                                    "'|1|2|', '|1|2|3|') WHERE EmployeeID = 'N1001'"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"), {kSantos});
        chart = OpenByDoubleClick(kSantos);
        ASSERT_NE(chart, nullptr);
    }
    void TearDown() override {
        if (scripted_) ui::SetPrompter(std::move(scripted_));
        for (const QString& name : ui::RegisteredWindows())
            if (!before_.contains(name)) ui::UnregisterWindow(name);
        ChartInMainWindowTest::TearDown();
    }

public:
    // The demo patient as the chart hands him to the windows it opens.
    QVariantMap PatientInputs() const {
        const QString id = chart->txtId->text();
        const QString hospNum = chart->txtPno->text();
        const QString name = chart->txtPatient->text();
        return {{QStringLiteral("IdNum"), id},          {QStringLiteral("txtId"), id},
                {QStringLiteral("lblID"), id},          {QStringLiteral("IDNo"), id},
                {QStringLiteral("SetIDNum"), id},       {QStringLiteral("PatientID"), id},
                {QStringLiteral("HospNum"), hospNum},   {QStringLiteral("HospNo"), hospNum},
                {QStringLiteral("txtPno"), hospNum},    {QStringLiteral("PName"), name},
                {QStringLiteral("PxName"), name},       {QStringLiteral("lblPatient"), name},
                {QStringLiteral("txtPatient"), name},   {QStringLiteral("lblDeptCode"), modGlobals::StationCode},
                {QStringLiteral("txtRoom"), chart->txtRoom->text()}};
    }

    // The nurse's sign-in a window asks before it opens, as the chart asks it.
    void SignIn() {
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        validation::AskUser();
        prompter().VerifyDone();
    }

    using WorkOnWindow = std::function<void(QWidget&, ui::Closing, const QString&, bool)>;

    void Sweep(const std::string& name) {
        Sweep(name, [this](QWidget& w, ui::Closing closing, const QString& question, bool asksUntouched) {
            Work(w, closing, question, asksUntouched);
        });
    }

    void Sweep(const std::string& name, const WorkOnWindow& work) {
        const QString window = QString::fromStdString(name);
        const auto found = SweepSetups().find(name);
        const SweepSetup setup = found == SweepSetups().end() ? SweepSetup{} : found->second;
        if (setup.prepare) setup.prepare(*this);
        QVariantMap inputs = PatientInputs();
        if (setup.inputs) setup.inputs(*this, inputs);
        inputs.insert(moreInputs);
        if (moreInputs_) moreInputs_(inputs);
        const ui::Closing closing = ui::ClosingOf(window);
        ASSERT_TRUE(closing != ui::Closing::AsksItself || !setup.ownQuestion.isEmpty())
            << "a window that asks itself names its question in the setup map";
        const QString question =
            closing == ui::Closing::AsksItself ? setup.ownQuestion : QString::fromLatin1(ui::kLoseEntriesQuestion);

        int reached = 0;
        auto* sweeping = new sweep::SweepPrompter(prompter(), [&](QDialog& d) {
            ++reached;
            // The sweep's close may unload the dialog: it is gone by the time the work returns.
            const QPointer<QDialog> shown(&d);
            work(d, closing, question, setup.asksUntouched);
            if (shown && shown->isVisible()) {
                ADD_FAILURE() << "the window is still open after the sweep";
                shown->QDialog::done(QDialog::Rejected);
            }
        });
        sweeper_ = sweeping;
        scripted_ = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeping));

        const std::vector<QWidget*> loaded = ui::Forms::Loaded();
        const QWidgetList tops = QApplication::topLevelWidgets();
        ui::OpenWindow(window, inputs);
        if (!sweeping->swept) {
            // A window that stays beside the others: the one the opening added.
            QWidget* beside = nullptr;
            for (QWidget* w : ui::Forms::Loaded())
                if (std::find(loaded.begin(), loaded.end(), w) == loaded.end() && w->isVisible()) beside = w;
            if (!beside)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (!tops.contains(w) && w->isVisible() && !qobject_cast<QMessageBox*>(w)) beside = w;
            // A window the station keeps loaded (the patient list) comes to the front again.
            if (!beside && menu->mdiArea->activeSubWindow() &&
                menu->mdiArea->activeSubWindow()->widget() != chart)
                beside = menu->mdiArea->activeSubWindow()->widget();
            if (beside) {
                ++reached;
                gesture::Show(beside);
                work(*beside, closing, question, setup.asksUntouched);
            }
        }
        sweeping->ExpectTitledMessages();
        ui::SetPrompter(std::move(scripted_));
        sweeper_ = nullptr;
        prompter().VerifyDone();
        EXPECT_EQ(reached, 1) << "the window did not open for the demo patient";
    }

private:
    void Work(QWidget& window, ui::Closing closing, const QString& question, bool asksUntouched) {
        sweep::Leaving leaving{closing, question, asksUntouched};
        if (const auto setup = SweepSetups().find(GetParam()); setup != SweepSetups().end())
            leaving.enterSubmits = setup->second.enterSubmits;
        sweep::WorkEntries(window, QString::fromStdString(GetParam()), leaving, prompter(), *sweeper_);
    }

public:
    // The walk by Tab, with whatever the boxes say meanwhile answered by its safe button; the window then goes
    // without its questions.
    void WalkByTab(QWidget& window, const std::map<QString, QString>& walkEntries) {
        sweep::WalkByTab(window, QString::fromStdString(GetParam()), walkEntries, *sweeper_);
    }

    void PasteIntoEveryBox(QWidget& window) {
        sweep::PasteIntoEveryBox(window, QString::fromStdString(GetParam()), *sweeper_);
    }

public:
    // The texts a paste leaves in the boxes, then Save as the nurse saves (see the test of that name).
    void SaveAfterAPaste() {
        QString skipped;
        Sweep(GetParam(), [&](QWidget& window, ui::Closing, const QString&, bool) {
            const QPointer<QWidget> shown(&window);
            if (QAbstractButton* save = sweep::SaveCommand(window, false))
                sweep::ExpectSaveStoresOnlyTyped(window, *save, QString::fromStdString(GetParam()), Sweeper(), Db());
            else
                skipped = QStringLiteral("the window shows no Save, Post, Send, OK or Confirm command");
            if (!shown || !shown->isVisible()) return;
            if (auto* dialog = qobject_cast<QDialog*>(shown.data()))
                dialog->QDialog::done(QDialog::Rejected);
            else
                shown->hide();
        });
        if (!skipped.isEmpty()) GTEST_SKIP() << skipped.toStdString();
    }

    // The chart itself worked as a window's sweep works a window: the sweep's prompter answers what is said while she
    // types, and every message shown carries a title.
    void SweepTheChart(const std::function<void(frmFinal&)>& work) {
        auto* sweeping = new sweep::SweepPrompter(prompter(), [](QDialog&) {});
        sweeper_ = sweeping;
        scripted_ = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeping));
        work(*chart);
        sweeping->ExpectTitledMessages();
        ui::SetPrompter(std::move(scripted_));
        sweeper_ = nullptr;
        prompter().VerifyDone();
    }

protected:
    // The prompter of the window being swept: answers safely whatever is said while `typing` holds.
    sweep::SweepPrompter& Sweeper() { return *sweeper_; }

private:
    QStringList before_;
    std::unique_ptr<ui::Prompter> scripted_;
    sweep::SweepPrompter* sweeper_ = nullptr;

protected:
    // What the chart's own command gives the window beyond the sweep's inputs, for a sweep that works the window as
    // the chart opens it.
    std::function<void(QVariantMap&)> moreInputs_;

public:
    frmFinal* chart = nullptr;
    // What a sweep of its own hands the window beyond the rest.
    QVariantMap moreInputs;
};

// The departments a charge window lists, as the chart and the menu hand them to it.
std::function<void(EveryWindowSwept&, QVariantMap&)> Departments(const QString& caption, const QString& call,
                                                                 bool ofThePatient = false) {
    return [caption, call, ofThePatient](EveryWindowSwept& sweep, QVariantMap& in) {
        QVariantList departments;
        const db::Params params = ofThePatient
                                      ? db::Params{sweep.chart->txtId->text().trimmed(),
                                                   modGlobals::AllowClinicalAssessmentWithoutValidation ? 1 : 0}
                                      : db::Params{};
        for (db::Recordset rs = modGlobals::Db().Open(call, params); !rs.Eof(); rs.MoveNext())
            departments.append(QVariant(QVariantList{rs.Fields(QStringLiteral("RevenueID")).Text(),
                                                     rs.Fields(QStringLiteral("ItemName")).Text()}));
        in.insert(QStringLiteral("lvwDepartments"), departments);
        if (!caption.isEmpty()) in.insert(QStringLiteral("Caption"), caption);
    };
}

const std::map<std::string, SweepSetup>& SweepSetups() {
    const QString codes = QStringLiteral("STATION..sp_ICU_ChargingCodes");
    static const std::map<std::string, SweepSetup> setups = {
        {"frmAssessmentClinical",
         {{},
          Departments({}, QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment ?, ?"), true),
          QStringLiteral("Are you sure you want to leave Clinical Assessment?")}},
        // The chart opens the record of administrations once she has signed in.
        {"frmAdministeredMeds", {[](EveryWindowSwept& sweep) { sweep.SignIn(); }}},
        {"frmAssessmentEntry", {{}, Departments(QStringLiteral("ASSESSMENT ENTRY"), codes)}},
        {"frmCashAssessment",
         {{},
          Departments(QStringLiteral("Cash Assessment Entry"), codes),
          QStringLiteral("Are you sure you want to leave Cash Assessment Entry?")}},
        {"frmCharge",
         {{},
          Departments(QStringLiteral("POST CHARGES"), codes),
          QStringLiteral("Are you sure you want to leave Post Charges?")}},
        // Enter in the slip number verifies it, and a verified number is written at once.
        {"frmChargeSlipVerification", {{}, {}, {}, false, {}, {QStringLiteral("txtChargeSlip")}}},
        // The requesting doctor's code box keeps the keyboard until it names a doctor of the listing.
        {"frmPTRequestEntry",
         {{},
          {},
          QStringLiteral("Are you sure to close Rehabilitation Medicine request entry?"),
          false,
          {{QStringLiteral("txtRequestingDoctor_1"), QStringLiteral("101")}}}},
        {"frmRecievable", {{}, {}, QStringLiteral("Are you sure you want to leave Receivable Entry?")}},
        {"frmReturn", {{}, {}, QStringLiteral("Are you sure to leave this window?"), true}},
        {"frmReturnER", {{}, {}, QStringLiteral("Are you sure to leave this window?"), true}},
        // The chart's laboratory search opens the entry grid with its caption and department.
        {"frmRequest",
         {{},
          [](EveryWindowSwept&, QVariantMap& in) {
              in.insert(QStringLiteral("Caption"), QStringLiteral("Laboratory Request Entry"));
              in.insert(QStringLiteral("txtDept"), QStringLiteral("LB"));
              in.insert(QStringLiteral("Department"), QStringLiteral("LB"));
          }}},
    };
    return setups;
}

TEST_P(EveryWindowSwept, AsksBeforeTypedEntriesAreDroppedAndKeepsThemOnNo) {
    Sweep(GetParam());
}

TEST_P(EveryWindowSwept, TabReachesEveryBoxAndCommandAndRestsOnlyWhereItShows) {
    const auto found = SweepSetups().find(GetParam());
    const std::map<QString, QString> entries =
        found == SweepSetups().end() ? std::map<QString, QString>{} : found->second.walkEntries;
    Sweep(GetParam(), [&](QWidget& window, ui::Closing, const QString&, bool) { WalkByTab(window, entries); });
}

// A number, date or code box takes from the clipboard only what its keys would type: "-99999<b>" pasted by the box's
// menu or by Ctrl+V brings in no sign and no markup, and a date box keeps its date.
TEST_P(EveryWindowSwept, APasteBringsInOnlyWhatTheKeysType) {
    Sweep(GetParam(), [&](QWidget& window, ui::Closing, const QString&, bool) { PasteIntoEveryBox(window); });
}

// The same texts left in the boxes, then Save as the nurse saves: nothing stored that the keys could not have typed.
// A window that refuses the save with a message has stored nothing, which is well.
TEST_P(EveryWindowSwept, SaveAfterAPasteStoresOnlyWhatTheKeysType) {
    SaveAfterAPaste();
}

// She types in the window; then the patient list, and another window opened by name, come in front of it and go, as
// a report viewer would. What she typed is still hers: the window still holds it as unsaved (the station's Exit asks
// about it) and an end nobody answers keeps it aside word for word. A dialog keeps the front until it goes.
TEST_P(EveryWindowSwept, TypedEntriesOutliveTheWindowsBroughtInFront) {
    Sweep(GetParam(), [this](QWidget& window, ui::Closing, const QString&, bool) {
        const QPointer<QWidget> shown(&window);
        const bool typed = sweep::TypeIntoEveryBox(window, Sweeper());
        if (shown && typed && !qobject_cast<QDialog*>(&window) && ui::HasUnsavedEntries(&window)) {
            const QString kept = ui::UnsavedEntriesText();
            ASSERT_FALSE(kept.isEmpty());
            Sweeper().typing = true;
            // The patient list in front, then the window again.
            if (auto* listFrame = qobject_cast<QMdiSubWindow*>(list->parentWidget())) {
                menu->mdiArea->setActiveSubWindow(listFrame);
                listFrame->showMaximized();
                QCoreApplication::processEvents();
            }
            chart::ShowInMainWindow(shown);
            // Another window opened in front and closed as its own work closes it.
            const QString other = GetParam() == "frmRecievable" ? QStringLiteral("frmCharge") : QStringLiteral("frmRecievable");
            if (ui::RegisteredWindows().contains(other)) {
                const std::vector<QWidget*> loaded = ui::Forms::Loaded();
                ui::OpenWindow(other, PatientInputs());
                for (QWidget* w : ui::Forms::Loaded())
                    if (w != shown && std::find(loaded.begin(), loaded.end(), w) == loaded.end()) {
                        chart::CloseMainWindowFrame(w);
                        ui::Forms::Unload(w);
                    }
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
            }
            Sweeper().typing = false;
            ASSERT_TRUE(shown);
            chart::ShowInMainWindow(shown);
            QCoreApplication::processEvents();
            EXPECT_TRUE(ui::HasUnsavedEntries(shown)) << GetParam() << " forgot what she typed";
            EXPECT_EQ(ui::UnsavedEntriesText(), kept) << GetParam();
        }
        // It goes without its questions, as the sweep's other windows go.
        if (auto* dialog = qobject_cast<QDialog*>(shown.data())) {
            dialog->QDialog::done(QDialog::Rejected);
        } else if (shown) {
            chart::CloseMainWindowFrame(shown);
            ui::Forms::Unload(shown);
        }
    });
}

// Every caption the window holds shows only the letter its design gives (see DesignedLetters.h).
TEST_P(EveryWindowSwept, ShowsOnlyTheLettersItsDesignGives) {
    Sweep(GetParam(), [this](QWidget& window, ui::Closing, const QString&, bool) {
        ExpectOnlyDesignedLetters(window, GetParam());
        if (auto* dialog = qobject_cast<QDialog*>(&window)) dialog->QDialog::done(QDialog::Rejected);
    });
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryWindowSwept, ::testing::ValuesIn(RegisteredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every registered window's own Save on the server road, through the installed driver to the demo behind the stand-in
// server: it stores nothing the keys could not have typed there either.
class EveryWindowSweptOnTheServer : public server_road::FromSignIn<EveryWindowSwept> {};

TEST_P(EveryWindowSweptOnTheServer, SaveAfterAPasteStoresOnlyWhatTheKeysType) {
    SaveAfterAPaste();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryWindowSweptOnTheServer, ::testing::ValuesIn(RegisteredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every window the station opens by name, on a link to the hospital that loses a COMMIT's answer after the server kept
// the save, the server then away for a while. The nurse types in the window and saves from it; she is told the
// station cannot tell. With the server back, her next Save (or the close box) first learns that the server holds the
// save: nothing is asked, nothing is sent again, and the entries are no longer offered as unsaved. The save is the
// station's own marked save, made from the window as any of its saves is: the tie to the window is the platform's.
class EveryWindowsKeptSave : public lost_answer::OnStationFromSignIn<EveryWindowSwept> {
protected:

    // The first entry she can type into or tick.
    static QWidget* FirstEntry(QWidget& window) {
        const auto usable = [](const QWidget* w) {
            return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
        };
        for (QLineEdit* box : window.findChildren<QLineEdit*>())
            if (usable(box) && !box->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()) &&
                !qobject_cast<QComboBox*>(box->parentWidget()))
                return box;
        for (QTextEdit* box : window.findChildren<QTextEdit*>())
            if (usable(box) && !box->isReadOnly()) return box;
        for (QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>())
            if (usable(box) && !box->isReadOnly()) return box;
        for (QAbstractButton* tick : window.findChildren<QAbstractButton*>())
            if (usable(tick) && tick->isCheckable()) return tick;
        return nullptr;
    }
    // What becomes of the next save's COMMIT: kept by the server, its answer lost with the link.
    virtual void LoseTheNextCommitsAnswerKept() {
        link->marksSaves = true;
        link->nextCommit = lost_answer::Loss::KeptThenLost;
    }
    // What becomes of the next save's COMMIT, whichever it is.
    virtual void LoseTheNextCommitsAnswer(lost_answer::Loss loss) {
        link->marksSaves = true;
        link->nextCommit = loss;
    }
    // New links are refused while the server is away.
    virtual void ServerAway(bool away) { link->away = away; }
    // The saves the server kept, whatever became of their answers.
    virtual int CommitsKept() const { return link->commits; }
    // What the station sent inside its saves that reached their COMMIT, in order.
    virtual QStringList SentInSaves() const { return link->sentInSaves; }

    // A marked save from the window in front, kept by the server though its answer is lost on the way back.
    void SaveALogRowWithItsAnswerLost() {
        LoseTheNextCommitsAnswerKept();
        ServerAway(true);
        prompter().ExpectMessageContaining(
            QStringLiteral("The link to the hospital database was lost just as this save was being completed"));
        try {
            const db::SaveNotice notice(QStringLiteral("The entries were not saved."));
            db::Transaction transaction(Db());
            Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, "
                                        "Hostname, StationID) VALUES (?, GETDATE(), ?, 'N1001', HOST_NAME(), 'ICU')"),
                         {kSantos, kRemarks});
            transaction.Commit();
        } catch (const std::exception& e) {
            modGlobals::ShowErrorMessage(e);
        }
        prompter().VerifyDone();
    }
    int Logged() {
        return static_cast<int>(
            Count(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE Remarks = ?"), {kRemarks}));
    }
    // Taken away without its questions, as the sweep does.
    static void Dismiss(QWidget* window) {
        if (!window || !window->isVisible()) return;
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            dialog->QDialog::done(QDialog::Rejected);
            return;
        }
        chart::CloseMainWindowFrame(window);
        ui::Forms::Unload(window);
    }

    void SaveFoundKept(bool saveAgain) {
        const std::string name = GetParam();
        bool saves = false;
        Sweep(name, [&](QWidget& window, ui::Closing closing, const QString& ownQuestion, bool) {
            const QPointer<QWidget> shown(&window);
            QAbstractButton* save = sweep::SaveCommand(window, true);
            QWidget* box = FirstEntry(window);
            if (!save || !box) {
                Dismiss(shown);
                return;
            }
            saves = true;
            // She types (what the box takes by its rule, where it keeps the keyboard until it holds a value), and
            // saves from the window.
            const auto setup = SweepSetups().find(name);
            const auto walked =
                setup == SweepSetups().end() ? nullptr : &setup->second.walkEntries;
            gesture::Click(box);
            if (!qobject_cast<QAbstractButton*>(box))
                gesture::Type(walked && walked->count(box->objectName()) ? walked->at(box->objectName())
                                                                         : QStringLiteral("7"));
            SaveALogRowWithItsAnswerLost();
            ASSERT_EQ(Logged(), 1) << "the server kept the save";
            ServerAway(false);
            ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
            const int commits = CommitsKept();
            // Found kept, she is told so, whatever finds it.
            prompter().ExpectMessageContainingAnyTime(kToldKept);
            if (!shown || !shown->isVisible()) {
                Db().Open(QStringLiteral("SELECT 1 AS One"));
                prompter().VerifyDone();
            }
            if (shown && shown->isVisible()) {
                const size_t said = prompter().Messages().size();
                if (saveAgain) {
                    gesture::Click(save);
                } else {
                    // A window that stays open as after its own save asks its own question, if any, as of a saved
                    // window: never that entries would be lost.
                    if (closing == ui::Closing::AsksItself) prompter().ExpectMessage(ownQuestion, ui::Answer::No);
                    gesture::CloseBox(shown);
                    if (prompter().Pending() > 0 && !(shown && shown->isVisible())) prompter().ClearPending();
                    if (prompter().Messages().size() > said)
                        EXPECT_NE(prompter().Messages().back().preselected, ui::Answer::No)
                            << "its question says entries would be lost";
                }
                prompter().VerifyDone();
                for (const auto& m : prompter().Messages())
                    EXPECT_NE(m.text, QString::fromLatin1(ui::kLoseEntriesQuestion)) << "the kept entries offered";
            }
            EXPECT_EQ(CommitsKept(), commits) << "something was sent again";
            EXPECT_FALSE(shown && ui::HasUnsavedEntries(shown)) << "the kept entries are offered as unsaved";
            Dismiss(shown);
        });
        EXPECT_EQ(Logged(), saves ? 1 : 0) << "stored once";
        if (!saves) GTEST_SKIP() << "the window saves nothing the nurse types";
    }

    static inline const QString kRemarks = QStringLiteral("Saved from the window under test");
    static inline const QString kToldKept = QStringLiteral("Your save was kept");
};

TEST_P(EveryWindowsKeptSave, SaveAgainSendsNothing) {
    SaveFoundKept(true);
}

TEST_P(EveryWindowsKeptSave, TheCloseBoxOffersNothingAsLost) {
    SaveFoundKept(false);
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryWindowsKeptSave, ::testing::ValuesIn(RegisteredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every window the station opens by name, and the chart, where it holds more than one part (a tab's page, a page of a
// set of pages): she types in every part, then saves from one of them on a link that loses the COMMIT's answer after
// the server kept the save. With the server back she leaves by each road (Save again, the close box, Escape, the
// window's own Close or Exit), answering every question with its safe answer. The save settles the part it was made
// from and nothing else: every other part still holds what she typed, nothing is sent again, and nothing said calls
// the kept save another station's.
class EveryPartsKeptSave : public EveryWindowsKeptSave {
protected:
    enum class Road { SaveAgain, CloseBox, Escape, OwnClose };

    static bool IsPage(const QWidget* w) {
        return w->parentWidget() && !w->isWindow() && qobject_cast<QStackedLayout*>(w->parentWidget()->layout());
    }
    // The innermost page around the widget, or the window.
    static QWidget* PartAround(QWidget* w, QWidget* window) {
        for (QWidget* p = w; p && p != window; p = p->parentWidget())
            if (IsPage(p)) return p;
        return window;
    }
    // Shown once the pages around it are.
    static bool OnAPage(const QWidget* w, const QWidget* window) {
        for (const QWidget* p = w; p && p != window; p = p->parentWidget())
            if (p->isHidden() && !IsPage(p)) return false;
        return true;
    }
    static void ShowPagesAround(QWidget* w, QWidget* window) {
        std::vector<QWidget*> pages;
        for (QWidget* p = w; p && p != window; p = p->parentWidget())
            if (IsPage(p)) pages.insert(pages.begin(), p);
        for (QWidget* page : pages) {
            QWidget* stack = page->parentWidget();
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(page);
            else qobject_cast<QStackedLayout*>(stack->layout())->setCurrentWidget(page);
        }
        QCoreApplication::processEvents();
    }
    static bool Typable(const QWidget* w) {
        if (!w->isEnabled() || w->focusPolicy() == Qt::NoFocus) return false;
        if (const auto* box = qobject_cast<const QLineEdit*>(w))
            return !box->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()) &&
                   !qobject_cast<QComboBox*>(box->parentWidget());
        if (const auto* box = qobject_cast<const QPlainTextEdit*>(w)) return !box->isReadOnly();
        if (const auto* box = qobject_cast<const QTextEdit*>(w)) return !box->isReadOnly();
        return false;
    }
    static QVariant Held(const QWidget* w) {
        if (const auto* box = qobject_cast<const QLineEdit*>(w)) return box->text();
        if (const auto* box = qobject_cast<const QPlainTextEdit*>(w)) return box->toPlainText();
        if (const auto* box = qobject_cast<const QTextEdit*>(w)) return box->toPlainText();
        return {};
    }
    // The first box of each part she can type into.
    static std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> PartsWithBoxes(QWidget& window) {
        std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> parts;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (!Typable(w) || !OnAPage(w, &window)) continue;
            QWidget* part = PartAround(w, &window);
            if (std::none_of(parts.begin(), parts.end(), [part](const auto& p) { return p.first == part; }))
                parts.emplace_back(part, w);
        }
        return parts;
    }
    static QAbstractButton* CommandIn(QWidget* part, const QStringList& captions) {
        for (QPushButton* b : part->findChildren<QPushButton*>()) {
            if (!b->isVisible() || !b->isEnabled()) continue;
            const QString caption = QString(b->text()).remove(u'&').trimmed();
            for (const QString& c : captions)
                if (caption.compare(c, Qt::CaseInsensitive) == 0 ||
                    (c.endsWith(u' ') && caption.startsWith(c, Qt::CaseInsensitive)))
                    return b;
        }
        return nullptr;
    }

    // Types in every part, saves from `from` with the answer lost, and leaves by `road`; false when the road is none
    // of the window's.
    bool SettleBy(QWidget& window, const std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>>& parts,
                  size_t from, Road road, ui::Closing closing) {
        SCOPED_TRACE(parts[from].second->objectName().toStdString());
        QWidget* part = parts[from].first;
        QAbstractButton* save = nullptr;
        if (road == Road::SaveAgain) {
            ShowPagesAround(parts[from].second, &window);
            for (const char* caption : {"Save", "Post", "Update", "Send"})
                for (QPushButton* b : part->findChildren<QPushButton*>())
                    if (!save && b->isVisible() && b->isEnabled() &&
                        QString(b->text()).remove(u'&').trimmed().startsWith(QLatin1String(caption)))
                        save = b;
            if (!save || part == &window) return false;
        }
        if (road == Road::OwnClose &&
            !CommandIn(&window, {QStringLiteral("Close"), QStringLiteral("Exit"), QStringLiteral("Back to ")}))
            return false;
        // What the window's rule lets go at once is none of this.
        if (road != Road::SaveAgain && closing == ui::Closing::AtOnce) return false;
        sweeping_->typing = true;
        for (const auto& [p, box] : parts) {
            if (!box) continue;
            ShowPagesAround(box, &window);
            gesture::Click(box);
            gesture::Type(QStringLiteral("7"));
        }
        ShowPagesAround(parts[from].second, &window);
        gesture::Click(parts[from].second);
        std::vector<std::pair<QPointer<QWidget>, QVariant>> typed;
        for (size_t i = 0; i < parts.size(); ++i)
            if (i != from && parts[i].second) typed.emplace_back(parts[i].second, Held(parts[i].second));
        sweeping_->typing = false;
        SaveALogRowWithItsAnswerLost();
        ServerAway(false);
        EXPECT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        const int commits = CommitsKept();
        const size_t said = sweeping_->shownTitles.size();
        sweeping_->typing = true;
        switch (road) {
        case Road::SaveAgain: gesture::Click(save); break;
        case Road::CloseBox: gesture::CloseBox(&window); break;
        case Road::Escape:
            gesture::Click(parts[from].second);
            gesture::Escape();
            break;
        case Road::OwnClose:
            if (QAbstractButton* leave =
                    CommandIn(&window, {QStringLiteral("Close"), QStringLiteral("Exit"), QStringLiteral("Back to ")}))
                gesture::Click(leave);
            break;
        }
        // Whatever road found her save kept, she is told so.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (size_t i = said; i < sweeping_->shownTitles.size(); ++i)
                if (sweeping_->shownTitles[i].first.contains(kToldKept)) return true;
            return false;
        })) << "never told that her save was kept";
        sweeping_->typing = false;
        EXPECT_EQ(CommitsKept(), commits) << "something was sent again";
        EXPECT_TRUE(window.isVisible()) << "the window went with the other parts' entries, answered to stay";
        for (const auto& [box, value] : typed)
            EXPECT_TRUE(box && Held(box) == value)
                << (box ? box->objectName().toStdString() : std::string("a box")) << " lost what she typed";
        for (size_t i = said; i < sweeping_->shownTitles.size(); ++i) {
            const QString& text = sweeping_->shownTitles[i].first;
            EXPECT_FALSE(text.contains(QStringLiteral("nother station")) ||
                         text.contains(QStringLiteral("nother workstation")))
                << "said of her kept save: " << text.toStdString();
        }
        return true;
    }

    void SweepParts(QWidget& window, ui::Closing closing) {
        const auto parts = PartsWithBoxes(window);
        if (parts.size() < 2) return;
        swept_ = true;
        for (const Road road : {Road::SaveAgain, Road::CloseBox, Road::Escape, Road::OwnClose})
            for (size_t from = 0; from < parts.size() && window.isVisible(); ++from) {
                if (!SettleBy(window, parts, from, road, closing)) continue;
                if (::testing::Test::HasFailure()) return;
            }
    }

    // Each part of the window in turn (the chart's own, or a registered window's) saved from, then left by each road.
    void SettleEachPart() {
        if (GetParam() == "frmFinal") {
            auto* sweeping = new sweep::SweepPrompter(prompter(), [](QDialog&) {});
            sweeping_ = sweeping;
            std::unique_ptr<ui::Prompter> scripted = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeping));
            gesture::Show(chart);
            SweepParts(*chart, ui::Closing::AsksItself);
            chart->Form_Unload();
            ui::SetPrompter(std::move(scripted));
        } else {
            Sweep(GetParam(), [&](QWidget& window, ui::Closing closing, const QString&, bool) {
                const QPointer<QWidget> shown(&window);
                sweeping_ = &Sweeper();
                SweepParts(window, closing);
                sweeping_->typing = true;
                Dismiss(shown);
                sweeping_->typing = false;
            });
        }
    }

    bool swept_ = false;
    sweep::SweepPrompter* sweeping_ = nullptr;
};

TEST_P(EveryPartsKeptSave, SettlesOnlyThePartItWasMadeFrom) {
    SettleEachPart();
    if (!swept_) GTEST_SKIP() << "the window holds one part";
}

std::vector<std::string> ChartAndRegisteredWindows() {
    std::vector<std::string> names{"frmFinal"};
    for (const std::string& name : RegisteredWindowNames())
        if (name != "frmFinal") names.push_back(name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsKeptSave, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every window the station opens by name, and each page of the chart, opened over the patient's rows as another system
// may store them: every free text of the stay and the patient given a second line, a tab and a format character. The
// nurse types into a box that shows none of them and saves (signing where she is asked); every text she did not
// touch reads back as it was stored, never cut at its line break nor stripped.
class EveryWindowKeepsStoredTexts : public EveryWindowSwept {
protected:
    // Types in the part and saves from it, as the nurse does.
    void TypeAndSave(QWidget& part, QAbstractButton& save) {
        Sweeper().typing = true;
        // A window that works on the row picked from its list: the first row, picked.
        const QPointer<QAbstractButton> kept(&save);
        for (ui::FlexGrid* list : part.findChildren<ui::FlexGrid*>())
            if (list->isVisible() && list->isEnabled() && list->Rows() > 1 && !list->TextMatrix(1, 1).isEmpty()) {
                gesture::DoubleClickCell(list, 1, 1);
                break;
            }
        if (!kept) {
            Sweeper().typing = false;
            return;
        }
        if (QWidget* box = sweep::BoxHoldingNoStoredText(part)) {
            gesture::Click(box);
            gesture::Type(QStringLiteral("7"));
        }
        Sweeper().typing = false;
        const QPointer<QAbstractButton> command(&save);
        Sweeper().saving = true;
        Sweeper().signs = true;
        Sweeper().declined = false;
        if (command && command->isVisible() && command->isEnabled()) gesture::Click(command);
        Sweeper().saving = false;
        Sweeper().signs = false;
    }
};

TEST_P(EveryWindowKeepsStoredTexts, WhatSheDidNotTouchIsStoredAsItWas) {
    const QString name = QString::fromStdString(GetParam());
    bool saved = false;
    if (GetParam() == "frmFinal") {
        chart->Form_Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::vector<sweep::StoredText> texts = sweep::SeedStoredTexts(Db());
        ASSERT_FALSE(texts.empty());
        chart = OpenByDoubleClick(kSantos);
        ASSERT_NE(chart, nullptr);
        gesture::Show(chart);
        auto* sweeping = new sweep::SweepPrompter(prompter(), [](QDialog&) {});
        std::unique_ptr<ui::Prompter> scripted = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeping));
        for (int tab = 0; tab < chart->tabSSTab1->count(); ++tab) {
            if (!chart->tabSSTab1->isTabEnabled(tab)) continue;
            chart->tabSSTab1->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            QWidget* page = chart->tabSSTab1->widget(tab);
            QAbstractButton* save = sweep::SaveCommand(*page, false);
            if (!save) continue;
            SCOPED_TRACE(chart->tabSSTab1->tabText(tab).toStdString());
            saved = true;
            sweeping->typing = true;
            if (QWidget* box = sweep::BoxHoldingNoStoredText(*page)) {
                gesture::Click(box);
                gesture::Type(QStringLiteral("7"));
            }
            sweeping->typing = false;
            sweeping->saving = sweeping->signs = true;
            sweeping->declined = false;
            gesture::Click(save);
            sweeping->saving = sweeping->signs = false;
            sweep::ExpectStoredTextsWhole(texts, Db(), name + QStringLiteral(" ") + chart->tabSSTab1->tabText(tab));
        }
        sweeping->typing = true;
        chart->Form_Unload();
        ui::SetPrompter(std::move(scripted));
        prompter().VerifyDone();
    } else {
        const std::vector<sweep::StoredText> texts = sweep::SeedStoredTexts(Db());
        ASSERT_FALSE(texts.empty());
        Sweep(GetParam(), [&](QWidget& window, ui::Closing, const QString&, bool) {
            const QPointer<QWidget> shown(&window);
            if (QAbstractButton* save = sweep::SaveCommand(window, false)) {
                saved = true;
                TypeAndSave(window, *save);
                sweep::ExpectStoredTextsWhole(texts, Db(), name);
            }
            if (!shown || !shown->isVisible()) return;
            Sweeper().typing = true;
            if (auto* dialog = qobject_cast<QDialog*>(shown.data())) dialog->QDialog::done(QDialog::Rejected);
            else shown->hide();
            Sweeper().typing = false;
        });
    }
    if (!saved) GTEST_SKIP() << "the window shows no Save, Post, Send, OK or Confirm command";
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryWindowKeepsStoredTexts, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every part of every window the station opens by name, and of the chart: she fills the part as a save of it takes it
// and saves from it (signing where she is asked, naming the requesting doctor); the save is not kept, the link lost at
// its procedure's call or as its COMMIT's answer comes back, the server back at once. She is told her entries are
// kept and to save again; nothing of the save is in the database; the box she typed in still holds it and takes keys,
// and the button she saved from is there for it. Pressed again, it stores the save once: the rows of the failed save
// are none, the rows stored are exactly those the save not kept held as it went to its COMMIT, and leaving the window
// sends nothing more. A window her save closes is opened again for its save lost at the call. What a window's save
// needs the hospital to hold first is brought about before it opens (`Preparations`).
class EveryPartSavesAgain : public EveryPartsKeptSave {
protected:
    enum class Loss { AtTheCommit, AtTheCall };

    // The part's own save: in a window of one part, the window's.
    static QAbstractButton* SaveOf(QWidget* part, QWidget& window) {
        for (const char* caption : {"Save", "Post", "Update", "Send"})
            for (QPushButton* b : part->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() &&
                    QString(b->text()).remove(u'&').trimmed().startsWith(QLatin1String(caption)))
                    return b;
        return part == &window ? sweep::SaveCommand(window, false) : nullptr;
    }
    void Saving(const QPointer<QAbstractButton>& save) {
        sweeping_->saving = sweeping_->signs = true;
        sweeping_->declined = false;
        if (save && save->isVisible() && save->isEnabled()) gesture::Click(save);
        sweeping_->saving = sweeping_->signs = false;
    }
    // The rows of the station's own logs of what happened (the failure's row among them) and its marks of saves.
    static bool SaveRows(const QString& table) {
        return !table.contains(QStringLiteral("tbStationLogs"), Qt::CaseInsensitive) &&
               !table.contains(QStringLiteral("tbStationSaveMark"), Qt::CaseInsensitive);
    }
    // The tables whose rows differ between the two readings, but the logs.
    static QStringList Changed(const sweep::RowCounts& countsBefore, const sweep::RowPrints& before,
                               const sweep::RowCounts& countsAfter, const sweep::RowPrints& after) {
        QStringList tables;
        for (const auto& [table, count] : countsAfter) {
            if (!SaveRows(table)) continue;
            const auto was = countsBefore.find(table);
            const auto printed = before.find(table);
            const auto printedNow = after.find(table);
            const bool same = was != countsBefore.end() && was->second == count &&
                              (printed == before.end()) == (printedNow == after.end()) &&
                              (printed == before.end() || printed->second == printedNow->second);
            if (!same) tables << table;
        }
        return tables;
    }
    // One of her gestures in filling a part: keys typed into a box (Enter as "\r"; a box named "" is the one the
    // keyboard is in), a command pressed ("!" before its name) with what it asks answered as she answers a save, a
    // list's first item picked by keys ("^"), an option or tick clicked ("*"), a list's cell picked ("@", the keys
    // "row,column"); "=" names the part's save where the part does not hold it. A "#" is the number of the road (1,
    // 2), so that the part's second save brings news; keys "a|b" are a on the first road, b on the second.
    struct Step {
        const char* at;
        const char* keys;
    };
    // What a part's save takes beyond a digit in its first box: entries a check of the save asks for, typed as the
    // nurse types them. Known by the window's name, and for the chart's parts by the name of the part's first box.
    static const std::map<QString, std::vector<Step>>& Fillings() {
        static const std::map<QString, std::vector<Step>> fillings = {
            {QStringLiteral("frmFinal/txtBloodPressure_0"),
             {{"^cmbProfile", ""}, {"txtBloodPressure_0", "118"}, {"txtBloodPressure_1", "76"},
              {"txtTemperature", "36.9"}, {"txtRespiratoryrate", "18"}, {"txtPulserate", "8#"}}},
            {QStringLiteral("frmFinal/txtSkin"), {{"!cmdUpdate", ""}, {"txtSkin", "Warm #"}, {"=cmdSaveprofile", ""}}},
            {QStringLiteral("frmFinal/txtAllergyOthers"),
             {{"!cmdUpdate", ""}, {"txtAllergyOthers", "Latex #"}, {"=cmdSaveprofile", ""}}},
            // A past note corrected, and a reading: picked from the list, opened by Edit.
            {QStringLiteral("frmFinal/+a past note's correction"),
             {{"@mshflexPrevNotes", "2,1"},
              {"!cmdSaveNotes_1", ""},
              {"txtPrevNotes", "Turned at #AM."},
              {"=cmdSaveNotes_2", ""}}},
            {QStringLiteral("frmFinal/+a reading's correction"),
             {{"@mshflexProcessed_3", "2,1"},
              {"!cmdEditVitalSigns", ""},
              {"txtPulserate", "9#"},
              {"=cmdSaveVitalSign", ""}}},
            {QStringLiteral("frmFinal/txtOperation_1"),
             {{"txtOperation_1", "append\r"}, {"cboStartTime", "10:0#:00 AM"}}},
            {QStringLiteral("frmPHEntry"),
             {{"txtEntry", "10014\r"}, {"", "TID\r"}, {"", "3\r"}, {"", "after meals\r"}, {"", "N\r"}}},
            {QStringLiteral("frmPHEntrywithDosage"),
             {{"txtEntry", "10014\r"}, {"", "TID\r"}, {"", "3\r"}, {"", "after meals\r"}, {"", "N\r"}}},
            {QStringLiteral("frmPHEntrywithRouting"),
             {{"txtEntry", "10014\r"}, {"", "TID\r"}, {"", "3\r"}, {"", "after meals\r"}, {"", "N\r"}}},
            {QStringLiteral("frmHomeMeds"),
             {{"txtEntry", "10014\r"}, {"", "BID\r"}, {"", "6\r"}, {"", "AFTER MEALS\r"}, {"", "N\r"}}},
            {QStringLiteral("frmTranscription"),
             {{"txtEntry", "10014\r"}, {"", "TID\r"}, {"", "3\r"}, {"", "AFTER MEALS\r"}}},
            {QStringLiteral("frmHtWt"), {{"txtHeight_1", "17#"}}},
            {QStringLiteral("frmDischargeMenu"), {{"txtNewRoom", "20#"}, {"*chkRoomIn", ""}}},
            {QStringLiteral("frmHBPS"), {{"txtMedDiagnosis", "Pneumonia #"}}},
            // A medicine given: picked from the list, its quantity and remarks typed.
            {QStringLiteral("frmAdministeredMeds/+an administration"),
             {{"@mshflexList", "1,2"}, {"txtQuantity", "1"}, {"txtRemarks", "IV push #"}, {"=cmdOption_0", ""}}},
            // The precautions, opened by Edit, saved by the same button.
            {QStringLiteral("frmPrecautions/+the precautions"),
             {{"*cmdBtn_1", ""}, {"txtPrecautions", "Fall precaution #"}, {"=cmdBtn_1", ""}}},
            {QStringLiteral("frmNotificationforHemodialysis"),
             {{"^cboDuration", ""},
              {"^cboAccessType", ""},
              {"txtDialyzer_0", "\r"},
              {"@mshflexDialyzer", "1,2"},
              {"txtDiagnosis", "Chronic kidney disease #"},
              {"^cboDialyzate", ""},
              {"^cboHeparin", ""},
              {"txtPS", "1#"},
              {"^cboBFR", ""},
              {"^cboDFR", ""},
              {"*optLevel_0", ""},
              {"*optTreatment_0", ""},
              {"*optTransaction_1", ""}}},
            {QStringLiteral("frmCharge"), {{"txtEntry", "IE\r"}, {"", "MVEN\r"}, {"", "2\r"}}},
            {QStringLiteral("frmRecievable"), {{"txtEntry", "IE\r"}, {"", "MVEN\r"}, {"", "2\r"}}},
            // An issued line picked by its code, as many of it coming back as the road's number.
            {QStringLiteral("frmReturn"), {{"@flexMSEntry", "1,1"}, {"", "10011\r"}, {"", "#\r"}}},
            {QStringLiteral("frmReturnER"), {{"@flexMSEntry", "1,1"}, {"", "10011\r"}, {"", "#\r"}}},
            {QStringLiteral("frmCashAssessment"), {{"txtEntry", "IE\r"}, {"", "MVEN\r"}, {"", "1\r"}}},
            {QStringLiteral("frmAssessmentEntry"),
             {{"txtName", "Cruz, Ana #"}, {"txtEntry", "IE\r"}, {"", "MVEN\r"}, {"", "1\r"}}},
            {QStringLiteral("frmCSREntry"),
             {{"txtEntry", "20012\r"}, {"", "2\r"}, {"", "for line change #\r"}, {"", "Y\r"}}},
            {QStringLiteral("frmDoctors"), {{"txtDoctor_1", "11#\r"}}},
            {QStringLiteral("frmPTRequestEntry"),
             {{"txtRequestingDoctor_1", "101\r"}, {"txtRemarks", "Gait training #"}}},
            {QStringLiteral("HistopathRequest"),
             {{"*optExam_0", ""}, {"txtSpecimen", "Pleural fluid #"}, {"txtDoctorCode", "101\r"},
              {"txtClinicalData", "Effusion #"}}},
            // A laboratory exam with its remarks, its one unit taken.
            {QStringLiteral("frmAssessmentClinical"), {{"txtEntry", "LB\r"}, {"", "CBC1\r"}, {"", "\r"}}},
            // The first case rate's doctor given his share.
            {QStringLiteral("frmHBPSCaseRate"), {{"@flxCaseRate1Dr", "1,2"}, {"", "300#"}}},
            {QStringLiteral("frmMaintainedRoom"), {{"txtRoom", "201\r|ICU-15\r"}}},
        };
        return fillings;
    }
    // The part filled as the nurse fills it for its save: the box she typed in last.
    QWidget* Fill(QWidget& window, QWidget* box, const QString& key) {
        const auto found = Fillings().find(key);
        sweeping_->typing = true;
        if (found == Fillings().end()) {
            if (!box) return nullptr;
            gesture::Click(box);
            gesture::Type(QStringLiteral("7"));
            sweeping_->typing = false;
            return box;
        }
        QWidget* typed = nullptr;
        sweeping_->filling = true;
        for (const Step& step : found->second) {
            const QString at = QString::fromLatin1(step.at).replace(u'#', QString::number(road_));
            QString keys = QString::fromLatin1(step.keys);
            if (keys.contains(u'|')) keys = keys.section(u'|', road_ - 1, road_ - 1);
            keys.replace(u'#', QString::number(road_));
            QWidget* w = at.isEmpty() ? QApplication::focusWidget()
                                      : window.findChild<QWidget*>(at.startsWith(u'!') || at.startsWith(u'^') ||
                                                                           at.startsWith(u'=') || at.startsWith(u'*') ||
                                                                           at.startsWith(u'@')
                                                                       ? at.mid(1)
                                                                       : at);
            if (!w) {
                ADD_FAILURE() << "no " << step.at << " to fill";
                break;
            }
            if (at.startsWith(u'=')) {
                namedSave_ = qobject_cast<QAbstractButton*>(w);
                continue;
            }
            if (at.startsWith(u'!')) {
                sweeping_->typing = false;
                Saving(qobject_cast<QAbstractButton*>(w));
                sweeping_->typing = true;
                continue;
            }
            if (at.startsWith(u'@')) {
                ShowPagesAround(w, &window);
                const QStringList cell = keys.split(u',');
                gesture::ClickCell(qobject_cast<QAbstractItemView*>(w), cell.value(0).toInt(), cell.value(1).toInt());
                continue;
            }
            if (at.startsWith(u'*')) {
                ShowPagesAround(w, &window);
                gesture::Click(w);
                continue;
            }
            if (at.startsWith(u'^')) {
                w->setFocus();
                gesture::Press(Qt::Key_Down);
                continue;
            }
            if (!at.isEmpty()) {
                ShowPagesAround(w, &window);
                gesture::Click(w);
                // What the box held gives way to what she types.
                if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) w = combo->lineEdit();
                if (!Held(w).toString().isEmpty()) {
                    gesture::Press(Qt::Key_Home);
                    gesture::Press(Qt::Key_End, Qt::ShiftModifier);
                }
            }
            const QStringList lines = keys.split(u'\r');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (!lines[i].isEmpty()) gesture::Type(lines[i]);
                if (i + 1 < lines.size()) gesture::Enter();
            }
            if (Typable(w)) typed = w;
        }
        sweeping_->typing = sweeping_->filling = false;
        return typed ? typed : box;
    }

    // The part filled for its save, and the command that saves it; no command where the window went or the part has
    // no save (noted).
    struct Filled {
        QPointer<QWidget> box;
        QPointer<QAbstractButton> save;
    };
    Filled FillForItsSave(QWidget& window, QWidget* part, QWidget* first, const QString& key) {
        const QPointer<QWidget> shown(&window);
        if (first) ShowPagesAround(first, &window);
        namedSave_ = nullptr;
        Filled filled{Fill(window, first, key), nullptr};
        if (!filled.box || !shown || !shown->isVisible()) return filled;
        // Found once she has typed: a part's Save may wait for her entry.
        filled.save = namedSave_ ? namedSave_.data() : SaveOf(part, window);
        if (!filled.save) why_ << part->objectName() + QStringLiteral(": no Save, Post, Update or Send");
        return filled;
    }

    // The part's save, not kept on the link lost by `loss`, then made again; where the save does not reach the loss
    // (refused by a check of its own, or, for a call, a save that calls no procedure), why is noted.
    void SaveAgain(QWidget& window, QWidget* part, QWidget* first, Loss loss, const QString& key) {
        const QPointer<QWidget> shown(&window);
        madeAgain_ = false;
        const auto [box, save] = FillForItsSave(window, part, first, key);
        if (!save) return;
        SCOPED_TRACE((save->objectName() + u' ' + save->text()).toStdString());
        const QVariant typed = Held(box);
        const sweep::RowCounts countsBefore = sweep::CountRows(Db());
        const sweep::RowPrints before = sweep::PrintRows(Db());
        const size_t said = sweeping_->shownTitles.size();
        const int lostCalls = link->callsLost;
        const int commits = link->commits;
        sweeping_->declinedDialogs.clear();
        link->marksSaves = true;
        // The rows of one save: what the save not kept held as it went to its COMMIT.
        std::optional<QStringList> oneSave;
        if (loss == Loss::AtTheCommit) {
            link->nextCommit = lost_answer::Loss::LostUnkept;
            link->atCommitLostUnkept = [&] { oneSave = SaveRowsSince(before); };
        } else {
            link->lostAtCall = true;
        }
        Saving(save);
        const bool lost = loss == Loss::AtTheCommit ? link->nextCommit == lost_answer::Loss::None
                                                    : link->callsLost > lostCalls;
        link->nextCommit = lost_answer::Loss::None;
        link->lostAtCall = false;
        link->atCommitLostUnkept = nullptr;
        if (!lost) {
            QStringList words;
            for (size_t i = said; i < sweeping_->shownTitles.size(); ++i)
                words << sweeping_->shownTitles[i].first.left(80);
            why_ << QStringLiteral("%1 %2: %3").arg(
                        save ? save->objectName() : QStringLiteral("its save"),
                        link->commits > commits ? QStringLiteral("saved without calling a procedure")
                                                : QStringLiteral("refused before it wrote"),
                        (words + sweeping_->declinedDialogs).join(QStringLiteral("; ")));
            return;
        }
        tried_ = true;
        bool told = false;
        for (size_t i = said; i < sweeping_->shownTitles.size(); ++i)
            told = told || sweeping_->shownTitles[i].first.contains(
                               QStringLiteral("your entries are kept on the screen. Save again"));
        EXPECT_TRUE(told) << "she was not told that her entries are kept and to save again";
        const sweep::RowCounts countsFailed = sweep::CountRows(Db());
        const sweep::RowPrints failed = sweep::PrintRows(Db());
        EXPECT_EQ(Changed(countsBefore, before, countsFailed, failed), QStringList())
            << "the save not kept left rows";
        ASSERT_TRUE(shown && shown->isVisible()) << "the window went with her entries";
        EXPECT_TRUE(box && Held(box) == typed) << "what she typed is gone";
        EXPECT_TRUE(box && box->isEnabled() && Typable(box)) << "the box she typed in is locked";
        ASSERT_TRUE(save && save->isVisible() && save->isEnabled()) << "the button she saved from cannot save again";
        EXPECT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        Saving(save);
        const sweep::RowCounts countsAgain = sweep::CountRows(Db());
        const sweep::RowPrints again = sweep::PrintRows(Db());
        const QStringList wrote = Changed(countsFailed, failed, countsAgain, again);
        EXPECT_FALSE(wrote.isEmpty()) << "the same button stored nothing";
        // Once: each row the save added is one of its own, none a copy of another it added.
        for (const QString& table : wrote) {
            const qint64 added = countsAgain.at(table) - countsBefore.at(table);
            const auto printed = before.find(table);
            const qint64 newPrints = static_cast<qint64>(
                again.at(table).size() - (printed == before.end() ? 0 : printed->second.size()));
            if (added > 0) EXPECT_EQ(newPrints, added) << table.toStdString() << ": a row stored twice";
        }
        // Once, and whole: exactly the rows the save held before its COMMIT was lost.
        if (oneSave)
            EXPECT_EQ(SaveRowsSince(before), *oneSave) << "the same button did not store the rows of one save";
        madeAgain_ = true;
    }
    // The rows changed since `before`, less the station's marks of its saves and the failure's own row in its log.
    QStringList SaveRowsSince(const sweep::RowPrints& before) {
        QStringList rows;
        for (const QString& row : sweep::RowsChangedSince(before, Db()))
            if (!row.contains(QLatin1String(".tbStationSaveMark: ")) &&
                !(row.contains(QLatin1String(".tbStationLogs: ")) && row.contains(QLatin1String("Database failure"))))
                rows << row;
        rows.sort();
        return rows;
    }

    void SaveEachPartAgain(QWidget& window) {
        const QPointer<QWidget> shown(&window);
        const auto parts = PartsWithBoxes(window);
        if (parts.empty()) why_ << QStringLiteral("no box she types into");
        for (const auto& [part, box] : parts)
            for (const Loss loss : losses_) {
                road_ = loss == Loss::AtTheCommit ? 1 : 2;
                // A window her save closes is opened again for its save lost at the call.
                if (!shown || !shown->isVisible())
                    callLeft_ = loss == Loss::AtTheCall && madeAgain_ && parts.size() == 1;
                if (!shown || !shown->isVisible() || !part || !box) return;
                SCOPED_TRACE((box->objectName() +
                              (loss == Loss::AtTheCall ? QStringLiteral(", lost at the call")
                                                       : QStringLiteral(", lost at the COMMIT")))
                                 .toStdString());
                SaveAgain(window, part, box, loss,
                          GetParam() == "frmFinal" ? QStringLiteral("frmFinal/") + box->objectName()
                                                   : QString::fromStdString(GetParam()));
                if (::testing::Test::HasFatalFailure()) return;
            }
        // The parts a command opens for her entry (a correction): none of their boxes takes keys before it.
        const QString opened = QString::fromStdString(GetParam()) + QStringLiteral("/+");
        for (const auto& [key, steps] : Fillings())
            for (const Loss loss : {Loss::AtTheCommit, Loss::AtTheCall}) {
                if (!key.startsWith(opened) || !shown || !shown->isVisible()) break;
                road_ = loss == Loss::AtTheCommit ? 1 : 2;
                SCOPED_TRACE((key + (loss == Loss::AtTheCall ? QStringLiteral(", lost at the call")
                                                             : QStringLiteral(", lost at the COMMIT")))
                                 .toStdString());
                SaveAgain(window, &window, nullptr, loss, key);
                if (::testing::Test::HasFatalFailure()) return;
            }
    }
    // A window that opens on nobody: she first finds the patient its save is for, through its own search.
    void FindThePatient(QWidget& window) {
        if (GetParam() != "frmRecievable") return;
        const QString discharged = QStringLiteral("2608141");
        auto* search = window.findChild<QAbstractButton*>(QStringLiteral("Command1_3"));
        ASSERT_NE(search, nullptr);
        late_charges::FindInTheSearch(prompter(), discharged);
        gesture::Click(search);
        prompter().VerifyDone();
        auto* picked = window.findChild<QLineEdit*>(QStringLiteral("txtId"));
        ASSERT_TRUE(picked && picked->text() == discharged) << "the search gave the window no patient";
    }
    // Leaving the window sends nothing more.
    void BeforeLeaving() {
        if (tried_) lastStored_ = sweep::CountRows(Db());
    }
    void ExpectNothingSentOnLeaving() {
        if (lastStored_.empty()) return;
        const sweep::RowCounts after = sweep::CountRows(Db());
        for (const auto& [table, count] : after)
            if (SaveRows(table))
                EXPECT_EQ(count, lastStored_[table]) << table.toStdString() << ": sent again on leaving";
    }

    // What the hospital holds before a window's save can be made: brought about by the station's own saves where the
    // station makes it, else as the system that writes it (admitting, billing) writes it.
    static const std::map<std::string, std::function<void(EveryPartSavesAgain&)>>& Preparations();
    bool WorkTheWindow(const std::function<void(QWidget&)>& work);
    // The window opened by the sweep (found for its patient where it opens on nobody), worked, then dismissed.
    void OpenAndWork(const std::function<void(QWidget&)>& work);

    std::vector<Loss> losses_{Loss::AtTheCommit, Loss::AtTheCall};
    // What the window's save needs the hospital to hold was brought about before the test opened it.
    bool prepared_ = false;
    // The window's first opening, or its second for the road its save's closing left.
    int opening_ = 1;
    bool madeAgain_ = false;
    bool callLeft_ = false;
    bool tried_ = false;
    QPointer<QAbstractButton> namedSave_;
    int road_ = 1;
    QStringList why_;
    sweep::RowCounts lastStored_;
};

const std::map<std::string, std::function<void(EveryPartSavesAgain&)>>& EveryPartSavesAgain::Preparations() {
    static const std::map<std::string, std::function<void(EveryPartSavesAgain&)>> preparations = {
        // Admitting: the patient pays the laboratory in cash, so the clinical assessment lists it.
        {"frmAssessmentClinical",
         [](EveryPartSavesAgain& t) {
             t.Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 0 WHERE IDNum = ?"),
                            {kSantos});
         }},
        // The discharge order sent from its window; billing processes it, and the notice waits for the unit's
        // clearance. Opened again, the list hands her the notice of another admission billing processed.
        {"frmClearPatient",
         [](EveryPartSavesAgain& t) {
             if (t.opening_ > 1) {
                 t.moreInputs.insert(QStringLiteral("IdNum"), QStringLiteral("2612008"));
                 return;
             }
             bool sent = false;
             t.prompter().ExpectModal<frmHBPS>([&](frmHBPS& w) {
                 gesture::Click(w.txtMedDiagnosis);
                 gesture::Type(QStringLiteral("Acute myocardial infarction"));
                 AnswerUserValidation(t.prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
                 gesture::Click(w.Command1[1]);
                 sent = !w.isVisible();
             });
             ui::OpenWindow(QStringLiteral("frmHBPS"));
             t.prompter().VerifyDone();
             ASSERT_TRUE(sent) << "the discharge order was not sent";
             ASSERT_EQ(t.Db().Execute(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET RecordStatus = 'P' "
                                                     "WHERE IDNum = ? AND RecordStatus = 'F'"),
                                      {kSantos}),
                       1);
         }},
        // The hospital lets the discharge order be saved before it is sent (the send's question is left at No).
        {"frmHBPSCaseRate",
         [](EveryPartSavesAgain& t) { t.Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1); }},
        // The patient who keeps a room, picked in the list: the menu's Maintained Room acts on him.
        {"frmMaintainedRoom",
         [](EveryPartSavesAgain& t) {
             const int row = RowOf(t.list, QStringLiteral("2612009"));
             ASSERT_GT(row, 0);
             gesture::ClickCell(t.list->mshflexList, row, 2);
         }},
    };
    return preparations;
}

// Windows whose command of that name keeps nothing she typed in the database.
const std::map<std::string, const char*>& SavesNothingTyped() {
    static const std::map<std::string, const char*> windows = {
        {"frmSearch", "a patient search: what she types finds patients, and its commands open other windows"},
        {"frmRequest", "its Accept hands the typed orders to the chart, whose own command sends them"},
    };
    return windows;
}

// The window of the test's name, prepared and opened for her as the chart's commands open it (the chart itself for
// "frmFinal"), and worked by `work`; false where the window keeps nothing she types, the test skipped.
bool EveryPartSavesAgain::WorkTheWindow(const std::function<void(QWidget&)>& work) {
    if (const auto found = SavesNothingTyped().find(GetParam()); found != SavesNothingTyped().end()) {
        [&] { GTEST_SKIP() << found->second; }();
        return false;
    }
    if (const auto prepare = Preparations().find(GetParam()); prepare != Preparations().end() && !prepared_) {
        prepare->second(*this);
        if (HasFatalFailure()) return false;
    }
    if (GetParam() == "frmFinal") {
        auto* sweeping = new sweep::SweepPrompter(prompter(), [](QDialog&) {});
        sweeping_ = sweeping;
        std::unique_ptr<ui::Prompter> scripted = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeping));
        gesture::Show(chart);
        const QPointer<frmFinal> worked(chart);
        work(*chart);
        sweeping->typing = true;
        // Unless her work closed it.
        if (worked && worked->isVisible()) worked->Form_Unload();
        ui::SetPrompter(std::move(scripted));
        return true;
    }
    // The emergency room gave two more vials on the visit's slip, so that each return below takes its own count.
    if (GetParam() == "frmReturnER")
        Db().Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (RefNum, IdNum, ItemID, LocationID, "
                                    "Quantity, Amount, TransDate, HospNum, UserID, StationCode, RevenueID) VALUES "
                                    "('PH-099870', '2611201B', '10011', '20', 2, 570, DATEADD(day, -60, "
                                    "GETDATE()), '00100011', 'N1002', 'ER', 'PH')"));
    // What the chart's commands give: the departments its charge and assessment commands list, the nurse who
    // signed for the administration record.
    moreInputs_ = [this](QVariantMap& inputs) {
        if (GetParam() == "frmAdministeredMeds") modGlobals::ValidatedUserID = QStringLiteral("N1001");
        // The returns are made for the patients the pharmacy issued medicines to: the one in bed ICU-13, and the
        // emergency-room visit consolidated into the admission of bed ICU-11.
        if (GetParam() == "frmReturn") inputs.insert(QStringLiteral("PatientID"), QStringLiteral("2612013"));
        if (GetParam() == "frmReturnER") inputs.insert(QStringLiteral("PatientID"), QStringLiteral("2611201B"));
        if (GetParam() != "frmCharge" && GetParam() != "frmCashAssessment" && GetParam() != "frmAssessmentEntry")
            return;
        QVariantList departments;
        for (db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_ICU_ChargingCodes")); !rs.Eof(); rs.MoveNext())
            departments.append(QVariant(QVariantList{rs.Fields(QStringLiteral("RevenueID")).Text(),
                                                     rs.Fields(QStringLiteral("ItemName")).Text()}));
        inputs.insert(QStringLiteral("lvwDepartments"), departments);
    };
    OpenAndWork(work);
    return true;
}

void EveryPartSavesAgain::OpenAndWork(const std::function<void(QWidget&)>& work) {
    Sweep(GetParam(), [&](QWidget& window, ui::Closing, const QString&, bool) {
        const QPointer<QWidget> shown(&window);
        sweeping_ = &Sweeper();
        FindThePatient(window);
        work(window);
        sweeping_->typing = true;
        Dismiss(shown);
        sweeping_->typing = false;
    });
}

TEST_P(EveryPartSavesAgain, ASaveNotKeptIsMadeAgainByTheSameButton) {
    const auto work = [this](QWidget& window) {
        SaveEachPartAgain(window);
        BeforeLeaving();
    };
    if (!WorkTheWindow(work)) return;
    // Unless the save ended the stay at the unit, and the chart with it.
    if (GetParam() != "frmFinal" && callLeft_ && !HasFailure() && ui::Forms::Find<frmFinal>() == chart) {
        ExpectNothingSentOnLeaving();
        opening_ = 2;
        losses_ = {Loss::AtTheCall};
        if (const auto prepare = Preparations().find(GetParam()); prepare != Preparations().end())
            prepare->second(*this);
        OpenAndWork(work);
    }
    ExpectNothingSentOnLeaving();
    if (!tried_)
        GTEST_SKIP() << "no save of the window reached the database: "
                     << why_.join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartSavesAgain, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The same sweeps on the server road: the station reaches the demo behind the stand-in server through the installed
// driver, the server keeps the save and the answer to its COMMIT is lost with the link, and new links are refused
// while the server is away.
template <class Sweep>
class OverTheWire : public Sweep {
protected:
    void ConnectStation() override { server = server_road::OnStation(this->DataFolder()); }
    void TearDown() override {
        server_road::PutBack();
        Sweep::TearDown();
    }
    void LoseTheNextCommitsAnswerKept() override {
        server->LoseNextCommitAnswer(DemoServer::CommitLoss::KeptThenLost);
    }
    void LoseTheNextCommitsAnswer(lost_answer::Loss loss) override {
        server->LoseNextCommitAnswer(loss == lost_answer::Loss::KeptThenLost ? DemoServer::CommitLoss::KeptThenLost
                                     : loss == lost_answer::Loss::LostUnkept ? DemoServer::CommitLoss::LostUnkept
                                                                             : DemoServer::CommitLoss::None);
    }
    void ServerAway(bool away) override { server->Listener().RefuseNextLinks(away ? 1000 : 0); }
    int CommitsKept() const override { return server->CommitsKept(); }
    QStringList SentInSaves() const override { return server->RunInTransactions(); }
    std::unique_ptr<DemoServer> server;
};

class EveryWindowsKeptSaveOnTheServer : public OverTheWire<EveryWindowsKeptSave> {};

TEST_P(EveryWindowsKeptSaveOnTheServer, SaveAgainSendsNothing) {
    SaveFoundKept(true);
}

TEST_P(EveryWindowsKeptSaveOnTheServer, TheCloseBoxOffersNothingAsLost) {
    SaveFoundKept(false);
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryWindowsKeptSaveOnTheServer, ::testing::ValuesIn(RegisteredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every window the station opens by name, shown with the server gone (its links dropped, new ones refused): each timer
// then running on the screen (a window's clock, the main window's watches, the assistant) ticks once, and none throws
// its failure through the event loop. With the server back the window is taken away.
class EveryWindowsTimersWithTheServerGone : public OverTheWire<EveryWindowsKeptSave> {};

TEST_P(EveryWindowsTimersWithTheServerGone, EachTickKeepsItsFailureToItself) {
    int ticked = 0;
    Sweep(GetParam(), [&](QWidget& window, ui::Closing, const QString&, bool) {
        const QPointer<QWidget> shown(&window);
        server->Listener().RefuseNextLinks(1000);
        server->Listener().DropAllLinks();
        std::vector<QPointer<QTimer>> running;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (QTimer* timer : top->findChildren<QTimer*>())
                    if (timer->isActive()) running.emplace_back(timer);
        for (const QPointer<QTimer>& timer : running) {
            if (!timer || !timer->isActive()) continue;
            SCOPED_TRACE(timer->objectName().toStdString());
            bool fired = false;
            const QMetaObject::Connection heard = QObject::connect(timer, &QTimer::timeout, [&fired] { fired = true; });
            const int interval = timer->interval();
            // A tick may say plainly that the server cannot be reached, once.
            prompter().ExpectMessageContaining(QString());
            timer->start(0);
            EXPECT_TRUE(QTest::qWaitFor([&] { return fired || !timer; })) << "the timer never ticked";
            prompter().ClearPending();
            if (!timer) continue;
            QObject::disconnect(heard);
            if (timer->isActive()) timer->start(interval);
            ++ticked;
        }
        server->Listener().RefuseNextLinks(0);
        Dismiss(shown);
    });
    if (ticked == 0) GTEST_SKIP() << "no timer runs while the window is shown";
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryWindowsTimersWithTheServerGone, ::testing::ValuesIn(RegisteredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

class EveryPartsKeptSaveOnTheServer : public OverTheWire<EveryPartsKeptSave> {};

TEST_P(EveryPartsKeptSaveOnTheServer, SettlesOnlyThePartItWasMadeFrom) {
    SettleEachPart();
    if (!swept_) GTEST_SKIP() << "the window holds one part";
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsKeptSaveOnTheServer, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every part of the chart and every registered window, filled for its save as the save-again sweep fills it and saved
// by its own button, on the embedded road and on the server road: the answer to the save's own COMMIT is lost and the
// server is away, so the station cannot tell whether it was kept and says so. With the server back she presses the
// same button. A save the server kept is found kept before anything is sent or said of it: stored once, and nothing
// tells her that another station changed or deleted what she saved. A save the server did not keep is made anew by the
// same press, once.
class EveryPartsOwnSaveSettled : public EveryPartSavesAgain {
protected:
    bool ToldSince(size_t said, const QString& words) const {
        for (size_t i = said; i < sweeping_->shownTitles.size(); ++i)
            if (sweeping_->shownTitles[i].first.contains(words)) return true;
        return false;
    }

    // The same button pressed by a road her keys and clicks on it do not take: its second key where it has one (a
    // shortcut of its own), else the click the station makes for a key (as the second keys and a list's Enter do).
    void PressAsTheStationDoes(QAbstractButton& save) {
        const QPointer<QAbstractButton> button(&save);
        bool pressed = false;
        const QMetaObject::Connection heard =
            QObject::connect(&save, &QAbstractButton::clicked, [&pressed] { pressed = true; });
        sweeping_->saving = sweeping_->signs = true;
        sweeping_->declined = false;
        const QKeySequence second = save.property("quellmarSecondKey").value<QKeySequence>();
        if (!second.isEmpty()) {
            save.window()->activateWindow();
            const QKeyCombination key = second[0];
            gesture::Press(key.key(), key.keyboardModifiers());
        } else {
            save.animateClick();
        }
        // Held down for its moment, then let go; a key kept from pressing what is saved already leaves it up.
        if (button && button->isDown()) EXPECT_TRUE(QTest::qWaitFor([&] { return pressed; })) << "never let go";
        QCoreApplication::processEvents();
        sweeping_->saving = sweeping_->signs = false;
        if (button) QObject::disconnect(heard);
    }

    // The statements the server ran inside the station's transactions from `from` on, but for reads and the
    // station's own marks and logs: what a save of hers sends.
    QSet<QString> WritesRunSince(qsizetype from) const {
        QSet<QString> writes;
        const QStringList run = SentInSaves();
        for (qsizetype i = from; i < run.size(); ++i) {
            const QString sql = run[i].trimmed();
            if (sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
                sql.startsWith(QLatin1String("SET "), Qt::CaseInsensitive) ||
                sql.contains(QLatin1String("tbStationSaveMark"), Qt::CaseInsensitive) ||
                sql.contains(QLatin1String("tbStationLogs"), Qt::CaseInsensitive))
                continue;
            writes.insert(sql);
        }
        return writes;
    }

    // Her save made while the server goes away, its COMMIT's answer lost: what the hospital held before it, what it
    // sent and what it left, and what she had entered.
    struct Unknown {
        QPointer<QAbstractButton> save;
        sweep::RowCounts countsBefore;
        sweep::RowCounts countsHeld;
        sweep::RowPrints before;
        QSet<QString> written;
        QStringList held;
        QString entered;
    };
    // Filled and saved as `SaveWhileAway` saves; nullopt where the save did not end unknown (noted), the server back.
    std::optional<Unknown> SaveUnknown(QWidget& window, QWidget* part, QWidget* first, const QString& key, bool kept) {
        const QPointer<QWidget> shown(&window);
        const Filled filled = FillForItsSave(window, part, first, key);
        const QPointer<QAbstractButton> save = filled.save;
        if (!save) return std::nullopt;
        SCOPED_TRACE((save->objectName() + u' ' + save->text()).toStdString());
        const QString entered = filled.box ? Held(filled.box).toString() : QString();
        const sweep::RowCounts countsBefore = sweep::CountRows(Db());
        const sweep::RowPrints before = sweep::PrintRows(Db());
        const qsizetype runBefore = SentInSaves().size();
        const size_t said = sweeping_->shownTitles.size();
        const int commits = CommitsKept();
        sweeping_->declinedDialogs.clear();
        LoseTheNextCommitsAnswer(kept ? lost_answer::Loss::KeptThenLost : lost_answer::Loss::LostUnkept);
        ServerAway(true);
        Saving(save);
        LoseTheNextCommitsAnswer(lost_answer::Loss::None);
        const bool unknown = ToldSince(said, QStringLiteral("could not link to it again"));
        if (!unknown) {
            ServerAway(false);
            EXPECT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
            QStringList words;
            for (size_t i = said; i < sweeping_->shownTitles.size(); ++i)
                words << sweeping_->shownTitles[i].first.left(80);
            why_ << QStringLiteral("%1: %2").arg(save ? save->objectName() : QStringLiteral("its save"),
                                                 (words + sweeping_->declinedDialogs).join(QStringLiteral("; ")));
            return std::nullopt;
        }
        tried_ = true;
        const QSet<QString> written = WritesRunSince(runBefore);
        const QStringList stored = SaveRowsSince(before);
        // A COMMIT still under way is kept only once the station looks for its mark.
        const bool keptBy = kept && !commitsUnderWay_;
        EXPECT_EQ(CommitsKept(), commits + (keptBy ? 1 : 0));
        EXPECT_EQ(stored.isEmpty(), !keptBy) << stored.join(u'\n').toStdString();
        [&] {
            ASSERT_TRUE(shown && shown->isVisible()) << "the window went with her entries";
            ASSERT_TRUE(save && save->isVisible() && save->isEnabled())
                << "the button she saved from cannot save again";
        }();
        if (::testing::Test::HasFatalFailure()) return std::nullopt;
        if (kept) WhileHerSaveIsUnknown(key, first);
        if (::testing::Test::HasFatalFailure()) return std::nullopt;
        // What the hospital holds as she presses again: her kept save, and what was saved meanwhile.
        return Unknown{save, countsBefore, sweep::CountRows(Db()), before, written, SaveRowsSince(before), entered};
    }
    // A tick of the station's watches reads once the server is back: the station settles her save itself, and
    // tells her, naming what she saved.
    void SettledByTheStation(size_t saidBack, bool kept) {
        sweeping_->saving = true;
        try {
            modGlobals::Db().Open(QStringLiteral("SELECT 1 AS One"));
        } catch (const db::Error&) {
        }
        if (kept) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return ToldSince(saidBack, kToldKept); }))
                << "never told that her save was kept";
        } else {
            QCoreApplication::processEvents();
            EXPECT_FALSE(ToldSince(saidBack, kToldKept)) << "a save not kept was told as kept";
        }
        sweeping_->saving = false;
    }
    // Nothing said from `from` on calls her own save another station's, nor, kept, not saved.
    static void ExpectHerSaveToldAsHers(const QStringList& said, bool kept) {
        for (const QString& text : said)
            EXPECT_FALSE(
                text.contains(QStringLiteral("nother station")) ||
                text.contains(QStringLiteral("nother workstation")) ||
                (kept && (text.contains(QStringLiteral("not saved")) || text.contains(QStringLiteral("meanwhile")))))
                << "said of her own save: " << text.toStdString();
    }
    QStringList SaidSince(size_t from) const {
        QStringList said;
        for (size_t i = from; i < sweeping_->shownTitles.size(); ++i)
            said << sweeping_->shownTitles[i].first;
        return said;
    }

    void SaveWhileAway(QWidget& window, QWidget* part, QWidget* first, const QString& key, bool kept) {
        const std::optional<Unknown> unknown = SaveUnknown(window, part, first, key, kept);
        if (!unknown) return;
        const QPointer<QAbstractButton> save = unknown->save;
        SCOPED_TRACE(save ? (save->objectName() + u' ' + save->text()).toStdString() : std::string());
        const QSet<QString>& written = unknown->written;
        const QStringList& held = unknown->held;
        const sweep::RowPrints& before = unknown->before;
        ServerAway(false);
        ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        const size_t saidBack = sweeping_->shownTitles.size();
        const qsizetype runBack = SentInSaves().size();
        if (settledByTheStation_) SettledByTheStation(saidBack, kept);
        // The window shows her save as saved where it went with it.
        if (save && save->isVisible() && save->isEnabled()) PressAsTheStationDoes(*save);
        if (kept) {
            sweeping_->saving = true;
            EXPECT_TRUE(QTest::qWaitFor([&] { return ToldSince(saidBack, kToldKept); }))
                << "never told that her save was kept";
            sweeping_->saving = false;
        }
        const QStringList now = SaveRowsSince(before);
        // Known by what the lost save wrote: what the window reads again after a save may write for itself
        // (medicines taken in), as it does after any save of hers.
        const QSet<QString> again = WritesRunSince(runBack) & written;
        if (kept) {
            EXPECT_TRUE(again.isEmpty()) << "the kept save was sent again: "
                                         << QStringList(again.begin(), again.end()).join(u'\n').toStdString();
            if (commitsUnderWay_)
                EXPECT_FALSE(now.isEmpty()) << "the save the server kept is not there";
            else
                EXPECT_EQ(now.join(u'\n').toStdString(), held.join(u'\n').toStdString())
                    << "the kept save was stored again, or what was saved since was written over";
        } else {
            QStringList said;
            for (size_t i = saidBack; i < sweeping_->shownTitles.size(); ++i)
                said << sweeping_->shownTitles[i].first;
            EXPECT_TRUE(again == written)
                << "the save not kept was not made anew; said: " << said.join(QStringLiteral(" | ")).toStdString();
            EXPECT_FALSE(now.isEmpty()) << "the same button stored nothing";
        }
        ExpectHerSaveToldAsHers(SaidSince(saidBack), kept);
    }

    void SaveEachPartWhileAway(QWidget& window) {
        const QPointer<QWidget> shown(&window);
        const auto each = [&](QWidget* part, QWidget* box, const QString& key) {
            for (const bool kept : {true, false}) {
                if (!shown || !shown->isVisible()) return;
                if (!kept && keptOnly_) continue;
                road_ = kept ? 1 : 2;
                SCOPED_TRACE((key + (kept ? QStringLiteral(", kept") : QStringLiteral(", not kept"))).toStdString());
                SaveWhileAway(window, part, box, key, kept);
                if (::testing::Test::HasFatalFailure()) return;
            }
        };
        const auto parts = PartsWithBoxes(window);
        if (parts.empty()) why_ << QStringLiteral("no box she types into");
        for (const auto& [part, box] : parts) {
            if (!part || !box) continue;
            each(part, box,
                 GetParam() == "frmFinal" ? QStringLiteral("frmFinal/") + box->objectName()
                                          : QString::fromStdString(GetParam()));
            if (::testing::Test::HasFatalFailure()) return;
        }
        // The parts a command opens for her entry (a correction).
        const QString opened = QString::fromStdString(GetParam()) + QStringLiteral("/+");
        for (const auto& [key, steps] : Fillings()) {
            if (!key.startsWith(opened)) continue;
            each(&window, nullptr, key);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    // Her kept save's answer is lost and the server away from her station: what happens meanwhile elsewhere.
    virtual void WhileHerSaveIsUnknown(const QString& key, QWidget* first) {}
    // Only saves the server keeps.
    bool keptOnly_ = false;
    // With the server back, the station settles her save by a reading of its own before she presses again.
    bool settledByTheStation_ = false;
    // A kept save's COMMIT is still under way on the server as its answer is lost.
    bool commitsUnderWay_ = false;

public:
    // The window (or the chart) worked part by part, each saved while the server is away, then pressed again.
    void SettleEachPartsOwnSave();
};

void EveryPartsOwnSaveSettled::SettleEachPartsOwnSave() {
    if (!WorkTheWindow([this](QWidget& window) { SaveEachPartWhileAway(window); })) return;
    if (!tried_)
        GTEST_SKIP() << "no save of the window reached its COMMIT: " << why_.join(QStringLiteral(" | ")).toStdString();
}

TEST_P(EveryPartsOwnSaveSettled, TheSameButtonStoresItOnceAndTellsItTruly) {
    SettleEachPartsOwnSave();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsOwnSaveSettled, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

class EveryPartsOwnSaveSettledOnTheServer : public OverTheWire<EveryPartsOwnSaveSettled> {};

TEST_P(EveryPartsOwnSaveSettledOnTheServer, TheSameButtonStoresItOnceAndTellsItTruly) {
    SettleEachPartsOwnSave();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsOwnSaveSettledOnTheServer, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The same, the station settling her save by a reading of its own (a watch's tick) once the server is back, before
// she presses again: she is told what the server holds, and the press sends nothing of a kept save again.
class EveryPartsOwnSaveSettledByTheStation : public OverTheWire<EveryPartsOwnSaveSettled> {
protected:
    void SetUp() override {
        settledByTheStation_ = true;
        OverTheWire<EveryPartsOwnSaveSettled>::SetUp();
    }
};

TEST_P(EveryPartsOwnSaveSettledByTheStation, TheSameButtonStoresItOnceAndTellsItTruly) {
    SettleEachPartsOwnSave();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsOwnSaveSettledByTheStation,
                         ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The same on a hospital's database that reads committed rows by their versions (READ_COMMITTED_SNAPSHOT on), each
// kept save's COMMIT still under way as its answer is lost: the station's look at the save's mark waits for it.
class EveryPartsOwnSaveSettledUnderRowVersioning : public OverTheWire<EveryPartsOwnSaveSettled> {
protected:
    void ConnectStation() override {
        OverTheWire<EveryPartsOwnSaveSettled>::ConnectStation();
        server->SetReadCommittedSnapshot(true);
        commitsUnderWay_ = true;
    }
    void LoseTheNextCommitsAnswer(lost_answer::Loss loss) override {
        if (loss == lost_answer::Loss::KeptThenLost)
            server->LoseNextCommitAnswer(DemoServer::CommitLoss::KeptSlowly);
        else
            OverTheWire<EveryPartsOwnSaveSettled>::LoseTheNextCommitsAnswer(loss);
    }
};

TEST_P(EveryPartsOwnSaveSettledUnderRowVersioning, TheSameButtonStoresItOnceAndTellsItTruly) {
    SettleEachPartsOwnSave();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsOwnSaveSettledUnderRowVersioning,
                         ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The same at two stations on one hospital: while station A's save is unknown (her answer lost, the server away from
// her), station B opens the same window for the same patient, fills the same part and saves it. With the server back
// A presses the same button: her kept save is stored once, nothing of hers is sent again, B's save stays as B made it,
// and nothing tells A that her own save was another station's or was not saved.
const QString kOwnSaveShape = QStringLiteral("own save unknown while another station saves");
const QString kOffTheList = QStringLiteral("the patient is no longer on the unit's list");

// Windows whose save needs the hospital brought about first by a save of its own, which both stations would make:
// the lead makes it once, before the stations start.
const std::set<std::string>& PreparedBySaving() {
    static const std::set<std::string> windows = {"frmClearPatient"};
    return windows;
}

class EveryPartsOwnSaveAtTwoStations : public EveryPartsOwnSaveSettled {
protected:
    // The stations set themselves up one after the other: both write the same rows as they start, and on the server
    // road a stand-in gives up on a lock the other station's stand-in holds.
    void SetUp() override {
        const bool station = two_stations::IsStation(kOwnSaveShape);
        if (station && two_stations::Station() != QLatin1String("A")) WaitForA({QStringLiteral("own.A.set")});
        EveryPartsOwnSaveSettled::SetUp();
        if (station && two_stations::Station() == QLatin1String("A")) {
            QSaveFile set(InFolder(QStringLiteral("own.A.set")));
            if (set.open(QIODevice::WriteOnly)) set.commit();
        }
    }
    void ConnectStation() override {
        if (!two_stations::IsStation(kOwnSaveShape)) {
            EveryPartsOwnSaveSettled::ConnectStation();
            return;
        }
        if (two_stations::Station() == QLatin1String("A")) {
            link = lost_answer::OnStation(two_stations::Folder());
            link->marksSaves = false;
        } else {
            modGlobals::CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
        }
        modGlobals::lookup::ResetLookupState();
        SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    }

    QString InFolder(const QString& name) const { return QDir(two_stations::Folder()).filePath(name); }
    // Station B: until station A leaves one of these files in the folder, or ends (the lead's mark) without it.
    void WaitForA(const QStringList& names) const {
        const auto left = [&] {
            return QFileInfo::exists(InFolder(QStringLiteral("ended.A"))) ||
                   std::any_of(names.begin(), names.end(),
                               [&](const QString& name) { return QFileInfo::exists(InFolder(name)); });
        };
        while (!left()) QThread::msleep(2);
    }
    QString PartFile(int round) const { return InFolder(QStringLiteral("own.%1.part").arg(round)); }
    QString Saved(int round) const { return QStringLiteral("own.%1.saved").arg(round); }

    // Station A: the part of her unknown save handed to station B, and back once B has saved it.
    void WhileHerSaveIsUnknown(const QString& key, QWidget* first) override {
        if (!two_stations::IsStation(kOwnSaveShape)) return;
        ++round_;
        QSaveFile part(PartFile(round_));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write((key + u'\n' + (first ? first->objectName() : QString())).toUtf8());
        ASSERT_TRUE(part.commit());
        two_stations::Meet(Saved(round_));
    }
    // Station A: her work done; station B waits for no more parts.
    void HerWorkDone() {
        QSaveFile done(InFolder(QStringLiteral("own.done")));
        if (done.open(QIODevice::WriteOnly)) done.commit();
    }

    // Station B: each part A saved, opened afresh (the chart read again) and saved with entries of her own.
    void OtherStationsRounds() {
        for (int round = 1;; ++round) {
            const QString file = PartFile(round);
            WaitForA({QFileInfo(file).fileName(), QStringLiteral("own.done")});
            QFile part(file);
            if (!part.open(QIODevice::ReadOnly)) return;
            const QStringList named = QString::fromUtf8(part.readAll()).split(u'\n');
            told_.clear();
            changed_ = 0;
            if (frmFinal* open = ui::Forms::Find<frmFinal>()) open->Form_Unload();
            // She looks at the unit's list as it stands now.
            gesture::Click(list->cmdRefresh);
            chart = RowOf(list, kSantos) > 0 ? OpenByDoubleClick(kSantos) : nullptr;
            if (chart)
                WorkTheWindow([&](QWidget& window) { SaveTheSamePart(window, named.value(0), named.value(1)); });
            else
                told_ << kOffTheList;
            two_stations::Report(round, told_, named.value(0), QString::number(changed_));
            two_stations::Meet(Saved(round));
            if (HasFatalFailure()) return;
        }
    }
    void SaveTheSamePart(QWidget& window, const QString& key, const QString& boxName) {
        QWidget* part = &window;
        QWidget* first = nullptr;
        if (!boxName.isEmpty()) {
            for (const auto& [p, box] : PartsWithBoxes(window))
                if (box && box->objectName() == boxName) {
                    part = p;
                    first = box;
                    break;
                }
            if (!first) {
                told_ << QStringLiteral("no part with ") + boxName;
                return;
            }
            ShowPagesAround(first, &window);
        }
        namedSave_ = nullptr;
        // Entries of her own, not A's.
        road_ = 2;
        const QPointer<QWidget> box(Fill(window, first, key));
        const QPointer<QAbstractButton> save = namedSave_ ? namedSave_.data() : SaveOf(part, window);
        if (!box || !save) {
            told_ << QStringLiteral("nothing to save");
            return;
        }
        const size_t said = sweeping_->shownTitles.size();
        const sweep::RowPrints before = sweep::PrintRows(Db());
        Saving(save);
        for (size_t i = said; i < sweeping_->shownTitles.size(); ++i)
            told_ << sweeping_->shownTitles[i].first;
        changed_ = SaveRowsSince(before).size();
    }

    int round_ = 0;
    QStringList told_;
    qsizetype changed_ = 0;

public:
    // In the lead: both stations run on its hospital, and what station B was told is read; in a station, its part.
    void AtTwoStations();
};

void EveryPartsOwnSaveAtTwoStations::AtTwoStations() {
    if (two_stations::IsStation(kOwnSaveShape)) {
        start_line::Wait(two_stations::Folder());
        prepared_ = PreparedBySaving().count(GetParam()) > 0;
        if (two_stations::Station() == QLatin1String("A")) {
            keptOnly_ = true;
            SettleEachPartsOwnSave();
            HerWorkDone();
        } else {
            OtherStationsRounds();
        }
        return;
    }
    if (PreparedBySaving().count(GetParam())) {
        Preparations().at(GetParam())(*this);
        if (HasFatalFailure()) return;
    }
    // The stations run this very test.
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const two_stations::Rounds rounds = two_stations::Run(
        kOwnSaveShape, QString::fromLatin1(test.test_suite_name()) + u'.' + QString::fromLatin1(test.name()),
        WorkstationEnvironment(), DataFolder());
    // Station A's skip is the window's: no save of it reached its COMMIT.
    const QString out = rounds.output;
    const qsizetype skipped = out.indexOf(QStringLiteral("Skipped\n"));
    if (skipped >= 0 && out.indexOf(QStringLiteral("---- station B")) > skipped && !HasFailure())
        GTEST_SKIP() << out.mid(skipped + 8).section(u'\n', 0, 0).toStdString();
    // Station B opened the window after A's save was kept: what it saved over is what it was shown.
    const QString atB = out.section(QStringLiteral("---- station B"), 1);
    EXPECT_TRUE(atB.contains(QStringLiteral("\nround 1 told "))) << "station B never saved\n" << out.toStdString();
    const QRegularExpression toldAtB(QStringLiteral("^round (\\d+) told (.*)$"), QRegularExpression::MultilineOption);
    int opened = 0;
    for (auto m = toldAtB.globalMatch(atB); m.hasNext();) {
        const QString told = m.next().captured(2);
        if (told != kOffTheList) ++opened;
        EXPECT_FALSE(told.contains(QStringLiteral("nother station")) ||
                     told.contains(QStringLiteral("nother workstation")))
            << "station B was told of A's kept save as a change made while it edited: " << told.toStdString();
    }
    if (opened == 0 && !HasFailure())
        GTEST_SKIP() << "her save takes the patient off the unit's list: another station cannot open his chart for it";
}

TEST_P(EveryPartsOwnSaveAtTwoStations, TheOtherStationsSaveStaysAndHersIsStoredOnce) {
    AtTwoStations();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsOwnSaveAtTwoStations, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The same on the server road: each station reaches the lead's hospital through a stand-in server of its own, and the
// answer to station A's COMMIT is lost on her link.
class EveryPartsOwnSaveAtTwoStationsOnTheServer : public OverTheWire<EveryPartsOwnSaveAtTwoStations> {
protected:
    void ConnectStation() override {
        if (!two_stations::IsStation(kOwnSaveShape)) {
            EveryPartsOwnSaveAtTwoStations::ConnectStation();
            return;
        }
        server = server_road::OnStation(two_stations::Folder());
        modGlobals::lookup::ResetLookupState();
        SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    }
};

TEST_P(EveryPartsOwnSaveAtTwoStationsOnTheServer, TheOtherStationsSaveStaysAndHersIsStoredOnce) {
    AtTwoStations();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsOwnSaveAtTwoStationsOnTheServer,
                         ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every part of the chart and every registered window on the server road, a part a round: her save is kept by the
// server, its COMMIT's answer lost and the server away. The station settles it once the server is back, by a reading
// of its own; or she ends the station meanwhile (its Exit naming the save as not known yet) and its next start on the
// same workstation settles it. She is told, naming the patient and what she saved, the window shows it as saved, and
// nothing of it is sent again: it is on file once. She then closes the window, opens it again by its own road for the
// same patient, enters the same thing and saves: a save of her own, made once, that nothing refuses as a change
// another station made over what the window showed.
class EveryPartsSettledSaveEnteredAgain : public OverTheWire<EveryPartsOwnSaveSettled> {
protected:
    // A part by the name of its first box, or by its filling's key where a command opens it for her entry.
    struct PartNamed {
        QString key;
        QString box;
    };
    std::vector<PartNamed> PartsNamed(QWidget& window) const {
        std::vector<PartNamed> named;
        for (const auto& [part, box] : PartsWithBoxes(window))
            if (part && box)
                named.push_back({GetParam() == "frmFinal" ? QStringLiteral("frmFinal/") + box->objectName()
                                                          : QString::fromStdString(GetParam()),
                                 box->objectName()});
        const QString opened = QString::fromStdString(GetParam()) + QStringLiteral("/+");
        for (const auto& [key, steps] : Fillings())
            if (key.startsWith(opened)) named.push_back({key, QString()});
        return named;
    }
    // The part and its first box in this opening of the window; no part where it shows none of that name.
    static std::pair<QWidget*, QWidget*> Find(QWidget& window, const PartNamed& named) {
        if (named.box.isEmpty()) return {&window, nullptr};
        for (const auto& [part, box] : PartsWithBoxes(window))
            if (box && box->objectName() == named.box) return {part, box};
        return {nullptr, nullptr};
    }

    // What she is told of her save names the patient and what she entered, each entry with what it holds.
    static void ExpectNaming(const QString& text, const Unknown& unknown, const char* what) {
        static const QRegularExpression unnamed(QStringLiteral("^  [^\n]*: *$"), QRegularExpression::MultilineOption);
        EXPECT_TRUE(text.contains(QStringLiteral(", for ")) &&
                    (unknown.entered.isEmpty() || text.contains(unknown.entered)) && !unnamed.match(text).hasMatch())
            << what << " without the patient and what she saved: " << text.toStdString();
    }
    static void ExpectToldNaming(const QString& told, const Unknown& unknown) {
        EXPECT_TRUE(told.contains(kToldKept)) << told.toStdString();
        ExpectNaming(told, unknown, "told");
    }
    // Nothing of the kept save was sent again since `run`, and the hospital holds it once, as it was kept.
    void ExpectOnFileOnce(const Unknown& unknown, qsizetype run, int commits) {
        const QSet<QString> again = WritesRunSince(run) & unknown.written;
        EXPECT_TRUE(again.isEmpty()) << "the kept save was sent again: "
                                     << QStringList(again.begin(), again.end()).join(u'\n').toStdString();
        EXPECT_EQ(CommitsKept(), commits) << "a save was made as she was told";
        EXPECT_EQ(SaveRowsSince(unknown.before).join(u'\n').toStdString(), unknown.held.join(u'\n').toStdString())
            << "the kept save was stored again";
    }

    // The round's part saved while the server goes away; settled by the station where it does not end meanwhile.
    std::optional<Unknown> SaveAndSettle(QWidget& window, const PartNamed& named) {
        const QPointer<QWidget> shown(&window);
        const auto [part, first] = Find(window, named);
        if (!part) {
            why_ << named.box + QStringLiteral(": not shown");
            return std::nullopt;
        }
        // Her save settled, the part may go with the window.
        const QPointer<QWidget> from(part);
        road_ = 1;
        std::optional<Unknown> unknown = SaveUnknown(window, part, first, named.key, true);
        if (!unknown) return std::nullopt;
        // What she entered for it is in her save, not entries she would lose.
        EXPECT_EQ(ui::UnsavedEntriesText().toStdString(), "") << "her save not known offered as unsaved";
        if (settling_ != Settling::WithTheWindowOpen) {
            gone_ = &window;
            // Her Exit names the save whose outcome is not known yet.
            ExpectNaming(ui::UnsettledSavesText(), *unknown, "the end's question names her save");
            if (settling_ == Settling::WithTheWindowClosed) CloseWithHerSaveUnknown(window);
            return unknown;
        }
        ServerAway(false);
        EXPECT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        const size_t saidBack = sweeping_->shownTitles.size();
        const qsizetype runBack = SentInSaves().size();
        const int commits = CommitsKept();
        SettledByTheStation(saidBack, true);
        const QStringList said = SaidSince(saidBack);
        const auto told =
            std::find_if(said.begin(), said.end(), [](const QString& t) { return t.contains(kToldKept); });
        if (told != said.end()) ExpectToldNaming(*told, *unknown);
        ExpectHerSaveToldAsHers(said, true);
        EXPECT_FALSE(from && ui::EntriesUnsettled(from)) << "her settled save is still shown as not known";
        EXPECT_FALSE(shown && shown->isVisible() && ui::HasUnsavedEntries(shown))
            << "her settled save is still offered as unsaved";
        ExpectOnFileOnce(*unknown, runBack, commits);
        return unknown;
    }

    // The station ends, the window and the chart going; it starts again once the server is back, a new link that
    // never lost the save's answer, and settles the save its last run left not known.
    // She closes the window by its close box, the server away: her entries are in a save whose outcome is not known,
    // so nothing asks whether she would lose them, and a question of the window's own takes its preselected answer.
    void CloseWithHerSaveUnknown(QWidget& window) {
        const QPointer<QWidget> shown(&window);
        const size_t said = sweeping_->shownTitles.size();
        sweeping_->saving = true;
        gesture::CloseBox(&window);
        sweeping_->saving = false;
        for (const QString& text : SaidSince(said))
            EXPECT_NE(text, QString::fromLatin1(ui::kLoseEntriesQuestion)) << "her save not known offered as lost";
        EXPECT_FALSE(shown && shown->isVisible())
            << "the close box kept the window: " << SaidSince(said).join(QStringLiteral(" | ")).toStdString();
    }

    // The window gone with her save not known: closed, the chart still open, and settled by the station's next
    // reading once the server is back; or the station ended, the chart going too, and the save settled at its next
    // start once the server is back, a new link that never lost the save's answer.
    void SettledWithTheWindowGone(const Unknown& unknown) {
        const bool ends = settling_ == Settling::AtTheNextStart;
        if (frmFinal* open = ui::Forms::Find<frmFinal>(); open && ends) {
            auto* sweeping = new sweep::SweepPrompter(prompter(), [](QDialog&) {});
            std::unique_ptr<ui::Prompter> scripted = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeping));
            sweeping->typing = true;
            open->Form_Unload();
            ui::SetPrompter(std::move(scripted));
        }
        // Nothing of the run that ended is left: the window taken away without its own steps goes too.
        if (ends && gone_ && !gone_->isVisible()) ui::Forms::Unload(gone_);
        if (ends) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ServerAway(false);
        const qsizetype run = SentInSaves().size();
        const int commits = CommitsKept();
        if (ends) server_road::OnStation(*server, DataFolder());
        const size_t said = prompter().Messages().size();
        prompter().ExpectMessageContaining(kToldKept);
        if (ends) {
            ui::SettleSavesOfEarlierRuns();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
            try {
                modGlobals::Db().Open(QStringLiteral("SELECT 1 AS One"));
            } catch (const db::Error&) {
            }
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return prompter().Pending() == 0; })) << "never told of her save";
        prompter().VerifyDone();
        if (prompter().Messages().size() > said) ExpectToldNaming(prompter().Messages()[said].text, unknown);
        EXPECT_TRUE(ui::UnsettledSavesText().isEmpty()) << "the save is still named as not known";
        ExpectOnFileOnce(unknown, run, commits);
    }

    // The chart on the screen again, opened from the unit's list where it went; false where the patient left it.
    bool ChartShown() {
        if (frmFinal* open = ui::Forms::Find<frmFinal>(); open && open->isVisible()) {
            chart = open;
            return true;
        }
        gesture::Click(list->cmdRefresh);
        chart = RowOf(list, kSantos) > 0 ? OpenByDoubleClick(kSantos) : nullptr;
        if (!chart) why_ << kOffTheList;
        return chart != nullptr;
    }

    // The window opened again: she enters the same thing in the same part and saves, a new save of hers, which
    // stores no more than her first save of it did.
    void EnterTheSameAgain(QWidget& window, const PartNamed& named, const Unknown& first) {
        const auto [part, box] = Find(window, named);
        if (!part) {
            why_ << named.box + QStringLiteral(": not shown when opened again");
            return;
        }
        road_ = 1;
        const Filled filled = FillForItsSave(window, part, box, named.key);
        if (!filled.save) return;
        SCOPED_TRACE(("opened again, " + filled.save->objectName()).toStdString());
        const sweep::RowCounts countsBefore = sweep::CountRows(Db());
        const sweep::RowPrints before = sweep::PrintRows(Db());
        const size_t said = sweeping_->shownTitles.size();
        Saving(filled.save);
        ExpectHerSaveToldAsHers(SaidSince(said), true);
        for (const auto& [table, count] : sweep::CountRows(Db())) {
            const auto counted = [&table](const sweep::RowCounts& counts) {
                const auto found = counts.find(table);
                return found == counts.end() ? 0 : found->second;
            };
            if (SaveRows(table))
                EXPECT_LE(count - counted(countsBefore),
                          std::max<qint64>(counted(first.countsHeld) - counted(first.countsBefore), 0))
                    << table.toStdString() << ": stored more than her first save of it";
        }
    }

public:
    enum class Settling { WithTheWindowOpen, WithTheWindowClosed, AtTheNextStart };

    void SettleThenEnterAgain() {
        keptOnly_ = true;
        // The patient was given two of the medicine picked, so that she can give it again.
        if (GetParam() == "frmAdministeredMeds")
            Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Quantity = Quantity + 1 WHERE IdNum = ? "
                                        "AND Quantity > 0 AND CreditMemoNum IS NULL"),
                         {kSantos});
        std::vector<PartNamed> parts;
        bool listed = false;
        for (size_t round = 0;; ++round) {
            std::optional<Unknown> unknown;
            bool reached = false;
            const bool worked = WorkTheWindow([&](QWidget& window) {
                if (!listed) parts = PartsNamed(window);
                listed = true;
                if (round >= parts.size()) return;
                reached = true;
                SCOPED_TRACE((parts[round].key + u' ' + parts[round].box).toStdString());
                unknown = SaveAndSettle(window, parts[round]);
            });
            if (!worked) return;
            // What its first opening brought about by a save stays: the window is opened again over it.
            prepared_ = prepared_ || PreparedBySaving().count(GetParam()) > 0;
            if (!reached || HasFatalFailure()) break;
            if (unknown && settling_ != Settling::WithTheWindowOpen) SettledWithTheWindowGone(*unknown);
            if (HasFatalFailure() || !ChartShown()) break;
            if (!unknown) continue;
            WorkTheWindow([&](QWidget& window) {
                SCOPED_TRACE((parts[round].key + u' ' + parts[round].box).toStdString());
                EnterTheSameAgain(window, parts[round], *unknown);
            });
            if (HasFatalFailure() || !ChartShown()) break;
        }
        if (!tried_)
            GTEST_SKIP() << "no save of the window reached its COMMIT: "
                         << why_.join(QStringLiteral(" | ")).toStdString();
    }

protected:
    Settling settling_ = Settling::WithTheWindowOpen;
    // The window she saved from, gone before her save is settled.
    QPointer<QWidget> gone_;
};

TEST_P(EveryPartsSettledSaveEnteredAgain, ToldOnceSettledAndEnteredAgainAsANewSave) {
    SettleThenEnterAgain();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsSettledSaveEnteredAgain, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

template <EveryPartsSettledSaveEnteredAgain::Settling kSettling>
class SettledSaveEnteredAgain : public EveryPartsSettledSaveEnteredAgain {
protected:
    void SetUp() override {
        settling_ = kSettling;
        EveryPartsSettledSaveEnteredAgain::SetUp();
    }
};

// The same, the window closed while her save's outcome is not known: the station settles it once the server is back.
class EveryPartsSaveSettledWithTheWindowClosed
    : public SettledSaveEnteredAgain<EveryPartsSettledSaveEnteredAgain::Settling::WithTheWindowClosed> {};

TEST_P(EveryPartsSaveSettledWithTheWindowClosed, ToldOnceSettledAndEnteredAgainAsANewSave) {
    SettleThenEnterAgain();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsSaveSettledWithTheWindowClosed,
                         ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The same, the station ended while her save's outcome is not known and started again once the server is back.
class EveryPartsSaveSettledAtTheNextStart
    : public SettledSaveEnteredAgain<EveryPartsSettledSaveEnteredAgain::Settling::AtTheNextStart> {};

TEST_P(EveryPartsSaveSettledAtTheNextStart, ToldOnceSettledAndEnteredAgainAsANewSave) {
    SettleThenEnterAgain();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsSaveSettledAtTheNextStart,
                         ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// What the nurse types (or picks) in a window so that its Save is taken, and the command she saves by; null when the
// window has nothing she types for a save. Each is done as she does it, the sweep's prompter answering what the boxes
// say meanwhile with its safe button.
using EntriesForASave = std::function<QAbstractButton*(QWidget& window)>;
const std::map<std::string, EntriesForASave>& EntriesForSaves();

// The window's shown and enabled command whose caption begins so.
QAbstractButton* CommandCaptioned(QWidget& window, const QString& caption) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() &&
            QString(b->text()).remove(u'&').startsWith(caption, Qt::CaseInsensitive))
            return b;
    return nullptr;
}

// The window's shown and enabled widget of that name.
QWidget* Shown(QWidget& window, const char* name) {
    auto* w = window.findChild<QWidget*>(QLatin1String(name));
    return w && w->isVisible() && w->isEnabled() ? w : nullptr;
}
// She clicks the box of that name and types the text over what it holds; with Enter after each of `entered`.
void TypeInto(QWidget& window, const char* box, const QString& text) {
    QWidget* w = Shown(window, box);
    if (!w) return;
    gesture::Click(w);
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
    gesture::Type(text);
}
void ClickOn(QWidget& window, const char* name) {
    if (QWidget* w = Shown(window, name)) gesture::Click(w);
}
void EnterInto(QWidget& window, const char* box, const QStringList& entered) {
    QWidget* w = Shown(window, box);
    if (!w) return;
    gesture::Click(w);
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
    for (const QString& text : entered) {
        gesture::Type(text);
        gesture::Enter();
    }
}

// A row of an entry grid, each cell typed into its box and entered, then the window's command of that caption.
EntriesForASave GridRow(const QStringList& cells, const QString& caption = QStringLiteral("Save")) {
    return [cells, caption](QWidget& window) -> QAbstractButton* {
        EnterInto(window, "txtEntry", cells);
        return CommandCaptioned(window, caption);
    };
}

// Every entry the window holds, shown or not (a tab's page she left keeps hers): each box, tick, choice and row typed
// into a grid.
QStringList EntriesOf(QWidget& window) {
    QStringList entries;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const QString name = w->objectName() + u'=';
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QAbstractSpinBox*>(w->parentWidget()) && !qobject_cast<QComboBox*>(w->parentWidget()))
                entries << name + box->text();
        } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
            entries << name + text->toPlainText();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            entries << name + plain->toPlainText();
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            entries << name + spin->text();
        } else if (auto* choice = qobject_cast<QComboBox*>(w)) {
            entries << name + choice->currentText();
        } else if (auto* tick = qobject_cast<QAbstractButton*>(w); tick && tick->isCheckable()) {
            entries << name + (tick->isChecked() ? u'1' : u'0');
        } else if (auto* grid = dynamic_cast<ui::FlexGrid*>(w);
                   grid && (grid->editTriggers() != QAbstractItemView::NoEditTriggers ||
                            dynamic_cast<ui::EntryGrid*>(grid->parentWidget()))) {
            // A grid she types rows into (a list she only picks from is read again at will).
            QStringList cells;
            for (int r = 0; r < grid->Rows(); ++r)
                for (int c = 0; c < grid->Cols(); ++c)
                    cells << grid->TextMatrix(r, c);
            entries << name + cells.join(u'|');
        }
    }
    return entries;
}

// Every registered window's own Save on the server road, and each page of the chart that saves, the nurse having
// typed what the window takes for a save (signing where she is asked), its link failing mid-save: dropped as the save
// writes its mark (all of it written, just before the COMMIT), or its first write left unanswered until the command
// time-out. She is told plainly what was not saved and why, and that her entries are kept; nothing of the save is
// stored, never a part of it; the window stays with every entry as she left it; and the same button, pressed again
// once the server answers, stores the save.
class EveryWindowsFaultedSaveOnTheServer : public OverTheWire<EveryWindowsKeptSave> {
protected:
    enum class Fault { LinkDropped, StatementHung };

    void TearDown() override {
        if (server) server->HangInNextSave(false), server->DropLinkAtNextSavesMark(false);
        OverTheWire<EveryWindowsKeptSave>::TearDown();
    }

    int Faulted(Fault fault) const {
        return fault == Fault::LinkDropped ? server->SavesDropped() : server->SavesHung();
    }
    // Save as she saves: each question takes its preselected answer, her sign-in is given where it is asked.
    void SaveBy(const QPointer<QAbstractButton>& command) {
        prompting_->saving = prompting_->signs = true;
        prompting_->declined = false;
        if (command && command->isVisible() && command->isEnabled()) gesture::Click(command);
        prompting_->saving = prompting_->signs = false;
    }
    // What her entries are typed as, by the window's own entries for a save or by the first box she can type into.
    QAbstractButton* TypeForASave(QWidget& window) {
        if (GetParam() == "frmRecievable") return LateChargesOfADischargedPatient(window);
        if (const auto own = EntriesForSaves().find(GetParam()); own != EntriesForSaves().end()) {
            // A dialog her entry opens (an exam's remarks) is filled and taken, as she takes it.
            prompting_->filling = true;
            const QPointer<QAbstractButton> command(own->second(window));
            prompting_->filling = false;
            return command;
        }
        QAbstractButton* save = sweep::SaveCommand(window, true);
        QWidget* box = FirstEntry(window);
        if (!save || !box) return nullptr;
        const auto setup = SweepSetups().find(GetParam());
        const auto walked = setup == SweepSetups().end() ? nullptr : &setup->second.walkEntries;
        const QPointer<QAbstractButton> command(save);
        gesture::Click(box);
        if (!qobject_cast<QAbstractButton*>(box))
            gesture::Type(walked && walked->count(box->objectName()) ? walked->at(box->objectName())
                                                                     : QStringLiteral("7"));
        return command;
    }
    // What she types on a page of the chart for its save, and the command she saves it by.
    QAbstractButton* TypeForASaveOn(QWidget& page) {
        if (page.isAncestorOf(chart->cmdSave)) {
            // A laboratory exam ticked in its list, its remarks given.
            prompting_->typing = false;
            OrderExam(prompter(), chart->lstListLaboratory, QStringLiteral("RENP"));
            prompting_->typing = true;
            return chart->cmdSave;
        }
        if (page.isAncestorOf(chart->cmdSaveVitalSign)) {
            // A round of vital signs under the first protocol.
            gesture::Click(chart->cmbProfile);
            chart->cmbProfile->setCurrentIndex(0);
            gesture::Escape();
            TypeInto(page, "txtBloodPressure_0", QStringLiteral("120"));
            TypeInto(page, "txtBloodPressure_1", QStringLiteral("80"));
            TypeInto(page, "txtTemperature", QStringLiteral("37"));
            TypeInto(page, "txtRespiratoryrate", QStringLiteral("18"));
            return chart->cmdSaveVitalSign;
        }
        if (page.isAncestorOf(chart->cmdSaveNotes[0])) {
            TypeInto(page, "txtNotesEntry", QStringLiteral("Resting comfortably"));
            return chart->cmdSaveNotes[0];
        }
        if (page.isAncestorOf(chart->cmdSaveprofile)) {
            // Update opens the profile to her typing; a finding of the skin.
            gesture::Click(chart->cmdUpdate);
            if (!chart->txtSkin->isVisible())
                chart->tabPatientProfile->setCurrentIndex(
                    chart->tabPatientProfile->indexOf(chart->txtSkin->parentWidget()));
            TypeInto(page, "txtSkin", QStringLiteral("Warm, dry"));
            return chart->cmdSaveprofile;
        }
        if (page.isAncestorOf(chart->cmdSaveSchedule[0])) {
            // An operation looked up by its first letters, two days ahead in the afternoon.
            EnterInto(page, "txtOperation_1", {QStringLiteral("append")});
            chart->dtpSchedule->setDate(QDate(2026, 12, 14));
            chart->cboStartTime->setCurrentIndex(13);
            return chart->cmdSaveSchedule[0];
        }
        QAbstractButton* save = sweep::SaveCommand(page, false);
        QWidget* box = FirstEntry(page);
        if (!save || !box) return nullptr;
        const QPointer<QAbstractButton> command(save);
        gesture::Click(box);
        if (!qobject_cast<QAbstractButton*>(box)) gesture::Type(QStringLiteral("7"));
        return command;
    }

    // Late charges are posted for a stay that has ended: she finds the admission through the window's search and
    // types a ventilator day.
    QAbstractButton* LateChargesOfADischargedPatient(QWidget& window) {
        const QString discharged = QStringLiteral("2608141");
        QAbstractButton* search = CommandCaptioned(window, QStringLiteral("Search"));
        if (!search) search = qobject_cast<QAbstractButton*>(Shown(window, "Command1_3"));
        if (!search) return nullptr;
        prompting_->typing = false;
        late_charges::FindInTheSearch(prompter(), discharged);
        gesture::Click(search);
        prompter().VerifyDone();
        prompting_->typing = true;
        return GridRow({QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("2")})(window);
    }

    // The rows changed since `before`, less the failure's own row in the station log and the saves' marks.
    QStringList StoredBy(const sweep::RowPrints& before) {
        QStringList changed;
        for (const QString& row : sweep::RowsChangedSince(before, Db()))
            if (!(row.contains(QLatin1String(".tbStationLogs: ")) && row.contains(QLatin1String("Database failure"))) &&
                !row.contains(QLatin1String(".tbStationSaveMark: ")))
                changed << row;
        return changed;
    }

    // She types for a save in `part` of the shown `window` (`type` answers the command she saves by) and saves through
    // the fault; then, the server back, saves again by the same command. False when the save sent nothing to fail.
    bool SaveOnceThrough(Fault fault, QWidget& window, QWidget& part, const std::function<QAbstractButton*()>& type) {
        const QPointer<QWidget> shown(&window);
        const QPointer<QWidget> within(&part);
        prompting_->typing = true;
        const QPointer<QAbstractButton> command(type());
        prompting_->typing = false;
        if (!command || !shown || !within) return false;
        const QStringList typed = EntriesOf(*within);
        const sweep::RowPrints before = sweep::PrintRows(Db());
        const int faultsBefore = Faulted(fault);
        const size_t said = prompting_->shownTitles.size();
        if (fault == Fault::LinkDropped)
            server->DropLinkAtNextSavesMark();
        else
            server->HangInNextSave();
        SaveBy(command);
        server->DropLinkAtNextSavesMark(false);
        server->HangInNextSave(false);
        if (Faulted(fault) == faultsBefore) return false;
        // What she is told: what was not saved, and why, once.
        QStringList told;
        for (size_t i = said; i < prompting_->shownTitles.size(); ++i)
            told << prompting_->shownTitles[i].first;
        const QString cause = fault == Fault::LinkDropped
                                  ? QStringLiteral("The link to the hospital database was lost; nothing of this "
                                                   "save was kept; your entries are kept on the screen.")
                                  : QStringLiteral("The hospital database did not answer in time: it was kept "
                                                   "busy too long, or the server or its network stopped "
                                                   "answering.");
        qsizetype at = -1;
        for (qsizetype i = 0; i < told.size(); ++i) {
            EXPECT_FALSE(told[i].contains(QStringLiteral("nother station")) ||
                         told[i].contains(QStringLiteral("nother workstation")))
                << "said of the server: " << told[i].toStdString();
            if (told[i].contains(cause)) {
                EXPECT_EQ(at, -1) << "said twice: " << told[i].toStdString();
                at = i;
            }
        }
        EXPECT_NE(at, -1) << "she was not told in the server's words; she read: "
                          << told.join(QStringLiteral(" / ")).toStdString();
        if (at == -1) return true;
        const QString message = told[at];
        // The cause opens the message, after the window's own words where they open it; what the station adds
        // (what was not saved, that her entries are kept, whom to tell) follows it.
        const QString opening = message.left(message.indexOf(cause));
        EXPECT_FALSE(opening.contains(QStringLiteral(" not ")) || opening.contains(QStringLiteral("Your entries")))
            << "the station's words before the cause: " << message.toStdString();
        const QString after = message.mid(opening.size() + cause.size());
        EXPECT_TRUE(after.contains(QStringLiteral(" not ")))
            << "what was not saved is not said: " << message.toStdString();
        if (fault == Fault::StatementHung) {
            EXPECT_TRUE(after.contains(QStringLiteral("Your entries are kept on the screen.")))
                << message.toStdString();
            EXPECT_TRUE(after.contains(QStringLiteral("\n\nPlease notify your IT department.")))
                << message.toStdString();
        }
        // The failure is the last word of the gesture: nothing after it says the save was made, or fails again.
        EXPECT_EQ(at, told.size() - 1) << "said after the server's words: "
                                       << told.mid(at + 1).join(QStringLiteral(" / ")).toStdString();
        const QStringList stored = StoredBy(before);
        EXPECT_TRUE(stored.isEmpty()) << "stored by a save that failed:\n" << stored.join(u'\n').toStdString();
        EXPECT_TRUE(shown && shown->isVisible() && within) << "the window went with her entries";
        if (!shown || !shown->isVisible() || !within) return true;
        EXPECT_EQ(EntriesOf(*within), typed) << "her entries changed";

        // The server answers again: the same button stores the save.
        EXPECT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        EXPECT_TRUE(command && command->isVisible() && command->isEnabled())
            << "the button she saved from cannot save again";
        if (!command || !command->isVisible() || !command->isEnabled()) return true;
        const sweep::RowPrints failed = sweep::PrintRows(Db());
        const int kept = CommitsKept();
        SaveBy(command);
        EXPECT_GT(CommitsKept(), kept) << "her next Save was not kept";
        EXPECT_FALSE(StoredBy(failed).isEmpty()) << "her next Save stored nothing";
        return true;
    }

    void SaveThrough(Fault fault) {
        if (fault == Fault::StatementHung)
            db::SetCommandTimeoutWait(server_road::TimeOutWhenHung(server->Listener(), timedOut_));
        bool faulted = false;
        if (GetParam() == "frmFinal") {
            // Each page of the chart that saves, typed for a save and saved from.
            auto* sweeping = new sweep::SweepPrompter(prompter(), [](QDialog&) {});
            prompting_ = sweeping;
            std::unique_ptr<ui::Prompter> scripted = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeping));
            gesture::Show(chart);
            for (int tab = 0; tab < chart->tabSSTab1->count(); ++tab) {
                if (!chart->tabSSTab1->isTabEnabled(tab)) continue;
                chart->tabSSTab1->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                QWidget* page = chart->tabSSTab1->widget(tab);
                SCOPED_TRACE(chart->tabSSTab1->tabText(tab).toStdString());
                faulted = SaveOnceThrough(fault, *chart, *page, [&] { return TypeForASaveOn(*page); }) || faulted;
                if (HasFatalFailure()) break;
            }
            sweeping->typing = true;
            chart->Form_Unload();
            ui::SetPrompter(std::move(scripted));
        } else {
            // The clearance is made for the patient whose discharge notice waits for it; the kept room is changed
            // for the patient picked in the list who keeps one.
            if (GetParam() == "frmClearPatient") moreInputs.insert(QStringLiteral("IdNum"), QStringLiteral("2612008"));
            // The hospital lists every clinical department to assess, and lets a discharge order be saved before it
            // is sent (the send's question is left at No).
            if (GetParam() == "frmAssessmentClinical")
                Hospital(QStringLiteral("IsAllowClinicalAssessmentWithoutValidation"), 1);
            if (GetParam() == "frmHBPSCaseRate") Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
            if (GetParam() == "frmMaintainedRoom") {
                const int row = RowOf(list, QStringLiteral("2612009"));
                if (row > 0) gesture::ClickCell(list->mshflexList, row, 2);
            }
            Sweep(GetParam(), [&](QWidget& window, ui::Closing, const QString&, bool) {
                const QPointer<QWidget> shown(&window);
                prompting_ = &Sweeper();
                faulted = SaveOnceThrough(fault, window, window, [&] { return TypeForASave(window); });
                Sweeper().typing = true;
                Dismiss(shown);
                Sweeper().typing = false;
            });
        }
        if (faulted) return;
        static const std::map<std::string, const char*> why = {
            {"frmRequest", "Accept hands the rows to the chart's orders, which the chart's Save stores"},
            {"frmReturn", "the pharmacy issued the demo patient nothing to return"},
            {"frmReturnER", "the pharmacy issued the demo patient nothing to return"},
        };
        const auto reason = why.find(GetParam());
        GTEST_SKIP() << (reason != why.end() ? reason->second : "the window saves nothing the nurse types");
    }

    sweep::SweepPrompter* prompting_ = nullptr;
    std::atomic<int> timedOut_{0};
};

class EveryWindowsDroppedSaveOnTheServer : public EveryWindowsFaultedSaveOnTheServer {};

TEST_P(EveryWindowsDroppedSaveOnTheServer, ALinkLostMidSaveKeepsNothingAndSaysSo) {
    SaveThrough(Fault::LinkDropped);
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryWindowsDroppedSaveOnTheServer, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The same save, its first write never answered: she reads once, in the server's words, that the database did not
// answer in time, after what was not saved; nothing more is said of it.
class EveryWindowsHungSaveOnTheServer : public EveryWindowsFaultedSaveOnTheServer {};

TEST_P(EveryWindowsHungSaveOnTheServer, AHungSaveIsToldInTheServersWordsAndKeepsNothing) {
    SaveThrough(Fault::StatementHung);
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryWindowsHungSaveOnTheServer, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Windows whose Save is taken only once she has typed what it asks for.
const std::map<std::string, EntriesForASave>& EntriesForSaves() {
    static const std::map<std::string, EntriesForASave> entries = {
        {"frmCharge", GridRow({QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("2")})},
        {"frmCashAssessment", GridRow({QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("1")})},
        // A laboratory exam, its one unit taken.
        {"frmAssessmentClinical", GridRow({QStringLiteral("LB"), QStringLiteral("CBC1"), QString()})},
        {"frmAdministeredMeds",
         [](QWidget& window) -> QAbstractButton* {
             auto* list = window.findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
             if (!list || list->Rows() < 2 || list->TextMatrix(1, 1).isEmpty()) return nullptr;
             gesture::ClickCell(list, 1, 2);
             TypeInto(window, "txtQuantity", QStringLiteral("1"));
             TypeInto(window, "txtRemarks", QStringLiteral("IV push"));
             return CommandCaptioned(window, QStringLiteral("Save"));
         }},
        {"frmDoctors",
         [](QWidget& window) -> QAbstractButton* {
             EnterInto(window, "txtDoctor_3", {QStringLiteral("110")});
             return CommandCaptioned(window, QStringLiteral("Save"));
         }},
        {"frmClearPatient",
         [](QWidget& window) -> QAbstractButton* {
             TypeInto(window, "txtClearRemarks", QStringLiteral("Cleared"));
             return CommandCaptioned(window, QStringLiteral("Save"));
         }},
        {"frmDischargeMenu",
         [](QWidget& window) -> QAbstractButton* {
             TypeInto(window, "txtNewRoom", QStringLiteral("201"));
             gesture::Tab();
             ClickOn(window, "chkRoomIn");
             return CommandCaptioned(window, QStringLiteral("Save New Room"));
         }},
        {"frmHBPS",
         [](QWidget& window) -> QAbstractButton* {
             TypeInto(window, "txtMedDiagnosis", QStringLiteral("Community-acquired pneumonia"));
             return CommandCaptioned(window, QStringLiteral("Send Final"));
         }},
        // The first case rate's doctor given his share.
        {"frmHBPSCaseRate",
         [](QWidget& window) -> QAbstractButton* {
             auto* doctors = dynamic_cast<ui::FlexGrid*>(Shown(window, "flxCaseRate1Dr"));
             if (!doctors || doctors->Rows() < 2) return nullptr;
             gesture::ClickCell(doctors, 1, 2);
             gesture::Type(QStringLiteral("3000"));
             return CommandCaptioned(window, QStringLiteral("Save"));
         }},
        {"frmMaintainedRoom",
         [](QWidget& window) -> QAbstractButton* {
             TypeInto(window, "txtRoom", QStringLiteral("201"));
             return CommandCaptioned(window, QStringLiteral("Save"));
         }},
        {"frmNotificationforHemodialysis",
         [](QWidget& window) -> QAbstractButton* {
             for (const char* name : {"cboDuration", "cboAccessType", "cboDialyzate", "cboHeparin", "cboBFR", "cboDFR"})
                 if (auto* choice = qobject_cast<QComboBox*>(Shown(window, name))) {
                     choice->setFocus();
                     choice->setCurrentIndex(0);
                 }
             TypeInto(window, "txtDiagnosis", QStringLiteral("Acute kidney injury"));
             TypeInto(window, "txtPS", QStringLiteral("12 mg"));
             for (const char* name : {"optLevel_0", "optTreatment_0", "optTransaction_0"})
                 ClickOn(window, name);
             // The dialyzer from the panel its box opens.
             EnterInto(window, "txtDialyzer_0", {QString()});
             if (auto* dialyzers = dynamic_cast<ui::FlexGrid*>(Shown(window, "mshflexDialyzer"));
                 dialyzers && dialyzers->Rows() > 1)
                 gesture::ClickCell(dialyzers, 1, 2);
             return CommandCaptioned(window, QStringLiteral("Save"));
         }},
        {"frmPrecautions",
         [](QWidget& window) -> QAbstractButton* {
             // Edit opens the precautions to her typing, and becomes their Save.
             const QPointer<QAbstractButton> edit = qobject_cast<QAbstractButton*>(Shown(window, "cmdBtn_1"));
             if (!edit) return nullptr;
             gesture::Click(edit);
             TypeInto(window, "txtPrecautions", QStringLiteral("Fall precaution"));
             return edit;
         }},
        {"frmHtWt",
         [](QWidget& window) -> QAbstractButton* {
             TypeInto(window, "txtHeight_1", QStringLiteral("169.5"));
             return CommandCaptioned(window, QStringLiteral("Save"));
         }},
        {"frmPTRequestEntry",
         [](QWidget& window) -> QAbstractButton* {
             EnterInto(window, "txtRequestingDoctor_1", {QStringLiteral("101")});
             TypeInto(window, "txtRemarks", QStringLiteral("Range of motion exercises"));
             return CommandCaptioned(window, QStringLiteral("Save"));
         }},
        {"HistopathRequest",
         [](QWidget& window) -> QAbstractButton* {
             ClickOn(window, "optExam_0");
             TypeInto(window, "txtSpecimen", QStringLiteral("Pleural fluid"));
             EnterInto(window, "txtDoctorCode", {QStringLiteral("101")});
             TypeInto(window, "txtClinicalData", QStringLiteral("Effusion"));
             return CommandCaptioned(window, QStringLiteral("Save"));
         }},
        {"frmAssessmentEntry",
         [](QWidget& window) -> QAbstractButton* {
             TypeInto(window, "txtName", QStringLiteral("DELA CRUZ, JUAN"));
             return GridRow({QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("1")})(window);
         }},
        {"frmCSREntry", GridRow({QStringLiteral("20012"), QStringLiteral("2"), QString(), QStringLiteral("N")},
                                QStringLiteral("Save"))},
        {"frmPHEntry", GridRow({QStringLiteral("10014"), QStringLiteral("TID"), QStringLiteral("3"), QString(),
                                QStringLiteral("N")})},
        {"frmPHEntrywithDosage", GridRow({QStringLiteral("10014"), QStringLiteral("TID"), QStringLiteral("NA"),
                                          QStringLiteral("2"), QString(), QStringLiteral("N")})},
        {"frmPHEntrywithRouting", GridRow({QStringLiteral("10014"), QStringLiteral("TID"), QStringLiteral("3"),
                                           QString(), QStringLiteral("N")})},
        {"frmHomeMeds", GridRow({QStringLiteral("10014"), QStringLiteral("OD"), QStringLiteral("5")})},
        {"frmTranscription", GridRow({QStringLiteral("10014"), QStringLiteral("OD"), QStringLiteral("5")})},
    };
    return entries;
}

// Every window the station opens by name, and each part of the chart she types in (a page of its tabs, its own
// boxes), worked in a station started as the program starts it, in a process of its own that the test ends by real
// signals. She types in the window, first picking the row or pressing the command
// that opens its entry where it takes typing only then (tests/chart/EndSweepFirstSteps.cpp, which also says why a
// window takes none); the patient list, the notes' report viewer, every other window opened by name and
// a dialog come in front of it in turn and go. Then the station is ended by each road, each time with another of them
// in front: its Exit, and the system's SIGTERM, SIGINT and SIGHUP. Each end asks about what she typed, and her No
// keeps the station and her entries as they were. Her Yes, by each road, lets her window go as its question says on
// Yes, the chart behind it too: the station ends with the road's own status, nothing kept aside and nothing she typed
// stored. At last an end that nobody answers keeps her entries aside word for word, and the next start names what it
// kept; then again for each signal. Each kept file is read as she reads it: every window's entries name the window
// and the patient they were typed for, and each box as the window labels it. Where what she types only finds (the
// patient list's search), an end nobody answers keeps nothing and the next start says nothing.
const char* const kEndSweepChild = "QUELLMAR_END_SWEEP_CHILD";
const char* const kEndSweepSignal = "quellmar-end-sweep: signal ";
// A bound far above any machine's pace for each step of the station's end.
constexpr int kEndBound = 60000;
const QString kChartsExitQuestion = QStringLiteral("Do you really want to exit?");

// What stands in front of her window when an end she answers comes.
enum class InFront { PatientList, ToolbarsPatientList, ReportViewer, OtherWindow, Dialog, Hers };

struct AnsweredEnd {
    int signal; // 0: the station's own Exit
    InFront front;
    const char* name;
};

const AnsweredEnd kAnsweredEnds[] = {
    {0, InFront::PatientList, "Exit, the patient list in front"},
    // The end she takes from the toolbar, after its Patient List: the toolbar's Exit Station.
    {0, InFront::ToolbarsPatientList, "Exit Station, the patient list in front by the toolbar"},
    {SIGTERM, InFront::ReportViewer, "SIGTERM, the notes' report viewer in front"},
    {SIGINT, InFront::OtherWindow, "SIGINT, another window opened by name in front"},
    {SIGHUP, InFront::Dialog, "SIGHUP, a dialog in front"},
    {SIGTERM, InFront::Hers, "SIGTERM, her window in front"},
};

// The ends she answers Yes, her window in front: the station's Exit and each signal.
const int kYesRoads[] = {0, SIGTERM, SIGINT, SIGHUP};

// Ends the loop once the main window is off the screen.
class StationGone : public QObject {
public:
    StationGone(QWidget* station, QEventLoop* loop) : station_(station), loop_(loop) {
        station->installEventFilter(this);
    }
    ~StationGone() override {
        if (station_) station_->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == station_ && event->type() == QEvent::Hide) loop_->exit(-1);
        return false;
    }

private:
    QPointer<QWidget> station_;
    QEventLoop* loop_;
};

// The chart's parts as the part sweeps find them: the innermost page around each box she types into, or the chart.
struct ChartParts : EveryPartsKeptSave {
    using EveryPartsKeptSave::Held;
    using EveryPartsKeptSave::OnAPage;
    using EveryPartsKeptSave::PartAround;
    using EveryPartsKeptSave::PartsWithBoxes;
    using EveryPartsKeptSave::ShowPagesAround;
    using EveryPartsKeptSave::Typable;
};

// The patient the sweep's windows are opened for, as the chart shows her.
struct TypedFor {
    QString name;
    QString hospNum;
};

// A kept file read as she reads it: each window's block opens with the window's caption and the patient its entries
// were typed for (her name and hospital number); each entry under it is named as the window labels the box, or by
// the columns of the grid line she typed, never by the code's name for a box.
void ExpectSheCanReadIt(const QString& kept, const TypedFor& patient, const QSet<QString>& codeNames) {
    static const QRegularExpression codeLike(QStringLiteral(R"(^([a-z]{3,}[A-Z0-9_]\w*|\w+_\d+)$)"));
    const auto expectNoCodeName = [&](const QString& words, const QString& line) {
        for (const QString& word : words.split(QRegularExpression(QStringLiteral(R"([\s,:;/|()]+)")),
                                               Qt::SkipEmptyParts))
            EXPECT_FALSE(codeNames.contains(word) || codeLike.match(word).hasMatch())
                << "named by the code's name " << word.toStdString() << ": " << line.toStdString() << "\n"
                << kept.toStdString();
    };
    int blocks = 0;
    for (const QString& line : kept.split(u'\n', Qt::SkipEmptyParts)) {
        // A value's further lines are hers.
        if (line.startsWith(QLatin1String("    "))) continue;
        if (line.startsWith(QLatin1String("  "))) {
            EXPECT_GT(blocks, 0) << "an entry before any window: " << kept.toStdString();
            const qsizetype colon = line.indexOf(QLatin1String(": "));
            ASSERT_GT(colon, 2) << "an entry with no name: " << line.toStdString();
            expectNoCodeName(line.mid(2, colon - 2), line);
            continue;
        }
        ++blocks;
        // Typed for nobody yet (a late charge before its patient is found): the caption alone.
        if (patient.name.isEmpty()) {
            EXPECT_FALSE(line.contains(QStringLiteral(", for "))) << "named for nobody's: " << line.toStdString();
            expectNoCodeName(line, line);
            continue;
        }
        const qsizetype at = line.indexOf(patient.name);
        EXPECT_GT(at, 0) << "the window's entries name no patient: " << line.toStdString() << "\n"
                         << kept.toStdString();
        EXPECT_TRUE(line.contains(patient.hospNum))
            << "the window's entries name no hospital number: " << line.toStdString();
        if (at > 0) expectNoCodeName(line.left(at), line);
    }
    EXPECT_GT(blocks, 0) << kept.toStdString();
}

class EveryEndKeepsTypedWork : public EveryWindowSwept {
protected:
    static bool Child() { return qEnvironmentVariableIsSet(kEndSweepChild); }

    // In the child the station starts as the program starts it: the nurse signs in, the start's step runs, and from
    // then on the system's signals end it as they end the program.
    mdiICUMenu* LoadMainWindow() override {
        if (!Child()) return EveryWindowSwept::LoadMainWindow();
        mdiICUMenu::SetInstanceLockPath(QDir(lockDir_.path()).filePath(QStringLiteral("quellmar.lock")));
        RegisterEveryWindowBeyondTheChart();
        return StartStation(false);
    }
    mdiICUMenu* StartStation(bool toldOfKept) {
        modGlobals::ResetSharedState();
        station_start::RegisterSignIn(DataFolder());
        auto* station = ui::Forms::Load<mdiICUMenu>();
        prompter().ExpectModal<components::frmLogin>([](components::frmLogin& d) {
            d.txtUserID->setText(QStringLiteral("N1001"));
            d.txtPassword->setText(QStringLiteral("nurse1"));
            d.cmdOK->click();
        });
        EXPECT_TRUE(station->MDIForm_Load());
        prompter().ExpectModal<frmSplash>([](frmSplash& s) { s.Timer1_Timer(); });
        if (toldOfKept)
            prompter().ExpectMessageContaining(QStringLiteral("Entries typed at this station were not saved when the "
                                                              "system ended it while nobody answered its question."));
        station->Timer1_Timer();
        prompter().VerifyDone();
        // The watches stay quiet: only the ends are looked at here.
        for (QTimer* t : station->findChildren<QTimer*>()) t->stop();
        station->EndWhenTheSystemAsks();
        return station;
    }
    // The program lets go of everything after its loop; the next start is a new run, its loop afresh and every
    // dialog's with it.
    void StartAgain(bool toldOfKept) {
        menu->MDIForm_Unload();
        ui::Forms::Unload(menu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        menu = StartStation(toldOfKept);
    }
    // The patient's chart opened again from the list of the station started again.
    void OpenTheChartAgain() {
        menu->setGeometry(kSmallScreenWorkArea.adjusted(0, 30, 0, 0));
        gesture::Show(menu);
        list = ui::Forms::Find<frmSearch>();
        ASSERT_NE(list, nullptr);
        chart = OpenByDoubleClick(kSantos);
        ASSERT_NE(chart, nullptr);
    }
    void TearDown() override {
        ui::StopFollowingTerminationRequests();
        mdiICUMenu::SetUnansweredEndBound(0);
        mdiICUMenu::SetInstanceLockPath(QString());
        if (Child()) QDir(mdiICUMenu::KeptEntriesFolder()).removeRecursively();
        EveryWindowSwept::TearDown();
    }

    // The end comes from the test that started this process: it sends the signal once this line is read.
    static void AskForSignal(int signal) {
        std::printf("%s%d\n", kEndSweepSignal, signal);
        std::fflush(stdout);
    }

    // Another window opened by name, as the nurse opens one from the chart.
    std::string OtherWindow() const { return GetParam() == "frmRecievable" ? "frmCharge" : "frmRecievable"; }
    // Puts the window before hers as the nurse brings it there; what came in front, or null where it cannot come.
    QPointer<QWidget> BringInFront(InFront front, QWidget* hers, const std::string& other = {}) {
        Sweeper().typing = true;
        QPointer<QWidget> shown;
        switch (front) {
        case InFront::PatientList:
            if (!ui::Forms::Find<frmSearch>()) menu->mnuOpen_Click();
            shown = ui::Forms::Find<frmSearch>();
            if (shown == hers) shown = nullptr;
            if (shown) chart::ShowInMainWindow(shown);
            break;
        case InFront::ToolbarsPatientList:
            // The list stands behind her window as the station keeps it, then the toolbar brings it in front.
            if (!ui::Forms::Find<frmSearch>()) {
                gesture::Click(menu->ToolbarButton(QStringLiteral("Open")));
                HerWindowInFront(hers);
            }
            gesture::Click(menu->ToolbarButton(QStringLiteral("Open")));
            shown = ui::Forms::Find<frmSearch>();
            if (shown == hers) shown = nullptr;
            break;
        case InFront::ReportViewer:
            if (chart) chart->cmdPrintAll_Click();
            shown = ui::Forms::Find<frmReportViewer>();
            break;
        case InFront::OtherWindow: {
            const std::vector<QWidget*> loaded = ui::Forms::Loaded();
            // With what the chart's command hands it, as the chart opens it.
            const std::string name = other.empty() ? OtherWindow() : other;
            QVariantMap inputs = PatientInputs();
            if (const auto setup = SweepSetups().find(name); setup != SweepSetups().end() && setup->second.inputs)
                setup->second.inputs(*this, inputs);
            ui::OpenWindow(QString::fromStdString(name), inputs);
            for (QWidget* w : ui::Forms::Loaded())
                if (w != hers && w != chart && std::find(loaded.begin(), loaded.end(), w) == loaded.end() &&
                    w->isVisible())
                    shown = w;
            break;
        }
        case InFront::Dialog:
        case InFront::Hers:
            break;
        }
        QCoreApplication::processEvents();
        Sweeper().typing = false;
        return shown;
    }
    // Takes it away as its own work takes it away.
    void TakeAway(const QPointer<QWidget>& front) {
        if (!front) return;
        Sweeper().typing = true;
        if (dynamic_cast<frmReportViewer*>(front.data())) {
            front->close();
        } else if (auto* dialog = qobject_cast<QDialog*>(front.data()); dialog && dialog->isModal()) {
            dialog->QDialog::done(QDialog::Rejected);
        } else {
            chart::CloseMainWindowFrame(front);
            ui::Forms::Unload(front);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        Sweeper().typing = false;
    }
    // The station's small dialog opened by name, shown modally in front of everything; `act` runs while it is up.
    void InTheDialog(const std::function<void(QDialog&)>& act) {
        prompter().ExpectModal<QDialog>([act](QDialog& d) { act(d); });
        ui::OpenWindow(QStringLiteral("frmInfo"));
        prompter().VerifyDone();
    }
    void HerWindowInFront(const QPointer<QWidget>& hers) {
        if (hers && !qobject_cast<QDialog*>(hers.data())) chart::ShowInMainWindow(hers);
        QCoreApplication::processEvents();
    }

    // Her window, or the chart where she typed in a part of it: the questions its leaving asks about what she typed,
    // queued in the order they come, each answered as given.
    using HerQuestions = std::function<void(ui::Answer)>;

    // The roads of the main window as it stands (its toolbar's buttons and their drop-down items, its menu bar's
    // commands, its Window menu's entries) each taken in turn, whatever it says answered by its safe button and
    // whatever it brought taken away, then her window brought back by its Window menu entry: what she typed stays
    // hers, word for word. With `everyRoad` unset, the first of them alone (the toolbar's first button).
    void RoadsComeAndGo(const QPointer<QWidget>& hers, const QString& typedText, bool everyRoad) {
        std::vector<roads::Road> all = roads::InFront(*menu);
        ASSERT_FALSE(all.empty()) << "the main window offers no road";
        if (!everyRoad) all.resize(1);
        for (const roads::Road& road : all) {
            SCOPED_TRACE(("the road: " + road.name).toStdString());
            Sweeper().typing = true;
            roads::Arrivals arrivals;
            road.take();
            arrivals.TakeAway(hers);
            Sweeper().typing = false;
            ASSERT_TRUE(hers) << "her window went when " << road.name.toStdString() << " was taken";
            ASSERT_TRUE(menu->isVisible());
            if (const std::function<void()> back = roads::BackTo(*menu, hers)) back();
            else HerWindowInFront(hers);
            EXPECT_EQ(ui::UnsavedEntriesText().toStdString(), typedText.toStdString())
                << "after " << road.name.toStdString() << " and back";
        }
    }

    // The main window's roads (see above), then the patient list, the notes' viewer, every other window opened by name
    // (in a dialog of its own or beside the others) and a dialog come in front of her window in turn and go: what she
    // typed stays hers, word for word.
    void OthersComeAndGo(const QPointer<QWidget>& hers, const QString& typedText, bool everyRoad) {
        RoadsComeAndGo(hers, typedText, everyRoad);
        if (::testing::Test::HasFatalFailure()) return;
        for (const InFront front : {InFront::PatientList, InFront::ReportViewer}) {
            TakeAway(BringInFront(front, hers));
            HerWindowInFront(hers);
            ASSERT_TRUE(hers);
            EXPECT_EQ(ui::UnsavedEntriesText(), typedText) << "after the window in front went";
        }
        for (const QString& other : ui::RegisteredWindows()) {
            if (other == QString::fromStdString(GetParam()) || ui::ClosingOf(other) == ui::Closing::AtOnce) continue;
            SCOPED_TRACE(("in front: " + other).toStdString());
            TakeAway(BringInFront(InFront::OtherWindow, hers, other.toStdString()));
            HerWindowInFront(hers);
            ASSERT_TRUE(hers) << "her window went when " << other.toStdString() << " came in front";
            ASSERT_TRUE(menu->isVisible());
            EXPECT_EQ(ui::UnsavedEntriesText(), typedText) << "after " << other.toStdString() << " went";
        }
        InTheDialog([](QDialog& d) { d.reject(); });
        HerWindowInFront(hers);
        EXPECT_EQ(ui::UnsavedEntriesText(), typedText) << "after the dialog in front went";
    }

    // Each end she answers No to, with another window in front each time: the station stays with her window and
    // her entries as they were.
    void AnsweredNoKeeps(const QPointer<QWidget>& hers, const QString& typedText, const HerQuestions& asks) {
        const bool dialog = qobject_cast<QDialog*>(hers.data());
        for (const AnsweredEnd& end : kAnsweredEnds) {
            if (dialog && (end.signal == 0 || end.front == InFront::Dialog)) continue;
            SCOPED_TRACE(end.name);
            HerWindowInFront(hers);
            const QPointer<QWidget> front = dialog ? QPointer<QWidget>() : BringInFront(end.front, hers);
            // The window in front goes first, asking its own question where it asks at every leaving: she
            // lets it go.
            if (end.front == InFront::OtherWindow && front)
                if (const auto own = SweepSetups().find(OtherWindow()); own != SweepSetups().end())
                    prompter().ExpectMessage(own->second.ownQuestion, ui::Answer::Yes);
            if (end.signal == 0) {
                asks(ui::Answer::No);
                if (end.front == InFront::ToolbarsPatientList)
                    gesture::Click(menu->ToolbarButton(QStringLiteral("Exit")));
                else
                    menu->mnuExitApps->trigger();
            } else if (end.front == InFront::Dialog) {
                // The dialog is up when the signal comes: the station closes it first, as its close box does.
                prompter().ExpectModal<QDialog>([&](QDialog& d) {
                    AskForSignal(end.signal);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, kEndBound))
                        << "the end left the dialog in front";
                });
                asks(ui::Answer::No);
                ui::OpenWindow(QStringLiteral("frmInfo"));
            } else {
                asks(ui::Answer::No);
                AskForSignal(end.signal);
            }
            // A bound far above any machine's pace.
            EXPECT_TRUE(QTest::qWaitFor([&] { return prompter().Pending() == 0; }, kEndBound))
                << "her window was not asked about";
            QCoreApplication::processEvents();
            prompter().VerifyDone();
            ASSERT_TRUE(hers) << "her window went with what she typed";
            EXPECT_TRUE(hers->isVisible()) << "her window went with what she typed";
            EXPECT_TRUE(menu->isVisible());
            EXPECT_EQ(menu->ExitCode(), 0);
            EXPECT_EQ(ui::UnsavedEntriesText(), typedText);
            TakeAway(front);
        }
    }

    // What the database holds before her Yes, read on a connection of the test's own: the station's goes with it.
    struct BeforeHerYes {
        std::unique_ptr<db::Connection> look;
        sweep::RowPrints rows;
    };
    BeforeHerYes ReadBeforeHerYes() {
        BeforeHerYes before{db::Connection::OpenEmbedded(DataFolder()), {}};
        before.rows = sweep::PrintRows(*before.look);
        return before;
    }
    // The station ended on her Yes by `road` with the road's status. Nothing is kept aside, and nothing she typed is
    // stored: the rows read after the end are those read before it but the station's logs.
    void ExpectEndedOnHerYes(int road, const BeforeHerYes& before, const QString& savedIn = QString()) {
        // A bound far above any machine's pace.
        EXPECT_TRUE(QTest::qWaitFor([&] { return prompter().Pending() == 0 && !menu->isVisible(); }, kEndBound))
            << "the station did not end on her Yes";
        QCoreApplication::processEvents();
        prompter().VerifyDone();
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(menu->ExitCode(), road == 0 ? 0 : mdiICUMenu::kEndedBySystem);
        EXPECT_EQ(QDir(mdiICUMenu::KeptEntriesFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files),
                  QStringList())
            << "kept aside though she answered";
        QStringList stored;
        for (const QString& row : sweep::RowsChangedSince(before.rows, *before.look))
            if (!row.contains(QStringLiteral("Log"), Qt::CaseInsensitive) &&
                !row.contains(QStringLiteral("SaveMark"), Qt::CaseInsensitive))
                stored << row;
        if (savedIn.isEmpty()) {
            EXPECT_EQ(stored, QStringList()) << "stored though she let it go";
            return;
        }
        // Her Yes saved it: stored there, and nowhere else.
        EXPECT_FALSE(stored.isEmpty()) << "her Yes saved nothing";
        for (const QString& row : stored)
            EXPECT_TRUE(row.section(u':', 0, 0).endsWith(u'.' + savedIn, Qt::CaseInsensitive)) << row.toStdString();
    }

    // Her Yes by `road`, her window in front: her window goes as its question says on Yes, the chart behind it by
    // its own Yes, and the station ends.
    void AnsweredYesLeaves(int road, const QPointer<QWidget>& hers, const HerQuestions& asks,
                           const QString& savedIn = QString()) {
        HerWindowInFront(hers);
        const BeforeHerYes before = ReadBeforeHerYes();
        asks(ui::Answer::Yes);
        if (road == 0) menu->mnuExitApps->trigger();
        else AskForSignal(road);
        ExpectEndedOnHerYes(road, before, savedIn);
    }

    // Nobody answers the end by `signal`: the first question stays on the screen past the station's bound. The
    // notes' viewer stands in front at SIGTERM, another window at SIGINT (whose own question may be the one left
    // open), her window at SIGHUP. The station ends with its status, her question among those shown.
    void NobodyAnswers(int signal, const QPointer<QWidget>& hers, const QString& herQuestion) {
        HerWindowInFront(hers);
        const bool dialog = qobject_cast<QDialog*>(hers.data());
        const InFront front = dialog                ? InFront::Hers
                              : signal == SIGTERM ? InFront::ReportViewer
                              : signal == SIGINT  ? InFront::OtherWindow
                                                  : InFront::Hers;
        const QPointer<QWidget> before = BringInFront(front, hers);
        QStringList shown;
        std::unique_ptr<ui::Prompter> sweeping = ui::SetPrompter(std::make_unique<station_start::ShownQuestions>(&shown));
        mdiICUMenu::SetUnansweredEndBound(1);
        // As the program's own loop: the end ends it with the station's status.
        QEventLoop loop;
        // A station that left without keeping anything aside ends the loop too, as the program's last window
        // closing ends it.
        StationGone gone(menu, &loop);
        AskForSignal(signal);
        const int rc = loop.exec();
        mdiICUMenu::SetUnansweredEndBound(0);
        ui::SetPrompter(std::move(sweeping));
        EXPECT_EQ(rc, mdiICUMenu::kEndedBySystem);
        EXPECT_EQ(menu->ExitCode(), mdiICUMenu::kEndedBySystem);
        // Her window asks in a message, or (empty) in a window of its own that stays open.
        if (!herQuestion.isEmpty()) ASSERT_FALSE(shown.isEmpty()) << "nothing was asked";
        if (!herQuestion.isEmpty() && (front != InFront::OtherWindow || !before))
            EXPECT_TRUE(shown.contains(herQuestion)) << shown.join(QStringLiteral(" / ")).toStdString();
        // The station's windows go as the program lets them go after its loop; a dialog's loop ended with it.
        Sweeper().typing = true;
        if (auto* d = qobject_cast<QDialog*>(hers.data()); d && d->isVisible()) d->QDialog::done(QDialog::Rejected);
        Sweeper().typing = false;
    }

    // How one road of the sweep ends the station: an end nobody answers by `signal`, or her Yes by `signal` (0 her
    // Exit). The ends she answers No to come first where `answeredNo` says so.
    struct Road {
        int signal;
        bool yes;
        bool answeredNo;
        // Her Yes is to the offer to save what she typed.
        bool saves = false;
    };

    // The whole road for her window: typed, the others in front in turn, then the road's ends; the entries typed, or
    // empty when she could type nothing there.
    QString TypeThenEnd(const Road& road) {
        QString kept;
        NoteHerPatient();
        if (const auto first = end_sweep::BeforeTyping().find(GetParam()); first != end_sweep::BeforeTyping().end())
            moreInputs.insert(first->second.inputs);
        const auto work = [&](QWidget& window, ui::Closing closing, const QString& itsExitAsks) {
            const QPointer<QWidget> hers(&window);
            if (road.yes && road.signal == 0 && qobject_cast<QDialog*>(&window)) {
                // The menu's Exit is out of reach behind a dialog: she types nothing there, which would stay behind
                // in the station for the next road.
                Sweeper().typing = true;
                qobject_cast<QDialog*>(&window)->QDialog::done(QDialog::Rejected);
                Sweeper().typing = false;
                outOfReach_ = true;
                return;
            }
            const QString question = end_sweep::AskedAtTheEnd(GetParam(), itsExitAsks);
            // Whatever its own close drops at once, what she types is asked about at the end; only what is no
            // work of hers (a name typed to find a patient) is not.
            const auto noWork = end_sweep::TypedThereIsNoWork().find(GetParam());
            const bool typed = noWork == end_sweep::TypedThereIsNoWork().end() && TypeAsSheTypes(window);
            if (typed && hers) NoteWhoseWork(*hers);
            if (noWork != end_sweep::TypedThereIsNoWork().end()) skipped_ = noWork->second;
            if (!hers || !typed || !ui::HasUnsavedEntries(hers)) {
                uncounted_ = hers && typed;
                Sweeper().typing = true;
                if (auto* dialog = qobject_cast<QDialog*>(hers.data())) {
                    dialog->QDialog::done(QDialog::Rejected);
                } else if (hers) {
                    chart::CloseMainWindowFrame(hers);
                    ui::Forms::Unload(hers);
                }
                Sweeper().typing = false;
                return;
            }
            const QString typedText = ui::UnsavedEntriesText();
            ASSERT_FALSE(typedText.isEmpty());
            const bool dialog = qobject_cast<QDialog*>(hers.data());
            // A dialog keeps the front until it goes: nothing comes before it, and the menu's Exit is out of reach.
            if (!dialog) OthersComeAndGo(hers, typedText, road.answeredNo);
            if (::testing::Test::HasFatalFailure()) return;
            const HerQuestions asks = [&](ui::Answer answer) {
                prompter().ExpectMessage(question, answer);
                // On her Yes the chart behind her window goes as its own Exit asks.
                if (answer == ui::Answer::Yes) ChartBehindGoes();
            };
            if (road.answeredNo) AnsweredNoKeeps(hers, typedText, asks);
            if (::testing::Test::HasFatalFailure()) return;
            if (road.yes && dialog) {
                // The signal comes while her dialog is up: the station closes it as its close box does, and her Yes
                // lets it go. The station goes on to its end once the code that opened the dialog has carried on.
                beforeHerYes_ = ReadBeforeHerYes();
                prompter().ExpectMessage(question, ui::Answer::Yes);
                QEventLoop loop;
                StationGone gone(hers, &loop);
                AskForSignal(road.signal);
                loop.exec();
                EXPECT_FALSE(hers && hers->isVisible());
            } else if (road.yes) {
                AnsweredYesLeaves(road.signal, hers, asks);
            } else {
                NobodyAnswers(road.signal, hers, question);
            }
            kept = typedText;
        };
        Sweep(GetParam(), [&](QWidget& window, ui::Closing closing, const QString& itsExitAsks, bool) {
            const auto first = end_sweep::BeforeTyping().find(GetParam());
            if (first == end_sweep::BeforeTyping().end() || !first->second.opens) {
                work(window, closing, itsExitAsks);
                return;
            }
            // Her typing is in the window a command of this one opens, this one standing behind it.
            first->second.opens(window, prompter(), [&](QWidget& opened) { work(opened, closing, itsExitAsks); });
            Sweeper().typing = true;
            if (auto* d = qobject_cast<QDialog*>(&window); d && d->isVisible()) d->QDialog::done(QDialog::Rejected);
            Sweeper().typing = false;
        });
        if (beforeHerYes_.look) {
            // The chart behind her dialog goes as its own Exit asks.
            ChartBehindGoes();
            ExpectEndedOnHerYes(road.signal, beforeHerYes_);
            beforeHerYes_ = {};
        }
        return kept;
    }
    BeforeHerYes beforeHerYes_;
    // The chart's own leaving: an order her window left in it unsent is not sent (NO in its message window), then
    // its Exit question.
    void ChartBehindGoes() {
        if (chart && chart->HasUnsentOrders())
            prompter().ExpectModal<frmMessage>([](frmMessage& m) { gesture::Click(m.cmdOption[1]); });
        prompter().ExpectMessage(kChartsExitQuestion, ui::Answer::Yes);
    }

    // What the end kept aside, word for word, and something she can read; the next start then names it once.
    void ExpectKeptAsideAndReadBack(const QString& typed) {
        QDir folder(mdiICUMenu::KeptEntriesFolder());
        const QStringList files = folder.entryList({QStringLiteral("*.txt")}, QDir::Files);
        ASSERT_EQ(files.size(), 1) << "nothing was kept aside in " << folder.path().toStdString();
        // The code's names of every box and list the station holds, read while its windows are still there.
        QSet<QString> codeNames;
        for (QWidget* w : QApplication::allWidgets())
            if (!w->objectName().isEmpty() &&
                (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                 qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                 qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractButton*>(w) || w->isWindow()))
                codeNames.insert(w->objectName());
        StartAgain(true);
        ASSERT_FALSE(prompter().Messages().empty());
        EXPECT_TRUE(prompter().Messages().back().text.contains(files.first()));
        QFile file(folder.filePath(QStringLiteral("told/") + files.first()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        const qsizetype after = text.indexOf(QStringLiteral(":\n\n"));
        ASSERT_GT(after, 0) << text.toStdString();
        EXPECT_EQ(text.mid(after + 3), typed) << "kept aside: " << text.toStdString();
        ExpectSheCanReadIt(text.mid(after + 3), herPatient_, codeNames);
        folder.removeRecursively();
    }
    // Whom the sweep types for: the chart's patient.
    TypedFor herPatient_;
    void NoteHerPatient() {
        if (chart) herPatient_ = {chart->txtPatient->text().trimmed(), chart->txtPno->text().trimmed()};
    }
    // A window that holds a customer or patient of its own types for them: a walk-in by the name she typed, a late
    // charge's patient found by the window's own search (nobody before it).
    void NoteWhoseWork(QWidget& window) {
        if (const auto* walkIn = dynamic_cast<const AssessmentFrame*>(&window); walkIn && walkIn->txtName)
            herPatient_ = {walkIn->txtName->text().trimmed(), QString()};
        else if (const auto* late = dynamic_cast<const frmRecievable*>(&window))
            herPatient_ = {late->txtPatient->text().trimmed(), late->txtPno->text().trimmed()};
    }

    // What she does first where the window takes her typing only then (a row picked, a command that opens its
    // entry), then a digit in every box.
    bool TypeAsSheTypes(QWidget& window) {
        const QPointer<QWidget> hers(&window);
        // A window another opened is known by its own name.
        const std::string name = [&] {
            const auto opener = end_sweep::BeforeTyping().find(GetParam());
            return opener != end_sweep::BeforeTyping().end() && opener->second.opens ? window.objectName().toStdString()
                                                                                       : GetParam();
        }();
        const auto first = end_sweep::BeforeTyping().find(name);
        if (first == end_sweep::BeforeTyping().end()) return sweep::TypeIntoEveryBox(window, Sweeper());
        bool typed = first->second.act && first->second.act(window, prompter());
        if (!hers || !hers->isVisible()) return false;
        return sweep::TypeIntoEveryBox(window, Sweeper()) || typed;
    }

    // The roads, one station each: the ends she answers No to and then nobody answering SIGTERM, nobody answering
    // each other signal, and her Yes by each road.
    static std::vector<Road> Roads() {
        std::vector<Road> roads;
        bool first = true;
        for (const int signal : ui::kEndSignals) {
            roads.push_back({signal, false, first});
            first = false;
        }
        for (const int road : kYesRoads) roads.push_back({road, true, false});
        return roads;
    }

    // After the road's end: what it kept aside read back at the next start, or the station started again.
    void AfterTheEnd(const Road& road, const QString& typed) {
        if (road.yes) StartAgain(false);
        else ExpectKeptAsideAndReadBack(typed);
    }

    // Where what she types only finds or looks up (the patient list's search): it is no work of hers. With nothing
    // else unsaved, an end nobody answers, by each signal, ends the station asking nothing and keeping nothing
    // aside, and the next start says nothing of it.
    void TypedToFindKeepsNothing() {
        bool ended = false;
        for (const int signal : ui::kEndSignals) {
            SCOPED_TRACE("nobody answering " + std::to_string(signal));
            if (ended) OpenTheChartAgain();
            if (::testing::Test::HasFatalFailure()) return;
            QStringList shown;
            Sweep(GetParam(), [&](QWidget& window, ui::Closing, const QString&, bool) {
                const QPointer<QWidget> hers(&window);
                // A name, as she finds a patient by it, in every box that takes letters; then a digit in every box.
                Sweeper().typing = true;
                for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
                    if (!hers || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
                    gesture::Click(box);
                    gesture::Type(QStringLiteral("SANTOS"));
                }
                Sweeper().typing = false;
                if (!hers) return;
                sweep::TypeIntoEveryBox(window, Sweeper());
                if (!hers) return;
                EXPECT_FALSE(ui::HasUnsavedEntries(hers)) << ui::UnsavedEntriesText().toStdString();
                EXPECT_EQ(ui::UnsavedEntriesText(), QString());
                HerWindowInFront(hers);
                std::unique_ptr<ui::Prompter> sweeping =
                    ui::SetPrompter(std::make_unique<station_start::ShownQuestions>(&shown));
                mdiICUMenu::SetUnansweredEndBound(1);
                QEventLoop loop;
                StationGone gone(menu, &loop);
                AskForSignal(signal);
                loop.exec();
                mdiICUMenu::SetUnansweredEndBound(0);
                ui::SetPrompter(std::move(sweeping));
                Sweeper().typing = true;
                if (auto* d = qobject_cast<QDialog*>(hers.data()); d && d->isVisible()) d->QDialog::done(QDialog::Rejected);
                Sweeper().typing = false;
            });
            if (::testing::Test::HasFatalFailure()) return;
            ended = true;
            EXPECT_EQ(menu->ExitCode(), mdiICUMenu::kEndedBySystem);
            // The chart behind may ask its own exit question; nothing asks about what she typed to find.
            EXPECT_FALSE(shown.contains(QString::fromLatin1(ui::kLoseEntriesQuestion)))
                << shown.join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(QDir(mdiICUMenu::KeptEntriesFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files),
                      QStringList())
                << "what she typed to find was kept aside";
            QDir(mdiICUMenu::KeptEntriesFolder()).removeRecursively();
            // The next start tells of nothing kept.
            StartAgain(false);
            if (::testing::Test::HasFatalFailure()) return;
        }
        menu->MDIForm_Unload();
    }

    // In the child: each road in turn, the station started again after each.
    void EndByEachRoad() {
        if (GetParam() == "frmFinal") return EndEachPartOfTheChart();
        if (end_sweep::TypedThereIsNoWork().count(GetParam())) return TypedToFindKeepsNothing();
        bool typed = false;
        bool ended = false;
        for (const Road& road : Roads()) {
            SCOPED_TRACE((road.yes ? "her Yes to " : "nobody answering ") + std::to_string(road.signal));
            if (ended) OpenTheChartAgain();
            if (::testing::Test::HasFatalFailure()) return;
            outOfReach_ = false;
            const QString kept = TypeThenEnd(road);
            ended = !kept.isEmpty();
            if (outOfReach_) continue;
            if (kept.isEmpty()) break;
            typed = true;
            AfterTheEnd(road, kept);
            if (::testing::Test::HasFatalFailure()) return;
        }
        menu->MDIForm_Unload();
        const auto none = end_sweep::TakesNoTyping().find(GetParam());
        if (typed && none != end_sweep::TakesNoTyping().end())
            ADD_FAILURE() << "she typed in a window listed as taking no typing (" << none->second << ")";
        if (typed) return;
        if (none != end_sweep::TakesNoTyping().end()) GTEST_SKIP() << none->second;
        if (!skipped_.empty()) GTEST_SKIP() << skipped_;
        if (uncounted_) FAIL() << "what she typed is not among the window's unsaved entries: " << GetParam();
        FAIL() << "nothing she typed took in the window: list what she does first where it takes typing only after a "
                  "pick or a command, or why it takes none";
    }
    std::string skipped_;
    // She typed, and the window does not count it among its unsaved entries.
    bool uncounted_ = false;
    // The road was none of a dialog's: the station is still up.
    bool outOfReach_ = false;

    // ---- the chart's own parts ----------------------------------------------------------------------------------

    // The chart's questions about work typed in it, in the order its leaving asks them, each with the boxes that
    // hold that work.
    std::vector<std::pair<QString, std::vector<QPointer<QWidget>>>> ChartsWork() const {
        const QString patient = chart->txtPatient->text().trimmed();
        const auto typed = [&](const char* what, const char* ending) {
            return QLatin1String(what) + patient + QLatin1String(ending);
        };
        const char* const itHas = " has not been saved.\n\nSave it now?";
        return {
            {typed("The nurses' note typed for ", itHas), {chart->txtNotesEntry}},
            {typed("The vital signs typed for ", " have not been saved.\n\nSave them now?"),
             {chart->txtBloodPressure[0], chart->txtBloodPressure[1], chart->txtTemperature,
              chart->txtRespiratoryrate, chart->txtPulserate, chart->txtO2Sat}},
            {typed("The patient profile typed for ", itHas),
             {chart->txtAllergyOthers, chart->txtFMOthers, chart->txtSkin, chart->txtHeadNeck, chart->txtThorax,
              chart->txtAbdomen, chart->txtExtremeties, chart->txtLympNodes, chart->txtGenitalia, chart->txtRectal,
              chart->txtNeurological, chart->txtADMDiagnosis, chart->txtChiefComplaints, chart->txtBriefHistory,
              chart->txtOtherPE}},
            {typed("The operating-room request typed for ", itHas),
             {chart->txtOperation[1], chart->txtSurgeon[1], chart->txtAnesthesiologist[1], chart->txtScheduleRemarks}},
        };
    }

    // Types into every box of the part the chart's part sweeps find around `boxName`, as she types: a digit in each.
    // The questions the chart's leaving asks about it: those of the work whose boxes she changed, then its Exit's.
    QStringList TypeIntoPart(const QString& boxName) {
        QWidget* first = chart->findChild<QWidget*>(boxName);
        EXPECT_NE(first, nullptr) << boxName.toStdString();
        if (!first) return {};
        QWidget* part = ChartParts::PartAround(first, chart);
        const auto works = ChartsWork();
        std::vector<std::vector<QVariant>> before;
        for (const auto& [question, boxes] : works) {
            before.emplace_back();
            for (const QPointer<QWidget>& box : boxes) before.back().push_back(box ? ChartParts::Held(box) : QVariant());
        }
        Sweeper().typing = true;
        for (QWidget* w : chart->findChildren<QWidget*>()) {
            if (!ChartParts::Typable(w) || !ChartParts::OnAPage(w, chart) || ChartParts::PartAround(w, chart) != part)
                continue;
            const QPointer<QWidget> box(w);
            ChartParts::ShowPagesAround(box, chart);
            if (!box || !box->isVisible() || !box->isEnabled()) continue;
            gesture::Click(box);
            gesture::Type(QStringLiteral("7"));
        }
        ChartParts::ShowPagesAround(first, chart);
        Sweeper().typing = false;
        QStringList questions;
        for (size_t i = 0; i < works.size(); ++i)
            for (size_t b = 0; b < works[i].second.size(); ++b)
                if (works[i].second[b] && ChartParts::Held(works[i].second[b]) != before[i][b]) {
                    questions << works[i].first;
                    break;
                }
        return questions << kChartsExitQuestion;
    }

    // Her entries in one part of the chart: made as she makes them, then what the chart's leaving asks about them
    // (answered as given; her Yes leaves the chart, letting the work go) and the first question it shows, or empty
    // where it first asks in a window of its own.
    struct ChartEntries {
        HerQuestions asks;
        QString first;
        // Where the chart offers to save them: her Yes there saves them (signing), and the table they are saved in
        // (its name without its database).
        HerQuestions saves = {};
        QString savedIn = {};
    };
    using MakeChartEntries = std::function<ChartEntries()>;

    ChartEntries TypedInPart(const QString& boxName) {
        const QStringList questions = TypeIntoPart(boxName);
        ChartEntries entries{[this, questions](ui::Answer answer) {
                                 for (const QString& question : questions)
                                     prompter().ExpectMessage(
                                         question, question == kChartsExitQuestion ? answer : ui::Answer::No);
                             },
                             questions.value(0)};
        // A new note is saved as she signs it.
        if (boxName == chart->txtNotesEntry->objectName()) {
            entries.saves = [this, question = questions.first()](ui::Answer) {
                prompter().ExpectMessage(question, ui::Answer::Yes);
                AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
                prompter().ExpectMessage(kChartsExitQuestion, ui::Answer::Yes);
            };
            entries.savedIn = QStringLiteral("tbNurseNotes");
        }
        return entries;
    }

    // An exam of the laboratory list ticked by the space bar and its remarks taken: an order not yet sent. Leaving,
    // the chart says so in its message window, where NO sends nothing, then asks its Exit question.
    ChartEntries OrderedExam() {
        QListWidget* lab = chart->lstListLaboratory;
        ChartParts::ShowPagesAround(lab, chart);
        prompter().ExpectModal<frmRemarks>([](frmRemarks& d) { gesture::Click(d.Command1); });
        gesture::ClickCell(lab, 0);
        gesture::Press(Qt::Key_Space);
        prompter().VerifyDone();
        // What is kept of it names the exam she ticked, not those she left.
        const QString kept = ui::UnsavedEntriesText();
        EXPECT_TRUE(kept.contains(lab->item(0)->text())) << kept.toStdString();
        EXPECT_FALSE(kept.contains(lab->item(1)->text())) << kept.toStdString();
        return {[this](ui::Answer answer) {
                    prompter().ExpectModal<frmMessage>([](frmMessage& m) { gesture::Click(m.cmdOption[1]); });
                    prompter().ExpectMessage(kChartsExitQuestion, answer);
                },
                QString()};
    }

    // The chart's question about the correction of a past note she opened by Edit, signing for it, and changed.
    ChartEntries CorrectedNote() {
        ChartParts::ShowPagesAround(chart->mshflexPrevNotes, chart);
        gesture::ClickCell(chart->mshflexPrevNotes, 2, 1);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(chart->cmdSaveNotes[1]);
        prompter().VerifyDone();
        gesture::Click(chart->txtPrevNotes);
        gesture::Press(Qt::Key_End, Qt::ControlModifier);
        gesture::Type(QStringLiteral(" Turned at 2AM."));
        const QString question = QStringLiteral("The correction of the nurses' note for ") +
                                 chart->txtPatient->text().trimmed() +
                                 QStringLiteral(" has not been saved.\n\nSave it now?");
        return {[this, question](ui::Answer answer) {
                    prompter().ExpectMessage(question, ui::Answer::No);
                    prompter().ExpectMessage(kChartsExitQuestion, answer);
                },
                question};
    }

    // A reading picked from the list and taken into the boxes by Edit, its pulse typed over.
    ChartEntries CorrectedReading() {
        ChartParts::ShowPagesAround(chart->mshflexProcessed[3], chart);
        gesture::ClickCell(chart->mshflexProcessed[3], 2, 1);
        gesture::Click(chart->cmdEditVitalSigns);
        EXPECT_FALSE(chart->cmdCancelEditVitalSigns->isHidden()) << "Edit took no reading into the boxes";
        gesture::Click(chart->txtPulserate);
        gesture::Press(Qt::Key_End);
        gesture::Type(QStringLiteral("1"));
        const QString question = QStringLiteral("The vital signs typed for ") + chart->txtPatient->text().trimmed() +
                                 QStringLiteral(" have not been saved.\n\nSave them now?");
        return {[this, question](ui::Answer answer) {
                    prompter().ExpectMessage(question, ui::Answer::No);
                    prompter().ExpectMessage(kChartsExitQuestion, answer);
                },
                question};
    }

    // Every command of the chart outside the part around `herBox`, pressed as she presses it, and a double-click on
    // the first row of each of its lists; whatever it says answered by its safe button, whatever it brought taken
    // away, then her part in front again. A look, a print, a read that fills a print table settles nothing of hers:
    // what she typed stays hers, word for word. The chart's own way out is no command of this.
    void EveryOtherCommandLeavesHerWork(const QString& herBox, const QString& typedText) {
        QWidget* box = chart->findChild<QWidget*>(herBox);
        ASSERT_NE(box, nullptr) << herBox.toStdString();
        const QPointer<QWidget> herPart(ChartParts::PartAround(box, chart));
        std::vector<std::pair<QString, QPointer<QWidget>>> commands;
        for (QAbstractButton* b : chart->findChildren<QAbstractButton*>()) {
            const QString caption = QString(b->text()).remove(u'&').trimmed();
            // The station names its commands; a date box's calendar or a tab bar's arrows are Qt's own.
            if (b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_"))) continue;
            if (b->isCheckable() || b == chart->cmdExit || caption == QLatin1String("Exit") ||
                caption == QLatin1String("Close") || !ChartParts::OnAPage(b, chart) ||
                ChartParts::PartAround(b, chart) == herPart)
                continue;
            commands.emplace_back(b->objectName() + QStringLiteral(" (\"") + caption + QStringLiteral("\")"), b);
        }
        for (ui::FlexGrid* list : chart->findChildren<ui::FlexGrid*>())
            if (ChartParts::OnAPage(list, chart) && ChartParts::PartAround(list, chart) != herPart)
                commands.emplace_back(list->objectName() + QStringLiteral(", its first row double-clicked"), list);
        ASSERT_FALSE(commands.empty()) << "the chart shows no command beside her part";
        for (const auto& [name, command] : commands) {
            SCOPED_TRACE(("the command: " + name).toStdString());
            if (!command || !chart) continue;
            Sweeper().typing = true;
            roads::Arrivals arrivals;
            ChartParts::ShowPagesAround(command, chart);
            if (auto* list = qobject_cast<ui::FlexGrid*>(command.data())) {
                if (list->isVisible() && list->isEnabled() && list->Rows() > list->FixedRows())
                    gesture::DoubleClickCell(list, list->FixedRows(), std::min(list->FixedCols(), list->Cols() - 1));
            } else if (command->isVisible() && command->isEnabled()) {
                gesture::Click(command);
            }
            arrivals.TakeAway(chart);
            Sweeper().typing = false;
            ASSERT_TRUE(chart && chart->isVisible()) << "the chart went";
            HerWindowInFront(chart);
            if (QWidget* again = chart->findChild<QWidget*>(herBox)) ChartParts::ShowPagesAround(again, chart);
            ASSERT_EQ(ui::UnsavedEntriesText().toStdString(), typedText.toStdString());
        }
    }

    // Each part of the chart she types into, found at run time as the part sweeps find them, an order not yet
    // sent, and the corrections Edit opens; then every road.
    void EndEachPartOfTheChart() {
        // Readings may be corrected at this station: the next opening of the chart reads it.
        Nursing(QStringLiteral("AllowEditDeleteVitalSigns"), 1);
        // Each with the box around which her part lies.
        struct Entries {
            QString where;
            MakeChartEntries make;
            QString box;
        };
        std::vector<Entries> entries;
        const QString kNewNote = QStringLiteral("the part around ") + chart->txtNotesEntry->objectName();
        for (const auto& [part, box] : ChartParts::PartsWithBoxes(*chart))
            if (box)
                entries.push_back({QStringLiteral("the part around ") + box->objectName(),
                                   [this, name = box->objectName()] { return TypedInPart(name); }, box->objectName()});
        ASSERT_FALSE(entries.empty()) << "no part of the chart takes her keys";
        entries.push_back({QStringLiteral("an exam ordered"), [this] { return OrderedExam(); },
                           chart->lstListLaboratory->objectName()});
        entries.push_back({QStringLiteral("a past note corrected"), [this] { return CorrectedNote(); },
                           chart->txtPrevNotes->objectName()});
        entries.push_back({QStringLiteral("a reading corrected"), [this] { return CorrectedReading(); },
                           chart->txtPulserate->objectName()});
        // Last, where the chart offers to save them, her Yes to its offer by SIGTERM.
        std::vector<Road> roads = Roads();
        roads.push_back({SIGTERM, true, false, true});
        for (const auto& [where, make, herBox] : entries) {
            SCOPED_TRACE(("the chart, " + where).toStdString());
            for (const Road& road : roads) {
                if (road.saves && where != kNewNote) continue;
                SCOPED_TRACE((road.yes ? "her Yes to " : "nobody answering ") + std::to_string(road.signal));
                QString kept;
                SweepTheChart([&](frmFinal&) {
                    const QPointer<QWidget> hers(chart);
                    NoteHerPatient();
                    const ChartEntries made = make();
                    if (::testing::Test::HasFatalFailure()) return;
                    const QString typedText = ui::UnsavedEntriesText();
                    ASSERT_FALSE(typedText.isEmpty()) << "what she entered there is not held as unsaved";
                    // Every road of the main window once, over the new note: it brings the same chart in front and
                    // back whichever part she typed in; over the other parts its first road.
                    OthersComeAndGo(hers, typedText, road.answeredNo && where == kNewNote);
                    if (::testing::Test::HasFatalFailure()) return;
                    // Every command of the chart's other parts, before the first road's ends.
                    if (road.answeredNo) EveryOtherCommandLeavesHerWork(herBox, typedText);
                    if (::testing::Test::HasFatalFailure()) return;
                    if (road.answeredNo) AnsweredNoKeeps(hers, typedText, made.asks);
                    if (::testing::Test::HasFatalFailure()) return;
                    if (road.saves) AnsweredYesLeaves(road.signal, hers, made.saves, made.savedIn);
                    else if (road.yes) AnsweredYesLeaves(road.signal, hers, made.asks);
                    else NobodyAnswers(road.signal, hers, made.first);
                    kept = typedText;
                });
                if (::testing::Test::HasFatalFailure()) return;
                AfterTheEnd(road, kept);
                if (::testing::Test::HasFatalFailure()) return;
                OpenTheChartAgain();
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
        menu->MDIForm_Unload();
    }

    // In the test's own process: the child runs the station, and each end it asks for is sent as a real signal.
    void RunInAProcessOfItsOwn() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kEndSweepChild), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2")
                         .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray said;
        qsizetype read = 0;
        const QByteArray asked(kEndSweepSignal);
        // A bound far above any machine's pace.
        const bool ended = QTest::qWaitFor(
            [&] {
                said += child.readAll();
                for (qsizetype at = said.indexOf(asked, read); at >= 0; at = said.indexOf(asked, read)) {
                    const qsizetype line = said.indexOf('\n', at);
                    if (line < 0) break;
                    const int signal = said.mid(at + asked.size(), line - at - asked.size()).trimmed().toInt();
                    ::kill(static_cast<pid_t>(child.processId()), signal);
                    read = line;
                }
                return child.state() == QProcess::NotRunning;
            },
            4 * kEndBound);
        if (!ended) {
            child.kill();
            child.waitForFinished(-1);
        }
        said += child.readAll();
        ASSERT_TRUE(ended) << "the station hung:\n" << said.toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
        if (said.contains("[  SKIPPED ] 1 test")) {
            const qsizetype at = said.indexOf("Skipped\n");
            const QByteArray why = at < 0 ? QByteArray() : said.mid(at + 8, said.indexOf('\n', at + 8) - at - 8);
            GTEST_SKIP() << why.toStdString();
        }
        EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
    }

    QTemporaryDir lockDir_;
};

TEST_P(EveryEndKeepsTypedWork, WhatSheTypedIsAskedAboutOrKeptAside) {
    if (Child())
        EndByEachRoad();
    else
        RunInAProcessOfItsOwn();
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryEndKeepsTypedWork, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
