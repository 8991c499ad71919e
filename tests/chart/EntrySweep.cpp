#include "EntrySweep.h"
#include "Gestures.h"
#include "ScreenFit.h"
#include "StoredTexts.h"
#include "TabWalk.h"
#include "ValidationScript.h"
#include "core/frmRequestingDoctor.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeptEntries.h"
#include "platform/ui/ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QUuid>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace sweep {

namespace {

ui::EntryGrid* EntryGridOf(const QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* grid = dynamic_cast<ui::EntryGrid*>(p)) return grid;
    return nullptr;
}

// The boxes she types into; the box an entry grid floats over its cells is typed into through the grid.
QList<QPointer<QWidget>> TypingBoxes(QWidget* window) {
    QList<QPointer<QWidget>> boxes;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && IsTypingBox(w) && !EntryGridOf(w)) boxes << w;
    return boxes;
}

QString ValueOfBox(QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    if (auto* rich = qobject_cast<QTextEdit*>(w)) return rich->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->text();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    return {};
}

// A grid whose cells the nurse types: an entry grid, or a list with a cell she may edit in place. A grid she only
// reads and picks from is not one.
bool IsTypedGrid(QAbstractItemView* view) {
    if (dynamic_cast<ui::EntryGrid*>(view->parentWidget())) return true;
    if (view->editTriggers() == QAbstractItemView::NoEditTriggers || !view->model()) return false;
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->flags(model->index(r, c)) & Qt::ItemIsEditable) return true;
    return false;
}

QStringList CellsOf(QAbstractItemView* view) {
    QStringList cells;
    const QAbstractItemModel* model = view->model();
    if (!model) return cells;
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
    return cells;
}

// What a grid holds as the nurse sees it: its cells and, for an entry grid, its box.
QStringList GridState(QAbstractItemView* view) {
    QStringList state = CellsOf(view);
    if (auto* entry = dynamic_cast<ui::EntryGrid*>(view->parentWidget())) state << entry->txtEntry->text();
    return state;
}

QString NameOfGrid(QAbstractItemView* view) {
    QWidget* named = dynamic_cast<ui::EntryGrid*>(view->parentWidget()) ? view->parentWidget() : view;
    QString name = NameOfBox(view);
    if (named != view && !named->objectName().isEmpty()) name += QStringLiteral(" in ") + named->objectName();
    return name;
}

// The cell the nurse types into first: an entry grid's code column on its first row, another grid's first cell she
// may edit that shows.
QModelIndex FirstTypedCell(QAbstractItemView* view) {
    if (auto* entry = dynamic_cast<ui::EntryGrid*>(view->parentWidget()))
        return view->model()->index(entry->mshflexEntry->FixedRows(), entry->Config().firstEntryCol);
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            if ((model->flags(index) & Qt::ItemIsEditable) && !view->visualRect(index).isEmpty()) return index;
        }
    return {};
}

// The nurse clicks the cell and types into it: through the box an entry grid floats over it, or in place.
void TypeIntoCell(QAbstractItemView* view, const QModelIndex& cell) {
    gesture::ClickCell(view, cell.row(), cell.column());
    if (auto* entry = dynamic_cast<ui::EntryGrid*>(view->parentWidget())) {
        if (!entry->txtEntry->isVisible()) return; // the cell takes no typing now, by the window's rule
        if (QApplication::focusWidget() != entry->txtEntry) gesture::Click(entry->txtEntry);
        gesture::Type(QStringLiteral("7"));
        return;
    }
    const auto triggers = view->editTriggers();
    if (triggers & QAbstractItemView::AnyKeyPressed) {
        gesture::Type(QStringLiteral("7"));
        return;
    }
    if (triggers & QAbstractItemView::EditKeyPressed)
        gesture::Press(Qt::Key_F2);
    else
        gesture::DoubleClickCell(view, cell.row(), cell.column());
    gesture::Type(QStringLiteral("7"));
}

// The first item of a list the nurse ticks.
QModelIndex FirstTick(QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (!model) return {};
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            const Qt::ItemFlags flags = model->flags(index);
            // A tick box shows where the item holds a tick.
            if ((flags & Qt::ItemIsUserCheckable) && (flags & Qt::ItemIsEnabled) &&
                index.data(Qt::CheckStateRole).isValid())
                return index;
        }
    return {};
}

QStringList TicksOf(QAbstractItemView* view) {
    QStringList ticks;
    const QAbstractItemModel* model = view->model();
    if (!model) return ticks;
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            if (const QVariant tick = model->index(r, c).data(Qt::CheckStateRole); tick.isValid())
                ticks << model->index(r, c).data().toString() + u'=' + tick.toString();
    return ticks;
}

// The window's own Close or Exit, shown and enabled; a dialog's within it, not one of a window it holds open.
QAbstractButton* OwnClose(QWidget& window) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QString caption = QString(b->text()).remove(u'&').trimmed();
        if ((caption == QLatin1String("Close") || caption == QLatin1String("Exit")) && b->isVisible() &&
            b->isEnabled() && b->window() == window.window())
            return b;
    }
    return nullptr;
}

// A push button of the dialog that takes the keyboard, neither its way out nor its default.
QAbstractButton* AButtonOf(QWidget& window) {
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        const QString caption = QString(b->text()).remove(u'&').trimmed();
        if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus) && !b->isDefault() &&
            b->window() == window.window() && caption != QLatin1String("Close") && caption != QLatin1String("Exit") &&
            caption != QLatin1String("Cancel") && caption != QLatin1String("X"))
            return b;
    }
    return nullptr;
}

// What every box and every typed grid of the window holds, shown or not.
QStringList EveryEntry(QWidget* window) {
    QStringList values;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (IsTypingBox(w)) values << w->objectName() + u'=' + ValueOfBox(w);
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && IsTypedGrid(view))
            values << w->objectName() + u'=' + CellsOf(view).join(u'|');
        else if (view)
            values << w->objectName() + u'=' + TicksOf(view).join(u'|');
    }
    return values;
}

} // namespace

