#pragma once
// The preview control of the report windows: the report's pages one at a time, a toolbar to print, export, move
// between pages and zoom, and the report's group tree beside the pages (a click goes to the group's page).
#include <QList>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace report {

// Where an export offers to write: the user's documents folder (else the home folder) and the report's name,
// made a file name, with `extension` (".pdf", ".xlsx").
QString SuggestedExportFile(const QString& name, const QString& extension);

class Report;
class PageView;

class Viewer : public QWidget {
    Q_OBJECT
public:
    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    QWidget* Toolbar;
    QAction* PrintButton;
    QAction* ExportButton;
    QAction* FirstPageButton;
    QAction* PreviousPageButton;
    QAction* NextPageButton;
    QAction* LastPageButton;
    QAction* ZoomInButton;
    QAction* ZoomOutButton;
    QLabel* PageLabel;
    // The group tree beside the pages, made when it is first shown or asked for: a viewer that never shows it
    // (most forms) does not build it.
    QTreeWidget* GroupTree();
    QScrollArea* Pages;
    PageView* Preview;

    // How a print or export that fails from the toolbar is told (the station's error message).
    std::function<void(const std::exception&)> ShowError;

    // The viewer keeps its own reference, so the report lives as long as the viewer shows it.
    void SetReportSource(std::shared_ptr<Report> report) { report_ = std::move(report); }
    const std::shared_ptr<Report>& ReportSource() const { return report_; }
    void SetDisplayGroupTree(bool shown);
    bool DisplayGroupTree() const { return displayGroupTree_; }
    void SetEnableGroupTree(bool enabled);
    bool EnableGroupTree() const;
    void SetEnablePrintButton(bool enabled);
    bool EnablePrintButton() const;

    // Prints the report at once; errors reach the caller. Returns where it went (see Report::PrintOut).
    QString PrintReport();
    // How many prints of this viewer went through: a caller that marks a form printed waits for one.
    int PrintCount() const { return printCount_; }
    // Asks for a file (PDF or Excel) and writes the report there; false when no file was chosen.
    bool ExportReport();
    // Lays the report out and shows its first page; data errors reach the caller.
    void ViewReport();
    void Zoom(int percent);
    int ZoomPercent() const { return zoom_; }
    bool ViewReady() const { return ready_; }
    int PageCount() const;
    // Pages count from 1.
    int CurrentPage() const { return page_ + 1; }
    void ShowPage(int page);
    // What the nurse reads on the page shown, in the coordinates of the page's own widget (the whole page, in sight
    // or scrolled away): where the words of each printed text stand, and each picture.
    QList<QRect> PageReading() const;
    QWidget* PageWidget() const;
    // Whether `w` is the page of a viewer, painted anew as she turns, scrolls or zooms it.
    static bool IsPage(const QObject* w);

Q_SIGNALS:
    // The first view of the report is on the screen.
    void FirstViewReady();

private:
    void Run(const std::function<void()>& action);
    void GroupTree_Click(QTreeWidgetItem* item);
    void FillGroupTree();
    void Refit();

    std::shared_ptr<Report> report_;
    QVBoxLayout* layout_;
    QSplitter* splitter_ = nullptr;
    QTreeWidget* groupTree_ = nullptr;
    bool displayGroupTree_ = true;
    bool enableGroupTree_ = true;
    bool ready_ = false;
    int zoom_ = 100;
    int page_ = 0;
    int printCount_ = 0;
};

} // namespace report
