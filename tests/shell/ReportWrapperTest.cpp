/*
 * Checks how the station opens, shows, prints and exports its reports, using small layouts written
 * to a temporary folder. OpenReportFile puts a report into the shared CurrentReport and
 * OpenSubreportFile fills a subreport of it; ShowReport or AskExportReportToExcel then works on
 * that report, so opening comes first. ShowReport takes the group tree switch, the caption, direct
 * printing and the modal viewer, in that order. A viewer holds on to its own report, while
 * CurrentReport is emptied when a viewer closes, after a direct print and after a successful
 * export. Message boxes, modal dialogs and file names are answered by the prompter, and what a
 * test expects is queued before the call that asks.
 */
#include "shell/ReportWrapper.h"
#include "QuellmarTest.h"
#include "Gestures.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Forms.h"
#include "shell/frmReportMedicationsheet.h"
#include "shell/frmReportViewer.h"
#include "shell/mdiICUMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gmock/gmock.h>

using namespace modGlobals;
using ::testing::ElementsAre;

namespace {

// The station's layouts as the callers name them, held in a folder of the test's own.
class ReportWrapper : public QuellmarTest {
protected:
    // A failed assertion here skips the test's body, so no test runs without its layout folder.
    void SetUp() override {
        QuellmarTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        report::SetLayoutFolder(folder_.path());
        // Prints its five values between slashes, so one left without a value shows as a gap; the
        // line above them shows whether the hospital name was handed over.
        Write(QStringLiteral("Five.rpt"), QStringLiteral(R"({"parameters": ["P1", "P2", "P3", "P4", "P5"],
            "title": ["{HospitalName}", "{P1}/{P2}/{P3}/{P4}/{P5}"]})"));
        Write(QStringLiteral("Three.rpt"), QStringLiteral(R"({"parameters": ["P1", "P2", "P3"],
            "title": ["{P1}/{P2}/{P3}"]})"));
        // Two doctors of different specialties give two groups. The subreport uses its first
        // parameter both in its title and in its query, and has a place for the hospital name that
        // should stay blank.
        Write(QStringLiteral("Doctors.rpt"), QStringLiteral(R"({"parameters": ["Specialty"],
            "title": ["DOCTORS"],
            "data": {"table": "tbCoDoctor", "sql": "SELECT DoctorID, Lastname, Specialty FROM BUILD_FILE..tbCoDoctor WHERE DoctorID IN ('101', '109') ORDER BY Specialty, DoctorID"},
            "columns": [{"field": "DoctorID"}, {"field": "Lastname"}],
            "groups": [{"field": "Specialty", "header": "{Specialty}"}],
            "subreports": [{"name": "Historical1.rpt", "parameters": ["A", "B"], "title": ["{A}/{B}/{HospitalName}"],
                            "data": {"sql": "SELECT @A AS A"}, "columns": [{"field": "A"}]}]})"));
        // Opens without complaint; the missing table only shows when the query runs, which is what
        // the test of a failing viewer needs.
        Write(QStringLiteral("Broken.rpt"), QStringLiteral(R"({"data": {"sql": "SELECT * FROM STATION..tbNoSuch"}})"));
        HospitalName = QStringLiteral("Quellmar General Hospital");
        HospitalAddress = QStringLiteral("1 Rizal Avenue");
    }
    // The report module lets go of the folder here, before folder_ deletes it along with the
    // fixture.
    void TearDown() override {
        report::SetLayoutFolder(QString());
        QuellmarTest::TearDown();
    }
    // A failed open ends only this helper and not the test that called it, though the test is
    // still marked as failed. The file is written out and closed when f goes out of scope.
    void Write(const QString& name, const QString& json) {
        QFile f(QDir(folder_.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json.toUtf8());
    }
    // Callers pass a full Windows path, yet the layouts are found in the test's folder, so only
    // the file name at the end counts.
    static QString Path(const QString& name) { return QStringLiteral("C:\\Program\\Reports\\") + name; }
    // The modeless viewers in the order the forms were loaded; tests take the first as the oldest
    // and the last as the newest.
    static std::vector<frmReportViewer*> Viewers() {
        std::vector<frmReportViewer*> out;
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) out.push_back(v);
        return out;
    }
    // Other test programs print into the same spool folder at the same time: count only this report's files.
    static int SpooledFiles(const QString& report) {
        // Files from earlier runs may be there too, so a test compares the count before and after
        // printing instead of expecting a fixed one.
        return static_cast<int>(
            QDir(report::SpoolFolder()).entryList({report + QStringLiteral("-*.pdf")}, QDir::Files).size());
    }
    QTemporaryDir folder_;
};

// Values go to the layout's fields in order. Three values for five fields print "a/True/3//" and
// leave two fields without a value; five values for three fields print "a/b/c" and the last two
// are dropped.
TEST_F(ReportWrapper, ParameterValuesFillFieldsByPositionOnly) {
    struct Case {
        const char* layout;
        QVariantList values;
        const char* printed;
        int valued;
    } cases[] = {
        {"Five.rpt", {QStringLiteral("a"), true, 3}, "a/True/3//", 3},
        {"Three.rpt",
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), 5},
         "a/b/c",
         3},
        {"Five.rpt", {}, "////", 0},
    };
    for (const auto& c : cases) {
        OpenReportFile(Path(QString::fromLatin1(c.layout)), c.values);
        ASSERT_TRUE(CurrentReport);
        EXPECT_EQ(CurrentReport->PrintedLines().last(), QString::fromLatin1(c.printed)) << c.layout;
        int valued = 0;
        // Counts the fields that hold a value, because the printed line alone cannot tell an empty
        // value from none.
        for (const auto& f : CurrentReport->ParameterFields())
            valued += f.HasCurrentValue() ? 1 : 0;
        EXPECT_EQ(valued, c.valued) << c.layout;
    }
    // The last case passed no values at all, so the hospital's name and address do not depend on
    // the parameters.
    EXPECT_EQ(CurrentReport->PrintedLines().first(), QStringLiteral("Quellmar General Hospital"));
    EXPECT_EQ(CurrentReport->HospitalAddress(), QStringLiteral("1 Rizal Avenue"));
}

