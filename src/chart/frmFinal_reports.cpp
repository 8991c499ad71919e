// The station report list of the chart's activity tab.
#include "chart/ChartReports.h"
#include "chart/frmFinal.h"
#include "core/clsParameters.h"
#include "platform/ui/FlexGrid.h"

#include <QBoxLayout>
#include <QGridLayout>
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

// The tab's own layout, when it has one, takes the list on its right; otherwise the list stands alone on the right.
void frmFinal::PlaceReportList() {
    QWidget* page = fraReports->parentWidget();
    if (auto* grid = qobject_cast<QGridLayout*>(page->layout()))
        grid->addWidget(fraReports, 0, grid->columnCount(), qMax(1, grid->rowCount()), 1);
    else if (auto* box = qobject_cast<QBoxLayout*>(page->layout()))
        box->addWidget(fraReports);
    else {
        auto* row = new QHBoxLayout(page);
        row->addStretch(1);
        row->addWidget(fraReports);
    }
    fraReports->setMinimumWidth(360);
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