void ExpectOwnTitle(const QWidget& window, const QString& what) {
    // A window without a frame (the start's picture) has no title bar to name it.
    if (window.windowFlags() & Qt::FramelessWindowHint) return;
    ExpectOwnTitle(what, window.windowTitle());
}

void ExpectOwnTitle(const QString& what, const QString& title) {
    EXPECT_FALSE(title.trimmed().isEmpty()) << what.toStdString() << " shows no title";
    EXPECT_NE(title.trimmed().toLower(), QStringLiteral("quellmar")) << what.toStdString() << " is titled just Quellmar";
}

ui::Answer SweepPrompter::MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                                 int defaultButton) {
    // The title the nurse reads on the box.
    const auto box = ui::MessageBoxFor(text, buttons, title, icon, defaultButton);
    shownTitles.push_back({text, box->windowTitle()});
    if (typing) {
        ++said;
        return ui::EscapeAnswer(buttons);
    }
    if (saving) {
        ++said;
        // Once she has left a dialog the save opened (a sign-in) she no longer tries again.
        return declined ? ui::EscapeAnswer(buttons) : ui::DefaultAnswer(buttons, defaultButton);
    }
    return script_.MsgBox(text, buttons, title, icon, defaultButton);
}

int SweepPrompter::ShowModal(QDialog& dialog) {
    if (auto* validation = dynamic_cast<frmTransaction_UserValidation*>(&dialog);
        validation && saving && signs && !declined) {
        ++said;
        // A return or a cancellation asks her why as she signs.
        AnswerUserValidation(script_, QStringLiteral("N1001"), QStringLiteral("nurse1"),
                             validation->PostOrCancel == 1 ? QStringLiteral("NOT GIVEN") : QString());
        return script_.ShowModal(dialog);
    }
    // Where the hospital asks a supervisor's consent, the head nurse gives it.
    if (saving && signs && !declined && dynamic_cast<frmSupervisorAccessCode*>(&dialog)) {
        ++said;
        AnswerSupervisor(script_, QStringLiteral("HN2001"), QStringLiteral("head1"));
        return script_.ShowModal(dialog);
    }
    // The doctor who asked for it, as she names him: the unit's doctor of the demo.
    if (saving && signs && !declined && dynamic_cast<frmRequestingDoctor*>(&dialog)) {
        ++said;
        AnswerRequestingDoctor(script_, QStringLiteral("101"));
        return script_.ShowModal(dialog);
    }
    if (saving) {
        ++said;
        declined = true;
        declinedDialogs << (dialog.objectName().isEmpty() ? QString::fromLatin1(typeid(dialog).name())
                                                          : dialog.objectName());
        return QDialog::Rejected;
    }
    if (typing && filling) {
        // A dialog her entry opened (a request's remarks, a pick): she fills its empty boxes and takes it.
        ++said;
        script_.ExpectModal<QDialog>([](QDialog& d) {
            for (QWidget* w : d.findChildren<QWidget*>()) {
                if (!w->isVisible() || !w->isEnabled()) continue;
                const auto* line = qobject_cast<QLineEdit*>(w);
                const auto* plain = qobject_cast<QPlainTextEdit*>(w);
                const auto* rich = qobject_cast<QTextEdit*>(w);
                const bool empty = (line && !line->isReadOnly() && line->text().isEmpty() &&
                                    !qobject_cast<QAbstractSpinBox*>(line->parentWidget()) &&
                                    !qobject_cast<QComboBox*>(line->parentWidget())) ||
                                   (plain && !plain->isReadOnly() && plain->toPlainText().isEmpty()) ||
                                   (rich && !rich->isReadOnly() && rich->toPlainText().isEmpty());
                if (!empty) continue;
                gesture::Click(w);
                gesture::Type(QStringLiteral("R/O PNEUMONIA"));
            }
            for (QPushButton* b : d.findChildren<QPushButton*>()) {
                const QString caption = QString(b->text()).remove(u'&').trimmed();
                if (b->isVisible() && b->isEnabled() &&
                    (caption == QLatin1String("OK") || caption == QLatin1String("Ok") ||
                     caption == QLatin1String("Accept") || caption == QLatin1String("Select") ||
                     caption == QLatin1String("Yes"))) {
                    gesture::Click(b);
                    break;
                }
            }
            if (d.isVisible()) d.reject();
        });
        return script_.ShowModal(dialog);
    }
    if (typing) {
        // A look-up or a sign-in a box opened: its frame names it too.
        const QString name =
            dialog.objectName().isEmpty() ? QString::fromLatin1(typeid(dialog).name()) : dialog.objectName();
        ExpectOwnTitle(name, dialog.windowTitle());
        ++said;
        return QDialog::Rejected;
    }
    if (!swept && script_.Pending() == 0) {
        swept = true;
        script_.ExpectModal<QDialog>(sweep_);
    }
    return script_.ShowModal(dialog);
}

QString SweepPrompter::SaveFileName(const QString& title, const QString& suggested, const QString& filter) {
    return script_.SaveFileName(title, suggested, filter);
}

void SweepPrompter::ExpectTitledMessages() const {
    for (const auto& [text, title] : shownTitles)
        EXPECT_FALSE(title.trimmed().isEmpty()) << "the message \"" << text.toStdString() << "\" shows no title";
}

// Enter in a dialog that shows a default button is that button's press (its OK, its View): typed, not entered.
bool EnterPressesDefault(QWidget& window) {
    if (!qobject_cast<QDialog*>(&window)) return false;
    for (const QPushButton* b : window.findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled() && b->window() == &window) return true;
    return false;
}

