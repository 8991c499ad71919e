// Alt and a key in the station's windows: the window in front takes its own letters before the main window's menu
// bar, the menu bar the letters the window leaves; a key nothing takes types nothing in any box, cell or list.
#include "platform/ui/KeyAdapter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

void Show(QWidget* window) {
    window->resize(600, 400);
    window->show();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

// A key as the nurse presses it, on the control that has the keyboard.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    if (text.isEmpty())
        QTest::keyClick(target, key, modifiers);
    else
        QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
    QCoreApplication::processEvents();
}

struct EntryKind {
    const char* name;
    // Makes the control in the window and gives it the keyboard.
    std::function<QWidget*(QWidget* window)> make;
    // What the control holds: its text, or the row a typed letter searches to.
    std::function<QString(QWidget*)> holds;
    QString typed;     // after the nurse types "ab"
    QString withAltGr; // after AltGr and Q then
};

class AltTypesNothing : public testing::TestWithParam<EntryKind> {};

TEST_P(AltTypesNothing, InAnyEntry) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* entry = GetParam().make(&window);
    layout->addWidget(entry);
    Show(&window);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClicks(focused, QStringLiteral("ab"));
    ASSERT_EQ(GetParam().holds(entry), GetParam().typed);
    Press(Qt::Key_Q, Qt::AltModifier);
    Press(Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier);
    Press(Qt::Key_Space, Qt::AltModifier);
    Press(Qt::Key_7, Qt::AltModifier);
    EXPECT_EQ(GetParam().holds(entry), GetParam().typed);
    // AltGr sent as Ctrl and Alt still types its character.
    Press(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
    EXPECT_EQ(GetParam().holds(entry), GetParam().withAltGr);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AltTypesNothing,
    testing::Values(
        EntryKind{"Box",
                  [](QWidget* p) {
                      auto* box = new QLineEdit(p);
                      box->setFocus();
                      return box;
                  },
                  [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }, "ab", "ab@"},
        EntryKind{"NoteBox",
                  [](QWidget* p) {
                      auto* box = new QPlainTextEdit(p);
                      box->setFocus();
                      return box;
                  },
                  [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }, "ab", "ab@"},
        EntryKind{"ComboBox",
                  [](QWidget* p) {
                      auto* combo = new QComboBox(p);
                      combo->setEditable(true);
                      combo->setFocus();
                      return combo;
                  },
                  [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }, "ab", "ab@"},
        EntryKind{"GridCell",
                  [](QWidget* p) {
                      auto* grid = new QTableWidget(1, 1, p);
                      grid->setItem(0, 0, new QTableWidgetItem);
                      grid->setCurrentCell(0, 0);
                      grid->setFocus();
                      QMetaObject::invokeMethod(grid, [grid] { grid->editItem(grid->item(0, 0)); },
                                                Qt::QueuedConnection);
                      return grid;
                  },
                  [](QWidget* w) {
                      auto* grid = static_cast<QTableWidget*>(w);
                      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                      return editor && grid->isAncestorOf(editor) ? editor->text() : QStringLiteral("no editor");
                  },
                  "ab", "ab@"}),
    [](const auto& info) { return std::string(info.param.name); });

