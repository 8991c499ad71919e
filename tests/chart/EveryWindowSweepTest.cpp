// Every window the station opens by name, opened for the demo patient on the 1366x768 screen and worked as a nurse
// works it: she types into every box it shows and into a cell of every grid she types rows into (pressing Enter in
// each, which never closes a window), ticks an item of every list she ticks, then reaches for Escape and for the
// close box. The window asks before it drops what she typed, "No" keeps it open with every
// entry as she left it, and "Yes" lets it go. A window registered to close at once closes at once; one with nothing
// to type into closes without a word. The list of windows is the registry's own: a window registered later is swept
// too. Every window and every message shown on the way carries a title of its own.
#include "ChartInMainWindowFixture.h"
#include "LostAnswerLink.h"
#include "ServerRoad.h"
#include "EntrySweep.h"
#include "EveryWindow.h"
#include "TabWalk.h"
#include "chart/MainWindowLink.h"
#include "core/Validation.h"
#include "platform/ui/FlexGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTextEdit>
#include <functional>
#include <map>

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
};

const std::map<std::string, SweepSetup>& SweepSetups() {
    static const std::map<std::string, SweepSetup> setups = {
        {"frmAssessmentClinical", {{}, {}, QStringLiteral("Are you sure you want to leave Clinical Assessment?")}},
        {"frmCashAssessment", {{}, {}, QStringLiteral("Are you sure you want to leave Cash Assessment Entry?")}},
        {"frmCharge", {{}, {}, QStringLiteral("Are you sure you want to leave Post Charges?")}},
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
    // New links are refused while the server is away.
    virtual void ServerAway(bool away) { link->away = away; }
    // The saves the server kept, whatever became of their answers.
    virtual int CommitsKept() const { return link->commits; }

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
        QCoreApplication::processEvents();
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
// are none, and leaving the window sends nothing more.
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
    // 2), so that the part's second save brings news.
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
                const QStringList cell = QString::fromLatin1(step.keys).split(u',');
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
            const QStringList lines =
                QString::fromLatin1(step.keys).replace(u'#', QString::number(road_)).split(u'\r');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (!lines[i].isEmpty()) gesture::Type(lines[i]);
                if (i + 1 < lines.size()) gesture::Enter();
            }
            if (Typable(w)) typed = w;
        }
        sweeping_->typing = sweeping_->filling = false;
        return typed ? typed : box;
    }

    // The part's save, not kept on the link lost by `loss`, then made again; where the save does not reach the loss
    // (refused by a check of its own, or, for a call, a save that calls no procedure), why is noted.
    void SaveAgain(QWidget& window, QWidget* part, QWidget* first, Loss loss, const QString& key) {
        const QPointer<QWidget> shown(&window);
        if (first) ShowPagesAround(first, &window);
        namedSave_ = nullptr;
        const QPointer<QWidget> box(Fill(window, first, key));
        if (!box || !shown || !shown->isVisible()) return;
        // Found once she has typed: a part's Save may wait for her entry.
        const QPointer<QAbstractButton> save = namedSave_ ? namedSave_.data() : SaveOf(part, window);
        if (!save) {
            why_ << part->objectName() + QStringLiteral(": no Save, Post, Update or Send");
            return;
        }
        SCOPED_TRACE((save->objectName() + u' ' + save->text()).toStdString());
        const QVariant typed = Held(box);
        const sweep::RowCounts countsBefore = sweep::CountRows(Db());
        const sweep::RowPrints before = sweep::PrintRows(Db());
        const size_t said = sweeping_->shownTitles.size();
        const int lostCalls = link->callsLost;
        const int commits = link->commits;
        sweeping_->declinedDialogs.clear();
        link->marksSaves = true;
        if (loss == Loss::AtTheCommit) link->nextCommit = lost_answer::Loss::LostUnkept;
        else link->lostAtCall = true;
        Saving(save);
        const bool lost = loss == Loss::AtTheCommit ? link->nextCommit == lost_answer::Loss::None
                                                    : link->callsLost > lostCalls;
        link->nextCommit = lost_answer::Loss::None;
        link->lostAtCall = false;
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
    }

    void SaveEachPartAgain(QWidget& window) {
        const QPointer<QWidget> shown(&window);
        const auto parts = PartsWithBoxes(window);
        if (parts.empty()) why_ << QStringLiteral("no box she types into");
        for (const auto& [part, box] : parts)
            for (const Loss loss : {Loss::AtTheCommit, Loss::AtTheCall}) {
                road_ = loss == Loss::AtTheCommit ? 1 : 2;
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

    bool tried_ = false;
    QPointer<QAbstractButton> namedSave_;
    int road_ = 1;
    QStringList why_;
    sweep::RowCounts lastStored_;
};

// Windows whose command of that name keeps nothing she typed in the database.
const std::map<std::string, const char*>& SavesNothingTyped() {
    static const std::map<std::string, const char*> windows = {
        {"frmSearch", "a patient search: what she types finds patients, and its commands open other windows"},
        {"frmRequest", "its Accept hands the typed orders to the chart, whose own command sends them"},
    };
    return windows;
}

TEST_P(EveryPartSavesAgain, ASaveNotKeptIsMadeAgainByTheSameButton) {
    if (const auto found = SavesNothingTyped().find(GetParam()); found != SavesNothingTyped().end())
        GTEST_SKIP() << found->second;
    if (GetParam() == "frmFinal") {
        auto* sweeping = new sweep::SweepPrompter(prompter(), [](QDialog&) {});
        sweeping_ = sweeping;
        std::unique_ptr<ui::Prompter> scripted = ui::SetPrompter(std::unique_ptr<ui::Prompter>(sweeping));
        gesture::Show(chart);
        SaveEachPartAgain(*chart);
        BeforeLeaving();
        sweeping->typing = true;
        chart->Form_Unload();
        ui::SetPrompter(std::move(scripted));
    } else {
        // What the chart's commands give: the departments its charge and assessment commands list, the nurse who
        // signed for the administration record.
        moreInputs_ = [this](QVariantMap& inputs) {
            if (GetParam() == "frmAdministeredMeds") modGlobals::ValidatedUserID = QStringLiteral("N1001");
            if (GetParam() != "frmCharge" && GetParam() != "frmCashAssessment" && GetParam() != "frmAssessmentEntry")
                return;
            QVariantList departments;
            for (db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_ICU_ChargingCodes")); !rs.Eof();
                 rs.MoveNext())
                departments.append(QVariant(QVariantList{rs.Fields(QStringLiteral("RevenueID")).Text(),
                                                         rs.Fields(QStringLiteral("ItemName")).Text()}));
            inputs.insert(QStringLiteral("lvwDepartments"), departments);
        };
        Sweep(GetParam(), [&](QWidget& window, ui::Closing, const QString&, bool) {
            const QPointer<QWidget> shown(&window);
            sweeping_ = &Sweeper();
            SaveEachPartAgain(window);
            BeforeLeaving();
            sweeping_->typing = true;
            Dismiss(shown);
            sweeping_->typing = false;
        });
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
    void ServerAway(bool away) override { server->Listener().RefuseNextLinks(away ? 1000 : 0); }
    int CommitsKept() const override { return server->CommitsKept(); }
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

class EveryPartsKeptSaveOnTheServer : public OverTheWire<EveryPartsKeptSave> {};

TEST_P(EveryPartsKeptSaveOnTheServer, SettlesOnlyThePartItWasMadeFrom) {
    SettleEachPart();
    if (!swept_) GTEST_SKIP() << "the window holds one part";
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPartsKeptSaveOnTheServer, ::testing::ValuesIn(ChartAndRegisteredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every registered window's own Save on the server road, its link dropped at the save's first write: she is told the
// link was lost and nothing of the save was kept, nothing of it is kept, and the window stays with what she typed;
// her next Save links anew and is kept.
class EveryWindowsDroppedSaveOnTheServer : public OverTheWire<EveryWindowsKeptSave> {};

TEST_P(EveryWindowsDroppedSaveOnTheServer, ALinkLostMidSaveKeepsNothingAndSaysSo) {
    const std::string name = GetParam();
    bool dropped = false;
    Sweep(name, [&](QWidget& window, ui::Closing, const QString&, bool) {
        const QPointer<QWidget> shown(&window);
        QAbstractButton* save = sweep::SaveCommand(window, true);
        QWidget* box = FirstEntry(window);
        if (!save || !box) {
            Dismiss(shown);
            return;
        }
        const auto setup = SweepSetups().find(name);
        const auto walked = setup == SweepSetups().end() ? nullptr : &setup->second.walkEntries;
        Sweeper().typing = true;
        gesture::Click(box);
        const QString typed = walked && walked->count(box->objectName()) ? walked->at(box->objectName())
                                                                          : QStringLiteral("7");
        if (!qobject_cast<QAbstractButton*>(box)) gesture::Type(typed);
        Sweeper().typing = false;
        const QPointer<QWidget> entry(box);
        const QVariant held = entry ? entry->property("text") : QVariant();
        const int droppedBefore = server->SavesDropped();
        const size_t said = Sweeper().shownTitles.size();
        server->DropLinkInNextSave();
        Sweeper().saving = true;
        Sweeper().declined = false;
        const QPointer<QAbstractButton> command(save);
        gesture::Click(command);
        Sweeper().saving = false;
        server->DropLinkInNextSave(false);
        dropped = server->SavesDropped() > droppedBefore;
        if (!dropped || !shown) {
            Dismiss(shown);
            return;
        }
        // The link's transaction is undone by the server; what comes after is the failure's own row of the station
        // log.
        const int afterFailure = CommitsKept();
        bool toldLost = false;
        for (size_t i = said; i < Sweeper().shownTitles.size(); ++i) {
            const QString& text = Sweeper().shownTitles[i].first;
            EXPECT_FALSE(text.contains(QStringLiteral("nother station")) ||
                         text.contains(QStringLiteral("nother workstation")))
                << "said of a lost link: " << text.toStdString();
            if (!text.contains(QStringLiteral("The link to the hospital database was lost"))) continue;
            toldLost = true;
            EXPECT_TRUE(text.contains(QStringLiteral("nothing of this save was kept"))) << text.toStdString();
        }
        EXPECT_TRUE(toldLost) << "she was not told the link was lost";
        EXPECT_TRUE(shown->isVisible()) << "the window went with her entries";
        if (entry && held.isValid()) EXPECT_EQ(entry->property("text"), held) << "what she typed is gone";
        // Saved again: a new link, and the save kept.
        ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
        if (command && command->isVisible() && command->isEnabled()) {
            Sweeper().saving = true;
            Sweeper().declined = false;
            gesture::Click(command);
            Sweeper().saving = false;
            EXPECT_GT(CommitsKept(), afterFailure) << "her next Save was not kept";
        }
        Dismiss(shown);
    });
    if (!dropped) GTEST_SKIP() << "the window's Save writes nothing without a sign-in or a choice of hers";
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryWindowsDroppedSaveOnTheServer, ::testing::ValuesIn(RegisteredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