void WorkEntries(QWidget& window, const QString& name, const Leaving& leaving, ScriptedPrompter& prompter,
                 SweepPrompter& sweeper) {
    ExpectOwnTitle(window, name);
    // As it opens, the keyboard is never on the way out where there is an entry to take it: Enter, the nurse's first
    // key, would close the window.
    const auto hasEntry = [&window] {
        for (QWidget* w : window.findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                (IsTypingBox(w) || qobject_cast<QAbstractItemView*>(w)))
                return true;
        return false;
    };
    if (auto* first = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        first && window.isAncestorOf(first) && hasEntry()) {
        const QString caption = QString(first->text()).remove(u'&').trimmed();
        EXPECT_FALSE(caption == QLatin1String("Close") || caption == QLatin1String("Exit") ||
                     caption == QLatin1String("X") || caption == QLatin1String("Cancel"))
            << name.toStdString() << " opens with the keyboard on its " << caption.toStdString();
    }
    const bool dialog = qobject_cast<QDialog*>(&window) != nullptr;
    const QPointer<QWidget> shown = &window;
    const auto stillShown = [&](const QString& where) {
        if (shown && shown->isVisible()) return true;
        sweeper.typing = false;
        ADD_FAILURE() << "Enter in " << where.toStdString() << " closed " << name.toStdString();
        return false;
    };
    // Enter after typing: what was typed stays, or the window says why it did not take it.
    const auto enter = [&](const QString& where, const std::function<bool()> typingGone) {
        const int saidBefore = sweeper.said;
        gesture::Enter();
        if (!stillShown(where)) return false;
        EXPECT_FALSE(typingGone() && sweeper.said == saidBefore)
            << "Enter in " << where.toStdString() << " of " << name.toStdString()
            << " dropped what was typed without a word";
        return true;
    };

    // Typing, and Enter in each box and grid: whatever they say meanwhile is answered with its safe button. What
    // the nurse changed is what the window must keep: each box and grid as it is at the end against what it held
    // when she came to it (a box may refuse a key by its own rule, a grid a code it does not know).
    sweeper.typing = true;
    std::vector<std::function<bool()>> changes;
    QStringList names;
    const QList<QPointer<QWidget>> boxes = TypingBoxes(&window);
    for (const QPointer<QWidget>& box : boxes) {
        if (!box || !box->isVisible() || !box->isEnabled()) continue;
        const QString loaded = ValueOfBox(box);
        const QString where = NameOfBox(box);
        changes.push_back([box, loaded] { return box && ValueOfBox(box) != loaded; });
        names << where;
        gesture::Click(box);
        if (qobject_cast<QAbstractSpinBox*>(box)) {
            // A date, a time or a number is stepped, as a typed digit may not make one.
            gesture::Press(Qt::Key_Up);
            if (box && ValueOfBox(box) == loaded) gesture::Press(Qt::Key_Down), gesture::Press(Qt::Key_Down);
        } else {
            gesture::Type(QStringLiteral("7"));
        }
        if (!box) continue;
        const QString typed = ValueOfBox(box);
        if (typed == loaded || EnterPressesDefault(window) || leaving.enterSubmits.contains(box->objectName()))
            continue;
        const bool searches = leaving.searches.contains(box->objectName());
        if (!enter(where, [box, typed, searches] {
                return !searches && box && ValueOfBox(box) != typed && ValueOfBox(box).isEmpty();
            }))
            return;
    }
    QList<QPointer<QAbstractItemView>> grids;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (view->isVisible() && view->isEnabled() && IsTypedGrid(view)) grids << view;
    for (const QPointer<QAbstractItemView>& grid : grids) {
        if (!grid || !grid->isVisible() || !grid->isEnabled()) continue;
        const QModelIndex cell = FirstTypedCell(grid);
        if (!cell.isValid()) continue;
        const QString where = NameOfGrid(grid);
        const QStringList loaded = GridState(grid);
        changes.push_back([grid, loaded] { return grid && GridState(grid) != loaded; });
        names << where;
        TypeIntoCell(grid, cell);
        if (!grid) continue;
        const QStringList typed = GridState(grid);
        if (typed == loaded || EnterPressesDefault(window)) continue;
        // The row typed into the grid is in its cells or still in its box.
        if (!enter(where, [grid, loaded] { return grid && GridState(grid) == loaded; })) return;
    }
    // A list she only picks from holds her ticks: she ticks its first item (or unticks it) by the space bar.
    QList<QPointer<QAbstractItemView>> lists;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (view->isVisible() && view->isEnabled() && !IsTypedGrid(view) && FirstTick(view).isValid()) lists << view;
    for (const QPointer<QAbstractItemView>& list : lists) {
        if (!list || !list->isVisible() || !list->isEnabled()) continue;
        const QModelIndex item = FirstTick(list);
        if (!item.isValid()) continue;
        const QString where = NameOfBox(list);
        const QStringList loaded = TicksOf(list);
        changes.push_back([list, loaded] { return list && TicksOf(list) != loaded; });
        names << where + QStringLiteral(" (ticks)");
        gesture::ClickCell(list, item.row(), item.column());
        if (list && TicksOf(list) == loaded) gesture::Press(Qt::Key_Space);
        if (!shown || !shown->isVisible()) {
            sweeper.typing = false;
            ADD_FAILURE() << "a tick in " << where.toStdString() << " closed " << name.toStdString();
            return;
        }
    }
    sweeper.typing = false;
    QStringList unchanged;
    for (size_t i = 0; i < changes.size(); ++i)
        if (!changes[i]()) unchanged << names[int(i)];
    const bool changed = unchanged.size() < names.size();
    const QStringList typed = EveryEntry(&window);
    // What she types where it only finds (the patient list's search) is no work of hers.
    EXPECT_EQ(ui::HasUnsavedEntries(&window), changed && !ui::IsTypedToFind(&window))
        << name.toStdString() << ": the watch of its entries; unchanged: "
        << unchanged.join(QStringLiteral(", ")).toStdString();

    if (leaving.stays) {
        // Escape and the close box do nothing, and ask nothing: the window waits for what it asks for.
        if (dialog) gesture::Escape();
        gesture::CloseBox(&window);
        EXPECT_EQ(prompter.Pending(), 0);
        ASSERT_TRUE(shown && shown->isVisible()) << name.toStdString() << " stays until it has what it asks for";
        EXPECT_EQ(EveryEntry(&window), typed) << name.toStdString() << " keeps every entry";
        if (dialog) static_cast<QDialog&>(window).QDialog::done(QDialog::Rejected);
        return;
    }
    if (leaving.escapeDoesNothing) {
        gesture::Escape();
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(prompter.Pending(), 0);
        ASSERT_TRUE(shown && shown->isVisible()) << name.toStdString() << ": Escape does nothing there";
        EXPECT_EQ(EveryEntry(&window), typed) << name.toStdString() << " keeps every entry after Escape";
    }
    // Where Escape does nothing the close box is the way out that asks.
    const bool escapes = dialog && !leaving.escapeDoesNothing;
    const ui::Closing closing = leaving.closing;
    const QString& question = leaving.question;
    if (closing == ui::Closing::AtOnce || !changed) {
        if (leaving.asksUntouched) prompter.ExpectMessage(question, ui::Answer::Yes);
        if (escapes)
            gesture::Escape();
        else
            gesture::CloseBox(&window);
        EXPECT_TRUE(!shown || !shown->isVisible()) << name.toStdString() << " closes at once";
        return;
    }
    // With entries typed, a question whose Yes drops them preselects No: Enter on it keeps them. (A question whose
    // Yes saves them is answered by Escape.)
    const auto press =
        leaving.letsGo == ui::Answer::Yes ? ScriptedPrompter::Press::Enter : ScriptedPrompter::Press::Escape;
    if (escapes) {
        prompter.ExpectMessagePressing(question, press);
        gesture::Escape();
        EXPECT_EQ(prompter.Pending(), 0) << name.toStdString() << ": Escape asked nothing";
        ASSERT_TRUE(shown && shown->isVisible()) << "No to Escape's question keeps " << name.toStdString();
        EXPECT_EQ(EveryEntry(&window), typed) << "No to Escape's question keeps every entry";
        // Escape that reaches the dialog itself asks the same, and so does Escape with the keyboard on one of its
        // buttons.
        prompter.ExpectMessagePressing(question, press);
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(prompter.Pending(), 0) << name.toStdString() << ": Escape on the dialog itself asked nothing";
        ASSERT_TRUE(shown && shown->isVisible()) << "No to Escape's question keeps " << name.toStdString();
        EXPECT_EQ(EveryEntry(&window), typed) << "No to Escape's question keeps every entry";
        // (A box whose check on leaving refuses what was typed keeps the keyboard to itself: no button takes it.)
        QAbstractButton* button = AButtonOf(window);
        if (button) {
            const int saidBefore = sweeper.said;
            sweeper.typing = true;
            button->setFocus(Qt::TabFocusReason);
            sweeper.typing = false;
            if (sweeper.said != saidBefore || EveryEntry(&window) != typed || gesture::Focused() != button)
                button = nullptr;
        }
        if (button) {
            prompter.ExpectMessagePressing(question, press);
            gesture::Escape();
            EXPECT_EQ(prompter.Pending(), 0) << name.toStdString() << ": Escape on its button "
                                             << NameOfBox(button).toStdString() << " asked nothing";
            ASSERT_TRUE(shown && shown->isVisible()) << "No to Escape's question keeps " << name.toStdString();
            EXPECT_EQ(EveryEntry(&window), typed) << "No to Escape's question keeps every entry";
        }
    }
    if (!dialog && closing == ui::Closing::AsksItself) {
        // Escape in a window of the main window asks as its Exit does.
        prompter.ExpectMessagePressing(question, press);
        gesture::Escape();
        EXPECT_EQ(prompter.Pending(), 0) << name.toStdString() << ": Escape asked nothing";
        ASSERT_TRUE(shown && shown->isVisible()) << "Enter on Escape's question keeps " << name.toStdString();
        EXPECT_EQ(EveryEntry(&window), typed) << "Enter on Escape's question keeps every entry";
    }
    if (press == ScriptedPrompter::Press::Enter) {
        prompter.ExpectMessagePressing(question, press);
        EXPECT_FALSE(gesture::CloseBox(&window));
        EXPECT_EQ(prompter.Pending(), 0) << name.toStdString() << ": the close box asked nothing";
        ASSERT_TRUE(shown && shown->isVisible()) << "Enter on the close box's question keeps " << name.toStdString();
        EXPECT_EQ(EveryEntry(&window), typed) << "Enter on the close box's question keeps every entry";
    }
    prompter.ExpectMessagePressing(question, ScriptedPrompter::Press::CloseBox);
    EXPECT_FALSE(gesture::CloseBox(&window));
    EXPECT_EQ(prompter.Pending(), 0) << name.toStdString() << ": the close box asked nothing";
    ASSERT_TRUE(shown && shown->isVisible()) << "No to the close box's question keeps " << name.toStdString();
    EXPECT_EQ(EveryEntry(&window), typed) << "No to the close box's question keeps every entry";
    // Its own Close or Exit is a close like the others (a window that asks itself asks there by its own rule).
    if (QAbstractButton* own = closing == ui::Closing::AsksAboutUnsavedEntries ? OwnClose(window) : nullptr) {
        prompter.ExpectMessagePressing(question, ScriptedPrompter::Press::Escape);
        gesture::Click(own);
        EXPECT_EQ(prompter.Pending(), 0) << name.toStdString() << ": its own " << own->text().toStdString()
                                         << " asked nothing";
        ASSERT_TRUE(shown && shown->isVisible()) << "No to its own close's question keeps " << name.toStdString();
        EXPECT_EQ(EveryEntry(&window), typed) << "No to its own close's question keeps every entry";
    }
    prompter.ExpectMessage(question, leaving.letsGo);
    EXPECT_TRUE(gesture::CloseBox(&window));
    EXPECT_TRUE(!shown || !shown->isVisible()) << "Yes lets " << name.toStdString() << " go";
}