// A list the nurse searches by typing a row's first letter: Alt and the letter does not search.
TEST(AltTypesNothingInAList, ItsRowStays) {
    QListWidget list;
    list.addItems({QStringLiteral("Aspirin"), QStringLiteral("Quinine"), QStringLiteral("Zinc")});
    list.setCurrentRow(0);
    Show(&list);
    ASSERT_EQ(QApplication::focusWidget(), &list);
    Press(Qt::Key_Q, Qt::AltModifier);
    Press(Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(list.currentRow(), 0);
}

// The main window with a menu bar and a window standing in its workspace, as the station's.
class AltLetters : public testing::Test {
protected:
    void SetUp() override {
        main.setMenuBar(new QMenuBar);
        reports = main.menuBar()->addMenu(QStringLiteral("R&eports"));
        reports->addAction(QStringLiteral("Census"));
        exit = main.menuBar()->addMenu(QStringLiteral("E&xit"));
        exit->addAction(QStringLiteral("Exit Application"));
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        auto* chart = new QWidget;
        auto* layout = new QVBoxLayout(chart);
        box = new QLineEdit(chart);
        xray = new QPushButton(QStringLiteral("&X-ray"), chart);
        layout->addWidget(box);
        layout->addWidget(xray);
        QObject::connect(xray, &QPushButton::clicked, [this] { ++xrays; });
        area->addSubWindow(chart);
        Show(&main);
        chart->show();
        area->setActiveSubWindow(area->subWindowList().front());
        box->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
    }
    // The menu the key opened, closed again by Escape.
    QMenu* Opened(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
        Press(key, modifiers);
        auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (opened) QTest::keyClick(opened, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() != box) box->setFocus();
        return opened;
    }

    QMainWindow main;
    QMenu* reports = nullptr;
    QMenu* exit = nullptr;
    QLineEdit* box = nullptr;
    QPushButton* xray = nullptr;
    int xrays = 0;
};

TEST_F(AltLetters, TheWindowInFrontTakesItsLetterAtEveryPress) {
    for (int press = 1; press <= 4; ++press) {
        EXPECT_EQ(Opened(Qt::Key_X), nullptr) << "press " << press;
        // The button pressed by its key comes up again before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return xrays == press; })) << "press " << press;
    }
    EXPECT_EQ(Opened(Qt::Key_E), reports);
    EXPECT_EQ(box->text(), QString());
}

// A command of the window that opens a window of its own at once: the menu bar is the nurse's again in it, and the
// key opens no menu once the window is closed.
TEST_F(AltLetters, ACommandOpeningAWindowLeavesTheMenuBarAsItWas) {
    QWidget* chart = xray->parentWidget();
    auto* review = new QAction(QStringLiteral("R&eview"), chart);
    review->setShortcut(QKeySequence(Qt::ALT | Qt::Key_E));
    review->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    chart->addAction(review);
    bool barUsable = false;
    int reviews = 0;
    QObject::connect(review, &QAction::triggered, [&] {
        ++reviews;
        barUsable = main.menuBar()->isEnabled();
        QDialog window;
        QMetaObject::invokeMethod(&window, &QDialog::accept, Qt::QueuedConnection);
        window.exec();
    });
    EXPECT_EQ(Opened(Qt::Key_E), nullptr);
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(barUsable);
    EXPECT_TRUE(main.menuBar()->isEnabled());
    EXPECT_EQ(box->text(), QString());
}

// A greyed command keeps its letter: the menu bar does not take it meanwhile.
TEST_F(AltLetters, AGreyedCommandsLetterOpensNoMenu) {
    xray->setEnabled(false);
    EXPECT_EQ(Opened(Qt::Key_X), nullptr);
    EXPECT_EQ(box->text(), QString());
    xray->hide();
    EXPECT_EQ(Opened(Qt::Key_X), exit) << "a command not shown claims nothing";
}

// A greyed menu of the menu bar opens by no key: its letter marks nothing, so neither Down nor Enter after it opens
// it and a live item inside it stays out of reach; the keyboard stays where the nurse works. Once the menu is live
// again its letter opens it.
TEST_F(AltLetters, AGreyedMenuOpensByNoKey) {
    QMenu* inquiry = main.menuBar()->addMenu(QStringLiteral("&Inquiry"));
    QAction* claim = inquiry->addAction(QStringLiteral("&Claim Form"));
    int claims = 0;
    QObject::connect(claim, &QAction::triggered, [&] { ++claims; });
    inquiry->menuAction()->setEnabled(false);
    for (const Qt::Key then : {Qt::Key_Down, Qt::Key_Return, Qt::Key_C}) {
        Press(Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), box) << "the keyboard stays in the box";
        Press(then, Qt::NoModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << QKeySequence(then).toString().toStdString();
        if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Return);
        EXPECT_EQ(claims, 0) << QKeySequence(then).toString().toStdString();
        if (QApplication::focusWidget() != box) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        box->setText(QString());
        box->setFocus();
        QCoreApplication::processEvents();
    }
    // The bar holding the keyboard (F10 or Alt alone): the letter there opens nothing either, nor do the arrows.
    for (const Qt::Key then : {Qt::Key_I, Qt::Key_Right, Qt::Key_Left}) {
        Press(Qt::Key_F10, Qt::NoModifier);
        ASSERT_TRUE(main.menuBar()->hasFocus() || QApplication::activePopupWidget());
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                              : QApplication::focusWidget(),
                            then);
            QCoreApplication::processEvents();
            EXPECT_FALSE(inquiry->isVisible()) << QKeySequence(then).toString().toStdString();
            EXPECT_NE(main.menuBar()->activeAction(), inquiry->menuAction())
                << QKeySequence(then).toString().toStdString();
        }
        for (int i = 0; i < 4 && QApplication::focusWidget() != box; ++i)
            QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                              : QApplication::focusWidget(),
                            Qt::Key_Escape);
        box->setFocus();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(claims, 0);
    // An Alt key the window is asked first about leaves the bar's greyed menus greyed.
    EXPECT_EQ(Opened(Qt::Key_E), reports);
    EXPECT_FALSE(inquiry->menuAction()->isEnabled()) << "an Alt key brought the greyed menu back";
    inquiry->menuAction()->setEnabled(true);
    EXPECT_EQ(Opened(Qt::Key_I), inquiry);
}

