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

// The patient list opened as start-up opens it, on the demo unit.
class ChartTest : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        chart::RegisterWindows();
        modGlobals::LoadHospitalSettings();
        // Start-up creates the request service the activity tab reads; the chart tests play start-up.
        modGlobals::NurseRequestService = components::CreateAs<components::clsRequest>(QStringLiteral("Fennomar.clsRequest"));
        modGlobals::NurseResultsService = components::CreateAs<components::clsResults>(QStringLiteral("Fennomar.clsResults"));
    }
    void TearDown() override {
        modGlobals::NurseRequestService.reset();
        modGlobals::NurseResultsService.reset();
        frmFinal::ResetRoutines();
        QuellmarTest::TearDown();
    }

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
