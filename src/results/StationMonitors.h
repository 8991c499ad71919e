#pragma once
// The station monitors behind the main window's notification buttons: the laboratory results with panic values
// and the requests other departments revoked. Each is a modal window that loads its list when it opens, on its
// own Refresh and after each change it makes; the main window's watches decide when their buttons show.
#include <QDialog>

class QLabel;
class QPushButton;
namespace ui {
class FlexGrid;
}
namespace components {
class Labresultviewer;
}
namespace db {
class Recordset;
}

namespace results {

class frmPanicValues : public QDialog {
public:
    explicit frmPanicValues(QWidget* parent = nullptr);

    ui::FlexGrid* mshPx;
    QPushButton* cmdViewResult;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;

    void Form_Load();
    void mshPx_Click();
    void mshPx_DblClick();
    void cmdViewResult_Click();
    void cmdRefresh_Click();

private:
    void LoadPanicValues();
    void ColorPanicRows();
    bool Viewable() const;
};

class frmRevokedRequests : public QDialog {
public:
    explicit frmRevokedRequests(QWidget* parent = nullptr);

    ui::FlexGrid* grdRevoked;
    QPushButton* cmdRefresh;
    QPushButton* cmdAcknowledge;
    QPushButton* cmdClose;
    QLabel* lblNote;

    void Form_Load();
    void cmdRefresh_Click();
    void cmdAcknowledge_Click();

private:
    void FormatRevokedGrid();
    void LoadRevokedList();
    void ColorAcknowledgedRows();
};

// The program's one laboratory result viewer; the error of a viewer that could not be created when there is none.
components::Labresultviewer& MonitorViewer();
// Gives the viewer the patient of the admission whose result a monitor opens: name, age, sex, room and hospital
// number, as the chart gives its own. An admission the patient record does not know gives nothing.
void GivePatient(components::Labresultviewer& viewer, const QString& IdNum);

// A monitor's list: the answer's columns from grid column 1 on, one grid row per row, the answer's names as
// headings when asked.
void FillFromAnswer(ui::FlexGrid& grid, const db::Recordset& rs, bool namesAsHeadings);

// The monitors, with the verified results, join the main window's buttons by name.
void RegisterMonitorWindows();

} // namespace results