namespace {

void Leave(QWidget& window) {
    if (auto* d = qobject_cast<QDialog*>(&window))
        d->QDialog::done(QDialog::Rejected);
    else
        window.hide();
}

} // namespace

namespace {

enum class Road { Menu, CtrlV, InputMethod };

struct Brought {
    Road road;
    QString text;
};

// The roads and texts of the sweep: every road brings the junk; the rest are spread over the roads so that each
// road meets a line break and a format character.
const std::vector<Brought>& BroughtTexts() {
    static const std::vector<Brought> texts = {
        {Road::Menu, kPastedJunk},
        {Road::Menu, QStringLiteral("88\n92")},
        {Road::Menu, QStringLiteral("7\u200F3")},
        {Road::CtrlV, kPastedJunk},
        {Road::CtrlV, QStringLiteral("12\t80")},
        {Road::CtrlV, QStringLiteral("\u200E37")},
        {Road::InputMethod, kPastedJunk},
        {Road::InputMethod, QStringLiteral("37\u00E0\"")},
        {Road::InputMethod, QStringLiteral("36\n37")},
        {Road::InputMethod, QStringLiteral("3\u200B7")},
    };
    return texts;
}

std::string NameOf(Road road) {
    switch (road) {
    case Road::Menu:
        return "by its menu's Paste";
    case Road::CtrlV:
        return "by Ctrl+V";
    case Road::InputMethod:
        return "by an input method's commit";
    }
    return {};
}

// The keys that type the text, a letter beyond ASCII (a composed "à") by the key of a keyboard that has it.
void TypeByKeys(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::KeyAction::Click, box, key, QString(c), Qt::NoModifier);
        }
    }
}

