// The one rule every window opened by name follows when the nurse leaves it: entries she changed and did not save
// are asked about on Escape and on the close box; entries she put back as they were, entries a save wrote, a window
// she never touched and the window's own Close button ask nothing; a window registered to close at once does.
#include "Gestures.h"
#include "QuellmarTest.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UnsavedEntries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kLoseTypedQuestion = QStringLiteral("Close and lose what you typed?");

// One committed write, as a save or a print makes it.
void CommitAWrite(db::Connection& connection) {
    db::Transaction tx(connection);
    connection.OpenLocked(QStringLiteral("SELECT PHICOneDay FROM STATION..tbNursing_Settings"));
    connection.Execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET PHICOneDay = PHICOneDay"));
    tx.Commit();
}

// A small entry window: a box, a tick, two option buttons, a grid, Save (one committed write) and Close (closes at
// once).
class EntryProbe : public QDialog {
public:
    explicit EntryProbe(db::Connection& connection) {
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(QStringLiteral("loaded"), this);
        tick = new QCheckBox(QStringLiteral("E&xtra meal"), this);
        routine = new QRadioButton(QStringLiteral("&Routine"), this);
        stat = new QRadioButton(QStringLiteral("S&tat"), this);
        routine->setChecked(true);
        grid = new QTableWidget(2, 2, this);
        save = new QPushButton(QStringLiteral("&Save"), this);
        closeButton = new QPushButton(QStringLiteral("&Close"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{box, tick, routine, stat, grid, save, closeButton})
            layout->addWidget(w);
        connect(save, &QPushButton::clicked, this, [&connection] { CommitAWrite(connection); });
        connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    }
    QLineEdit* box;
    QCheckBox* tick;
    QRadioButton* routine;
    QRadioButton* stat;
    QTableWidget* grid;
    QPushButton* save;
    QPushButton* closeButton;
};

// A window of two pages, each with a box and a command that commits a write (Enter in the first page's box commits one
// too); the window's own Save around its pages commits one, and its own Print and the first page's Preview fill a
// print table for themselves.
class PagesProbe : public QDialog {
public:
    explicit PagesProbe(db::Connection& connection) {
        auto* layout = new QVBoxLayout(this);
        pages = new QTabWidget(this);
        const auto fillPrint = [&connection] {
            connection.Execute(QStringLiteral("STATION..Nurse_GetPostedMedicines ?"), {QStringLiteral("2612001")});
        };
        for (int i = 0; i < 2; ++i) {
            auto* page = new QWidget;
            auto* inside = new QVBoxLayout(page);
            box[i] = new QLineEdit(page);
            command[i] = new QPushButton(i == 0 ? QStringLiteral("&Add") : QStringLiteral("&View"), page);
            inside->addWidget(box[i]);
            inside->addWidget(command[i]);
            pages->addTab(page, i == 0 ? QStringLiteral("&Entry") : QStringLiteral("&Results"));
            connect(command[i], &QPushButton::clicked, this, [&connection] { CommitAWrite(connection); });
        }
        connect(box[0], &QLineEdit::returnPressed, this, [&connection] { CommitAWrite(connection); });
        preview = new QPushButton(QStringLiteral("Pre&view"), box[0]->parentWidget());
        box[0]->parentWidget()->layout()->addWidget(preview);
        connect(preview, &QPushButton::clicked, this, fillPrint);
        save = new QPushButton(QStringLiteral("&Save"), this);
        connect(save, &QPushButton::clicked, this, [&connection] { CommitAWrite(connection); });
        print = new QPushButton(QStringLiteral("&Print"), this);
        connect(print, &QPushButton::clicked, this, fillPrint);
        for (QPushButton* b : {command[0], command[1], preview, save, print})
            b->setAutoDefault(false);
        layout->addWidget(pages);
        layout->addWidget(save);
        layout->addWidget(print);
    }
    QTabWidget* pages;
    QLineEdit* box[2];
    QPushButton* command[2];
    QPushButton* preview;
    QPushButton* save;
    QPushButton* print;
};

class UnsavedEntriesRule : public QuellmarTest {
protected:
    void TearDown() override {
        ui::UnregisterWindow(kProbe);
        QuellmarTest::TearDown();
    }
    // Registers the probe closing by `closing` and opens it by name; `act` works in it while it is shown.
    template <typename Probe = EntryProbe>
    void Work(ui::Closing closing, const std::type_identity_t<std::function<void(Probe&)>>& act) {
        db::Connection& connection = Db();
        ui::RegisterWindow(
            kProbe,
            [&connection](const QVariantMap&) {
                Probe probe(connection);
                ui::ShowModal(probe);
                return QVariantMap();
            },
            closing);
        prompter().ExpectModal<Probe>(act);
        ui::OpenWindow(kProbe);
        prompter().VerifyDone();
    }
    const QString kProbe = QStringLiteral("frmEntryProbe");
};

// Each change the nurse makes is asked about, on Escape and on the close box alike.
TEST_F(UnsavedEntriesRule, EveryKindOfEntryChangedIsAskedAbout) {
    const struct {
        const char* what;
        std::function<void(EntryProbe&)> change;
    } changes[] = {
        {"a box typed into",
         [](EntryProbe& w) {
             gesture::Click(w.box);
             gesture::Type(QStringLiteral("x"));
         }},
        {"a tick",
         [](EntryProbe& w) {
             gesture::Click(w.tick, QPoint(8, w.tick->height() / 2));
             ASSERT_TRUE(w.tick->isChecked());
         }},
        // The key presses the box as a click does, the box seen going down and up.
        {"a tick by its Alt key",
         [](EntryProbe& w) {
             gesture::Click(w.box);
             gesture::Press(Qt::Key_X, Qt::AltModifier);
             ASSERT_TRUE(QTest::qWaitFor([&w] { return w.tick->isChecked(); }));
         }},
        {"an option by its Alt key",
         [](EntryProbe& w) {
             gesture::Click(w.box);
             gesture::Press(Qt::Key_T, Qt::AltModifier);
             ASSERT_TRUE(QTest::qWaitFor([&w] { return w.stat->isChecked(); }));
         }},
        {"a grid cell typed",
         [](EntryProbe& w) {
             gesture::DoubleClickCell(w.grid, 1, 1);
             gesture::Type(QStringLiteral("5"));
             gesture::Enter();
         }},
    };
    for (const auto& c : changes)
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (escape ? " / Escape" : " / close box"));
            Work(ui::Closing::AsksAboutUnsavedEntries, [&](EntryProbe& w) {
                c.change(w);
                prompter().ExpectMessagePressing(kLoseTypedQuestion, ScriptedPrompter::Press::Enter);
                if (escape) {
                    gesture::Escape();
                } else {
                    EXPECT_FALSE(gesture::CloseBox(&w));
                }
                ASSERT_TRUE(w.isVisible()) << "No keeps the window";
                prompter().ExpectMessage(kLoseTypedQuestion, ui::Answer::Yes);
                EXPECT_TRUE(gesture::CloseBox(&w));
            });
        }
}

