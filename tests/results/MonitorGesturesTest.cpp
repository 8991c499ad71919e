// The station monitors as the nurse meets them: opened by the main window's buttons (modal, in their own event
// loop), a result picked by a click, a double-click or the keys, printed, acknowledged, closed.
#include "Gestures.h"
#include "QuellmarTest.h"
#include "ScreenFit.h"
#include "ValidationScript.h"
#include "components/ComponentRegistry.h"
#include "components/FamilyComponents.h"
#include "components/Labresultviewer.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "results/StationMonitors.h"
#include "results/frmAutoPrint.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>

using namespace modGlobals;
using results::frmAutoPrint;

namespace {

class MonitorGesturesTest : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
        LabResultViewer = components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
        results::RegisterMonitorWindows();
        // The laboratory's released line of the demo's panic potassium, which the viewer reads.
        Db().Execute(QStringLiteral(
            "INSERT INTO LABORATORY..tbLabResults (IDNum, RequestNum, SectionID, ExamName, Seq, TestName, Result, "
            "Unit, "
            "NormalValues, Flag, ResultDate) VALUES ('2612001', 'RQ-26-000501', 'CH', 'Serum potassium', 1, "
            "'Potassium', '6.9', 'mmol/L', '3.5 - 5.1', 'H', DATEADD(minute, -20, GETDATE()))"));
        site_ = SiteCode;
        // Print fallbacks go to a folder of this test's own.
        dataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", spoolHome_.path().toUtf8());
    }
    void TearDown() override {
        SiteCode = site_;
        if (dataHome_.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome_);
        LabResultViewer.reset();
        for (const char* name : {"frmAutoPrint", "frmPanicValues", "frmRevokedRequests"})
            ui::UnregisterWindow(QLatin1String(name));
        report::SetLayoutFolder(QString());
        QuellmarTest::TearDown();
    }
    // A laboratory result verified for the ICU, waiting to be printed; the laboratory has its five tests.
    void QueueLab(const QString& requestNum, const QString& exam) {
        Db().Execute(
            QStringLiteral(
                "INSERT INTO STATION..tbNurseStationResults (IDNum, HospNum, StationID, DepartmentID, RequestNum, "
                "RefNum, ExamID, ExamName, ResultDate, VerifiedDate, VerifiedBy) VALUES ('2612001', '00100001', "
                "'ICU', 'LB', ?, 'CS-7001', 'CH01', ?, DATEADD(minute, -9, GETDATE()), "
                "DATEADD(minute, -8, GETDATE()), 'MT Reyes')"),
            {requestNum, exam});
    }
    QString Printed(const QString& requestNum) {
        return Scalar(QStringLiteral("SELECT ISNULL(PrintedByStation, '') FROM STATION..tbNurseStationResults "
                                     "WHERE RequestNum = ?"),
                      {requestNum})
            .toString();
    }
    static int RowOf(const ui::FlexGrid* grid, int col, const QString& text) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == text) return r;
        return 0;
    }
    // What the nurse sees of the viewer while a monitor is up: in front of it, usable, whole on the screen.
    static void ExpectInFrontAndUsable(QDialog& viewer, QWidget* monitor) {
        EXPECT_EQ(viewer.objectName(), QStringLiteral("frmLabResultViewer"));
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &viewer);
        EXPECT_TRUE(monitor->isVisible());
        ASSERT_NE(viewer.windowHandle(), nullptr);
        EXPECT_EQ(viewer.windowHandle()->transientParent(), monitor->windowHandle()); // stacked over it
        EXPECT_TRUE(kSmallScreenWorkArea.contains(viewer.frameGeometry()))
            << viewer.frameGeometry().x() << "," << viewer.frameGeometry().y() << " " << viewer.frameGeometry().width()
            << "x" << viewer.frameGeometry().height();
        auto* print = viewer.findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        ASSERT_NE(print, nullptr);
        EXPECT_TRUE(print->isVisible() && print->isEnabled());
        const QRect printAt(print->mapTo(&viewer, QPoint(0, 0)), print->size());
        EXPECT_TRUE(viewer.rect().contains(printAt));
    }
    // A double-click as the mouse gives it: press and release, then the second press. QTest's double-click alone
    // brings only the last, which a grid takes for a first press.
    static void DoubleClickCell(QAbstractItemView* view, int row, int column) {
        gesture::ClickCell(view, row, column);
        gesture::DoubleClickCell(view, row, column);
    }
    static QPushButton* Button(QWidget& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }

    QString site_;
    QByteArray dataHome_;
    QTemporaryDir spoolHome_;
};

