// The chart left open and given the next patient from the list by a double-click: it starts as a chart opened for
// that patient first, with nothing of the last one's results, print buttons or scrolled places.
#include "ChartInMainWindowFixture.h"
#include "core/clsParameters.h"
#include "platform/report/ReportViewer.h"
#include "platform/text/Text.h"
#include "shell/frmReportViewer.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <functional>

using namespace modGlobals;

namespace {

const QString kFive = QStringLiteral("2612005");

class ChartReuseTest : public ChartInMainWindowTest {
protected:
    void PulmonaryOn() {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, Value, Status) "
                                    "VALUES ('EnablePulmoResultPrint', '1', '1')"));
        clsParameters::Shared().LoadParameters();
    }
    void WithoutPrintRight() {
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = REPLACE(EmployeeRights, "
                                    "'|16|', '|') WHERE EmployeeID = 'N1001'"));
    }
    // The nurse clicks the row of the request in a result list.
    static void ClickResultRow(ui::FlexGrid* list, const QString& requestNum) {
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, 1) == requestNum) {
                gesture::ClickCell(list, r, 1);
                return;
            }
        ADD_FAILURE() << "no row " << requestNum.toStdString();
    }
    // The results tab, then one of its department tabs, by clicks.
    void ShowResults(frmFinal* c, int department) {
        ClickTab(c->tabSSTab1, 2);
        ASSERT_EQ(c->tabSSTab1->currentIndex(), 2);
        ClickTab(c->tabSSTab2, department);
        ASSERT_EQ(c->tabSSTab2->currentIndex(), department);
    }
    static std::vector<frmReportViewer*> Viewers() {
        std::vector<frmReportViewer*> all;
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) all.push_back(v);
        return all;
    }
    static void CloseViewers() {
        for (frmReportViewer* v : Viewers()) ui::Forms::Unload(v);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The pulmonary tab is the station's to switch on: the next patient's chart has it as the first one had.
TEST_F(ChartReuseTest, TheNextPatientsChartHasThePulmonaryTabTheStationSwitchedOn) {
    PulmonaryOn();
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->tabSSTab2->isTabEnabled(7));
    ASSERT_EQ(OpenByDoubleClick(kFive), c);
    EXPECT_EQ(text::Trim(c->txtId->text()), kFive);
    EXPECT_TRUE(c->tabSSTab2->isTabEnabled(7));
    EXPECT_TRUE(c->cmdPulmo[2]->isVisibleTo(c->tabSSTab2->widget(7)));
    for (int tab : {5, 6, 8}) EXPECT_FALSE(c->tabSSTab2->isTabEnabled(tab)) << tab;
}

