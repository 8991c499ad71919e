#include "platform/ui/PlainText.h"

#include <QApplication>
#include <QFont>
#include <QList>
#include <utility>

namespace ui {

namespace {

QFont Unshaped(QFont font) {
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

} // namespace

void ShapeOnlyWhatNeedsIt() {
    const QFont application = QApplication::font();
    if (application.styleStrategy() & QFont::PreferNoShaping) return;
    // The kinds of widget a desktop theme may give a font of their own; those not given one follow the
    // application's font and are left alone.
    static const char* const kinds[] = {
        "QMenuBar",         "QMenu",           "QMessageBox",       "QLabel",           "QTipLabel",
        "QStatusBar",       "QMdiSubWindowTitleBar", "QDockWidgetTitle", "QPushButton", "QCheckBox",
        "QRadioButton",     "QToolButton",     "QAbstractItemView", "QListView",        "QHeaderView",
        "QListBox",         "QComboMenuItem",  "QComboLineEdit",    "QSmallFont",       "QMiniFont",
    };
    QList<std::pair<const char*, QFont>> own;
    for (const char* kind : kinds)
        if (const QFont f = QApplication::font(kind); f != application) own.append({kind, f});
    QApplication::setFont(Unshaped(application));
    for (const auto& [kind, font] : own)
        QApplication::setFont(Unshaped(font), kind);
}

} // namespace ui