TEST_F(ReportWrapper, EveryTableSignsOnWithTheSignedInUsersValuesReadAtEachOpen) {
    CurrentUser->UserID = QStringLiteral("station");
    CurrentUser->ServerPassword = QStringLiteral("s3cret");
    OpenReportFile(Path(QStringLiteral("Doctors.rpt")), {});
    // The subreport has data of its own but is not counted: its table belongs to the subreport and
    // signs on separately.
    ASSERT_EQ(CurrentReport->Tables().size(), 1u);
    auto logOn = CurrentReport->Tables()[0].LogOn();
    ASSERT_TRUE(logOn);
    EXPECT_EQ(logOn->serverName, CurrentUser->servername);
    EXPECT_EQ(logOn->database, QStringLiteral("STATION"));
    EXPECT_EQ(logOn->userId, QStringLiteral("station"));
    EXPECT_EQ(logOn->password, QStringLiteral("s3cret"));

    // Changed between two opens of the same layout: sign-on values kept from the first open would
    // still say station.
    CurrentUser->UserID = QStringLiteral("nightshift");
    OpenReportFile(Path(QStringLiteral("Doctors.rpt")), {});
    EXPECT_EQ(CurrentReport->Tables()[0].LogOn()->userId, QStringLiteral("nightshift"));

    // A layout without data has no table to sign on, and opening it must still work.
    OpenReportFile(Path(QStringLiteral("Five.rpt")), {1});
    EXPECT_TRUE(CurrentReport->Tables().empty());
}

TEST_F(ReportWrapper, OpenThatFailsKeepsTheReportThatWasCurrent) {
    OpenReportFile(Path(QStringLiteral("Three.rpt")), {1});
    // Held for comparison: the failed open must leave this very report current, neither emptied
    // nor replaced.
    const auto before = CurrentReport;
    EXPECT_THROW(OpenReportFile(Path(QStringLiteral("NoSuchReport.RPT")), {}), report::Error);
    EXPECT_EQ(CurrentReport, before);
}

