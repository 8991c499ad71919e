/*
 * Shows a report one page at a time, with toolbar actions, keys and a group tree that is built on
 * demand. ViewReport starts it: it lays the report out, hands it to the page widget, marks the
 * viewer ready and shows page 1; until then the page count is 0 and page turns do nothing. Page
 * turns go through ShowPage, which clamps the number; it and Zoom both end in Refit, which sets
 * the scale the page widget sizes and paints itself by. The same scale turns positions on the
 * paper into pixels for group clicks and PageReading. A report must be set before viewing,
 * printing or exporting.
 */
#include "platform/report/ReportViewer.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"
#include "platform/ui/Prompter.h"

#include <QAction>
#include <QKeySequence>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

// The pages' scrolling area takes the keyboard (the arrows and Page Up/Down scroll the report, the viewer's keys turn
// its pages) and shows the nurse that it has it: a frame in the highlight colour while it holds the focus.
class PagesArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PagesArea(QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("Pages"));
        // The unfocused border is transparent rather than absent, so the pages do not shift by 2
        // pixels when the focus comes or goes. The selector matches by the object name set above.
        setStyleSheet(QStringLiteral("QScrollArea#Pages { border: 2px solid transparent; }"
                                     "QScrollArea#Pages:focus { border: 2px solid palette(highlight); }"));
    }
};

// One page of paper on the screen, at the viewer's zoom.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Preview")); }
    // Holds its own reference and is set only by ViewReport, so after SetReportSource the old
    // pages stay painted until the new report is viewed.
    std::shared_ptr<Report> report;
    int page = 0;
    double scale = 96.0 / 72;

    // Sizes the widget to the paper in pixels: 595 by 842 points at a scale of 96/72 gives 793 by
    // 1123. The explicit update is needed because turning to another page leaves the size
    // unchanged, and that alone would not repaint.
    void Fit() {
        if (!report) return;
        const QSizeF paper = report->Laid().paper;
        setFixedSize((paper * scale).toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (report) report->PaintPage(painter, page, scale);
    }
};

namespace {

// A toolbar button measured once per text, font, style and button style for the run: every preview opens with the
// same buttons, and measuring their texts costs more than making them.
class ToolButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override {
        // The style and font must be applied before they are read as part of the key below.
        ensurePolished();
        struct Measured {
            QString text;
            QFont font;
            const char* style;
            Qt::ToolButtonStyle buttonStyle;
            qint64 icon;
            QSize size;
        };
        static std::vector<Measured> known;
        const QString t = text();
        const QFont f = font();
        // Kept and compared as a pointer: the class name belongs to the style's static
        // meta-object, so its address stays the same for the run.
        const char* s = style()->metaObject()->className();
        const qint64 i = icon().cacheKey();
        for (const Measured& m : known)
            if (m.text == t && m.buttonStyle == toolButtonStyle() && m.style == s && m.icon == i && m.font == f)
                return m.size;
        const QSize size = QToolButton::sizeHint();
        // The cap bounds both memory and the linear search; past 64 entries a new button is simply
        // measured each time.
        if (known.size() < 64) known.push_back({t, f, s, toolButtonStyle(), i, size});
        return size;
    }
};

} // namespace

