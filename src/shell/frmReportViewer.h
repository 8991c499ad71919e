#pragma once
#include <QWidget>

class QLabel;
class QFrame;
namespace report {
class Viewer;
}

// The ordinary report preview: a child of the main window when it is loaded (else a window of its own), opened
// maximized on the report that is current when it loads. Closing it empties CurrentReport; its viewer keeps the
// report it shows.
class frmReportViewer : public QWidget {
public:
    explicit frmReportViewer(QWidget* parent = nullptr);

    report::Viewer* CRViewer1;
    QFrame* pctGenerate;
    QLabel* Label1;

    // Set before the window loads.
    bool ShowGroupTree = false;
    bool DirectPrint = false;

    // Shows the window (inside the main window when it is loaded), then loads it; a failure while loading closes
    // the window again and reaches the caller.
    void Show();
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void CRViewer1_FirstViewReady();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Unload();
    bool unloaded_ = false;
};