TEST_F(ReportWrapper, SubreportGetsItsOwnSignOnAndParametersButNoHospitalName) {
    OpenReportFile(Path(QStringLiteral("Doctors.rpt")), {QStringLiteral("x")});
    // The name is given in capitals while the layout spells it Historical1.rpt, so case does not
    // matter; a name the layout does not hold raises an error.
    OpenSubreportFile(QStringLiteral("HISTORICAL1.RPT"), {QStringLiteral("first")});
    EXPECT_THROW(OpenSubreportFile(QStringLiteral("MedicalFee"), {}), report::Error);
    auto sub = CurrentReport->OpenSubreport(QStringLiteral("Historical1.rpt"));
    EXPECT_TRUE(sub->Tables()[0].LogOn());
    // Only the first value was given, so the second stays blank, and so does the hospital name,
    // which the main report alone receives.
    EXPECT_EQ(sub->PrintedLines().first(), QStringLiteral("first//"));
    // The subreport's lines follow the main report's. The last one is the value read by its query,
    // so the parameter reaches the SQL as well as the title.
    EXPECT_THAT(CurrentReport->PrintedLines(),
                ElementsAre("DOCTORS", "DoctorID | Lastname", "Internal Medicine - Critical Care", "101 | Aquino",
                            "Neurosurgery", "109 | O'Brien", "first//", "A", "first"));
}

TEST_F(ReportWrapper, DirectPrintOpensNoWindowAndEmptiesTheCurrentReport) {
    OpenReportFile(Path(QStringLiteral("Doctors.rpt")), {});
    const int spooled = SpooledFiles(QStringLiteral("Doctors"));
    prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
    // Both direct printing and the modal viewer are asked for; printing wins, and a modal shown
    // here would not have been expected.
    ShowReport(true, QStringLiteral("Doctors"), true, true); // the modal viewer is not used
    EXPECT_FALSE(CurrentReport);
    EXPECT_EQ(ui::Forms::Count(), 0);
    // The report is spooled as a PDF even though no printer is installed; the message tells of the
    // printer, not of a lost report.
    EXPECT_EQ(SpooledFiles(QStringLiteral("Doctors")), spooled + 1);
    EXPECT_THROW(ShowReport(false, QString(), true, false), report::Error); // nothing open to print
}

TEST_F(ReportWrapper, TwoViewersEachKeepTheirReportWhenOneCloses) {
    OpenReportFile(Path(QStringLiteral("Three.rpt")), {QStringLiteral("first")});
    ShowReport(false, QStringLiteral("One"), false, false);
    OpenReportFile(Path(QStringLiteral("Five.rpt")), {QStringLiteral("second")});
    ShowReport(false, QStringLiteral("Two"), false, false);
    auto viewers = Viewers();
    ASSERT_EQ(viewers.size(), 2u);
    // The first viewer still shows its own report although a second has become current since.
    EXPECT_EQ(viewers[0]->CRViewer1->ReportSource()->PrintedLines().last(), QStringLiteral("first//"));
    EXPECT_EQ(viewers[1]->CRViewer1->ReportSource()->PrintedLines().last(), QStringLiteral("second////"));
    ASSERT_TRUE(CurrentReport);

    // CurrentReport is emptied by closing either viewer, even though it was the other viewer's
    // report that was current. Code that needs the report after a viewer closes has to take it
    // from the viewer still open.
    viewers[0]->close();
    EXPECT_FALSE(CurrentReport);
    ASSERT_EQ(Viewers().size(), 1u);
    EXPECT_EQ(Viewers()[0]->windowTitle(), QStringLiteral("Two"));
    EXPECT_EQ(viewers[1]->CRViewer1->ReportSource()->PrintedLines().last(), QStringLiteral("second////"));
    prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
    // Printing from the remaining viewer shows that its report is still usable and not merely
    // referenced. The spooled file is deleted, as the spool folder is shared with other test
    // programs.
    const QString spooled = viewers[1]->CRViewer1->PrintReport();
    EXPECT_TRUE(QFile::exists(spooled));
    QFile::remove(spooled);
}

TEST_F(ReportWrapper, ViewerIsAMaximizedChildOfTheMainWindowWhenItIsLoaded) {
    // Loading the main window is enough for viewers to go into its workspace; it does not have to
    // be shown.
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    OpenReportFile(Path(QStringLiteral("Three.rpt")), {});
    ShowReport(false, QString(), false, false);
    const auto subs = menu->mdiArea->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    EXPECT_TRUE(subs[0]->isMaximized());
    EXPECT_EQ(subs[0]->widget(), Viewers().at(0));
    // Closes the frame and not the viewer inside it; the viewer must be unloaded and the current
    // report emptied all the same.
    subs[0]->close();
    EXPECT_FALSE(CurrentReport);
    EXPECT_TRUE(Viewers().empty());
}