// At JUF a picked laboratory result is shown, not printed: the viewer comes in front of the monitor, the nurse
// prints from it, and only after she closed it is she asked whether it printed; Enter then says it did.
TEST_F(MonitorGesturesTest, AtJUFTheViewerComesInFrontOfTheVerifiedResultsAndPrintsBeforeTheQuestion) {
    SiteCode = QStringLiteral("JUF");
    QueueLab(QStringLiteral("LB-0051110"), QStringLiteral("Fasting Blood Sugar"));
    bool printedInViewer = false;
    int rowsLeft = -1;
    prompter().ExpectModal<frmAutoPrint>([&](frmAutoPrint& w) {
        ui::FlexGrid* lab = w.grids[frmAutoPrint::Laboratory];
        const int row = RowOf(lab, 5, QStringLiteral("LB-0051110"));
        ASSERT_GT(row, 0);
        gesture::ClickCell(lab, row, 2);
        ASSERT_TRUE(w.printSelection[frmAutoPrint::Laboratory]->isEnabled());
        gesture::Click(w.printSelection[frmAutoPrint::Laboratory]);
        rowsLeft = w.grids[frmAutoPrint::Laboratory]->Rows() - 1;
        gesture::Click(w.closeButtons[frmAutoPrint::Laboratory]);
    });
    prompter().ExpectModal<QDialog>([&](QDialog& viewer) {
        ExpectInFrontAndUsable(viewer, ui::Forms::Find<frmAutoPrint>());
        gesture::Click(Button(viewer, "cmdPrint"));
        printedInViewer = LabResultViewer->LastPrint() != nullptr;
        EXPECT_TRUE(viewer.isVisible()); // printing leaves the result on the screen
        gesture::Click(Button(viewer, "cmdClose"));
    });
    prompter().ExpectMessageContaining(kNoPrinter);
    prompter().ExpectMessagePressing(QStringLiteral("Was the result printed?"), ScriptedPrompter::Press::Enter);
    ui::OpenWindow(QStringLiteral("frmAutoPrint"));
    prompter().VerifyDone();
    EXPECT_TRUE(printedInViewer);
    EXPECT_EQ(Printed(QStringLiteral("LB-0051110")), QStringLiteral("Y"));
    EXPECT_EQ(Printed(QStringLiteral("RQ-26-000501")), QString());
    EXPECT_EQ(rowsLeft, 1); // the demo's potassium still waits
}

// The hourglass is the monitor's while it works, not the nurse's pointer over the viewer she reads and prints
// in, nor over the question that follows; once the monitor has done it points again.
TEST_F(MonitorGesturesTest, AtJUFNoHourglassStandsOverTheViewerOrTheQuestion) {
    SiteCode = QStringLiteral("JUF");
    bool busyOverViewer = true, busyOverQuestion = true, monitorBusyAfter = true;
    prompter().ExpectModal<frmAutoPrint>([&](frmAutoPrint& w) {
        ui::FlexGrid* lab = w.grids[frmAutoPrint::Laboratory];
        gesture::ClickCell(lab, RowOf(lab, 5, QStringLiteral("RQ-26-000501")), 1);
        gesture::Click(w.printSelection[frmAutoPrint::Laboratory]);
        monitorBusyAfter = QApplication::overrideCursor() != nullptr || w.cursor().shape() == Qt::WaitCursor;
        gesture::Click(w.closeButtons[frmAutoPrint::Laboratory]);
    });
    prompter().ExpectModal<QDialog>([&](QDialog& viewer) {
        busyOverViewer = QApplication::overrideCursor() != nullptr || viewer.cursor().shape() == Qt::WaitCursor;
        gesture::Escape();
    });
    prompter()
        .ExpectMessagePressing(QStringLiteral("Was the result printed?"), ScriptedPrompter::Press::Escape)
        .WhileShown([&] { busyOverQuestion = QApplication::overrideCursor() != nullptr; });
    ui::OpenWindow(QStringLiteral("frmAutoPrint"));
    prompter().VerifyDone();
    EXPECT_FALSE(busyOverViewer);
    EXPECT_FALSE(busyOverQuestion);
    EXPECT_FALSE(monitorBusyAfter);
}

