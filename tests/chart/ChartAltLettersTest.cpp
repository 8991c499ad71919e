// Every letter the nurse sees on each page of the chart, standing in the main window, and where Alt and that letter
// take her: the captions carry the letters their designs give and no other, and where a letter shows twice the
// station's rule chooses (the page's command, then the bar's, then a tab; the chart before the menu bar).
#include "ChartInMainWindowFixture.h"
#include "app/StationWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QShortcutEvent>
#include <map>

namespace {

// Takes the key's press away from what it reaches, so that nothing runs, and notes where it went.
class Reached : public QObject {
public:
    QObject* target = nullptr;
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        ++count;
        target = watched;
        return true;
    }
};

QString Plain(QString caption) {
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

QChar Letter(const QString& caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QChar() : QChar(key[0].key());
}

// One page: each letter shown on it (the menu bar's too) and what it reaches: a command by its caption, "tab …",
// "menu …", or "-" where the key does nothing (a greyed command that goes first, a greyed menu of the bar).
struct Page {
    int tab;
    std::map<char, const char*> letters;
};

// The menu bar's letters, shown on every page; the chart takes those it shows itself.
const std::map<char, const char*> kMenus = {{'F', "menu File"},    {'E', "menu Reports"}, {'I', "menu Inquiry"},
                                            {'R', "menu Receivable Update"},            {'M', "menu Maintained Room"},
                                            {'W', "menu Window"},  {'X', "menu Exit"}};
// The side bar, the way back and the chart's tabs, shown on every page.
const std::map<char, const char*> kEveryPage = {
    {'P', "Pharmacy"},      {'C', "Central Supply"}, {'D', "Change Diet"},  {'B', "Back to Patient list"},
    {'S', "tab Send Requests"}, {'V', "tab View  Results"}, {'L', "tab VitaL Signs"}, {'N', "tab Nurses Notes"},
    {'F', "tab Patient ProFile"}};

const Page kPages[] = {
    {0, {{'S', "Save"}, {'D', "Delete"}}},
    {1, {}},
    {2, {{'X', "tab X-ray"}, {'U', "tab Ultrasound"}, {'L', "tab Laboratory"}}},
    {3, {{'S', "Save"}, {'P', "Print"}, {'R', "Refresh"}}},
    {4, {{'D', "Delete Selection"}, {'A', "Print All Notes"}}},
    {5, {{'E', "Edit"}, {'S', "-"}}},
    {6, {{'V', "View"}}},
    {7, {}},
};

class ChartAltLetters : public ChartInMainWindowTest {
protected:
    // Every letter shown now, in the chart and on the menu bar, with the captions that show it.
    std::map<char, QStringList> Shown(frmFinal* chart) {
        std::map<char, QStringList> shown;
        const auto note = [&](const QString& caption) {
            if (const QChar c = Letter(caption); !c.isNull()) shown[char(c.toLatin1())] << Plain(caption);
        };
        for (QAction* a : menu->menuBar()->actions())
            if (a->isVisible()) note(a->text());
        for (QAbstractButton* b : chart->findChildren<QAbstractButton*>())
            if (b->isVisible()) note(b->text());
        for (QTabBar* bar : chart->findChildren<QTabBar*>())
            if (bar->isVisible())
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isTabVisible(i)) note(bar->tabText(i));
        for (QLabel* label : chart->findChildren<QLabel*>())
            if (label->isVisible() && label->textFormat() != Qt::RichText) note(label->text());
        return shown;
    }
    // Where Alt and the letter go, the command itself not run.
    QString WhereGoes(frmFinal* chart, char letter) {
        Reached reached;
        QList<QObject*> watched{menu->menuBar()};
        for (QAbstractButton* b : chart->findChildren<QAbstractButton*>()) watched << b;
        for (QTabBar* bar : chart->findChildren<QTabBar*>()) watched << bar;
        for (QObject* o : watched) o->installEventFilter(&reached);
        gesture::Press(Qt::Key(letter), Qt::AltModifier);
        for (QObject* o : watched) o->removeEventFilter(&reached);
        if (reached.count == 0) return QStringLiteral("-");
        if (reached.count > 1) return QStringLiteral("more than one");
        const QKeySequence key(QKeyCombination(Qt::AltModifier, Qt::Key(letter)));
        if (reached.target == menu->menuBar()) {
            for (QAction* a : menu->menuBar()->actions())
                if (a->isVisible() && QKeySequence::mnemonic(a->text()) == key)
                    return QStringLiteral("menu ") + Plain(a->text());
        }
        if (auto* bar = qobject_cast<QTabBar*>(reached.target)) {
            for (int i = 0; i < bar->count(); ++i)
                if (QKeySequence::mnemonic(bar->tabText(i)) == key) return QStringLiteral("tab ") + Plain(bar->tabText(i));
        }
        if (auto* b = qobject_cast<QAbstractButton*>(reached.target)) return Plain(b->text());
        return reached.target->objectName();
    }
};

TEST_F(ChartAltLetters, EachPageShowsItsLettersAndEachGoesWhereTheRuleSends) {
    // Every window the bar opens is registered as the program's start registers it.
    app::RegisterStationWindows();
    frmFinal* chart = OpenByDoubleClick(kSantos);
    ASSERT_NE(chart, nullptr);
    for (const Page& page : kPages) {
        ClickTab(chart->tabSSTab1, page.tab);
        ASSERT_EQ(chart->tabSSTab1->currentIndex(), page.tab);
        QCoreApplication::processEvents();
        const std::string where = "page " + std::to_string(page.tab) + " \"" +
                                  Plain(chart->tabSSTab1->tabText(page.tab)).toStdString() + "\"";
        std::map<char, const char*> expected = kMenus;
        // A greyed menu or command of the bar answers no key.
        for (auto& [letter, goes] : expected) {
            const QKeySequence key(QKeyCombination(Qt::AltModifier, Qt::Key(letter)));
            bool live = false;
            for (const QAction* a : menu->menuBar()->actions())
                live = live || (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == key);
            if (!live) goes = "-";
        }
        for (const auto& [letter, goes] : kEveryPage) expected[letter] = goes;
        for (const auto& [letter, goes] : page.letters) expected[letter] = goes;
        const std::map<char, QStringList> shown = Shown(chart);
        for (const auto& [letter, captions] : shown)
            EXPECT_TRUE(expected.count(letter)) << where << ": Alt+" << letter << " shown by \""
                                                << captions.join(QStringLiteral("\", \"")).toStdString() << "\"";
        for (const auto& [letter, goes] : expected) {
            EXPECT_TRUE(shown.count(letter)) << where << ": Alt+" << letter << " is not shown";
            EXPECT_EQ(WhereGoes(chart, letter).toStdString(), goes)
                << where << ": Alt+" << letter << " shown by \""
                << (shown.count(letter) ? shown.at(letter).join(QStringLiteral("\", \"")).toStdString() : "") << "\"";
            ASSERT_EQ(chart->tabSSTab1->currentIndex(), page.tab) << where << ": Alt+" << letter;
        }
    }
}

} // namespace