// Each slip shown gets a frame of its own in the station's window; the frame's pictures are read once for the run,
// not from the style's files at every slip.
TEST_F(ReportWrapper, SlipsShownOneAfterAnotherShareTheirFramesPictures) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    for (const QString& caption : {QStringLiteral("One"), QStringLiteral("Two")}) {
        OpenReportFile(Path(QStringLiteral("Three.rpt")), {caption});
        ShowReport(false, caption, false, false);
    }
    const auto subs = menu->mdiArea->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    const auto first = subs[0]->systemMenu()->actions(), second = subs[1]->systemMenu()->actions();
    ASSERT_EQ(first.size(), second.size());
    int pictures = 0;
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (first[i]->icon().isNull()) continue;
        ++pictures;
        // Equal cache keys mean both icons share the same data; icons read twice from the same
        // file would have different keys.
        EXPECT_EQ(first[i]->icon().cacheKey(), second[i]->icon().cacheKey()) << qPrintable(first[i]->text());
        EXPECT_FALSE(second[i]->icon().pixmap(16, 16).isNull()) << qPrintable(first[i]->text());
    }
    // Keeps the loop from passing on menus in which no action has an icon.
    EXPECT_GE(pictures, 3); // restore, minimize, maximize, close
}

// A caller that gives no caption still gets a named window: the report's own title, or its file's name.
TEST_F(ReportWrapper, AViewerWithoutACaptionIsListedUnderTheReportsTitle) {
    // This layout has a caption of its own, which goes before its file name; Three.rpt has none
    // and is listed as Three.
    Write(QStringLiteral("Ledger.rpt"), QStringLiteral(R"({"caption": "Patient Ledger", "title": ["LEDGER"]})"));
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    OpenReportFile(Path(QStringLiteral("Ledger.rpt")), {});
    ShowReport(false, QString(), false, false);
    OpenReportFile(Path(QStringLiteral("Three.rpt")), {});
    // A caption of blanks counts as none.
    ShowReport(false, QStringLiteral(" "), false, false);
    QMenu* windows = menu->mnuWindow->menu();
    // Sent by hand in place of opening the menu, so that the window list is up to date when it is
    // read.
    Q_EMIT windows->aboutToShow();
    QStringList listed;
    for (QAction* a : windows->actions()) listed << a->text();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Patient Ledger"), QStringLiteral("Three")}));
}

TEST_F(ReportWrapper, ViewerLoadsAtZoom125AndHidesThePlacardOnceTheReportShows) {
    OpenReportFile(Path(QStringLiteral("Doctors.rpt")), {});
    // Built by hand and not through ShowReport, so the placard can be looked at between loading
    // and showing. Once added, the viewer is left to Forms, and the test does not delete it.
    auto* viewer = new frmReportViewer();
    ui::Forms::Add(viewer);
    // Asks whether the placard would be seen if the viewer were, which works before the viewer is
    // on screen.
    EXPECT_TRUE(viewer->pctGenerate->isVisibleTo(viewer));
    EXPECT_EQ(viewer->Label1->text(), QStringLiteral("Generating report..."));
    viewer->Show();
    EXPECT_FALSE(viewer->pctGenerate->isVisibleTo(viewer));
    EXPECT_EQ(viewer->CRViewer1->ZoomPercent(), 125);
    EXPECT_GE(viewer->CRViewer1->PageCount(), 1);
    EXPECT_TRUE(viewer->isMaximized());

    // The viewer has just been maximized; it is put back to normal so that the size given next
    // applies.
    viewer->showNormal();
    viewer->resize(640, 480);
    EXPECT_EQ(viewer->CRViewer1->geometry(), QRect(0, 0, 640, 480));
    // QRect's center is rounded down. A placard 200 wide in the middle of 640 runs from 220 to
    // 419, center 319; one 201 wide runs from 220 to 420, center 320.
    EXPECT_EQ(viewer->pctGenerate->geometry().center().x(), 320 - (viewer->pctGenerate->width() % 2 ? 0 : 1));
}

