// Every window the station opens by name, opened for the demo patient on the 1366x768 screen and worked as a nurse
// works it: she types into every box it shows (pressing Enter in each, which never closes a window), then reaches
// for Escape and for the close box. The window asks before it drops what she typed, "No" keeps it open with every
// entry as she left it, and "Yes" lets it go. A window registered to close at once closes at once; one with nothing
// to type into closes without a word. The list of windows is the registry's own: a window registered later is swept
// too. Every window and every message shown on the way carries a title of its own.
#include "ChartInMainWindowFixture.h"
#include "EveryWindow.h"
#include "TabWalk.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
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

QList<QPointer<QWidget>> TypingBoxes(QWidget* window) {
    QList<QPointer<QWidget>> boxes;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && IsTypingBox(w)) boxes << w;
    return boxes;
}

QString ValueOfBox(QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    if (auto* rich = qobject_cast<QTextEdit*>(w)) return rich->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->text();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    return {};
}

// The window's own Close or Exit, shown and enabled; a dialog's within it, not one of a window it holds open.
QAbstractButton* OwnClose(QWidget& window) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QString caption = QString(b->text()).remove(u'&').trimmed();
        if ((caption == QLatin1String("Close") || caption == QLatin1String("Exit")) && b->isVisible() &&
            b->isEnabled() && b->window() == window.window())
            return b;
    }
    return nullptr;
}

// What every box of the window holds, shown or not.
QStringList EveryEntry(QWidget* window) {
    QStringList values;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (IsTypingBox(w)) values << w->objectName() + u'=' + ValueOfBox(w);
    return values;
}


// A window shows a caption of its own: the frame's title is never blank, nor the program's bare name.
void ExpectOwnTitle(const QString& what, const QString& title) {
    EXPECT_FALSE(title.trimmed().isEmpty()) << what.toStdString() << " shows no title";
    EXPECT_NE(title.trimmed().toLower(), QStringLiteral("quellmar")) << what.toStdString() << " is titled just Quellmar";
}

// The prompter of the sweep: the first modal window shown while nothing else is awaited is the window being swept;
// while the nurse types and presses Enter, whatever a box says is answered with its safe button and kept for a look;
// everything else is the scripted prompter's.
class SweepPrompter : public ui::Prompter {
public:
    SweepPrompter(ScriptedPrompter& script, std::function<void(QDialog&)> sweep)
        : script_(script), sweep_(std::move(sweep)) {}

    ui::Answer MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                      int defaultButton) override {
        // The title the nurse reads on the box.
        const auto box = ui::MessageBoxFor(text, buttons, title, icon, defaultButton);
        shownTitles.push_back({text, box->windowTitle()});
        if (typing) return ui::EscapeAnswer(buttons);
        return script_.MsgBox(text, buttons, title, icon, defaultButton);
    }
    int ShowModal(QDialog& dialog) override {
        if (typing) {
            // A look-up or a sign-in a box opened: its frame names it too.
            const QString name = dialog.objectName().isEmpty() ? QString::fromLatin1(typeid(dialog).name())
                                                               : dialog.objectName();
            ExpectOwnTitle(name, dialog.windowTitle());
            return QDialog::Rejected;
        }
        if (!swept && script_.Pending() == 0) {
            swept = true;
            script_.ExpectModal<QDialog>(sweep_);
        }
        return script_.ShowModal(dialog);
    }
    QString SaveFileName(const QString& title, const QString& suggested, const QString& filter) override {
        return script_.SaveFileName(title, suggested, filter);
    }

    bool swept = false;
    bool typing = false;
    std::vector<std::pair<QString, QString>> shownTitles;

