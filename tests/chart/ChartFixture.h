#pragma once
#include "QuellmarTest.h"
#include "ValidationScript.h"
#include "chart/ChartWindows.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "components/FamilyComponents.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// Santos, the demo patient whose chart most tests open.
inline const QString kSantos = QStringLiteral("2612001");

// The patient list opened as start-up opens it, on the demo unit.
class ChartTest : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        ConnectStation();
        chart::RegisterWindows();
        modGlobals::LoadHospitalSettings();
        // Start-up creates the request service the activity tab reads; the chart tests play start-up.
        modGlobals::NurseRequestService = components::CreateAs<components::clsRequest>(QStringLiteral("Fennomar.clsRequest"));
        modGlobals::NurseResultsService = components::CreateAs<components::clsResults>(QStringLiteral("Fennomar.clsResults"));
        modGlobals::NurseConfinementService =
            components::CreateAs<components::clsConfinement>(QStringLiteral("Fennomar.clsConfinement"));
        modGlobals::NurseConfinementResultsService =
            components::CreateAs<components::clsConfinementResults>(QStringLiteral("Fennomar.clsConfinementResults"));
    }
    void TearDown() override {
        modGlobals::NurseRequestService.reset();
        modGlobals::NurseResultsService.reset();
        modGlobals::NurseConfinementService.reset();
        modGlobals::NurseConfinementResultsService.reset();
        frmFinal::ResetRoutines();
        QuellmarTest::TearDown();
    }

    // A fixture that puts the station on a link of its own does it here, before anything holds the connection.
    virtual void ConnectStation() {}

public:
    // Settings as the database holds them; read again as the chart reads them when it opens.
    void Hospital(const QString& column, const QVariant& value) {
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET %1 = ?").arg(column), {value});
        modGlobals::LoadHospitalSettings();
    }
    void Nursing(const QString& column, const QVariant& value) {
        Db().Execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET %1 = ?").arg(column), {value});
        modGlobals::LoadHospitalSettings();
    }
    void Switch(const QString& field, bool on) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description, status) "
                                    "VALUES (?, ?, '', '1')"),
                     {field, on ? QStringLiteral("1") : QStringLiteral("0")});
        modGlobals::LoadHospitalSettings();
    }
protected:
    frmSearch* OpenList() {
        ui::OpenWindow(QStringLiteral("frmSearch"));
        return ui::Forms::Find<frmSearch>();
    }
    static frmFinal* Chart() { return ui::Forms::Find<frmFinal>(); }
    // The first page of a laid-out report, as a golden file holds it.
    static QStringList FirstPage(report::Report& report) {
        QStringList page;
        for (const QString& line : report.PageText()) {
            if (!page.isEmpty() && line.startsWith(QStringLiteral("--- page "))) break;
            page << line;
        }
        return page;
    }

    // The cells of one column of a result list, from its first data row.
    static QStringList Column(const ui::FlexGrid* grid, int col) {
        QStringList cells;
        for (int r = 1; r < grid->Rows(); ++r) cells << grid->TextMatrix(r, col);
        return cells;
    }
    // The nurse clicks the list row of the request.
    static void ClickRow(ui::FlexGrid* grid, const QString& requestNum) {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == requestNum) {
                grid->SetRow(r);
                Q_EMIT grid->cellClicked(r, 1);
                return;
            }
        ADD_FAILURE() << "no row " << requestNum.toStdString();
    }
    // The grid row of the admission, or 0.
    static int RowOf(frmSearch* list, const QString& IdNum) {
        for (int r = 1; r < list->mshflexList->Rows(); ++r)
            if (list->mshflexList->TextMatrix(r, 2) == IdNum) return r;
        return 0;
    }
    static QStringList Admissions(frmSearch* list) {
        QStringList ids;
        for (int r = 1; r < list->mshflexList->Rows(); ++r)
            if (!list->mshflexList->TextMatrix(r, 2).isEmpty()) ids << list->mshflexList->TextMatrix(r, 2);
        return ids;
    }
    // The nurse clicks the row of the admission.
    void Click(frmSearch* list, const QString& IdNum) {
        const int row = RowOf(list, IdNum);
        ASSERT_GT(row, 0) << IdNum.toStdString();
        list->mshflexList->SetRow(row);
        list->mshflexList_Click();
    }
    // Click, double-click, and the deferred header load once the handler has ended.
    frmFinal* OpenChart(frmSearch* list, const QString& IdNum) {
        Click(list, IdNum);
        list->mshflexList_DblClick();
        frmFinal* chart = Chart();
        if (chart && chart->Timer1->isActive()) chart->Timer1_Timer();
        return chart;
    }
};

// The chart's results tab, with the report layouts of the source tree.
class ResultsChartTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        report::SetLayoutFolder(TestsPath("/../Reports"));
    }
    void TearDown() override {
        report::SetLayoutFolder(QString());
        ChartTest::TearDown();
    }
    frmFinal* OpenResults(const QString& IdNum) {
        frmFinal* chart = OpenChart(OpenList(), IdNum);
        chart->tabSSTab1->setCurrentIndex(2);
        return chart;
    }
};