TEST_F(ReportWrapper, GroupTreeIsShownAndUsableOnlyWhenAsked) {
    for (const bool tree : {false, true}) {
        OpenReportFile(Path(QStringLiteral("Doctors.rpt")), {});
        ShowReport(tree, QStringLiteral("Doctors"), false, false);
        auto* viewer = Viewers().back();
        EXPECT_EQ(viewer->CRViewer1->DisplayGroupTree(), tree);
        EXPECT_EQ(viewer->CRViewer1->GroupTree()->isVisibleTo(viewer), tree);
        EXPECT_EQ(viewer->CRViewer1->EnableGroupTree(), tree);
        // The tree is filled with the two specialties even when it is hidden; the switch only
        // decides whether it is seen.
        ASSERT_EQ(viewer->CRViewer1->GroupTree()->topLevelItemCount(), 2);
        EXPECT_EQ(viewer->CRViewer1->GroupTree()->topLevelItem(0)->text(0),
                  QStringLiteral("Internal Medicine - Critical Care"));
        // The pages stay in view, beside the tree when it shows.
        QCoreApplication::sendPostedEvents();
        const QScrollArea* pages = viewer->CRViewer1->Pages;
        EXPECT_TRUE(pages->isVisibleTo(viewer));
        EXPECT_GT(pages->width(), viewer->width() / 2);
        if (tree) {
            const QWidget* treeWidget = viewer->CRViewer1->GroupTree();
            EXPECT_EQ(treeWidget->parentWidget(), pages->parentWidget());
            // Both edges are mapped to the viewer, since each widget counts from its own corner.
            // The point at the tree's width lies just past its right edge, so touching the pages
            // is allowed and overlapping is not.
            EXPECT_LE(treeWidget->mapTo(viewer, QPoint(treeWidget->width(), 0)).x(), pages->mapTo(viewer, QPoint()).x());
        }
    }
}

TEST_F(ReportWrapper, ToolbarButtonsAreSizedAsPlainButtonsOfTheirTextAndFont) {
    // The second round repeats the same texts in a larger font, so sizes remembered by text alone
    // would be wrong there.
    for (int round = 0; round < 2; ++round) {
        OpenReportFile(Path(QStringLiteral("Three.rpt")), {});
        ShowReport(false, QStringLiteral("Result"), false, false);
        QWidget* toolbar = Viewers().back()->CRViewer1->Toolbar;
        if (round == 1) toolbar->setFont(QFont(QStringLiteral("Arial"), 15)); // a larger font is measured anew
        const auto buttons = toolbar->findChildren<QToolButton*>();
        ASSERT_EQ(buttons.size(), 8);
        for (QToolButton* b : buttons) {
            // The measure is a plain button inside the same toolbar, which gives it the same font
            // and style. The toolbar's own buttons were collected before, so this one is not among
            // them, and it is gone again before the next is made.
            QToolButton plain(toolbar);
            plain.setText(b->text());
            plain.setAutoRaise(true);
            EXPECT_EQ(b->sizeHint(), plain.sizeHint()) << b->text().toStdString() << " round " << round;
        }
    }
}

TEST_F(ReportWrapper, PrintSwitchDisablesTheViewersPrintButtonButNotTheModalOnes) {
    ReportPrintEnabled = false;
    OpenReportFile(Path(QStringLiteral("Three.rpt")), {});
    ShowReport(false, QStringLiteral("Result"), false, false);
    EXPECT_FALSE(Viewers().at(0)->CRViewer1->EnablePrintButton());

    OpenReportFile(Path(QStringLiteral("Three.rpt")), {});
    // Copied out because the dialog is there only while its handler runs; the values are checked
    // after ShowReport returns.
    bool printEnabled = false;
    int zoom = 0;
    prompter().ExpectModal<frmReportMedicationsheet>([&](frmReportMedicationsheet& d) {
        printEnabled = d.CRViewer1->EnablePrintButton();
        zoom = d.CRViewer1->ZoomPercent();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Medication Sheet"));
        EXPECT_FALSE(d.CRViewer1->DisplayGroupTree());
        // The report stays current while the modal viewer is open; it is emptied only once that
        // closes.
        EXPECT_TRUE(CurrentReport);
        d.reject();
    });
    ShowReport(false, QStringLiteral("Medication Sheet"), false, true);
    EXPECT_TRUE(printEnabled);
    EXPECT_EQ(zoom, 100);
    EXPECT_FALSE(CurrentReport); // closing the modal viewer empties it
    // The modeless viewer opened earlier keeps its report, although closing the modal one has
    // emptied CurrentReport.
    EXPECT_TRUE(Viewers().at(0)->CRViewer1->ReportSource());
}