private:
    ScriptedPrompter& script_;
    std::function<void(QDialog&)> sweep_;
};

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
        const ui::Closing closing = ui::ClosingOf(window);
        ASSERT_TRUE(closing != ui::Closing::AsksItself || !setup.ownQuestion.isEmpty())
            << "a window that asks itself names its question in the setup map";
        const QString question =
            closing == ui::Closing::AsksItself ? setup.ownQuestion : QString::fromLatin1(ui::kLoseEntriesQuestion);

        int reached = 0;
        auto* sweeping = new SweepPrompter(prompter(), [&](QDialog& d) {
            ++reached;
            work(d, closing, question, setup.asksUntouched);
            if (d.isVisible()) {
                ADD_FAILURE() << "the window is still open after the sweep";
                d.QDialog::done(QDialog::Rejected);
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
        const auto titles = sweeping->shownTitles;
        ui::SetPrompter(std::move(scripted_));
        sweeper_ = nullptr;
        prompter().VerifyDone();
        EXPECT_EQ(reached, 1) << "the window did not open for the demo patient";
        for (const auto& [text, title] : titles)
            EXPECT_FALSE(title.trimmed().isEmpty()) << "the message \"" << text.toStdString() << "\" shows no title";
    }

private:
    // Types into every box, then tries Escape and the close box, answering No, and at last leaves answering Yes.
    void Work(QWidget& window, ui::Closing closing, const QString& question, bool asksUntouched) {
        const QString name = QString::fromStdString(GetParam());
        ExpectOwnTitle(name, window.windowTitle());
        const bool dialog = qobject_cast<QDialog*>(&window) != nullptr;
        const QPointer<QWidget> shown = &window;

        // Typing, and Enter in each box: whatever the boxes say meanwhile is answered with its safe button.
        sweeper_->typing = true;
        QStringList untouched;
        const QList<QPointer<QWidget>> boxes = TypingBoxes(&window);
        for (const QPointer<QWidget>& box : boxes) {
            if (!box || !box->isVisible() || !box->isEnabled()) continue;
            const QString loaded = ValueOfBox(box);
            gesture::Click(box);
            if (qobject_cast<QAbstractSpinBox*>(box)) {
                // A date, a time or a number is stepped, as a typed digit may not make one.
                gesture::Press(Qt::Key_Up);
                if (box && ValueOfBox(box) == loaded) gesture::Press(Qt::Key_Down), gesture::Press(Qt::Key_Down);
            } else {
                gesture::Type(QStringLiteral("7"));
            }
            if (!box) continue;
            if (ValueOfBox(box) == loaded) untouched << NameOfBox(box);
            gesture::Enter();
            if (!shown || !shown->isVisible()) {
                sweeper_->typing = false;
                ADD_FAILURE() << "Enter in " << NameOfBox(box).toStdString() << " closed the window";
                return;
            }
        }
        sweeper_->typing = false;
        const QStringList typed = EveryEntry(&window);
        // A box may refuse a key by its own rule (a look-up box takes only what its list gives): what the nurse
        // changed is what the window must keep.
        const bool changed = untouched.size() < boxes.size();
        EXPECT_EQ(ui::HasUnsavedEntries(&window), changed)
            << "the window's watch of its entries; unchanged: " << untouched.join(QStringLiteral(", ")).toStdString();

        if (closing == ui::Closing::AtOnce || !changed) {
            if (asksUntouched) prompter().ExpectMessage(question, ui::Answer::Yes);
            if (dialog)
                gesture::Escape();
            else
                gesture::CloseBox(&window);
            EXPECT_TRUE(!shown || !shown->isVisible()) << "closes at once";
            return;
        }
        const auto press = closing == ui::Closing::AsksItself ? ScriptedPrompter::Press::Escape
                                                              : ScriptedPrompter::Press::Enter;
        if (dialog) {
            prompter().ExpectMessagePressing(question, press);
            gesture::Escape();
            EXPECT_EQ(prompter().Pending(), 0) << "Escape asked nothing";
            ASSERT_TRUE(shown && shown->isVisible()) << "No to Escape's question keeps the window";
            EXPECT_EQ(EveryEntry(&window), typed) << "No to Escape's question keeps every entry";
        }
        prompter().ExpectMessagePressing(question, ScriptedPrompter::Press::CloseBox);
        EXPECT_FALSE(gesture::CloseBox(&window));
        EXPECT_EQ(prompter().Pending(), 0) << "the close box asked nothing";
        ASSERT_TRUE(shown && shown->isVisible()) << "No to the close box's question keeps the window";
        EXPECT_EQ(EveryEntry(&window), typed) << "No to the close box's question keeps every entry";
        // Its own Close or Exit is a close like the others (a window that asks itself asks there by its own rule).
        if (QAbstractButton* own = closing == ui::Closing::AsksAboutUnsavedEntries ? OwnClose(window) : nullptr) {
            prompter().ExpectMessagePressing(question, ScriptedPrompter::Press::Escape);
            gesture::Click(own);
            EXPECT_EQ(prompter().Pending(), 0) << "its own " << own->text().toStdString() << " asked nothing";
            ASSERT_TRUE(shown && shown->isVisible()) << "No to its own close's question keeps the window";
            EXPECT_EQ(EveryEntry(&window), typed) << "No to its own close's question keeps every entry";
        }
        prompter().ExpectMessage(question, ui::Answer::Yes);
        EXPECT_TRUE(gesture::CloseBox(&window));
        EXPECT_TRUE(!shown || !shown->isVisible()) << "Yes lets the window go";
    }

public:
    // The walk by Tab, with whatever the boxes say meanwhile answered by its safe button; the window then goes
    // without its questions.
    void WalkByTab(QWidget& window, const std::map<QString, QString>& walkEntries) {
        sweeper_->typing = true;
        ExpectTabWalksRound(window, QString::fromStdString(GetParam()), walkEntries);
        sweeper_->typing = false;
        if (auto* d = qobject_cast<QDialog*>(&window)) d->QDialog::done(QDialog::Rejected);
        else window.hide();
    }

private:
    QStringList before_;
    std::unique_ptr<ui::Prompter> scripted_;
    SweepPrompter* sweeper_ = nullptr;

public:
    frmFinal* chart = nullptr;
};

const std::map<std::string, SweepSetup>& SweepSetups() {
    static const std::map<std::string, SweepSetup> setups = {
        {"frmAssessmentClinical", {{}, {}, QStringLiteral("Are you sure you want to leave Clinical Assessment?")}},
        {"frmCashAssessment", {{}, {}, QStringLiteral("Are you sure you want to leave Cash Assessment Entry?")}},
        {"frmCharge", {{}, {}, QStringLiteral("Are you sure you want to leave Post Charges?")}},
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

INSTANTIATE_TEST_SUITE_P(Registry, EveryWindowSwept, ::testing::ValuesIn(RegisteredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