bool EndsALine(QChar c) {
    return c.unicode() < 32 || c.unicode() == 127 || c.unicode() == 0x2028 || c.unicode() == 0x2029;
}

// Why what a box holds is not what its keys could have typed of `brought` over its text `before`; empty when it is.
QString Unkeyable(const QString& held, const QString& brought, const QString& before) {
    for (const QChar c : held) {
        if (EndsALine(c)) return QStringLiteral("a line break or tab");
        if (c.category() == QChar::Other_Format) return QStringLiteral("a format character");
    }
    qsizetype lineEnd = 0;
    while (lineEnd < brought.size() && !EndsALine(brought[lineEnd]))
        ++lineEnd;
    // Nothing came in: the box refused the first key, and what it showed stays as it does under that key.
    if (held == before) return {};
    if (lineEnd < brought.size() && !brought.left(lineEnd).startsWith(held, Qt::CaseInsensitive))
        return QStringLiteral("two values run together");
    return {};
}

// Brings the text into the box by its road over what it holds; false when the box shows no menu with a Paste.
bool Bring(QLineEdit* box, const Brought& brought) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    if (brought.road == Road::InputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(brought.text);
        QCoreApplication::sendEvent(box, &commit);
        return true;
    }
    gesture::Copy(brought.text);
    if (brought.road == Road::CtrlV) {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return true;
    }
    gesture::RightClick(box);
    return gesture::ClickMenuItem(QStringLiteral("Paste"));
}

} // namespace

void ExpectPastesTakenAsTyped(QWidget& window, const QString& name, SweepPrompter& sweeper) {
    const bool wasTyping = std::exchange(sweeper.typing, true);
    const QString kept = QGuiApplication::clipboard()->text();
    const std::string where = name.toStdString();
    for (const QPointer<QWidget>& w : TypingBoxes(&window)) {
        if (!w || !w->isVisible() || !w->isEnabled()) continue;
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w.data())) {
            if (spin->isReadOnly()) continue;
            const QString before = spin->text();
            gesture::Copy(kPastedJunk);
            spin->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
            if (w) EXPECT_EQ(spin->text(), before) << where << ", " << NameOfBox(spin).toStdString() << ": by Ctrl+V";
            continue;
        }
        auto* box = qobject_cast<QLineEdit*>(w.data());
        if (!box) continue;
        const QString before = box->text();
        bool menuShown = true;
        for (const Brought& brought : BroughtTexts()) {
            if (brought.road == Road::Menu && !menuShown) continue;
            const std::string road = NameOf(brought.road);
            if (!Bring(box, brought)) {
                menuShown = false;
                continue;
            }
            if (!w || !box->isVisible()) break;
            const QString pasted = box->text();
            const std::string what = where + ", " + NameOfBox(box).toStdString() + ", " + road + ": took \"" +
                                     pasted.toStdString() + "\" of \"" + brought.text.toStdString() + "\"";
            const QString why = Unkeyable(pasted, brought.text, before);
            EXPECT_TRUE(why.isEmpty()) << what << ", " << why.toStdString() << ", which its keys do not type";
            if (why.isEmpty()) {
                // What the same keys type into the emptied box.
                box->clear();
                TypeByKeys(box, pasted);
                if (!w) break;
                EXPECT_EQ(box->text(), pasted) << what << ", which its keys do not type";
            }
            box->setText(before);
        }
    }
    gesture::Copy(kept);
    sweeper.typing = wasTyping;
}

QAbstractButton* SaveCommand(QWidget& window, bool orAnyCommand) {
    QAbstractButton* other = nullptr;
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (!b->isVisible() || !b->isEnabled()) continue;
        const QString caption = QString(b->text()).remove(u'&').trimmed();
        static const QStringList leaves = {QStringLiteral("Close"), QStringLiteral("Exit"), QStringLiteral("Cancel"),
                                           QStringLiteral("X")};
        if (caption.isEmpty() || leaves.contains(caption, Qt::CaseInsensitive)) continue;
        for (const char* saves : {"Save", "Post", "Send", "OK", "Update", "Confirm", "Accept", "Verify"})
            if (caption.startsWith(QLatin1String(saves), Qt::CaseInsensitive)) return b;
        if (orAnyCommand && caption.startsWith(QLatin1String("Select"), Qt::CaseInsensitive)) return b;
        if (!other) other = b;
    }
    return orAnyCommand ? other : nullptr;
}

