#pragma once
#include <QDialog>

namespace report {
class Viewer;
}

// The modal report preview (the medication sheet and the other callers that ask for one): its print button is
// always enabled. Closing it empties CurrentReport.
class frmReportMedicationsheet : public QDialog {
public:
    explicit frmReportMedicationsheet(QWidget* parent = nullptr);

    report::Viewer* CRViewer1;

    bool ShowGroupTree = false;
    bool DirectPrint = false;

    void Form_Load();
    void Form_Resize();
    void Form_Unload();

    // However the window is closed, it unloads.
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