// A View button lit by a click on the last patient's row prints nothing of the next patient's unasked: every
// department's View waits for a click on the next patient's own list, but the pulmonary one, which is always there
// and acts on the next patient's own list.
TEST_F(ChartReuseTest, NoViewButtonOfTheLastPatientsRowStaysLitForTheNext) {
    struct Case {
        const char* what;
        int tab;
        ui::FlexGrid* frmFinal::*list;
        const char* request;
        std::function<QPushButton*(frmFinal*)> view;
        std::function<QStringList(frmFinal*)> details;
        // The patient whose row is clicked, then the next one (the MRI row is the VIP patient's).
        QString first = kSantos, next = kFive;
        bool waitsForAClick = true;
    };
    PulmonaryOn();
    const Case cases[] = {
        {"x-ray", 0, &frmFinal::mshflexXray, "XR-26-1001", [](frmFinal* c) { return c->cmdResultX[2]; },
         [](frmFinal* c) {
             return QStringList{c->lblXrayInfo[6]->text(), c->lblXrayInfo[9]->text(), c->txtXrayInterp->toPlainText()};
         }},
        {"ultrasound", 1, &frmFinal::mshflexUltra, "US-26-2001", [](frmFinal* c) { return c->cmdResultU[2]; },
         [](frmFinal* c) {
             return QStringList{c->lblXrayInfo[17]->text(), c->lblXrayInfo[14]->text(),
                                c->txtUltraInterp->toPlainText()};
         }},
        {"heart station", 4, &frmFinal::mshflexHeart, "HS-26-0101",
         [](frmFinal* c) { return c->cmdExitResultE[2]; },
         [](frmFinal* c) { return QStringList{c->lblHEart[6]->text(), c->lblHEart[9]->text()}; }},
        {"CT-scan", 2, &frmFinal::mshflexCT, "CT-26-3001", [](frmFinal* c) { return c->cmdCTExit[2]; },
         [](frmFinal* c) {
             return QStringList{c->lblXrayInfo[29]->text(), c->lblXrayInfo[26]->text(), c->txtCTInterp->toPlainText()};
         }},
        {"pulmonary", 7, &frmFinal::mshflexPulmo, "PU-26-5001", [](frmFinal* c) { return c->cmdPulmo[2]; },
         [](frmFinal*) { return QStringList(); }, kSantos, kFive, false},
        {"MRI", 9, &frmFinal::MSHFlexMRI, "MR-26-4001", [](frmFinal* c) { return c->cmdMRIResult[2]; },
         [](frmFinal* c) {
             return QStringList{c->lblMRIInfo[6]->text(), c->lblMRIInfo[9]->text(), c->txtMRIInterp->toPlainText()};
         },
         kFive, kSantos},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The chart left on the last case's patient is given this one's first patient, then the next.
        frmFinal* c = OpenByDoubleClick(k.first);
        ASSERT_NE(c, nullptr);
        ShowResults(c, k.tab);
        ClickResultRow(c->*k.list, QString::fromLatin1(k.request));
        ASSERT_TRUE(k.view(c)->isEnabled());
        if (!k.details(c).isEmpty())
            ASSERT_TRUE(k.details(c).join(QString()).contains(QString::fromLatin1(k.request)));

        ASSERT_EQ(OpenByDoubleClick(k.next), c);
        ShowResults(c, k.tab);
        EXPECT_EQ(k.view(c)->isEnabled(), !k.waitsForAClick);
        for (const QString& shown : k.details(c)) EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
        gesture::Click(k.view(c));
        EXPECT_TRUE(Viewers().empty());
    }
}

// View on the pulmonary tab prints the list's current row, however the nurse came to it: View is there from the
// start, a row reached by the arrow key prints as a clicked one does, and at BRAV the empty row of an empty list
// prints its form without a request number.
TEST_F(ChartReuseTest, PulmonaryViewPrintsTheListsCurrentRow) {
    PulmonaryOn();
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ShowResults(c, 7);
    EXPECT_TRUE(c->cmdPulmo[2]->isEnabled());
    ClickResultRow(c->mshflexPulmo, QStringLiteral("PU-26-5002"));
    gesture::Click(c->cmdPulmo[2]);
    EXPECT_TRUE(Viewers().empty()) << "a spirometry prints no blood gas form";
    ClickResultRow(c->mshflexPulmo, QStringLiteral("PU-26-5002"));
    gesture::Press(Qt::Key_Down);
    ASSERT_EQ(c->mshflexPulmo->TextMatrix(c->mshflexPulmo->Row(), 1), QStringLiteral("PU-26-5001"));
    gesture::Click(c->cmdPulmo[2]);
    ASSERT_EQ(Viewers().size(), 1u);
    EXPECT_EQ(Viewers().front()->windowTitle(), QStringLiteral("ABG RESULT"));
    EXPECT_EQ(Viewers().front()->CRViewer1->ReportSource()->Parameter(QStringLiteral("RequestNum")).CurrentValue(),
              QVariant(QStringLiteral("PU-26-5001")));
    CloseViewers();

    const QString noPulmonary = QStringLiteral("2612002");
    ASSERT_EQ(OpenByDoubleClick(noPulmonary), c);
    SiteCode = QStringLiteral("BRAV"); // the site's own (the chart reads the hospital's settings as it opens)
    ShowResults(c, 7);
    ASSERT_FALSE(c->mshflexPulmo->isEnabled());
    ASSERT_TRUE(c->cmdPulmo[2]->isEnabled());
    gesture::Click(c->cmdPulmo[2]);
    ASSERT_EQ(Viewers().size(), 1u);
    EXPECT_EQ(Viewers().front()->windowTitle(), QStringLiteral("Pulmo Result"));
    EXPECT_EQ(Viewers().front()->CRViewer1->ReportSource()->Parameter(QStringLiteral("RequestNum")).CurrentValue(),
              QVariant(QString()));
    CloseViewers();
}

