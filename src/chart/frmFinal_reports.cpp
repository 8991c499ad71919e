// The station report list of the chart's activity tab.
#include "chart/ChartReports.h"
#include "chart/frmFinal.h"
#include "core/clsParameters.h"
#include "platform/ui/FlexGrid.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>

void frmFinal::BuildReportList(QWidget* page) {
    fraReports = new QGroupBox(QStringLiteral("Reports"), page);
    fraReports->setObjectName(QStringLiteral("fraReports"));
    mshflexReports = new ui::FlexGrid(fraReports);
    mshflexReports->setObjectName(QStringLiteral("mshflexReports"));
    mshflexReports->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexReports->setSelectionMode(QAbstractItemView::SingleSelection);
    mshflexReports->setIconSize(QSize(16, 16));
    mshflexReports->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(fraReports))->addWidget(mshflexReports);
    connect(mshflexReports, &QTableWidget::cellDoubleClicked, this, [this] { mshflexReports_DblClick(); });
}

// A step of the initialisation: a failure leaves the list as it stands and the set-up goes on.
void frmFinal::LoadReportList() {
    try {
        chart::LoadReportList(*mshflexReports, clsParameters::Shared().UseNewReportsSetting);
    } catch (const std::exception&) {
    }
}

void frmFinal::mshflexReports_DblClick() {
    const int row = mshflexReports->Row();
    if (row < 1) return;
    chart::RunChartReport(mshflexReports->TextMatrix(row, 1), txtId->text());
}
