// The nurse types into a window and then reaches for Escape or the close box: a window opened by name asks before
// it drops what she typed, and "No" leaves the window open with every entry as she left it. A window whose own rule
// is to close at once still closes at once.
#include "ChartFixture.h"
#include "EveryWindow.h"
#include "Gestures.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QString kLoseTyped = QStringLiteral("Close and lose what you typed?");

class UnsavedEntriesOnClose;

struct LeavingCase {
    const char* window;
    // Escape is one of the window's ways out (a dialog's).
    bool escapeLeaves;
    // The window closes at once by its own rule: nothing is asked.
    bool closesAtOnce;
    std::function<QVariantMap(UnsavedEntriesOnClose&)> inputs;
    // The box the nurse types into, by name; the window's first box when none is named.
    const char* box = nullptr;
    // The window's own Close or Exit, by name: pressed with entries typed it asks as the close box does.
    const char* ownClose = nullptr;
};

class UnsavedEntriesOnClose : public ChartTest, public ::testing::WithParamInterface<LeavingCase> {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        RegisterEveryWindowBeyondTheChart();
        modGlobals::RefreshServerDate();
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        chart = OpenChart(OpenList(), kSantos);
        ASSERT_NE(chart, nullptr);
    }

public:
    QVariantMap Patient() const {
        return {{QStringLiteral("IdNum"), kSantos},
                {QStringLiteral("HospNum"), chart->txtPno->text()},
                {QStringLiteral("PName"), chart->txtPatient->text()}};
    }
    frmFinal* chart = nullptr;
};

// The boxes the nurse can type into, in the window's order.
QList<QWidget*> Boxes(QWidget& window) {
    QList<QWidget*> boxes;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window.window()) continue;
        if (auto* line = qobject_cast<QLineEdit*>(w); line && !line->isReadOnly() && !line->parentWidget()->inherits(
                                                                                         "QAbstractSpinBox"))
            boxes << w;
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w); plain && !plain->isReadOnly())
            boxes << w;
        else if (auto* rich = qobject_cast<QTextEdit*>(w); rich && !rich->isReadOnly())
            boxes << w;
    }
    return boxes;
}

QStringList Entries(QWidget& window) {
    QStringList texts;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (auto* line = qobject_cast<QLineEdit*>(w)) texts << line->text();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) texts << plain->toPlainText();
        else if (auto* rich = qobject_cast<QTextEdit*>(w)) texts << rich->toPlainText();
    }
    return texts;
}

// A window the close has unloaded is gone by the time the close returns: it is known by a guarded pointer only.
bool Open(const QPointer<QWidget>& window) {
    return window && window->isVisible();
}