// Ctrl+P in the viewer prints as its Print button does, and does nothing while the button is greyed.
TEST_F(ReportWrapper, CtrlPPrintsTheShownReportAsItsPrintButtonDoes) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "print allowed" : "print greyed");
        ReportPrintEnabled = allowed;
        OpenReportFile(Path(QStringLiteral("Three.rpt")), {});
        ShowReport(false, QStringLiteral("Result"), false, false);
        frmReportViewer* viewer = Viewers().back();
        gesture::Show(viewer);
        // Puts the keyboard in the pages, where it is when the nurse has been reading, so the
        // shortcut has to work from there.
        gesture::Click(viewer->CRViewer1->Pages->viewport());
        // With the button greyed no message is queued, so an attempt to print would bring one up
        // that nobody expects.
        if (allowed) prompter().ExpectMessageContaining(QStringLiteral("No printer is installed on this workstation."));
        gesture::Press(Qt::Key_P, Qt::ControlModifier);
        prompter().VerifyDone();
        EXPECT_EQ(viewer->CRViewer1->PrintCount(), allowed ? 1 : 0);
        // Unloaded so that the second round starts with no viewer left from the first.
        ui::Forms::Unload(viewer);
    }
}

// A slip shown after a save holds nothing typed: Escape closes it and the nurse is back in the window she saved from,
// as the viewer has no Close button and the workspace frame's box needs the mouse.
TEST_F(ReportWrapper, EscapeClosesTheShownSlipInTheMainWindow) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    gesture::Show(menu);
    OpenReportFile(Path(QStringLiteral("Three.rpt")), {});
    ShowReport(false, QStringLiteral("Print ChargeSlip"), false, false);
    ASSERT_EQ(Viewers().size(), 1u);
    gesture::Click(Viewers()[0]->CRViewer1->Pages->viewport());
    gesture::Escape();
    EXPECT_TRUE(Viewers().empty());
    // The viewer is gone at once, but its frame may leave the workspace only after further events,
    // so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->mdiArea->subWindowList().isEmpty(); }));
    EXPECT_FALSE(CurrentReport);
}

// The window the slip was printed from stood maximized behind it: once the slip is put away it stands so again, not
// shrunk to a frame too small for its boxes.
TEST_F(ReportWrapper, TheWindowBehindAClosedSlipStandsMaximizedAgain) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    gesture::Show(menu);
    auto* charges = new QWidget;
    charges->setWindowTitle(QStringLiteral("POST CHARGES"));
    // Any window will do for the one behind; the workspace wraps this plain widget in a frame, and
    // it is the frame whose state is checked.
    QMdiSubWindow* behind = menu->mdiArea->addSubWindow(charges);
    behind->showMaximized();
    OpenReportFile(Path(QStringLiteral("Three.rpt")), {});
    ShowReport(false, QStringLiteral("Print ChargeSlip"), false, false);
    ASSERT_EQ(Viewers().size(), 1u);
    gesture::Click(Viewers()[0]->CRViewer1->Pages->viewport());
    gesture::Escape();
    ASSERT_TRUE(Viewers().empty());
    EXPECT_TRUE(behind->isMaximized());
    EXPECT_EQ(menu->mdiArea->activeSubWindow(), behind);
    // Deleting the frame deletes the widget inside it as well, so charges needs no delete of its
    // own.
    delete behind;
}

TEST_F(ReportWrapper, FailureWhileTheViewerLoadsReachesTheCallerAndLeavesNoWindow) {
    // Opening succeeds here; the error comes from ShowReport, when the data is read, and must pass
    // through it to the caller.
    OpenReportFile(Path(QStringLiteral("Broken.rpt")), {});
    EXPECT_THROW(ShowReport(false, QStringLiteral("Broken"), false, false), db::Error);
    EXPECT_TRUE(Viewers().empty());
    // Opened again so that the modal viewer starts from a report of its own, whatever the failed
    // showing left behind.
    OpenReportFile(Path(QStringLiteral("Broken.rpt")), {});
    EXPECT_THROW(ShowReport(false, QStringLiteral("Broken"), false, true), db::Error); // no modal shown
}

const QString kExportQuestion =
    QStringLiteral("Do you want to export the file into excel format? Click YES to export, NO to view report.");