// Shown but not printed (the nurse only read it and closed the viewer): Enter keeps it in the list.
TEST_F(MonitorGesturesTest, AtJUFAResultOnlyReadStaysQueuedWhenTheNursePressesEnter) {
    SiteCode = QStringLiteral("JUF");
    prompter().ExpectModal<frmAutoPrint>([&](frmAutoPrint& w) {
        ui::FlexGrid* lab = w.grids[frmAutoPrint::Laboratory];
        gesture::ClickCell(lab, RowOf(lab, 5, QStringLiteral("RQ-26-000501")), 1);
        gesture::Click(w.printSelection[frmAutoPrint::Laboratory]);
        gesture::Click(w.closeButtons[frmAutoPrint::Laboratory]);
    });
    prompter().ExpectModal<QDialog>([&](QDialog& viewer) {
        ExpectInFrontAndUsable(viewer, ui::Forms::Find<frmAutoPrint>());
        gesture::Escape();
        EXPECT_FALSE(viewer.isVisible());
    });
    prompter().ExpectMessagePressing(QStringLiteral("Was the result printed?"), ScriptedPrompter::Press::Enter);
    ui::OpenWindow(QStringLiteral("frmAutoPrint"));
    prompter().VerifyDone();
    ASSERT_EQ(prompter().Messages().size(), 1u);
    EXPECT_EQ(prompter().Messages()[0].preselected, ui::Answer::No);
    EXPECT_EQ(Printed(QStringLiteral("RQ-26-000501")), QString());
}

// At JUF the laboratory withdraws or redoes the verification of the result she printed while she is asked whether it
// printed: her Yes marks nothing, and she is told why; a result verified again stays in the list.
class VerifiedResultPrintedMeanwhile : public MonitorGesturesTest {};

// What the laboratory or radiology does to the verification while its result prints, and what she is told of it.
struct VerificationChanged {
    const char* name;
    const char* meanwhile;
    const char* told; // %1: who verifies
    bool listedAfter;
    QString Told(const QString& requestNum, const QString& verifier) const {
        return QStringLiteral("(request %1) ").arg(requestNum) + QString::fromLatin1(told).arg(verifier);
    }
};
const VerificationChanged kVerificationChanged[] = {
    {"the verification withdrawn",
     "UPDATE STATION..tbNurseStationResults SET VerifiedDate = NULL, VerifiedBy = NULL WHERE RequestNum = ?",
     "was not marked printed: while it was printed, %1 withdrew its verification or another station marked it "
     "printed. It is no longer in the list.",
     false},
    {"verified again by another",
     "UPDATE STATION..tbNurseStationResults SET VerifiedDate = GETDATE(), VerifiedBy = 'MT Cruz' WHERE RequestNum = ?",
     "was not marked printed: %1 verified it again while it was printed, so what was printed may no longer be the "
     "result on file. It stays in the list: print it again.",
     true},
    {"verified again by the same",
     "UPDATE STATION..tbNurseStationResults SET VerifiedDate = GETDATE() WHERE RequestNum = ?",
     "was not marked printed: %1 verified it again while it was printed", true},
};