// Types into the window's first box, then tries each way out the window has, answering "No" (Enter on the
// question takes it), and at last leaves by the close box answering "Yes".
void TypeThenLeave(ScriptedPrompter& prompter, QWidget& shown, const LeavingCase& c) {
    const QPointer<QWidget> window(&shown);
    const QList<QWidget*> boxes = Boxes(shown);
    ASSERT_FALSE(boxes.isEmpty()) << "no box to type into";
    QWidget* box = boxes.front();
    if (c.box) {
        box = shown.findChild<QWidget*>(QLatin1String(c.box));
        ASSERT_TRUE(box && box->isVisible() && box->isEnabled()) << c.box << " is not there to type into";
    }
    const QStringList loaded = Entries(*window);
    gesture::Click(box);
    if (c.box) { // a code already there is corrected: its last character is replaced
        gesture::Press(Qt::Key_End);
        gesture::Press(Qt::Key_Backspace);
    }
    gesture::Type(QStringLiteral("7"));
    const QStringList typed = Entries(*window);
    ASSERT_NE(typed, loaded) << "the typing reached no box";
    if (c.closesAtOnce) {
        if (c.escapeLeaves)
            gesture::Escape();
        else
            gesture::CloseBox(window);
        EXPECT_FALSE(Open(window)) << "closes at once";
        return;
    }
    if (c.escapeLeaves) {
        prompter.ExpectMessagePressing(kLoseTyped, ScriptedPrompter::Press::Enter);
        gesture::Escape();
        EXPECT_EQ(prompter.Pending(), 0) << "Escape asked";
        ASSERT_TRUE(Open(window)) << "No to Escape's question keeps the window";
        EXPECT_EQ(Entries(*window), typed);
    }
    prompter.ExpectMessagePressing(kLoseTyped, ScriptedPrompter::Press::Escape);
    EXPECT_FALSE(gesture::CloseBox(window));
    EXPECT_EQ(prompter.Pending(), 0) << "the close box asked";
    ASSERT_TRUE(Open(window)) << "No to the close box's question keeps the window";
    EXPECT_EQ(Entries(*window), typed);
    if (c.ownClose) {
        auto* own = shown.findChild<QAbstractButton*>(QLatin1String(c.ownClose));
        ASSERT_TRUE(own && own->isVisible()) << c.ownClose << " is not shown";
        prompter.ExpectMessagePressing(kLoseTyped, ScriptedPrompter::Press::Escape);
        gesture::Click(own);
        EXPECT_EQ(prompter.Pending(), 0) << "its own " << own->text().toStdString() << " asked";
        ASSERT_TRUE(Open(window)) << "No to its own close's question keeps the window";
        EXPECT_EQ(Entries(*window), typed);
    }
    prompter.ExpectMessage(kLoseTyped, ui::Answer::Yes);
    EXPECT_TRUE(gesture::CloseBox(window));
    EXPECT_FALSE(Open(window));
}

TEST_P(UnsavedEntriesOnClose, AskBeforeTypedEntriesAreDropped) {
    const LeavingCase& c = GetParam();
    const QVariantMap inputs = c.inputs(*this);
    if (c.escapeLeaves) {
        prompter().ExpectModal<QDialog>([&](QDialog& window) { TypeThenLeave(prompter(), window, c); });
        ui::OpenWindow(QString::fromLatin1(c.window), inputs);
    } else {
        const std::vector<QWidget*> before = ui::Forms::Loaded();
        ui::OpenWindow(QString::fromLatin1(c.window), inputs);
        QWidget* window = nullptr;
        for (QWidget* w : ui::Forms::Loaded())
            if (std::find(before.begin(), before.end(), w) == before.end()) window = w;
        ASSERT_NE(window, nullptr);
        gesture::Show(window);
        TypeThenLeave(prompter(), *window, c);
    }
    prompter().VerifyDone();
}

QVariantMap NoInputs(UnsavedEntriesOnClose&) {
    return {};
}

