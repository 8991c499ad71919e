#pragma once
// What the nurse looks at on another page of the chart before she goes back to her own, each of which fills a print
// table as it shows: a stay's clinical summary (its View, a double-click on the stay's row) and an x-ray result (its
// View, the viewer then closed).
#include "Gestures.h"
#include "chart/frmFinal.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "shell/frmReportViewer.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace chart_looks {

inline constexpr int kResultsTab = 2;
inline constexpr int kSummaryTab = 6;
// The admission looked at, and the x-ray result of it shown.
inline const QString kStay = QStringLiteral("2612001");
inline const QString kXray = QStringLiteral("XR-26-1001");

using gesture::ClickTab;

// The stay's row in the clinical summary's list of stays, clicked; its row number.
inline int ClickStayRow(frmFinal* c) {
    ClickTab(c->tabSSTab1, kSummaryTab);
    for (int r = 1; r < c->mshflexClin->Rows(); ++r)
        if (c->mshflexClin->TextMatrix(r, 1) == kStay) {
            gesture::ClickCell(c->mshflexClin, r, 1);
            return r;
        }
    ADD_FAILURE() << "the list of stays holds no row of " << kStay.toStdString();
    return 1;
}

struct Look {
    const char* what;
    void (*look)(frmFinal*);
};
inline void PrintTo(const Look& look, std::ostream* os) {
    *os << look.what;
}

inline const Look kLooks[] = {
    {"ClinicalSummaryView",
     [](frmFinal* c) {
         ClickStayRow(c);
         gesture::Click(c->cmdClinical[0]);
     }},
    {"ClinicalSummaryDoubleClick", [](frmFinal* c) { gesture::DoubleClickCell(c->mshflexClin, ClickStayRow(c), 1); }},
    {"XrayView",
     [](frmFinal* c) {
         ClickTab(c->tabSSTab1, kResultsTab);
         ClickTab(c->tabSSTab2, 0);
         for (int r = 1; r < c->mshflexXray->Rows(); ++r)
             if (c->mshflexXray->TextMatrix(r, 1) == kXray) gesture::ClickCell(c->mshflexXray, r, 1);
         ASSERT_TRUE(c->cmdResultX[2]->isVisible() && c->cmdResultX[2]->isEnabled());
         gesture::Click(c->cmdResultX[2]);
         ASSERT_NE(ui::Forms::Find<frmReportViewer>(), nullptr) << "the result was not shown";
         for (QWidget* w : ui::Forms::Loaded())
             if (dynamic_cast<frmReportViewer*>(w)) ui::Forms::Unload(w);
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         QCoreApplication::processEvents();
     }},
};

} // namespace chart_looks