TEST_F(AltLetters, F10ReachesTheMenuBar) {
    Press(Qt::Key_F10, Qt::NoModifier);
    EXPECT_TRUE(QApplication::activePopupWidget() || main.menuBar()->hasFocus());
    EXPECT_EQ(main.menuBar()->activeAction(), reports->menuAction());
    EXPECT_EQ(xrays, 0);
}

// A window with a command shown with every page (a side bar's), and pages of its own with their commands and an
// inner set of tabs: where one letter shows twice the one nearest the page goes first, whatever page it stands on.
class AltPages : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QHBoxLayout(&window);
        pages = new QTabWidget(&window);
        diet = new QPushButton(QStringLiteral("Change &Diet"), &window);
        layout->addWidget(pages);
        layout->addWidget(diet);
        auto* requests = new QWidget;
        box = new QLineEdit(requests);
        save = new QPushButton(QStringLiteral("&Save"), requests);
        auto* first = new QVBoxLayout(requests);
        first->addWidget(box);
        first->addWidget(save);
        auto* notes = new QWidget;
        remove = new QPushButton(QStringLiteral("&Delete Selection"), notes);
        results = new QTabWidget(notes);
        results->addTab(new QWidget, QStringLiteral("&X-ray"));
        results->addTab(new QWidget, QStringLiteral("&Laboratory"));
        auto* second = new QVBoxLayout(notes);
        second->addWidget(remove);
        second->addWidget(results);
        pages->addTab(requests, QStringLiteral("&Send Requests"));
        pages->addTab(notes, QStringLiteral("&Nurses Notes"));
        pages->addTab(new QWidget, QStringLiteral("Vita&L Signs"));
        for (QPushButton* b : {diet, save, remove})
            QObject::connect(b, &QPushButton::clicked, [this, b] { pressed << b; });
        Show(&window);
        box->setFocus();
        QCoreApplication::processEvents();
    }
    // What the key pressed, once the pressed button has come up again (nothing: empty).
    QList<QPushButton*> PressedBy(Qt::Key key) {
        pressed.clear();
        Press(key, Qt::AltModifier);
        for (QPushButton* b : {diet, save, remove})
            if (b->isDown()) QTest::qWaitFor([b] { return !b->isDown(); });
        return pressed;
    }

    QWidget window;
    QTabWidget* pages = nullptr;
    QTabWidget* results = nullptr;
    QLineEdit* box = nullptr;
    QPushButton* diet = nullptr;
    QPushButton* save = nullptr;
    QPushButton* remove = nullptr;
    QList<QPushButton*> pressed;
};

TEST_F(AltPages, TheLetterGoesToTheOneNearestThePage) {
    // The page's Save before its own tab in front, the side bar's Diet where the page shows no D.
    EXPECT_EQ(PressedBy(Qt::Key_S), QList<QPushButton*>{save});
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(PressedBy(Qt::Key_D), QList<QPushButton*>{diet});
    EXPECT_THAT(PressedBy(Qt::Key_N), ::testing::IsEmpty());
    ASSERT_EQ(pages->currentIndex(), 1);
    // The page's Delete before the side bar's Diet; the tabs of the page before the window's.
    EXPECT_EQ(PressedBy(Qt::Key_D), QList<QPushButton*>{remove});
    EXPECT_THAT(PressedBy(Qt::Key_L), ::testing::IsEmpty());
    EXPECT_EQ(results->currentIndex(), 1);
    EXPECT_EQ(pages->currentIndex(), 1);
    // The tab in front has nothing to bring up: the window's tab takes the letter.
    EXPECT_THAT(PressedBy(Qt::Key_L), ::testing::IsEmpty());
    EXPECT_EQ(pages->currentIndex(), 2);
    // Back where no page command shows S, the tab takes it.
    EXPECT_THAT(PressedBy(Qt::Key_S), ::testing::IsEmpty());
    EXPECT_EQ(pages->currentIndex(), 0);
}

// A greyed command nearest the page keeps its letter: the key presses nothing else.
TEST_F(AltPages, AGreyedCommandOfThePageKeepsItsLetter) {
    pages->setCurrentIndex(1);
    remove->setEnabled(false);
    EXPECT_THAT(PressedBy(Qt::Key_D), ::testing::IsEmpty());
    EXPECT_EQ(pages->currentIndex(), 1);
    remove->setEnabled(true);
    EXPECT_EQ(PressedBy(Qt::Key_D), QList<QPushButton*>{remove});
}

} // namespace