const LeavingCase kLeavingCases[] = {
    {"frmNotificationforHemodialysis", true, false, [](UnsavedEntriesOnClose& t) { return t.Patient(); }},
    {"frmHBPS", true, false, NoInputs, nullptr, "Command1_2"},
    {"frmHBPSCaseRate", true, false, [](UnsavedEntriesOnClose& t) { return t.Patient(); }},
    {"frmDoctors", true, false,
     [](UnsavedEntriesOnClose& t) {
         QVariantMap in = t.Patient();
         in.insert(QStringLiteral("SMSMode"), false);
         return in;
     },
     "txtDoctor_1"},
    {"frmHtWt", true, false, NoInputs},
    {"frmPostDiet", true, false, NoInputs},
    {"frmCheckData", true, false, NoInputs},
    {"frmClearPatient", true, false,
     [](UnsavedEntriesOnClose&) { return QVariantMap{{QStringLiteral("IdNum"), QStringLiteral("2612008")}}; }},
    {"frmMaintainedRoom", true, false,
     [](UnsavedEntriesOnClose&) {
         EXPECT_TRUE(modGlobals::PatientRecord().ValidateAdmission(QStringLiteral("2612009")));
         modGlobals::CurrentPatientName = QStringLiteral("Patient, Nine");
         return QVariantMap();
     }},
    {"frmMSSReferral", true, false,
     [](UnsavedEntriesOnClose& t) {
         return QVariantMap{{QStringLiteral("ViewMode"), false},
                            {QStringLiteral("IDNo"), kSantos},
                            {QStringLiteral("HospNo"), t.chart->txtPno->text()},
                            {QStringLiteral("PName"), t.chart->txtPatient->text()},
                            {QStringLiteral("Diagnosis"), QStringLiteral("PNEUMONIA")}};
     },
     "txtOthers"},
    {"frmChargeSlipVerification", true, false, NoInputs, "txtChargeSlip"},
    {"frmFluid", false, false,
     [](UnsavedEntriesOnClose& t) {
         return QVariantMap{{QStringLiteral("lblID"), kSantos},
                            {QStringLiteral("lblPatient"), t.chart->txtPatient->text()},
                            {QStringLiteral("HospNum"), t.chart->txtPno->text()}};
     }},
    {"frmAssessmentEntry", false, false,
     [](UnsavedEntriesOnClose&) {
         return QVariantMap{{QStringLiteral("lvwDepartments"), QVariantList()},
                            {QStringLiteral("lblDeptCode"), QStringLiteral("ICU")},
                            {QStringLiteral("Caption"), QStringLiteral("ASSESSMENT ENTRY")}};
     },
     nullptr, "Command1_2"},
    {"frmDischargeMenu", true, false, NoInputs, "txtNewRoom", "cmdTransfer_1"},
};

INSTANTIATE_TEST_SUITE_P(Windows, UnsavedEntriesOnClose, ::testing::ValuesIn(kLeavingCases),
                         [](const ::testing::TestParamInfo<LeavingCase>& info) {
                             return std::string(info.param.window);
                         });

} // namespace

// Whatever its caption, a button that closes a window holding typed entries asks as the close box does; one that
// takes the entries (OK) asks nothing. The rule is the platform's: a made-up dialog shows it.
namespace any_caption {

class ButtonsThatClose : public QuellmarTest {};

TEST_F(ButtonsThatClose, AskWhateverTheirCaptionAndOkTakesTheEntries) {
    struct Way {
        const char* caption;
        void (*press)(QDialog&);
        bool asks;
    };
    const Way ways[] = {
        {"&Ignore", [](QDialog& d) { d.close(); }, true},
        {"&Dismiss", [](QDialog& d) { d.reject(); }, true},
        {"&OK", [](QDialog& d) { d.accept(); }, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.caption);
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("dlgMadeUp"));
        dialog.setWindowTitle(QStringLiteral("Made-up entry"));
        auto* box = new QLineEdit(&dialog);
        box->setGeometry(10, 10, 160, 24);
        auto* button = new QPushButton(QString::fromLatin1(way.caption), &dialog);
        button->setAutoDefault(false);
        button->setGeometry(10, 50, 90, 28);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &way] { way.press(dialog); });
        dialog.resize(200, 100);
        ui::WatchEntries(&dialog, ui::Closing::AsksAboutUnsavedEntries);
        gesture::Show(&dialog);
        gesture::Click(box);
        gesture::Type(QStringLiteral("typed"));
        if (way.asks) {
            prompter().ExpectMessagePressing(kLoseTyped, ScriptedPrompter::Press::Enter);
            gesture::Click(button);
            prompter().VerifyDone();
            ASSERT_TRUE(dialog.isVisible()) << "No keeps the window";
            EXPECT_EQ(box->text(), QStringLiteral("typed"));
            prompter().ExpectMessage(kLoseTyped, ui::Answer::Yes);
        }
        gesture::Click(button);
        prompter().VerifyDone();
        EXPECT_FALSE(dialog.isVisible());
    }
}

} // namespace any_caption