TEST_F(VerifiedResultPrintedMeanwhile, AResultWhoseVerificationChangedIsNotMarkedPrinted) {
    SiteCode = QStringLiteral("JUF");
    const auto laboratory = db::Connection::OpenEmbedded(DataFolder());
    int n = 0;
    for (const VerificationChanged& c : kVerificationChanged) {
        SCOPED_TRACE(c.name);
        const QString requestNum = QStringLiteral("LB-005200%1").arg(++n);
        QueueLab(requestNum, QStringLiteral("Serum sodium"));
        Db().Execute(
            QStringLiteral("INSERT INTO LABORATORY..tbLabResults (IDNum, RequestNum, SectionID, ExamName, Seq, "
                           "TestName, Result, Unit, NormalValues, Flag, ResultDate) VALUES ('2612001', ?, 'CH', "
                           "'Serum sodium', 1, 'Sodium', '139', 'mmol/L', '135 - 145', '', DATEADD(minute, "
                           "-20, GETDATE()))"),
            {requestNum});
        bool listedAfter = true;
        prompter().ExpectModal<frmAutoPrint>([&](frmAutoPrint& w) {
            ui::FlexGrid* lab = w.grids[frmAutoPrint::Laboratory];
            const int row = RowOf(lab, 5, requestNum);
            ASSERT_GT(row, 0);
            gesture::ClickCell(lab, row, 2);
            gesture::Click(w.printSelection[frmAutoPrint::Laboratory]);
            listedAfter = RowOf(w.grids[frmAutoPrint::Laboratory], 5, requestNum) > 0;
            gesture::Click(w.closeButtons[frmAutoPrint::Laboratory]);
        });
        prompter().ExpectModal<QDialog>([&](QDialog& viewer) {
            gesture::Click(Button(viewer, "cmdPrint"));
            gesture::Click(Button(viewer, "cmdClose"));
        });
        prompter().ExpectMessageContaining(kNoPrinter);
        prompter()
            .ExpectMessagePressing(QStringLiteral("Was the result printed?"), ScriptedPrompter::Press::Enter)
            .WhileShown([&] { laboratory->Execute(QLatin1String(c.meanwhile), {requestNum}); });
        prompter().ExpectMessageContaining(c.Told(requestNum, QStringLiteral("the laboratory")));
        ui::OpenWindow(QStringLiteral("frmAutoPrint"));
        prompter().VerifyDone();
        EXPECT_EQ(Printed(requestNum), QString());
        EXPECT_EQ(listedAfter, c.listedAfter);
    }
}

// Radiology withdraws or redoes the verification of the x-ray she is printing while it prints: it is not marked
// printed, and she is told why; a result verified again stays in the list.
TEST_F(VerifiedResultPrintedMeanwhile, ARadiologyResultWhoseVerificationChangedIsNotMarkedPrinted) {
    SiteCode = QStringLiteral("MAIN");
    const QString requestNum = QStringLiteral("XR-26-1003"); // radiology has its result
    const auto radiology = db::Connection::OpenEmbedded(DataFolder());
    for (const VerificationChanged& c : kVerificationChanged) {
        SCOPED_TRACE(c.name);
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseStationResults WHERE RequestNum = ?"), {requestNum});
        Db().Execute(
            QStringLiteral(
                "INSERT INTO STATION..tbNurseStationResults (IDNum, HospNum, StationID, DepartmentID, RequestNum, "
                "RefNum, ExamID, ExamName, ResultDate, VerifiedDate, VerifiedBy) SELECT IDNum, HospNum, 'ICU', 'XR', "
                "?, 'CS-7002', 'XR01', 'Chest X-ray PA', DATEADD(minute, -9, GETDATE()), DATEADD(minute, -8, "
                "GETDATE()), 'Dr Lim' FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612002'"),
            {requestNum});
        bool listedAfter = true;
        prompter().ExpectModal<frmAutoPrint>([&](frmAutoPrint& w) {
            w.tabViewResults->setCurrentIndex(frmAutoPrint::Xray);
            ui::FlexGrid* xray = w.grids[frmAutoPrint::Xray];
            const int row = RowOf(xray, 5, requestNum);
            ASSERT_GT(row, 0);
            gesture::ClickCell(xray, row, 2);
            prompter().ExpectMessageContaining(kNoPrinter).WhileShown([&] {
                radiology->Execute(QLatin1String(c.meanwhile), {requestNum});
            });
            prompter().ExpectMessageContaining(c.Told(requestNum, QStringLiteral("radiology")));
            gesture::Click(w.printSelection[frmAutoPrint::Xray]);
            listedAfter = RowOf(w.grids[frmAutoPrint::Xray], 5, requestNum) > 0;
            EXPECT_TRUE(gesture::CloseBox(&w));
        });
        ui::OpenWindow(QStringLiteral("frmAutoPrint"));
        prompter().VerifyDone();
        EXPECT_EQ(Printed(requestNum), QString());
        EXPECT_EQ(listedAfter, c.listedAfter);
    }
}