// The lists and boxes scrolled for the last patient show the next one's from their beginning.
TEST_F(ChartReuseTest, TheNextPatientsListsAreShownFromTheirBeginning) {
    frmFinal* c = OpenByDoubleClick(kSantos);
    ASSERT_NE(c, nullptr);
    ShowResults(c, 4);
    QCoreApplication::processEvents();
    int scrolled = 0;
    for (QAbstractScrollArea* area : c->findChildren<QAbstractScrollArea*>()) {
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            if (bar->maximum() <= 0) continue;
            bar->setValue(bar->maximum());
            ++scrolled;
        }
    }
    ASSERT_GT(scrolled, 0);
    ASSERT_EQ(OpenByDoubleClick(kFive), c);
    QCoreApplication::processEvents();
    for (QAbstractScrollArea* area : c->findChildren<QAbstractScrollArea*>()) {
        EXPECT_EQ(area->verticalScrollBar()->value(), 0) << area->objectName().toStdString();
        EXPECT_EQ(area->horizontalScrollBar()->value(), 0) << area->objectName().toStdString();
    }
}

// The viewer's print button follows right "16" at every View: a command that lit it for its own report (the
// patient's ledger, F11) lends it to no result.
TEST_F(ChartReuseTest, EveryResultsViewAsksThePrintRightItself) {
    PulmonaryOn();
    WithoutPrintRight();
    struct Case {
        const char* what;
        const char* IdNum;
        int tab;
        ui::FlexGrid* frmFinal::*list;
        const char* request;
        std::function<QPushButton*(frmFinal*)> view;
    };
    const Case cases[] = {
        {"x-ray", "2612001", 0, &frmFinal::mshflexXray, "XR-26-1001", [](frmFinal* c) { return c->cmdResultX[2]; }},
        {"heart station", "2612001", 4, &frmFinal::mshflexHeart, "HS-26-0101",
         [](frmFinal* c) { return c->cmdExitResultE[2]; }},
        {"pulmonary", "2612001", 7, &frmFinal::mshflexPulmo, "PU-26-5001",
         [](frmFinal* c) { return c->cmdPulmo[2]; }},
        {"MRI", "2612005", 9, &frmFinal::MSHFlexMRI, "MR-26-4001", [](frmFinal* c) { return c->cmdMRIResult[2]; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CloseViewers();
        frmFinal* c = OpenByDoubleClick(QString::fromLatin1(k.IdNum));
        ASSERT_NE(c, nullptr);
        ShowResults(c, k.tab);
        ASSERT_FALSE(ReportPrintEnabled);
        // The ledger, printable by its own right, then closed.
        ClickResultRow(c->*k.list, QString::fromLatin1(k.request));
        gesture::Press(Qt::Key_F11);
        ASSERT_FALSE(Viewers().empty());
        CloseViewers();
        ClickResultRow(c->*k.list, QString::fromLatin1(k.request));
        ASSERT_TRUE(k.view(c)->isEnabled());
        gesture::Click(k.view(c));
        const auto shown = Viewers();
        ASSERT_FALSE(shown.empty());
        for (frmReportViewer* v : shown) EXPECT_FALSE(v->CRViewer1->EnablePrintButton()) << v->windowTitle().toStdString();
    }
}

} // namespace
