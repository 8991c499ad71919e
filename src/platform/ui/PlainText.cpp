#include "platform/ui/PlainText.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

QFont Unshaped(QFont font) {
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

bool TurnsDirection(char32_t c) {
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// A label's text format is settled when it is first shown, before anything is drawn or measured on the screen.
class PlainLabels : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish) return false;
        // Tool tips are labels too, but windows that choose their format at each tip.
        if (auto* label = qobject_cast<QLabel*>(watched); label && !label->isWindow() &&
                                                          label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

QString Isolated(const QString& name) {
    const QList<uint> letters = name.toUcs4();
    if (std::none_of(letters.begin(), letters.end(), [](uint c) { return TurnsDirection(c); })) return name;
    QString inner;
    inner.reserve(name.size() + 4);
    int open = 0; // isolates the name opened and left open
    for (const uint c : letters) {
        const QChar::Direction d = QChar::direction(c);
        if (d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI) ++open;
        if (d == QChar::DirPDI) {
            // One it did not open would close the isolate the name stands in.
            if (open == 0) continue;
            --open;
        }
        inner += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    // The closing isolate mark also closes every embedding and override the name left open.
    return QChar(kFirstStrongIsolate) + inner + QString(open + 1, QChar(kPopDirectionalIsolate));
}

void ShowLabelsAsPlainText() {
    static QPointer<PlainLabels> rule;
    if (rule || !qApp) return;
    rule = new PlainLabels(qApp);
    qApp->installEventFilter(rule);
}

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
