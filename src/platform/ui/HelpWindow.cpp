#include "platform/ui/HelpWindow.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UnsavedEntries.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {

namespace {
QString& HelpPath() {
    static QString path;
    return path;
}
QPointer<HelpWindow>& OpenWindow() {
    static QPointer<HelpWindow> window;
    return window;
}
QHash<QString, QString>& Topics() {
    static QHash<QString, QString> topics;
    return topics;
}
// The page about the nearest window, from the one that asked outwards, that has one beside the help file.
QString TopicPage(const QString& helpFile, const QWidget* asking) {
    const QDir folder = QFileInfo(helpFile).absoluteDir();
    for (const QWidget* w = asking; w; w = w->parentWidget()) {
        const QString page = Topics().value(w->objectName());
        if (!page.isEmpty() && QFileInfo(folder.filePath(page)).isFile()) return folder.filePath(page);
    }
    return helpFile;
}
} // namespace

QPixmap LoadPictureFile(const QString& path, const QSize& most) {
    if (!QFileInfo(path).isFile()) {
        qWarning("The picture %s is missing.", qUtf8Printable(path));
        return {};
    }
    QImageReader reader(path);
    // Only the part that can show is decoded: a photograph larger than the screen would otherwise be held whole.
    if (const QSize size = reader.size(); most.isValid() && (size.width() > most.width() || size.height() > most.height()))
        reader.setClipRect(QRect(QPoint(0, 0), size.boundedTo(most)));
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning("The picture %s cannot be read.", qUtf8Printable(path));
        return {};
    }
    return QPixmap::fromImage(std::move(image));
}

void SetHelpFile(const QString& path) { HelpPath() = path; }

QString HelpFile() { return HelpPath(); }

void SetHelpTopic(const QString& windowName, const QString& page) { Topics().insert(windowName, page); }

HelpWindow* ShowHelp(const QWidget* asking) {
    const QString path = HelpFile();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        qWarning("The help file %s is missing.", qUtf8Printable(path));
        return nullptr;
    }
    HelpWindow* window = OpenWindow();
    if (!window) {
        // A window of its own beside the station: closing it only hides it, and it goes when the program ends.
        window = new HelpWindow();
        window->setAttribute(Qt::WA_QuitOnClose, false);
        OpenWindow() = window;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete OpenWindow().data(); });
    }
    // Asked from a dialog that holds the station until it closes, the help stands above that dialog as its own
    // window, where the nurse can read and close it; otherwise it stands beside the station.
    QWidget* over = QApplication::activeModalWidget();
    if (over == window) over = nullptr;
    if (window->parentWidget() != over) {
        window->hide();
        window->setParent(over, Qt::Window);
        window->setAttribute(Qt::WA_QuitOnClose, false);
    }
    if (!asking) asking = QApplication::focusWidget();
    window->Open(TopicPage(path, asking));
    if (!window->isVisible()) {
        // Over the middle of the window that asked, within the screen's work area however the station is scaled.
        window->resize(760, 560);
        if (const QWidget* near = asking ? asking->window() : over) {
            const QRect frame = near->frameGeometry();
            window->move(frame.center() - QPoint(window->width() / 2, window->height() / 2));
        }
    }
    FitOnScreen(window);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Help"));
    resize(760, 560);
    const auto button = [this](const QString& name, const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return b;
    };
    cmdBack = button(QStringLiteral("cmdBack"), QStringLiteral("Back"), QStyle::SP_ArrowBack);
    cmdForward = button(QStringLiteral("cmdForward"), QStringLiteral("Forward"), QStyle::SP_ArrowForward);
    cmdHome = button(QStringLiteral("cmdHome"), QStringLiteral("Contents"), QStyle::SP_DirHomeIcon);
    txtPage = new QTextBrowser(this);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    txtPage->setOpenExternalLinks(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(cmdBack);
    bar->addWidget(cmdForward);
    bar->addWidget(cmdHome);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(txtPage);

    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);
    // Escape puts the help away, as it puts away a dialog; it holds nothing the nurse typed.
    auto* away = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    away->setContext(Qt::WindowShortcut);
    connect(away, &QShortcut::activated, this, &QWidget::close);
    WatchEntries(this, Closing::AtOnce);
    connect(cmdBack, &QToolButton::clicked, txtPage, &QTextBrowser::backward);
    connect(cmdForward, &QToolButton::clicked, txtPage, &QTextBrowser::forward);
    connect(cmdHome, &QToolButton::clicked, txtPage, &QTextBrowser::home);
    connect(txtPage, &QTextBrowser::backwardAvailable, cmdBack, &QToolButton::setEnabled);
    connect(txtPage, &QTextBrowser::forwardAvailable, cmdForward, &QToolButton::setEnabled);
    connect(txtPage, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = txtPage->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Help - ") + title);
    });
}

void HelpWindow::Open(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // Through an empty page, so the same page loads afresh; the walk starts again there.
    txtPage->setSource(QUrl());
    txtPage->clearHistory();
    txtPage->setSource(url);
}

} // namespace ui