namespace {

// Every row of every table of the attached databases, each known by a print of its values: a row the save added or
// changed has a print the table did not hold before.

QStringList Schemas(db::Connection& db) {
    QStringList names;
    for (db::Recordset rs = db.Inspect(QStringLiteral("PRAGMA database_list")); !rs.Eof(); rs.MoveNext())
        if (rs.Fields(1).Text() != QLatin1String("temp")) names << rs.Fields(1).Text();
    return names;
}

// The tables of one attached database, as the embedded engine names them.
QStringList Tables(db::Connection& db, const QString& schema) {
    QStringList tables;
    for (db::Recordset rs = db.Inspect(
             QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
                 .arg(schema));
         !rs.Eof(); rs.MoveNext())
        tables << rs.Fields(0).Text();
    return tables;
}

template <typename Each> void ForEveryRow(db::Connection& db, Each each) {
    for (const QString& schema : Schemas(db)) {
        const QStringList tables = Tables(db, schema);
        for (const QString& table : tables) {
            const QString where = schema + u'.' + table;
            for (db::Recordset rs = db.Inspect(QStringLiteral("SELECT * FROM \"%1\".\"%2\"").arg(schema, table));
                 !rs.Eof(); rs.MoveNext()) {
                std::vector<QVariant> values;
                for (int c = 0; c < rs.FieldCount(); ++c)
                    values.push_back(rs.Fields(c).Value());
                each(where, rs.FieldNames(), values);
            }
        }
    }
}

size_t PrintOf(const std::vector<QVariant>& values) {
    size_t print = 0;
    for (const QVariant& v : values)
        print = qHashMulti(print, v.isNull() ? QStringLiteral("\x01null") : v.toString(), int(v.typeId()));
    return print;
}

} // namespace

RowCounts CountRows(db::Connection& db) {
    RowCounts counts;
    for (const QString& schema : Schemas(db))
        for (const QString& table : Tables(db, schema)) {
            db::Recordset rs = db.Inspect(QStringLiteral("SELECT COUNT(*) FROM \"%1\".\"%2\"").arg(schema, table));
            counts[schema + u'.' + table] = rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
        }
    return counts;
}

RowPrints PrintRows(db::Connection& db) {
    RowPrints prints;
    ForEveryRow(db, [&](const QString& table, const QStringList&, const std::vector<QVariant>& values) {
        prints[table].insert(PrintOf(values));
    });
    return prints;
}

QStringList RowsChangedSince(const RowPrints& before, db::Connection& db) {
    QStringList changed;
    RowPrints now;
    ForEveryRow(db, [&](const QString& table, const QStringList&, const std::vector<QVariant>& values) {
        const size_t print = PrintOf(values);
        now[table].insert(print);
        const auto held = before.find(table);
        if (held != before.end() && held->second.contains(print)) return;
        QStringList texts;
        for (const QVariant& v : values)
            texts << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        changed << table + QStringLiteral(": ") + texts.join(u'|');
    });
    for (const auto& [table, prints] : before) {
        const auto held = now.find(table);
        for (const size_t print : prints)
            if (held == now.end() || !held->second.contains(print)) changed << table + QStringLiteral(": a row gone");
    }
    return changed;
}

namespace {

// The texts left in the boxes for the save: each reaches a box by one road. Two readings run together, or a reading
// with a format character taken out, are values no key typed.
const std::vector<Brought>& TextsLeftForTheSave() {
    static const std::vector<Brought> texts = {
        {Road::Menu, QStringLiteral("88\n92")},
        {Road::CtrlV, QStringLiteral("12\t80")},
        {Road::InputMethod, QStringLiteral("36\n37")},
        {Road::Menu, QStringLiteral("7\u200F3")},
        {Road::CtrlV, QStringLiteral("\u200E37")},
        {Road::InputMethod, QStringLiteral("37\u00E0\"")},
        {Road::InputMethod, kPastedJunk},
    };
    return texts;
}

} // namespace

QString UntypedStored(const QVariant& value) {
    if (value.isNull()) return {};
    const QString text = value.toString();
    const bool number = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int ||
                        value.typeId() == QMetaType::Double;
    if (!number) {
        for (const QChar c : text) {
            if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029))
                return QStringLiteral("a line break or tab");
            if (c.category() == QChar::Other_Format) return QStringLiteral("a format character");
        }
    }
    // The readings run together, whole or cut at a box's length; a number box keeps only the whole.
    static const QStringList merged = {QStringLiteral("8892"), QStringLiteral("1280"), QStringLiteral("3637")};
    static const QStringList cut = {QStringLiteral("889"), QStringLiteral("128"), QStringLiteral("363"),
                                    QStringLiteral("73")};
    // A stamp the save takes from the clock (its milliseconds may read "128") is no reading.
    static const QRegularExpression stamp(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    if (!number && stamp.match(text.trimmed()).hasMatch()) return {};
    // Nor is a token the save draws at random, whatever digits fall in it.
    if (!number && !QUuid::fromString(text.trimmed()).isNull()) return {};
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (auto m = digits.globalMatch(text); m.hasNext();) {
        const QString run = m.next().captured();
        if (merged.contains(run) || (!number && cut.contains(run))) return QStringLiteral("two readings run together");
        if (number && run == QLatin1String("99999")) return QStringLiteral("a part of \"-99999<b>\"");
    }
    return {};
}

