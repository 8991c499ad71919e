/*
 * Shows or directly prints CurrentReport in a viewer that fills the dialog, and lets go of that
 * shared report when the dialog closes.
 */
#include "shell/frmReportMedicationsheet.h"
#include "core/modGlobals.h"
#include "platform/report/ReportViewer.h"
#include "shell/ReportWrapper.h"

frmReportMedicationsheet::frmReportMedicationsheet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportMedicationsheet"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    CRViewer1 = new report::Viewer(this);
    resize(800, 600);
    setWindowState(Qt::WindowMaximized);
}

// ShowGroupTree, DirectPrint and CurrentReport are read here, so they must be set before this
// runs.
void frmReportMedicationsheet::Form_Load() {
    CRViewer1->SetReportSource(modGlobals::CurrentReport);
    CRViewer1->SetDisplayGroupTree(ShowGroupTree);
    CRViewer1->SetEnableGroupTree(ShowGroupTree);
    CRViewer1->SetEnablePrintButton(true);
    if (DirectPrint) {
        CRViewer1->PrintReport();
        return;
    }
    CRViewer1->ViewReport();
    CRViewer1->Zoom(100);
}

void frmReportMedicationsheet::Form_Resize() {
    try {
        // No layout manages the viewer, so each resize has to stretch it over the window by hand.
        CRViewer1->setGeometry(0, 0, width(), height());
    } catch (...) {
    }
}

void frmReportMedicationsheet::Form_Unload() {
    modGlobals::CurrentReport.reset();
}

void frmReportMedicationsheet::done(int result) {
    // Runs for accept and reject alike, so CurrentReport is emptied whichever way the dialog ends.
    Form_Unload();
    QDialog::done(result);
}

void frmReportMedicationsheet::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}