// What is as it was loaded, or as it was last saved, is nothing to lose.
TEST_F(UnsavedEntriesRule, NothingToLoseAsksNothing) {
    const struct {
        const char* what;
        std::function<void(EntryProbe&)> work;
    } cases[] = {
        {"nothing touched", [](EntryProbe&) {}},
        {"clicked and looked at", [](EntryProbe& w) { gesture::Click(w.box); }},
        {"typed, then put back",
         [](EntryProbe& w) {
             gesture::Click(w.box);
             gesture::Type(QStringLiteral("x"));
             gesture::Press(Qt::Key_Backspace);
         }},
        {"typed, then saved",
         [](EntryProbe& w) {
             gesture::Click(w.box);
             gesture::Type(QStringLiteral("x"));
             gesture::Click(w.save);
         }},
    };
    for (const auto& c : cases)
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (escape ? " / Escape" : " / close box"));
            Work(ui::Closing::AsksAboutUnsavedEntries, [&](EntryProbe& w) {
                c.work(w);
                if (escape) {
                    gesture::Click(w.box);
                    gesture::Escape();
                } else {
                    EXPECT_TRUE(gesture::CloseBox(&w));
                }
                EXPECT_FALSE(w.isVisible());
            });
        }
}

// The window's own Close is a close like its close box: it asks, No keeps the window with what was typed and Yes
// lets it go. A window registered to close at once asks nothing either way.
TEST_F(UnsavedEntriesRule, OwnCloseAsksAndWindowsClosingAtOnceAskNothing) {
    Work(ui::Closing::AsksAboutUnsavedEntries, [this](EntryProbe& w) {
        gesture::Click(w.box);
        gesture::Type(QStringLiteral("x"));
        prompter().ExpectMessagePressing(QString::fromLatin1(ui::kLoseEntriesQuestion), ScriptedPrompter::Press::Enter);
        gesture::Click(w.closeButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.box->text().contains(u'x')) << w.box->text().toStdString();
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        gesture::Click(w.closeButton);
        EXPECT_FALSE(w.isVisible());
    });
    prompter().VerifyDone();
    const size_t asked = prompter().Messages().size();
    for (const bool escape : {true, false})
        Work(ui::Closing::AtOnce, [escape](EntryProbe& w) {
            gesture::Click(w.box);
            gesture::Type(QStringLiteral("x"));
            if (escape)
                gesture::Escape();
            else
                EXPECT_TRUE(gesture::CloseBox(&w));
            EXPECT_FALSE(w.isVisible());
        });
    EXPECT_EQ(prompter().Messages().size(), asked);
}