TEST_F(ReportWrapper, ExportAnsweredNoOrWithoutAFileNameLeavesTheReportToPreview) {
    OpenReportFile(Path(QStringLiteral("Doctors.rpt")), {});
    prompter().ExpectMessage(kExportQuestion, ui::Answer::No);
    EXPECT_FALSE(AskExportReportToExcel(QStringLiteral("x")));
    // An empty name is what the file dialog gives when it is cancelled. The result is then false,
    // as for No, and the report is still current, so the caller can go on to show it.
    prompter().ExpectMessage(kExportQuestion, ui::Answer::Yes).ExpectSaveFile(QString());
    EXPECT_FALSE(AskExportReportToExcel(QStringLiteral("x")));
    EXPECT_TRUE(CurrentReport);
    EXPECT_EQ(prompter().Messages().at(0).title, QStringLiteral("Export report?"));
    EXPECT_EQ(prompter().Messages().at(0).buttons, ui::Buttons::YesNo);
    EXPECT_EQ(prompter().Messages().at(0).icon, ui::Icon::None);
}

// A true result means the report is finished with: CurrentReport is empty and there is nothing
// left to preview. The workbook is always written as .xlsx, so income.xls becomes income.xlsx and
// a name without an extension gets one.
TEST_F(ReportWrapper, SuccessfulExportWritesAWorkbookAndReleasesTheReport) {
    const QString name = QStringLiteral("ICU Station Income Summary - 12/01/2026 - 12/12/2026");
    // The name typed keeps its extension; any other name is said in the message, so the nurse finds the file.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"income.xlsx", "income.xlsx"}, {"income.xls", "income.xlsx"}, {"December income", "December income.xlsx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenReportFile(Path(QStringLiteral("Doctors.rpt")), {});
        const QString typed = QDir(folder_.path()).filePath(QString::fromLatin1(c.typed));
        const QString written = QDir(folder_.path()).filePath(QString::fromLatin1(c.written));
        prompter()
            .ExpectMessage(kExportQuestion, ui::Answer::Yes)
            .ExpectSaveFile(typed)
            .ExpectMessage(QStringLiteral("Successfully exported report: ") + name +
                           (typed == written ? QString() : QStringLiteral("\nThe workbook was saved as ") + written));
        EXPECT_TRUE(AskExportReportToExcel(name));
        EXPECT_FALSE(CurrentReport);
        EXPECT_EQ(ui::Forms::Count(), 0);
        EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
        EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Information);
        QFile book(written);
        ASSERT_TRUE(book.open(QIODevice::ReadOnly));
        // An .xlsx workbook is a ZIP archive, and those begin with the letters PK.
        EXPECT_TRUE(book.read(2) == "PK");
        // Where the name was changed, nothing may be left under the name typed.
        EXPECT_EQ(QFile::exists(typed), typed == written);
    }
}

// A list long enough for several pages: the demo doctors, each in a group of its own.
const QString kDoctorPages = QStringLiteral(R"~({"paper": {"size": {"width": 100, "height": 60}, "margins": 5},
    "data": {"sql": "SELECT DoctorID, Lastname FROM BUILD_FILE..tbCoDoctor ORDER BY DoctorID"},
    "pageFooter": {"text": "Page {PageNumber} of {PageCount}"},
    "groups": [{"field": "DoctorID", "header": "Doctor {DoctorID}", "newPage": true}],
    "detail": {"text": "{Lastname}"}})~");

// Each doctor is a group that starts a new page, so the tree has as many items as the report has
// pages, and item n leads to page n.
TEST_F(ReportWrapper, ViewerMovesBetweenPagesAndTheGroupTreeGoesToItsGroupsPage) {
    Write(QStringLiteral("DoctorPages.rpt"), kDoctorPages);
    OpenReportFile(Path(QStringLiteral("DoctorPages.rpt")), {});
    ShowReport(true, QStringLiteral("Doctors"), false, false);
    report::Viewer* v = Viewers().at(0)->CRViewer1;
    const int pages = v->PageCount();
    // Two steps forward from page 1 must land on page 3, so a shorter list would make the test
    // meaningless.
    ASSERT_GE(pages, 3);
    ASSERT_EQ(v->GroupTree()->topLevelItemCount(), pages);
    EXPECT_EQ(v->CurrentPage(), 1);
    EXPECT_EQ(v->PageLabel->text(), QStringLiteral("Page 1 of %1").arg(pages));
    EXPECT_FALSE(v->PreviousPageButton->isEnabled());
    v->NextPageButton->trigger();
    v->NextPageButton->trigger();
    EXPECT_EQ(v->CurrentPage(), 3);
    v->LastPageButton->trigger();
    EXPECT_EQ(v->PageLabel->text(), QStringLiteral("Page %1 of %1").arg(pages));
    EXPECT_FALSE(v->NextPageButton->isEnabled());
    v->NextPageButton->trigger(); // stays on the last page
    EXPECT_EQ(v->CurrentPage(), pages);
    v->FirstPageButton->trigger();
    EXPECT_EQ(v->CurrentPage(), 1);

    QTreeWidgetItem* second = v->GroupTree()->topLevelItem(1);
    // Sent by hand in place of a mouse click. The second group starts on page 2, whose text must
    // hold that group's heading.
    Q_EMIT v->GroupTree()->itemClicked(second, 0);
    EXPECT_EQ(v->CurrentPage(), 2);
    EXPECT_TRUE(v->ReportSource()->PageText().contains(second->text(0)));

    // Taken at the viewer's opening zoom of 125; one step out gives 100 and a narrower page.
    const QSize at125 = v->Pages->widget()->size();
    v->ZoomOutButton->trigger();
    EXPECT_EQ(v->ZoomPercent(), 100);
    EXPECT_LT(v->Pages->widget()->width(), at125.width());
}