void ExpectSaveStoresOnlyTyped(QWidget& window, QAbstractButton& save, const QString& name, SweepPrompter& sweeper,
                               db::Connection& db) {
    const std::string where = name.toStdString();
    const QString kept = QGuiApplication::clipboard()->text();
    const bool wasTyping = std::exchange(sweeper.typing, true);
    size_t next = 0;
    QStringList left;
    for (const QPointer<QWidget>& w : TypingBoxes(&window)) {
        auto* box = qobject_cast<QLineEdit*>(w.data());
        if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
        const Brought& brought = TextsLeftForTheSave()[next++ % TextsLeftForTheSave().size()];
        if (!Bring(box, brought) || !w) continue;
        left << NameOfBox(box) + QStringLiteral("=\"") + box->text() + u'"';
    }
    gesture::Copy(kept);
    sweeper.typing = false;
    const RowPrints before = PrintRows(db);
    const QPointer<QAbstractButton> command(&save);
    sweeper.saving = true;
    sweeper.declined = false;
    if (command && command->isVisible() && command->isEnabled()) gesture::Click(command);
    sweeper.saving = false;
    sweeper.typing = wasTyping;
    ForEveryRow(db, [&](const QString& table, const QStringList& columns, const std::vector<QVariant>& values) {
        const auto held = before.find(table);
        if (held != before.end() && held->second.contains(PrintOf(values))) return;
        for (size_t c = 0; c < values.size(); ++c)
            if (const QString why = UntypedStored(values[c]); !why.isEmpty())
                ADD_FAILURE() << where << ": its save stored \"" << values[c].toString().toStdString() << "\" in "
                              << table.toStdString() << "." << columns[int(c)].toStdString() << ", "
                              << why.toStdString() << ", which no key typed; the boxes held "
                              << left.join(QStringLiteral(", ")).toStdString();
    });
}

bool TypeIntoEveryBox(QWidget& window, SweepPrompter& sweeper) {
    sweeper.typing = true;
    bool took = false;
    const QPointer<QWidget> shown(&window);
    for (const QPointer<QWidget>& box : TypingBoxes(&window)) {
        if (!box || !box->isVisible() || !box->isEnabled()) continue;
        const QString loaded = ValueOfBox(box);
        gesture::Click(box);
        if (qobject_cast<QAbstractSpinBox*>(box))
            gesture::Press(Qt::Key_Up);
        else
            gesture::Type(QStringLiteral("7"));
        if (box && ValueOfBox(box) != loaded) took = true;
    }
    // A cell of every grid she types rows into, and Enter there as she finishes a line; the first item of every
    // list she ticks.
    QList<QPointer<QAbstractItemView>> grids;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (view->isVisible() && view->isEnabled() && IsTypedGrid(view)) grids << view;
    for (const QPointer<QAbstractItemView>& grid : grids) {
        if (!shown || !shown->isVisible() || !grid || !grid->isVisible() || !grid->isEnabled()) continue;
        const QModelIndex cell = FirstTypedCell(grid);
        if (!cell.isValid()) continue;
        const QStringList loaded = GridState(grid);
        TypeIntoCell(grid, cell);
        if (!grid || GridState(grid) == loaded) continue;
        took = true;
        if (!EnterPressesDefault(window)) gesture::Enter();
    }
    QList<QPointer<QAbstractItemView>> lists;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (view->isVisible() && view->isEnabled() && !IsTypedGrid(view) && FirstTick(view).isValid()) lists << view;
    for (const QPointer<QAbstractItemView>& list : lists) {
        if (!shown || !shown->isVisible() || !list || !list->isVisible() || !list->isEnabled()) continue;
        const QModelIndex item = FirstTick(list);
        if (!item.isValid()) continue;
        const QStringList loaded = TicksOf(list);
        gesture::ClickCell(list, item.row(), item.column());
        if (list && TicksOf(list) == loaded) gesture::Press(Qt::Key_Space);
        if (list && TicksOf(list) != loaded) took = true;
    }
    // Where nothing else takes an entry, the first tick box she ticks.
    if (!took && shown && shown->isVisible())
        for (QCheckBox* tick : window.findChildren<QCheckBox*>())
            if (tick->isVisible() && tick->isEnabled()) {
                const QPointer<QCheckBox> box(tick);
                const bool before = tick->isChecked();
                gesture::Click(tick);
                took = box && box->isChecked() != before;
                break;
            }
    sweeper.typing = false;
    return took;
}

void PasteIntoEveryBox(QWidget& window, const QString& name, SweepPrompter& sweeper) {
    ExpectPastesTakenAsTyped(window, name, sweeper);
    Leave(window);
}

void WalkByTab(QWidget& window, const QString& name, const std::map<QString, QString>& entries,
               SweepPrompter& sweeper) {
    sweeper.typing = true;
    if (window.isWindow() && !window.isMaximized()) {
        // A dialog stands on the screen by itself: walked where it fits on each station screen. A maximized one
        // takes the work area the window manager gives it, whatever the screen.
        for (const auto& [screen, area] : {std::pair{"1366x768", kSmallScreenWorkArea},
                                           std::pair{"1920x1080 at 1.5 scale", kScaledScreenWorkArea}}) {
            ui::FitOnScreen(&window, area);
            QCoreApplication::processEvents();
            ExpectTabWalksRound(window, name + QStringLiteral(" on ") + QLatin1String(screen), entries, area);
        }
    } else {
        ExpectTabWalksRound(window, name, entries);
    }
    sweeper.typing = false;
    Leave(window);
}

