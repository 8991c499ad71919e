#pragma once
#include <QSize>
#include <QString>
#include <QWidget>

class QPixmap;
class QTextBrowser;
class QToolButton;

namespace ui {

// A picture file beside the program (the main window's background); a missing or unreadable file is logged and
// gives a null picture, so the caller keeps what it had. With `most`, no more than its top left part of that size.
QPixmap LoadPictureFile(const QString& path, const QSize& most = QSize());

// The station's help: HTML pages, opened at the page the help file names.
void SetHelpFile(const QString& path);
QString HelpFile();
// The page, beside the help file, that tells about the window of that name.
void SetHelpTopic(const QString& windowName, const QString& page);
// Opens (or brings forward) the help window, inside the screen's work area, at the page about the window that asked
// (`asking` or a window it stands in), else at the help file's page; a missing help file is logged and nothing opens.
// Answers the window, or null.
class HelpWindow;
HelpWindow* ShowHelp(const QWidget* asking = nullptr);

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void Open(const QString& path);
    QTextBrowser* browser() const { return txtPage; }

    QToolButton* cmdBack = nullptr;
    QToolButton* cmdForward = nullptr;
    QToolButton* cmdHome = nullptr;
    QTextBrowser* txtPage = nullptr;
};

} // namespace ui
