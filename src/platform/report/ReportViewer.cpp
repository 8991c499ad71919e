#include "platform/report/ReportViewer.h"
#include "platform/ui/Prompter.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSplitter>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

Viewer::Viewer(QWidget* parent) : QWidget(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("CRViewer1"));
    Toolbar = new QToolBar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    PrintButton = Toolbar->addAction(tr("Print"));
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    ZoomOutButton = Toolbar->addAction(tr("Zoom out"));
    ZoomOutButton->setObjectName(QStringLiteral("ZoomOutButton"));
    ZoomInButton = Toolbar->addAction(tr("Zoom in"));
    ZoomInButton->setObjectName(QStringLiteral("ZoomInButton"));

    auto* splitter = new QSplitter(this);
    GroupTree = new QTreeWidget(splitter);
    GroupTree->setObjectName(QStringLiteral("GroupTree"));
    GroupTree->setHeaderHidden(true);
    Preview = new QPrintPreviewWidget(printer_.get(), splitter);
    Preview->setObjectName(QStringLiteral("Preview"));
    splitter->setStretchFactor(1, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Toolbar);
    layout->addWidget(splitter, 1);

    connect(Preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (document_) document_->print(printer);
    });
    connect(PrintButton, &QAction::triggered, this, [this] { PrintButton_Click(); });
    connect(ZoomInButton, &QAction::triggered, this, [this] { Preview->zoomIn(); });
    connect(ZoomOutButton, &QAction::triggered, this, [this] { Preview->zoomOut(); });
}

Viewer::~Viewer() = default;

void Viewer::SetDisplayGroupTree(bool shown) {
    displayGroupTree_ = shown;
    GroupTree->setVisible(shown);
}

void Viewer::SetEnableGroupTree(bool enabled) {
    GroupTree->setEnabled(enabled);
}
bool Viewer::EnableGroupTree() const {
    return GroupTree->isEnabled();
}
void Viewer::SetEnablePrintButton(bool enabled) {
    PrintButton->setEnabled(enabled);
}
bool Viewer::EnablePrintButton() const {
    return PrintButton->isEnabled();
}

QString Viewer::PrintReport() {
    if (!report_) throw Error(QStringLiteral("No report is open."));
    return report_->PrintOut();
}

void Viewer::PrintButton_Click() {
    try {
        PrintReport();
    } catch (const std::exception& e) {
        ui::ShowErrorMessage(QString::fromStdString(e.what()));
    }
}

void Viewer::ViewReport() {
    if (!report_) throw Error(QStringLiteral("No report is open."));
    const bool first = !document_;
    printer_->setPageOrientation(report_->Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    document_ = report_->Document();
    GroupTree->clear();
    std::vector<QTreeWidgetItem*> parents;
    for (const auto& [level, text] : report_->GroupOutline()) {
        parents.resize(static_cast<size_t>(level));
        auto* item = parents.empty() || !parents.back() ? new QTreeWidgetItem(GroupTree, {text})
                                                        : new QTreeWidgetItem(parents.back(), {text});
        parents.push_back(item);
    }
    GroupTree->expandAll();
    Preview->updatePreview();
    if (first) Q_EMIT FirstViewReady();
}

void Viewer::Zoom(int percent) {
    Preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    Preview->setZoomFactor(percent / 100.0);
}

int Viewer::ZoomPercent() const {
    return qRound(Preview->zoomFactor() * 100);
}

int Viewer::PageCount() const {
    return Preview->pageCount();
}

} // namespace report