namespace {

// A second line, a tab, a format character, and a length beyond any box's; the seeded texts carry besides every
// kind of character of the table of character classes.
const QString kSecondLine =
    QStringLiteral("\nSECOND LINE\t(ward 3)\u200F") + QStringLiteral(" as noted by the admitting clerk").repeated(12);

// The stored text seeded over `text`: the same text seeds alike wherever it stands, so a window that copies one
// stored text into another row writes what that row was seeded with.
QString Seeded(const QString& text) {
    return stored_texts::WithEveryClass(text + kSecondLine, static_cast<int>(qHash(text, 0) % 1000));
}

// A text a nurse or another system writes in words: a code, number, date or mark is none.
bool IsFreeText(const QString& column, const QVariant& value) {
    if (value.typeId() != QMetaType::QString) return false;
    const QString text = value.toString();
    if (text.size() < 2 || text.contains(u'\n')) return false;
    static const QRegularExpression keyLike(
        QStringLiteral("(id|code|num|no|nos|number|date|time|status|shift|type|flag|user|host|station|password|"
                       "access|rights?)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (keyLike.match(column).hasMatch()) return false;
    // Words, or a measurement kept as text (a height, a temperature).
    static const QRegularExpression words(
        QStringLiteral("[A-Za-z]{2,}.*\\s|\\s.*[A-Za-z]{2,}|[a-z]{3,}|^\\d{2,3}(\\.\\d+)?$"));
    return words.match(text).hasMatch();
}

// A value that is the seeded text cut (at its line break or tab, without its format character, trimmed), or the seeded
// text with a kind of character lost on its way (a CR LF written back as LF, a no-break space as a space, a
// byte-order mark dropped, a combining mark composed).
bool IsCutOf(const QVariant& value, const QString& seeded) {
    if (value.isNull() || value.typeId() != QMetaType::QString) return false;
    const QString text = value.toString();
    if (text.isEmpty() || text == seeded) return false;
    if (seeded.startsWith(text)) return true;
    const QString loose = stored_texts::Loosened(text);
    return !loose.isEmpty() && stored_texts::Loosened(seeded).startsWith(loose);
}

} // namespace

std::vector<StoredText> SeedStoredTexts(db::Connection& db) {
    std::vector<StoredText> seeded;
    for (const QString& schema : Schemas(db)) {
        const QStringList tables = Tables(db, schema);
        for (const QString& table : tables) {
            const QString where = schema + u'.' + table;
            std::vector<StoredText> found;
            for (db::Recordset rs =
                     db.Inspect(QStringLiteral("SELECT rowid AS SeedRow, * FROM \"%1\".\"%2\"").arg(schema, table));
                 !rs.Eof(); rs.MoveNext()) {
                const QStringList columns = rs.FieldNames();
                bool patients = false;
                for (int c = 1; c < columns.size(); ++c) {
                    const QString held = rs.Fields(c).Value().toString().trimmed();
                    if ((columns[c].compare(QLatin1String("IDNum"), Qt::CaseInsensitive) == 0 ||
                         columns[c].compare(QLatin1String("HospNum"), Qt::CaseInsensitive) == 0) &&
                        !held.isEmpty())
                        patients = true;
                }
                if (!patients) continue;
                for (int c = 1; c < columns.size(); ++c)
                    if (IsFreeText(columns[c], rs.Fields(c).Value()))
                        found.push_back({where, rs.Fields(0).Value().toLongLong(), columns[c],
                                         Seeded(rs.Fields(c).Text())});
            }
            for (const StoredText& t : found) {
                db.Inspect(QStringLiteral("UPDATE \"%1\".\"%2\" SET \"%3\" = ? WHERE rowid = ?")
                               .arg(t.table.section(u'.', 0, 0), t.table.section(u'.', 1), t.column),
                           {t.seeded, t.row});
                seeded.push_back(t);
            }
        }
    }
    return seeded;
}

QWidget* BoxHoldingNoStoredText(QWidget& within) {
    const auto usable = [](const QWidget* w) {
        return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
    };
    const QString mark = kSecondLine.mid(1, 11);
    for (QLineEdit* box : within.findChildren<QLineEdit*>())
        if (usable(box) && !box->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()) &&
            !qobject_cast<QComboBox*>(box->parentWidget()) && !box->text().contains(mark))
            return box;
    for (QPlainTextEdit* box : within.findChildren<QPlainTextEdit*>())
        if (usable(box) && !box->isReadOnly() && !box->toPlainText().contains(mark)) return box;
    for (QTextEdit* box : within.findChildren<QTextEdit*>())
        if (usable(box) && !box->isReadOnly() && !box->toPlainText().contains(mark)) return box;
    return nullptr;
}

void ExpectStoredTextsWhole(const std::vector<StoredText>& texts, db::Connection& db, const QString& name) {
    for (const StoredText& t : texts) {
        const QString schema = t.table.section(u'.', 0, 0);
        const QString table = t.table.section(u'.', 1);
        const db::Recordset row =
            db.Inspect(QStringLiteral("SELECT \"%3\" FROM \"%1\".\"%2\" WHERE rowid = ?").arg(schema, table, t.column),
                       {t.row});
        QVariant cut;
        if (!row.Eof()) {
            if (IsCutOf(row.Fields(0).Value(), t.seeded)) cut = row.Fields(0).Value();
        } else {
            // Written anew: the text is somewhere in the table whole, or nowhere cut.
            bool whole = false;
            for (db::Recordset rs = db.Inspect(
                     QStringLiteral("SELECT \"%3\" FROM \"%1\".\"%2\"").arg(schema, table, t.column));
                 !rs.Eof(); rs.MoveNext()) {
                if (rs.Fields(0).Value().toString() == t.seeded) whole = true;
                else if (IsCutOf(rs.Fields(0).Value(), t.seeded)) cut = rs.Fields(0).Value();
            }
            if (whole) cut = QVariant();
        }
        if (cut.isValid())
            ADD_FAILURE() << name.toStdString() << ": " << t.table.toStdString() << "." << t.column.toStdString()
                          << ", which the nurse did not touch, was stored as \"" << cut.toString().toStdString()
                          << "\" instead of \"" << t.seeded.toStdString() << "\" ("
                          << stored_texts::WhatWasLost(t.seeded, cut.toString()).toStdString() << ")";
    }
}

} // namespace sweep