Viewer::Viewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CRViewer1"));
    // A plain row of tool buttons: the window is made for every form shown, and a docking toolbar's own
    // machinery (its handle, extension button and layout) costs more than the buttons themselves.
    Toolbar = new QWidget(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    auto* row = new QHBoxLayout(Toolbar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    // The button takes its text, tooltip and enabled state from its action, so the rest of the
    // viewer only ever changes the actions.
    auto action = [this, row](const QString& text, const QString& name) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        auto* button = new ToolButton(Toolbar);
        button->setDefaultAction(a);
        button->setAutoRaise(true);
        row->addWidget(button);
        return a;
    };
    auto separator = [this, row] {
        auto* line = new QFrame(Toolbar);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        row->addWidget(line);
    };
    PrintButton = action(tr("Print"), QStringLiteral("PrintButton"));
    // Ctrl+P prints the report the nurse is looking at, as the button does (and not when the button is greyed).
    PrintButton->setShortcut(QKeySequence::Print);
    // The key works while the focus is anywhere inside the viewer, so two viewers in one window do
    // not compete for it. That needs the action added to the viewer itself; on the button alone
    // the key would answer only with the focus there.
    PrintButton->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(PrintButton);
    ExportButton = action(tr("Export"), QStringLiteral("ExportButton"));
    separator();
    FirstPageButton = action(tr("First"), QStringLiteral("FirstPageButton"));
    PreviousPageButton = action(tr("Previous"), QStringLiteral("PreviousPageButton"));
    PageLabel = new QLabel(Toolbar);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    PageLabel->setContentsMargins(8, 0, 8, 0);
    row->addWidget(PageLabel);
    NextPageButton = action(tr("Next"), QStringLiteral("NextPageButton"));
    LastPageButton = action(tr("Last"), QStringLiteral("LastPageButton"));
    separator();
    ZoomOutButton = action(tr("Zoom out"), QStringLiteral("ZoomOutButton"));
    ZoomInButton = action(tr("Zoom in"), QStringLiteral("ZoomInButton"));
    row->addStretch(1);
    // Every button answers a key as Print does, said in its tooltip: the pages turn with Ctrl and the page keys,
    // so Page Up and Down still scroll within a page.
    const std::pair<QAction*, QKeySequence> keys[] = {
        {ExportButton, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {FirstPageButton, QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {PreviousPageButton, QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        {NextPageButton, QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {LastPageButton, QKeySequence(Qt::CTRL | Qt::Key_End)},
        {ZoomOutButton, QKeySequence::ZoomOut},
        {ZoomInButton, QKeySequence::ZoomIn},
    };
    for (const auto& [a, key] : keys) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Gives, for example, "Export (Ctrl+E)", with the key written the way the platform writes
        // it.
        a->setToolTip(a->text() + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')');
        addAction(a);
    }

    Pages = new PagesArea(this);
    Pages->setAlignment(Qt::AlignHCenter);
    Pages->setBackgroundRole(QPalette::Dark);
    Preview = new PageView(Pages);
    // The area is not told to resize its widget, so the fixed size set by Fit decides how far the
    // page scrolls.
    Pages->setWidget(Preview);

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(Toolbar);
    // The pages share their place with the group tree only once there is one (most forms have none).
    layout_->addWidget(Pages, 1);

    ShowError = [](const std::exception& e) { ui::ShowErrorMessage(QString::fromStdString(e.what())); };
    connect(PrintButton, &QAction::triggered, this, [this] { Run([this] { PrintReport(); }); });
    connect(ExportButton, &QAction::triggered, this, [this] { Run([this] { ExportReport(); }); });
    connect(FirstPageButton, &QAction::triggered, this, [this] { ShowPage(1); });
    // May ask for page 0, as Next may ask for one past the end; ShowPage clamps both.
    connect(PreviousPageButton, &QAction::triggered, this, [this] { ShowPage(CurrentPage() - 1); });
    connect(NextPageButton, &QAction::triggered, this, [this] { ShowPage(CurrentPage() + 1); });
    connect(LastPageButton, &QAction::triggered, this, [this] { ShowPage(PageCount()); });
    // The limits of 25 and 400 percent are kept here and in the next handler; Zoom takes its
    // number as given.
    connect(ZoomInButton, &QAction::triggered, this, [this] { Zoom(std::min(400, zoom_ + 25)); });
    connect(ZoomOutButton, &QAction::triggered, this, [this] { Zoom(std::max(25, zoom_ - 25)); });
}

Viewer::~Viewer() = default;

QTreeWidget* Viewer::GroupTree() {
    if (groupTree_) return groupTree_;
    groupTree_ = new QTreeWidget();
    groupTree_->setObjectName(QStringLiteral("GroupTree"));
    groupTree_->setHeaderHidden(true);
    if (!displayGroupTree_) groupTree_->hide(); // before it has a parent: never a window of its own
    groupTree_->setEnabled(enableGroupTree_);
    splitter_ = new QSplitter(this);
    // replaceWidget hands back the layout item that held the pages, and the caller must free it.
    // The pages widget itself lives on and moves into the splitter.
    delete layout_->replaceWidget(Pages, splitter_);
    splitter_->addWidget(Pages);
    // A child made after its parent is on the screen stays hidden until it is shown.
    if (isVisible()) {
        splitter_->show();
        Pages->show();
    }
    splitter_->insertWidget(0, groupTree_);
    // Index 1 is the pages only once the tree has been inserted at 0, so this must follow the
    // insertion.
    splitter_->setStretchFactor(1, 4);
    connect(groupTree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { GroupTree_Click(item); });
    // A tree first asked for after the report was viewed is filled at once; otherwise ViewReport
    // fills it.
    if (ready_) FillGroupTree();
    return groupTree_;
}

void Viewer::SetDisplayGroupTree(bool shown) {
    // Set before GroupTree() is called, which reads it to decide whether a new tree starts hidden.
    // Hiding never builds a tree.
    displayGroupTree_ = shown;
    if (shown) GroupTree()->setVisible(true);
    else if (groupTree_) groupTree_->setVisible(false);
}

void Viewer::SetEnableGroupTree(bool enabled) {
    // Remembered so that a tree built later starts in the same state.
    enableGroupTree_ = enabled;
    if (groupTree_) groupTree_->setEnabled(enabled);
}
bool Viewer::EnableGroupTree() const {
    return enableGroupTree_;
}
void Viewer::SetEnablePrintButton(bool enabled) {
    PrintButton->setEnabled(enabled);
}
bool Viewer::EnablePrintButton() const {
    return PrintButton->isEnabled();
}

// Guards the toolbar's print and export, where no caller could catch the exception. Code that
// calls PrintReport or ExportReport directly gets the exception itself.
void Viewer::Run(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        if (ShowError) ShowError(e);
    }
}

QString Viewer::PrintReport() {
    if (!report_) throw Error(QStringLiteral("No report is open."));
    QString where = report_->PrintOut();
    // Reached only when PrintOut returns, so a print that throws is not counted.
    ++printCount_;
    return where;
}

QString SuggestedExportFile(const QString& name, const QString& extension) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    // A date's slashes or a colon would make folders or an invalid name.
    static const QRegularExpression unsafe(QStringLiteral(R"([/\\:*?"<>|])"));
    // "Ward A/B: list" becomes "Ward A-B- list"; simplified() also trims the ends and joins runs
    // of white space. A name of blanks alone ends up empty and falls back to "Report".
    QString file = QString(name).replace(unsafe, QStringLiteral("-")).simplified();
    if (file.isEmpty()) file = QStringLiteral("Report");
    return QDir(folder).filePath(file + extension);
}

bool Viewer::ExportReport() {
    if (!report_) throw Error(QStringLiteral("No report is open."));
    const QString file = ui::SaveFileName(tr("Export report"), SuggestedExportFile(report_->Title(), QStringLiteral(".pdf")),
                                          QStringLiteral("PDF file (*.pdf)|*.pdf|Excel workbook (*.xlsx)|*.xlsx"));
    if (file.isEmpty()) return false;
    // The ending of the file name alone decides the format: "list.XLSX" is written as a workbook,
    // "list.PDF" keeps its name, and "list" becomes "list.pdf".
    if (file.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        report_->ExportXlsx(file);
    else
        report_->ExportPdf(file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? file
                                                                                       : file + QStringLiteral(".pdf"));
    return true;
}

void Viewer::ViewReport() {
    if (!report_) throw Error(QStringLiteral("No report is open."));
    const bool first = !ready_;
    // Comes first because reading the data can throw; the viewer then keeps the page and state it
    // had.
    report_->Laid();
    Preview->report = report_;
    // Must be set before ShowPage, which does nothing while PageCount gives 0.
    ready_ = true;
    if (groupTree_ || displayGroupTree_) {
        GroupTree();
        FillGroupTree();
    }
    ShowPage(1);
    // Sent once in the viewer's life, after the page is set, so a listener can already ask for the
    // page count and current page.
    if (first) Q_EMIT FirstViewReady();
}

// Rebuilds the tree from the flat outline, with `parents` holding the chain of open items. Levels
// 0, 1, 1, 0 give a top item with two children, then a second top item. Clearing first lets it run
// again without doubling the entries.
void Viewer::FillGroupTree() {
    groupTree_->clear();
    std::vector<QTreeWidgetItem*> parents;
    const auto& outline = report_->GroupOutline();
    for (size_t i = 0; i < outline.size(); ++i) {
        const OutlineEntry& e = outline[i];
        // Cuts the chain back to the entry's ancestors. If a level is skipped, say 0 then 2, the
        // gap is filled with null and the entry goes to the top of the tree.
        parents.resize(static_cast<size_t>(e.level));
        auto* item = parents.empty() || !parents.back() ? new QTreeWidgetItem(groupTree_, {e.text})
                                                        : new QTreeWidgetItem(parents.back(), {e.text});
        // The index into the outline, by which a click finds its page and height again.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        parents.push_back(item);
    }
    groupTree_->expandAll();
}

void Viewer::GroupTree_Click(QTreeWidgetItem* item) {
    if (!report_ || !item) return;
    const auto& outline = report_->GroupOutline();
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(outline.size())) return;
    // Outline pages count from 0, ShowPage from 1.
    ShowPage(outline[i].page + 1);
    // Must follow ShowPage, which scrolls to the top. A header 300 points down lands at 400 pixels
    // at a scale of 96/72.
    Pages->verticalScrollBar()->setValue(static_cast<int>(outline[i].y * Preview->scale));
}

int Viewer::PageCount() const {
    // Asking the report itself could read its data, so before the first view the answer is 0.
    return ready_ && report_ ? report_->PageCount() : 0;
}

void Viewer::ShowPage(int page) {
    const int count = PageCount();
    // Also protects the clamp below, whose upper bound must not be less than 1.
    if (count == 0) return;
    // Asking for page 7 of 5 stores 4, shows "Page 5 of 5" and greys Next and Last.
    page_ = std::clamp(page, 1, count) - 1;
    Preview->page = page_;
    PageLabel->setText(tr("Page %1 of %2").arg(page_ + 1).arg(count));
    FirstPageButton->setEnabled(page_ > 0);
    PreviousPageButton->setEnabled(page_ > 0);
    NextPageButton->setEnabled(page_ + 1 < count);
    LastPageButton->setEnabled(page_ + 1 < count);
    Pages->verticalScrollBar()->setValue(0);
    Refit();
}

QList<QRect> Viewer::PageReading() const {
    QList<QRect> out;
    const std::shared_ptr<Report>& report = Preview->report;
    // Laid() would read the data if the pages were not there; this check keeps the method a pure
    // query.
    if (!report || !report->IsLaid()) return out;
    // Qualified because `Pages` alone names the viewer's scroll area here.
    const report::Pages& laid = report->Laid();
    if (Preview->page < 0 || Preview->page >= static_cast<int>(laid.pages.size())) return out;
    const double scale = Preview->scale;
    // Blank texts and images without a picture are left out. Rectangles are rounded outward to
    // whole pixels, so none cuts into what it surrounds.
    for (const PageItem& item : laid.pages[Preview->page].items) {
        if (item.kind == PageItem::Kind::Text && !item.text.trimmed().isEmpty())
            out << PaintedText(item, scale, Preview).toAlignedRect();
        else if (item.kind == PageItem::Kind::Image && item.image)
            out << QRectF(item.rect.topLeft() * scale, item.rect.size() * scale).toAlignedRect();
    }
    return out;
}

QWidget* Viewer::PageWidget() const { return Preview; }

// PageView has no Q_OBJECT, so qobject_cast cannot be used. A null `w` gives false.
bool Viewer::IsPage(const QObject* w) { return dynamic_cast<const PageView*>(w) != nullptr; }

void Viewer::Zoom(int percent) {
    zoom_ = percent;
    Refit();
}

void Viewer::Refit() {
    // Pixels per point: at 96 dots per inch, 100 percent gives 1.33 and 150 percent gives 2. Set
    // before Fit, which sizes the page by it.
    Preview->scale = logicalDpiY() / 72.0 * zoom_ / 100.0;
    Preview->Fit();
}

} // namespace report

#include "ReportViewer.moc"
