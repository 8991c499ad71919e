#pragma once
// The preview control of the report windows: the pages of one report, a toolbar with print and zoom, and an
// outline of the report's groups beside the pages.
#include <QWidget>
#include <memory>

class QAction;
class QPrinter;
class QPrintPreviewWidget;
class QTextDocument;
class QToolBar;
class QTreeWidget;

namespace report {

class Report;

class Viewer : public QWidget {
    Q_OBJECT
public:
    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    QToolBar* Toolbar;
    QAction* PrintButton;
    QAction* ZoomInButton;
    QAction* ZoomOutButton;
    QTreeWidget* GroupTree;
    QPrintPreviewWidget* Preview;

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
    // Lays the report out and shows its first page; data errors reach the caller.
    void ViewReport();
    void Zoom(int percent);
    int ZoomPercent() const;
    bool ViewReady() const { return document_ != nullptr; }
    int PageCount() const;

Q_SIGNALS:
    // The first view of the report is on the screen.
    void FirstViewReady();

private:
    void PrintButton_Click();

    std::shared_ptr<Report> report_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QTextDocument> document_;
    bool displayGroupTree_ = true;
};

} // namespace report