// Both exports offer the report's name in the nurse's documents folder, not the program's working folder; a date's
// slashes do not become folders.
TEST_F(ReportWrapper, TheExportsOfferTheReportsNameInTheNursesDocuments) {
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    const QByteArray oldHome = qgetenv("HOME");
    // The documents folder is found through HOME, so pointing it at a temporary folder keeps the
    // real one out of the test. It is put back before the names are compared, so a mismatch does
    // not leave it changed.
    qputenv("HOME", home.path().toLocal8Bit());
    const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));

    OpenReportFile(Path(QStringLiteral("Doctors.rpt")), {});
    ShowReport(false, QStringLiteral("Doctors"), false, false);
    // The empty name cancels the save; only the name offered matters here.
    prompter().ExpectSaveFile(QString());
    Viewers().at(0)->CRViewer1->ExportButton->trigger();

    OpenReportFile(Path(QStringLiteral("Doctors.rpt")), {});
    prompter().ExpectMessage(kExportQuestion, ui::Answer::Yes).ExpectSaveFile(QString());
    AskExportReportToExcel(QStringLiteral("ICU Station Income Summary - 12/01/2026 - 12/12/2026"));

    qputenv("HOME", oldHome);
    // The viewer offers a PDF and the question before the preview a workbook, in the order they
    // were asked. The dates' slashes become hyphens: 12/01/2026 turns into 12-01-2026.
    EXPECT_EQ(prompter().SuggestedFileNames().join(u'\n'),
              QDir(documents).filePath(QStringLiteral("Doctors.pdf")) + u'\n' +
                  QDir(documents).filePath(QStringLiteral("ICU Station Income Summary - 12-01-2026 - 12-12-2026.xlsx")));
}

TEST_F(ReportWrapper, ViewerExportsThePagesToPdfOrAWorkbook) {
    OpenReportFile(Path(QStringLiteral("Doctors.rpt")), {});
    ShowReport(false, QStringLiteral("Doctors"), false, false);
    report::Viewer* v = Viewers().at(0)->CRViewer1;
    const QString pdf = QDir(folder_.path()).filePath(QStringLiteral("doctors"));
    const QString xlsx = QDir(folder_.path()).filePath(QStringLiteral("doctors.xlsx"));
    // The three answers are used in order, one for each trigger. The extension picks the format,
    // and a name without one is saved as PDF.
    prompter().ExpectSaveFile(pdf).ExpectSaveFile(xlsx).ExpectSaveFile(QString());
    v->ExportButton->trigger();
    v->ExportButton->trigger();
    v->ExportButton->trigger(); // cancelled: nothing written, nothing said
    QFile p(pdf + QStringLiteral(".pdf")), x(xlsx);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters, so this checks the content and not just the
    // name.
    EXPECT_TRUE(p.read(5) == "%PDF-");
    EXPECT_TRUE(x.read(2) == "PK");

    // A failing export is told through the station's error message.
    prompter().ExpectSaveFile(QDir(folder_.path()).filePath(QStringLiteral("no/such/folder/x.xlsx")))
        .ExpectMessageContaining(QStringLiteral("could not be written"));
    // The folder does not exist, so the file cannot be created; the failure ends in the message
    // and does not leave the trigger as an exception.
    v->ExportButton->trigger();
}

} // namespace
