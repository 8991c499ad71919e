// Every window that shows a patient, opened for one patient and worked in, then opened for the next as the
// station opens it: nothing of the first patient (name, numbers, what the nurse typed) is left in any of its
// controls. One row per window; a new window is one more row.
#include "ChartInMainWindowFixture.h"
#include "billing/BillingWindows.h"
#include "billing/charges/frmCharge.h"
#include "components/Labresultviewer.h"
#include "platform/text/Text.h"
#include "discharge/DischargeWindows.h"
#include "nursing/NursingWindows.h"
#include "pharmacy/MedicationWindows.h"
#include "pharmacy/PharmacyWindows.h"
#include "pharmacy/ReturnWindows.h"
#include "requests/RequestWindows.h"
#include "results/LaboratoryTab.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <functional>

using namespace modGlobals;

namespace {

// The first patient, the marks of him a window may show, and what the nurse types in his windows.
const QString kFirst = QStringLiteral("2612001");
const QString kNext = QStringLiteral("2612002");
const QString kTyped = QStringLiteral("QZX");
const QStringList kMarksOfFirst = {QStringLiteral("Santos"), QStringLiteral("00100001"), kFirst, kTyped};

// Every text a control of the window shows.
QStringList TextsOf(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) texts << e->text();
        else if (auto* t = qobject_cast<QTextEdit*>(w)) texts << t->toPlainText();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) texts << p->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(w)) texts << c->currentText();
        else if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
        else if (auto* g = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < g->rowCount(); ++r)
                for (int c = 0; c < g->columnCount(); ++c)
                    if (QTableWidgetItem* item = g->item(r, c)) texts << item->text();
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        }
    }
    return texts;
}

// What of the first patient the window still shows.
QStringList LeftOfFirst(QWidget* window) {
    QStringList left;
    for (const QString& text : TextsOf(window))
        for (const QString& mark : kMarksOfFirst)
            if (text.contains(mark)) left << text;
    left.removeDuplicates();
    return left;
}

// The nurse types into the window's first free box.
void TypeIntoFirstBox(QWidget* window) {
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
        gesture::Click(box);
        gesture::Type(kTyped);
        return;
    }
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
        gesture::Click(box);
        gesture::Type(kTyped);
        return;
    }
}

class PatientCarryOverTest : public ChartInMainWindowTest {
protected:
    void SetUp() override {
        ChartInMainWindowTest::SetUp();
        requests::RegisterWindows();
        results::RegisterWindows();
        nursing::RegisterWindows();
        billing::RegisterWindows();
        pharmacy::RegisterWindows();
        pharmacy::RegisterMedicationWindows();
        pharmacy::RegisterReturnWindows();
        discharge::RegisterWindows();
        LabResultViewer = components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
        // The nurse may post charges; neither patient waits on a request that would keep a window shut.
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = REPLACE(EmployeeRights, "
                                    "'|1|2|', '|1|2|3|') WHERE EmployeeID = 'N1001'"));
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum IN (?, ?)"),
                     {kFirst, kNext});
    }
public:
    // The prompter, for a row's opener that must answer its window's question.
    ScriptedPrompter& Answers() { return prompter(); }

protected:
    void TearDown() override {
        if (LabResultViewer && LabResultViewer->Window()) LabResultViewer->Window()->close();
        LabResultViewer.reset();
        ChartInMainWindowTest::TearDown();
    }

    // A window and how the station opens it for the chart's patient; `use` runs on the window while it is shown
    // and leaves it closed where it is modal.
    struct Row {
        const char* name;
        std::function<void(PatientCarryOverTest&, frmFinal*, const std::function<void(QWidget*)>&)> open;
    };

    // A modal window opened by a command button of the chart.
    static Row ByCommand(const char* name, int index) {
        return {name, [index](PatientCarryOverTest& t, frmFinal* c, const std::function<void(QWidget*)>& use) {
                    t.prompter().ExpectModal<QDialog>([&](QDialog& d) {
                        use(&d);
                        if (d.isVisible()) d.reject();
                    });
                    gesture::Click(c->cmdNextPatient[index]);
                }};
    }

    void Check(const Row& row) {
        SCOPED_TRACE(row.name);
        frmFinal* c = OpenByDoubleClick(kFirst);
        ASSERT_NE(c, nullptr);
        row.open(*this, c, [](QWidget* w) { TypeIntoFirstBox(w); });
        prompter().VerifyDone();
        c = OpenByDoubleClick(kNext);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(text::Trim(c->txtId->text()), kNext);
        QStringList left;
        row.open(*this, c, [&](QWidget* w) { left = LeftOfFirst(w); });
        prompter().VerifyDone();
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(PatientCarryOverTest, NoWindowShowsTheLastPatientToTheNext) {
    const Row rows[] = {
        {"the chart", [](PatientCarryOverTest&, frmFinal* c, const std::function<void(QWidget*)>& use) { use(c); }},
        {"the laboratory result viewer",
         [](PatientCarryOverTest&, frmFinal* c, const std::function<void(QWidget*)>& use) {
             ChartInMainWindowTest::ClickTab(c->tabSSTab1, 2);
             ChartInMainWindowTest::ClickTab(c->tabSSTab2, 3);
             results::LaboratoryTab& lab = results::LaboratoryTab::Of(*c);
             gesture::ClickCell(lab.mshflexLab, 1, 3);
             gesture::Click(lab.cmdLabView[1]);
             QWidget* viewer = LabResultViewer->Window();
             ASSERT_NE(viewer, nullptr);
             use(viewer);
             viewer->close();
             ChartInMainWindowTest::ClickTab(c->tabSSTab1, 0);
         }},
        ByCommand("height and weight", 0),
        ByCommand("additional doctors", 10),
        ByCommand("admitting diagnosis and chief complaints", 12),
        {"post charges",
         [](PatientCarryOverTest& t, frmFinal* c, const std::function<void(QWidget*)>& use) {
             gesture::Click(c->cmdNextPatient[5]);
             auto* charges = ui::Forms::Find<frmCharge>();
             ASSERT_NE(charges, nullptr);
             use(charges);
             // What the nurse typed is given up: the window asks first.
             t.Answers().ExpectMessage(QStringLiteral("Are you sure you want to leave Post Charges?"), ui::Answer::Yes);
             gesture::CloseBox(charges);
         }},
    };
    for (const Row& row : rows) Check(row);
}

} // namespace
