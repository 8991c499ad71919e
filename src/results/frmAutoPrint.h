#pragma once
// "Verified Results": the station's verified results waiting to be printed, one tab per department. The nurse
// prints the selected result or all of a tab; each printed result is marked so it leaves the list.
#include <QDialog>
#include <QStringList>
#include <array>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
namespace ui {
class FlexGrid;
}

namespace results {

class frmAutoPrint : public QDialog {
public:
    enum Tab { Laboratory, Xray, CTScan, Ultrasound };

    explicit frmAutoPrint(QWidget* parent = nullptr);

    QTabWidget* tabViewResults;
    std::array<ui::FlexGrid*, 4> grids{};        // grdResults, mshflexRadiology(0..2)
    std::array<QPushButton*, 4> printSelection{}; // cmdPrint, cmdPrintTag, cmdPrintCT, cmdPrintUltra
    std::array<QPushButton*, 4> printAll{};       // cmdAll, cmdXrayPrintAll, cmdPrintAllCT, cmdPrintAllUltra
    std::array<QPushButton*, 4> closeButtons{};
    std::array<QLabel*, 4> status{};
    std::array<QProgressBar*, 4> progress{};
    std::array<bool, 4> hasResults{};

    // Loads the lists; false when nothing is waiting (the nurse was told, and the window is not to be shown).
    bool Form_Load();
    void PrintSelection_Click(Tab tab);
    void PrintAll_Click(Tab tab);
    // True once the window found nothing to print and closed itself.
    bool closedForNothing() const { return closedForNothing_; }

private:
    void LoadResultLists();
    void LoadList(Tab tab);
    void ShowResultTabs();
    // Prints the result of a grid row and marks it; throws what the printing or the marking threw. Returns what
    // the nurse is to be told of a result that could not be printed (empty when it was).
    QString PrintRow(Tab tab, int row, bool printAllRunning);
    // Tells the nurse, once for the whole run, which results came out of no printer.
    static void TellNotPrinted(const QStringList& notPrinted);
    bool closedForNothing_ = false;
};

} // namespace results
