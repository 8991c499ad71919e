#include "shell/frmReportViewer.h"
#include "core/modGlobals.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Forms.h"
#include "shell/ReportWrapper.h"
#include "shell/mdiICUMenu.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QVBoxLayout>

frmReportViewer::frmReportViewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmReportViewer"));
    CRViewer1 = new report::Viewer(this);
    pctGenerate = new QFrame(this);
    pctGenerate->setObjectName(QStringLiteral("pctGenerate"));
    pctGenerate->setFrameShape(QFrame::Box);
    pctGenerate->setAutoFillBackground(true);
    Label1 = new QLabel(QStringLiteral("Generating report..."), pctGenerate);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(QFont(QStringLiteral("Arial"), 12));
    auto* placard = new QVBoxLayout(pctGenerate);
    placard->addWidget(Label1, 0, Qt::AlignCenter);
    pctGenerate->resize(240, 60);
    pctGenerate->raise();
    resize(800, 600);

    QObject::connect(CRViewer1, &report::Viewer::FirstViewReady, this, [this] { CRViewer1_FirstViewReady(); });
    // A slip or report holds nothing the nurse typed: Escape puts it away, as the window has no Close of its own.
    auto* away = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    away->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(away, &QShortcut::activated, this, [this] { close(); });
}

void frmReportViewer::Show() {
    // Pages laid already (a saved form) show with the window's first paint: the placard would never be seen.
    if (!DirectPrint && modGlobals::CurrentReport && modGlobals::CurrentReport->IsLaid()) pctGenerate->hide();
    if (auto* menu = ui::Forms::Find<mdiICUMenu>()) {
        // The frame takes its caption once it stands maximised: a frame measures and shortens its caption at every
        // step of its placing (some eighty times for a slip), which cost more than laying the slip out.
        const QString caption = windowTitle();
        setWindowTitle(QString());
        QMdiSubWindow* sub = menu->mdiArea->addSubWindow(this);
        sub->showMaximized();
        setWindowTitle(caption);
    } else {
        showMaximized();
    }
    try {
        Form_Load();
    } catch (...) {
        Unload();
        throw;
    }
}

void frmReportViewer::Form_Load() {
    CRViewer1->SetReportSource(modGlobals::CurrentReport);
    CRViewer1->SetDisplayGroupTree(ShowGroupTree);
    CRViewer1->SetEnableGroupTree(ShowGroupTree);
    CRViewer1->SetEnablePrintButton(modGlobals::ReportPrintEnabled);
    if (DirectPrint) {
        CRViewer1->PrintReport();
        return;
    }
    // The placard paints before a report that is still to be laid out; pages laid already show at once, so the
    // window paints them with the rest of its first paint.
    if (!modGlobals::CurrentReport || !modGlobals::CurrentReport->IsLaid()) QCoreApplication::processEvents();
    CRViewer1->ViewReport();
    CRViewer1->Zoom(125);
}

void frmReportViewer::Form_Resize() {
    try {
        CRViewer1->setGeometry(0, 0, width(), height());
        pctGenerate->move(width() / 2 - pctGenerate->width() / 2, height() / 2 - pctGenerate->height() / 2);
    } catch (...) {
    }
}

void frmReportViewer::Form_Unload() {
    modGlobals::CurrentReport.reset();
}

void frmReportViewer::CRViewer1_FirstViewReady() {
    pctGenerate->hide();
}

void frmReportViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmReportViewer::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
    Unload();
}

void frmReportViewer::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    ui::Forms::Unload(this);
    if (!sub) return;
    // Shown maximized, the slip restored the window behind it: that window comes back maximized, as it stood.
    const bool wasMaximized = sub->isMaximized();
    QMdiArea* area = sub->mdiArea();
    sub->hide();
    sub->deleteLater();
    if (!wasMaximized || !area) return;
    const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        if (*it == sub || (*it)->isHidden()) continue;
        (*it)->showMaximized();
        area->setActiveSubWindow(*it);
        return;
    }
}