// Elsewhere a picked result prints at once, without a window; Print All prints the rest and, the list empty, the
// window closes with its notice.
TEST_F(MonitorGesturesTest, VerifiedResultsPrintSelectionThenPrintAllEmptiesTheLaboratoryTab) {
    SiteCode = QStringLiteral("MAIN");
    QueueLab(QStringLiteral("LB-0051110"), QStringLiteral("Fasting Blood Sugar"));
    QueueLab(QStringLiteral("LB-0051111"), QStringLiteral("Complete Blood Count"));
    std::vector<bool> selectable;
    prompter().ExpectModal<frmAutoPrint>([&](frmAutoPrint& w) {
        EXPECT_EQ(w.tabViewResults->currentIndex(), int(frmAutoPrint::Laboratory));
        EXPECT_FALSE(w.printSelection[frmAutoPrint::Laboratory]->isEnabled());
        ui::FlexGrid* lab = w.grids[frmAutoPrint::Laboratory];
        ASSERT_EQ(lab->Rows(), 4);
        gesture::ClickCell(lab, RowOf(lab, 5, QStringLiteral("LB-0051110")), 2);
        prompter().ExpectMessageContaining(kNoPrinter);
        gesture::Click(w.printSelection[frmAutoPrint::Laboratory]);
        EXPECT_EQ(Printed(QStringLiteral("LB-0051110")), QStringLiteral("Y"));
        EXPECT_EQ(lab->Rows(), 3);
        EXPECT_FALSE(w.printSelection[frmAutoPrint::Laboratory]->isEnabled());
        prompter().ExpectMessageContaining(kNoPrinter); // the potassium
        prompter().ExpectMessageContaining(kNoPrinter); // the blood count
        gesture::Click(w.printAll[frmAutoPrint::Laboratory]);
        for (int t = 0; t < 4; ++t)
            selectable.push_back(w.tabViewResults->isTabEnabled(t));
        EXPECT_EQ(w.tabViewResults->currentIndex(), int(frmAutoPrint::Xray));
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    ui::OpenWindow(QStringLiteral("frmAutoPrint"));
    prompter().VerifyDone();
    EXPECT_EQ(selectable, (std::vector<bool>{false, true, false, false}));
    for (const char* r : {"RQ-26-000501", "LB-0051111"})
        EXPECT_EQ(Printed(QLatin1String(r)), QStringLiteral("Y")) << r;
    EXPECT_EQ(ui::Forms::Find<frmAutoPrint>(), nullptr);
}

// The panic values: a double-click on the result opens the viewer in front of the monitor; the nurse prints the
// panic copy from it, closes it by its close box and is back on the monitor, which she leaves with Escape.
TEST_F(MonitorGesturesTest, PanicValueDoubleClickedOpensTheViewerInFrontAndPrintsThePanicCopy) {
    bool listedAfter = false;
    prompter().ExpectModal<results::frmPanicValues>([&](results::frmPanicValues& w) {
        ASSERT_EQ(w.mshPx->TextMatrix(1, 12), QStringLiteral("RQ-26-000501"));
        DoubleClickCell(w.mshPx, 1, 7);
        listedAfter = w.isVisible() && w.mshPx->TextMatrix(1, 12) == QLatin1String("RQ-26-000501");
        gesture::Escape();
        EXPECT_FALSE(w.isVisible());
    });
    prompter().ExpectModal<QDialog>([&](QDialog& viewer) {
        ExpectInFrontAndUsable(viewer, ui::Forms::Find<results::frmPanicValues>());
        prompter().ExpectMessageContaining(kNoPrinter);
        gesture::Click(Button(viewer, "cmdPrint"));
        ASSERT_NE(LabResultViewer->LastPrint(), nullptr);
        EXPECT_TRUE(LabResultViewer->LastPrint()->PageText().join(u'\n').contains(QStringLiteral("PANIC VALUE")));
        EXPECT_TRUE(gesture::CloseBox(&viewer));
    });
    ui::OpenWindow(QStringLiteral("frmPanicValues"));
    prompter().VerifyDone();
    EXPECT_TRUE(listedAfter);
}

// The nurse clicks the first panic value, goes down to the next one with the arrow key and asks for it by View
// Result: that one comes in front; Escape closes it and the list is loaded again.
TEST_F(MonitorGesturesTest, PanicValueChosenByTheArrowKeyIsTheOneViewed) {
    Db().Execute(QStringLiteral(
        "INSERT INTO STATION..tbNurseStationResults (IDNum, HospNum, StationID, DepartmentID, RequestNum, RefNum, "
        "ExamID, ExamName, Result, Unit, PanicRange, IsPanic, ResultDate, VerifiedDate) VALUES ('2612002', "
        "'00100002', 'ICU', 'LB', 'RQ-26-000611', 'CS-0008911', 'GLU', 'Blood glucose', '1.4', 'mmol/L', "
        "'< 2.2 or > 25', 1, DATEADD(minute, -5, GETDATE()), DATEADD(minute, -5, GETDATE()))"));
    Db().Execute(QStringLiteral(
        "INSERT INTO LABORATORY..tbLabResults (IDNum, RequestNum, SectionID, ExamName, Seq, TestName, Result, Unit, "
        "NormalValues, Flag, ResultDate) VALUES ('2612002', 'RQ-26-000611', 'CH', 'Blood glucose', 1, "
        "'Glucose', '1.4', 'mmol/L', '3.9 - 5.6', 'L', DATEADD(minute, -5, GETDATE()))"));
    QString second;
    bool viewDisabledAfter = false;
    int rowsAfter = 0;
    prompter().ExpectModal<results::frmPanicValues>([&](results::frmPanicValues& w) {
        ASSERT_EQ(w.mshPx->Rows(), 3);
        second = w.mshPx->TextMatrix(2, 12);
        EXPECT_FALSE(w.cmdViewResult->isEnabled());
        gesture::ClickCell(w.mshPx, 1, 3);
        ASSERT_TRUE(w.cmdViewResult->isEnabled());
        gesture::Press(Qt::Key_Down);
        EXPECT_EQ(w.mshPx->Row(), 2);
        gesture::Click(w.cmdViewResult);
        viewDisabledAfter = !w.cmdViewResult->isEnabled();
        rowsAfter = w.mshPx->Rows();
        gesture::Click(w.cmdClose);
    });
    prompter().ExpectModal<QDialog>([&](QDialog& viewer) {
        ExpectInFrontAndUsable(viewer, ui::Forms::Find<results::frmPanicValues>());
        gesture::Escape();
        EXPECT_FALSE(viewer.isVisible());
    });
    ui::OpenWindow(QStringLiteral("frmPanicValues"));
    prompter().VerifyDone();
    EXPECT_EQ(LabResultViewer->RequestNum, second);
    EXPECT_EQ(LabResultViewer->StationID, QStringLiteral("ER"));
    EXPECT_TRUE(viewDisabledAfter);
    EXPECT_EQ(rowsAfter, 3);
}

// The revoked requests: the nurse clicks the request, acknowledges it, the head nurse validates, and the row
// comes back green; she leaves by the close box.
TEST_F(MonitorGesturesTest, RevokedRequestAcknowledgedByClicksTurnsGreen) {
    const QString demo = QStringLiteral("RQ-26-000470");
    QColor after;
    prompter().ExpectModal<results::frmRevokedRequests>([&](results::frmRevokedRequests& w) {
        const int row = RowOf(w.grdRevoked, 1, demo);
        ASSERT_GT(row, 0);
        gesture::ClickCell(w.grdRevoked, row, 2);
        AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
        prompter().ExpectMessagePressing(QStringLiteral("You have successfully acknowledged the revoked request."),
                                         ScriptedPrompter::Press::Enter);
        gesture::Click(w.cmdAcknowledge);
        const int again = RowOf(w.grdRevoked, 1, demo);
        ASSERT_GT(again, 0);
        after = w.grdRevoked->item(again, 2)->background().color();
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    ui::OpenWindow(QStringLiteral("frmRevokedRequests"));
    prompter().VerifyDone();
    EXPECT_EQ(after, QColor(0x80, 0xFF, 0x80));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT RevAcknow_UserID FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
               {demo})
            .toString(),
        QStringLiteral("HN2001"));
}

// She clicks the revoked request; another newer one is revoked meanwhile and heads the list once she presses Refresh:
// Acknowledge stamps hers, not the newer one. Once her request has left the list, Refresh leaves nothing picked and
// Acknowledge asks her to pick one, stamping none.
TEST_F(MonitorGesturesTest, AcknowledgeStampsTheRevokedRequestSheClickedWhateverARefreshReads) {
    const QString hers = QStringLiteral("RQ-26-000470");
    const QString newer = QStringLiteral("RQ-26-000990");
    const auto revoke = [this](const QString& requestNum, const QString& idNum) {
        Db().Execute(
            QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, "
                           "StationID, RecordStatus, RequestDate, RequestBy, RevokeBy, RevokeDate) VALUES (?, ?, "
                           "'LB', 'ELEC', 'ICU', 'R', DATEADD(hour, -2, GETDATE()), 'N1002', 'HN2001', "
                           "GETDATE())"),
            {requestNum, idNum});
    };
    const auto stampedBy = [this](const QString& requestNum) {
        return Scalar(QStringLiteral("SELECT ISNULL(RevAcknow_UserID, '') FROM STATION..tbNurseCommunicationFile "
                                     "WHERE RequestNum = ?"),
                      {requestNum})
            .toString();
    };
    prompter().ExpectModal<results::frmRevokedRequests>([&](results::frmRevokedRequests& w) {
        gesture::ClickCell(w.grdRevoked, RowOf(w.grdRevoked, 1, hers), 2);
        revoke(newer, QStringLiteral("2612001"));
        gesture::Click(w.cmdRefresh);
        ASSERT_EQ(w.grdRevoked->TextMatrix(1, 1), newer);
        EXPECT_EQ(w.grdRevoked->TextMatrix(w.grdRevoked->Row(), 1), hers);
        AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
        prompter().ExpectMessage(QStringLiteral("You have successfully acknowledged the revoked request."));
        gesture::Click(w.cmdAcknowledge);
        EXPECT_EQ(stampedBy(hers), QStringLiteral("HN2001"));
        EXPECT_EQ(stampedBy(newer), QString());
        // The newer request picked, then taken back from the revoked list at another station.
        gesture::ClickCell(w.grdRevoked, RowOf(w.grdRevoked, 1, newer), 2);
        Db().Execute(
            QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'P' WHERE RequestNum = ?"),
            {newer});
        revoke(QStringLiteral("RQ-26-000991"), QStringLiteral("2612001"));
        gesture::Click(w.cmdRefresh);
        EXPECT_LT(w.grdRevoked->Row(), 1) << "row " << w.grdRevoked->Row() << " is current";
        prompter().ExpectMessage(QStringLiteral("Please select revoked request to acknowledge."));
        gesture::Click(w.cmdAcknowledge);
        EXPECT_EQ(stampedBy(QStringLiteral("RQ-26-000991")), QString());
        EXPECT_TRUE(gesture::CloseBox(&w));
    });
    ui::OpenWindow(QStringLiteral("frmRevokedRequests"));
    prompter().VerifyDone();
}

} // namespace