// What she changed and did not save is named with what it holds now: a pick from a drop-down list by the text it
// shows, and what she typed into one she types into.
TEST_F(UnsavedEntriesRule, APickIsNamedByWhatItShows) {
    ui::RegisterWindow(
        kProbe,
        [](const QVariantMap&) {
            QDialog window;
            window.setWindowTitle(QStringLiteral("Readings"));
            auto* layout = new QFormLayout(&window);
            auto* profile = new QComboBox(&window);
            profile->setObjectName(QStringLiteral("cmbProfile"));
            profile->addItems({QStringLiteral("Once Every Shift"), QStringLiteral("Every Hour")});
            profile->setCurrentIndex(-1);
            layout->addRow(QStringLiteral("Monitoring Profile"), profile);
            auto* start = new QComboBox(&window);
            start->setObjectName(QStringLiteral("cboStartTime"));
            start->setEditable(true);
            layout->addRow(QStringLiteral("Starting Time"), start);
            ui::ShowModal(window);
            return QVariantMap();
        },
        ui::Closing::AsksAboutUnsavedEntries);
    prompter().ExpectModal<QDialog>([](QDialog& w) {
        auto* profile = w.findChild<QComboBox*>(QStringLiteral("cmbProfile"));
        auto* start = w.findChild<QComboBox*>(QStringLiteral("cboStartTime"));
        ASSERT_TRUE(profile && start);
        gesture::Click(start->lineEdit());
        gesture::Type(QStringLiteral("10:01:00 AM"));
        profile->setFocus();
        gesture::Press(Qt::Key_Down);
        ASSERT_EQ(profile->currentText(), QStringLiteral("Once Every Shift"));
        const QString named = ui::UnsavedEntriesText();
        EXPECT_TRUE(named.contains(QStringLiteral(": Once Every Shift\n"))) << named.toStdString();
        EXPECT_TRUE(named.contains(QStringLiteral(": 10:01:00 AM\n"))) << named.toStdString();
        w.QDialog::done(QDialog::Rejected);
    });
    ui::OpenWindow(kProbe);
    prompter().VerifyDone();
}

// Only her gesture's own part's save settles what she typed: a watch's timer ticking meanwhile settles nothing, nor
// does a command of another page, nor a print or look that fills a print table for itself alone. Her page's own
// command, Enter in her box, work her gesture deferred, and the window's own Save around its pages settle it.
TEST_F(UnsavedEntriesRule, OnlyHerGesturesOwnPartsSaveSettlesWhatSheTyped) {
    const auto committedBy = [](const std::function<void(bool&)>& start) {
        bool written = false;
        start(written);
        ASSERT_TRUE(QTest::qWaitFor([&written] { return written; }));
    };
    const struct {
        const char* what;
        std::function<void(PagesProbe&)> write;
        bool settles;
    } writes[] = {
        {"a watch's timer ticking",
         [&](PagesProbe&) {
             QTimer watch;
             watch.setSingleShot(true);
             committedBy([&](bool& written) {
                 QObject::connect(&watch, &QTimer::timeout, [&] {
                     CommitAWrite(Db());
                     written = true;
                 });
                 watch.start(0);
             });
         },
         false},
        {"the other page's command",
         [](PagesProbe& w) {
             gesture::Click(w.pages->tabBar(), w.pages->tabBar()->tabRect(1).center());
             gesture::Click(w.command[1]);
             gesture::Click(w.pages->tabBar(), w.pages->tabBar()->tabRect(0).center());
         },
         false},
        {"the window's print that fills a print table", [](PagesProbe& w) { gesture::Click(w.print); }, false},
        {"her page's look that fills a print table", [](PagesProbe& w) { gesture::Click(w.preview); }, false},
        {"a look that only switches the database it reads",
         [&](PagesProbe&) { Db().Execute(QStringLiteral("USE STATION")); }, false},
        {"her page's own command", [](PagesProbe& w) { gesture::Click(w.command[0]); }, true},
        {"Enter in her box", [](PagesProbe&) { gesture::Press(Qt::Key_Return); }, true},
        {"her gesture's work deferred",
         [&](PagesProbe& w) {
             committedBy([&](bool& written) {
                 QTimer::singleShot(0, &w, [&] {
                     CommitAWrite(Db());
                     written = true;
                 });
             });
         },
         true},
        {"the window's own Save", [](PagesProbe& w) { gesture::Click(w.save); }, true},
    };
    for (const auto& c : writes) {
        SCOPED_TRACE(c.what);
        Work<PagesProbe>(ui::Closing::AsksAboutUnsavedEntries, [&](PagesProbe& w) {
            gesture::Click(w.box[0]);
            gesture::Type(QStringLiteral("x"));
            c.write(w);
            EXPECT_EQ(ui::HasUnsavedEntries(&w), !c.settles);
            if (!c.settles) prompter().ExpectMessage(kLoseTypedQuestion, ui::Answer::Yes);
            EXPECT_TRUE(gesture::CloseBox(&w));
        });
        prompter().VerifyDone();
    }
}

} // namespace
