#include "platform/ui/UnsavedEntries.h"
#include "platform/ui/KeptEntries.h"
#include "platform/db/PrivateFiles.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QShortcut>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace ui {

namespace {

bool IsEntry(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w))
        return true;
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && button->isCheckable();
}

// What an entry holds, as far as the nurse can change it: a box's text, a pick, a tick, a grid's cells.
QVariant ValueOf(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (const auto* e = qobject_cast<const QTextEdit*>(w)) return e->toPlainText();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->toPlainText();
    if (const auto* e = qobject_cast<const QComboBox*>(w))
        return QVariantList{e->currentIndex(), e->currentText()};
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return e->text();
    if (const auto* e = qobject_cast<const QAbstractButton*>(w)) return e->isChecked();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
        const QAbstractItemModel* model = view->model();
        if (!model) return {};
        // A list the nurse only reads and picks from holds her ticks alone: the rows the program loads into it again
        // (a panic value acknowledged, a list refreshed) are not hers. The rows she types through an entry grid's box,
        // a box the window floats over the grid's cells, or edits in place, are.
        const bool typedInto =
            dynamic_cast<const EntryGrid*>(view->parentWidget()) ||
            view->editTriggers() != QAbstractItemView::NoEditTriggers ||
            view->viewport()->findChild<const QLineEdit*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
        QVariantList cells;
        const int rows = model->rowCount();
        const int columns = model->columnCount();
        if (typedInto) cells << rows << columns;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const QModelIndex index = model->index(r, c);
                const QVariant tick = model->data(index, Qt::CheckStateRole);
                if (typedInto) cells << model->data(index, Qt::DisplayRole) << tick;
                else if (tick.isValid()) cells << model->data(index, Qt::DisplayRole) << tick;
            }
        return cells;
    }
    return {};
}

// The window a widget belongs to: the workspace's child window that holds it, or its own window. A pop-up (a
// list dropped from a box) belongs to the window of the box it drops from.
QWidget* WindowOf(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
        if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) return w;
    }
    return nullptr;
}

// A window's own Close or Exit, known by its caption.
bool IsCloseCommand(const QAbstractButton* button) {
    const QString caption = QString(button->text()).remove(u'&').trimmed();
    return caption == QLatin1String("Close") || caption == QLatin1String("Exit");
}

// Messages and file dialogs are the program's questions, never a window opened by name.
bool IsQuestion(const QWidget* w) {
    return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QFileDialog*>(w) ||
           qobject_cast<const QProgressDialog*>(w);
}

class Watch;

// A part of a window whose entries a save with an unknown outcome holds, and the save's mark.
struct Tie {
    QString mark;
    QPointer<QWidget> part;
    // The steps the window takes after this save of its own, run when it is found kept; none for any other save.
    QPointer<QObject> owner;
    std::function<void()> afterSaved;
    // The button whose press made the save.
    QPointer<QAbstractButton> press;
};
std::vector<Tie>& Ties() {
    static std::vector<Tie> ties;
    return ties;
}
// A button whose press is being answered now, and the count of her gestures made before it.
struct PressAnswered {
    QPointer<QAbstractButton> button;
    quint64 after;
};
// The presses being answered now, the latest last (a dialog the answer shows presses its own).
std::vector<PressAnswered>& PressesAnswered() {
    static std::vector<PressAnswered> presses;
    return presses;
}
bool BeingAnswered(const QAbstractButton* button) {
    const auto& presses = PressesAnswered();
    return std::any_of(presses.begin(), presses.end(), [button](const PressAnswered& p) { return p.button == button; });
}
// Her gestures counted, so that one can be told from another as earlier or later.
quint64& GesturesMade() {
    static quint64 made = 0;
    return made;
}
// A part whose save was found kept while a press in it was being answered (a dialog of the press let the settling
// run): the rest of that press sends nothing of the part again.
struct KeptMidPress {
    QPointer<QWidget> part;
    QPointer<QAbstractButton> press;
};
std::vector<KeptMidPress>& KeptMidPresses() {
    static std::vector<KeptMidPress> kept;
    return kept;
}
// A part whose save was found kept, the button that made it, and what the part's entries held once it was shown as
// saved: the same button pressed again over the same entries would send that save again.
struct KeptPress {
    QPointer<QWidget> part;
    QPointer<QAbstractButton> press;
    QVariantList entries;
};
std::vector<KeptPress>& KeptPresses() {
    static std::vector<KeptPress> kept;
    return kept;
}
void PressEnded(const QAbstractButton* button) {
    auto& presses = PressesAnswered();
    presses.erase(std::remove_if(presses.begin(), presses.end(),
                                 [button](const PressAnswered& p) { return !p.button || p.button == button; }),
                  presses.end());
    auto& kept = KeptMidPresses();
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [button](const KeptMidPress& k) { return !k.press || k.press == button; }),
               kept.end());
}
// The windows' own saves under way, innermost last.
struct Own {
    const OwnSave* save;
    QPointer<QObject> owner;
    std::function<void()> afterSaved;
};
std::vector<Own>& OwnSaves() {
    static std::vector<Own> saves;
    return saves;
}
// The parts that keep their own count of typed entries, and what saving them leaves.
QHash<const QWidget*, std::function<void()>>& Parts() {
    // Kept to the process's very end: a part destroyed after the statics still takes itself out.
    static auto* parts = new QHash<const QWidget*, std::function<void()>>;
    return *parts;
}
// The widget the nurse last pressed or typed in, in each window she worked in, and when: a save she started from a
// window is made from that widget's part (a dialog she answered for it, a validation, has closed by then).
struct TouchedLast {
    QPointer<QWidget> window;
    QPointer<QWidget> widget;
    quint64 gesture;
};
std::vector<TouchedLast>& LastTouched() {
    static std::vector<TouchedLast> touched;
    return touched;
}
void Touched(QWidget* window, QWidget* widget) {
    auto& touched = LastTouched();
    touched.erase(std::remove_if(touched.begin(), touched.end(),
                                 [window](const auto& t) { return !t.window || !t.widget || t.window == window; }),
                  touched.end());
    touched.push_back({window, widget, ++GesturesMade()});
}
const TouchedLast* LastTouchIn(const QWidget* window) {
    for (const TouchedLast& t : LastTouched())
        if (t.window == window) return &t;
    return nullptr;
}
QWidget* LastTouchedIn(const QWidget* window) {
    const TouchedLast* t = LastTouchIn(window);
    return t ? t->widget.data() : nullptr;
}
bool Within(const QWidget* w, const QWidget* part) {
    for (; w; w = w->parentWidget())
        if (w == part) return true;
    return false;
}

// What every entry of the part holds now, in its order.
QVariantList EntryValues(const QWidget* part) {
    QVariantList values;
    for (const QWidget* w : part->findChildren<QWidget*>())
        if (IsEntry(w)) values << ValueOf(w);
    return values;
}

// A page of a set of pages (a tab's page, a stacked page): a part of its window of its own.
bool IsPage(const QWidget* w) {
    const QWidget* parent = w ? w->parentWidget() : nullptr;
    return parent && !w->isWindow() && qobject_cast<const QStackedLayout*>(parent->layout());
}
// The part a widget belongs to: the innermost part that says what saving leaves, else the innermost page around it,
// else its window. A save made from a page never reaches the pages beside it.
QWidget* PartOf(QWidget* from) {
    QWidget* window = WindowOf(from);
    for (QWidget* w = from; w; w = w->parentWidget()) {
        if (Parts().contains(w)) return w;
        if (w == window) break;
    }
    for (QWidget* w = from; w && w != window; w = w->parentWidget())
        if (IsPage(w)) return w;
    return window;
}
// True when `w` lies in a part inside `outer` (a page, or a part that says what saving leaves), not `outer` itself.
bool InPartInside(const QWidget* w, const QWidget* outer) {
    for (; w && w != outer; w = w->parentWidget())
        if (Parts().contains(w) || IsPage(w)) return true;
    return false;
}
// True when the window holds parts of its own beside whatever the nurse does at its level.
bool HoldsParts(const QWidget* window) {
    for (auto p = Parts().cbegin(); p != Parts().cend(); ++p)
        if (p.key() != window && Within(p.key(), window)) return true;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    return std::any_of(children.begin(), children.end(),
                       [window](const QWidget* w) { return IsPage(w) && WindowOf(const_cast<QWidget*>(w)) == window; });
}
bool TiedUnsettled(const QWidget* w) {
    return std::any_of(Ties().begin(), Ties().end(), [w](const Tie& t) { return t.part && Within(w, t.part); });
}
// A save not settled yet holds entries of the window, or of a window around it.
bool TiedIn(const QWidget* window) {
    return std::any_of(Ties().begin(), Ties().end(), [window](const Tie& t) {
        return t.part && (Within(t.part, window) || Within(window, t.part));
    });
}
// Looks for the outcome of every save not settled yet; gives the parts whose entries a save found kept held.
std::vector<QPointer<QWidget>> SettleTies();
// The windows a save found kept closed as saved, while the close that found it is still on its way.
std::vector<QPointer<QWidget>>& ClosedAsSaved() {
    static std::vector<QPointer<QWidget>> closed;
    return closed;
}
bool TakeClosedAsSaved(const QWidget* window) {
    auto& closed = ClosedAsSaved();
    const auto found = std::find(closed.begin(), closed.end(), window);
    const bool was = found != closed.end();
    closed.erase(std::remove_if(closed.begin(), closed.end(),
                                [window](const QPointer<QWidget>& w) { return !w || w == window; }),
                 closed.end());
    return was;
}
// The gesture on `widget` found the save of its window's entries kept: the press was for entries that are saved now,
// and nothing of it may send them again. Her own Close or Exit still goes where the window stays open.
bool FoundKept(QWidget* widget, bool closes) {
    QWidget* window = WindowOf(widget);
    if (!window || !TiedIn(window)) return false;
    const std::vector<QPointer<QWidget>> kept = SettleTies();
    if (kept.empty()) return false;
    if (!window->isVisible()) return true;
    // A key or click in a part beside the saved one goes on.
    return !closes && std::any_of(kept.begin(), kept.end(),
                                  [widget](const QPointer<QWidget>& part) { return part && Within(widget, part); });
}

// Each watched window's watch, found without looking through the window's children: a window's hiding or closing
// hides each of its widgets, and each asks.
QHash<const QObject*, Watch*>& Watches() {
    static QHash<const QObject*, Watch*> watches;
    return watches;
}

class Watch : public QObject {
public:
    Watch(QWidget* window, Closing rule) : QObject(window), closing(rule), window_(window) {
        Watches().insert(window, this);
    }
    ~Watch() override {
        if (const auto it = Watches().constFind(window_); it != Watches().cend() && it.value() == this)
            Watches().erase(it);
    }

    void Touch(QWidget* entry) {
        for (const auto& [w, value] : before)
            if (w == entry) return;
        before.emplace_back(entry, ValueOf(entry));
    }
    bool Changed() const {
        SettleTies();
        // Entries a save with an unknown outcome holds are neither saved nor unsaved until it is settled.
        return std::any_of(before.begin(), before.end(), [](const auto& touched) {
            return touched.first && !TiedUnsettled(touched.first) && ValueOf(touched.first) != touched.second;
        });
    }
    // The entries of `part` count as saved; with `besideParts`, only those outside the parts it holds.
    void ForgetWithin(const QWidget* part, bool besideParts = false) {
        before.erase(std::remove_if(before.begin(), before.end(),
                                    [part, besideParts](const auto& touched) {
                                        return !touched.first ||
                                               (Within(touched.first, part) &&
                                                !(besideParts && InPartInside(touched.first, part)));
                                    }),
                     before.end());
    }
    void Forget() {
        before.clear();
        leaving = false;
    }
    // `byTheEnd`: the station's end closes the window.
    bool MayClose(bool byTheEnd = false) {
        const bool asks = closing == Closing::AsksAboutUnsavedEntries ||
                          (byTheEnd && endAsks && closing == Closing::AtOnce);
        if (!asks || leaving || !Changed()) return true;
        leaving = MsgBox(QString::fromLatin1(kLoseEntriesQuestion), Buttons::YesNo, QStringLiteral("Confirmation"),
                         Icon::Question, Answer::No) == Answer::Yes;
        return leaving;
    }

    Closing closing;
    // The patient its entries are typed for, as the kept entries name her; said by the window itself, it stays.
    QString patient;
    bool patientSaid = false;
    // Shown and not yet given the keyboard: its first focus is checked.
    bool fresh = false;
    std::vector<std::pair<QPointer<QWidget>, QVariant>> before;
    // The nurse agreed to drop her entries: the close that follows asks nothing more.
    bool leaving = false;
    // Closing at once by its rule, it is still asked about at the station's end.
    bool endAsks = false;

private:
    const QObject* window_;
};

Watch* WatchOf(const QWidget* window) { return window ? Watches().value(window) : nullptr; }

struct Opening {
    Closing closing;
    bool bound = false;
    std::vector<QWidget*> loadedBefore;
    // The window the nurse worked in last when the opening began: until she works in the new one, a write is the
    // opening's own (a list made ready as the window loads), never a save of her entries there.
    QPointer<QWidget> workedBefore;
    // The windows on the screen when the opening began. The workspace hides and shows them again as it brings the
    // opened window in front (one maximized at a time): such a window is none the opening opened, and keeps its rule
    // and what she typed there.
    std::vector<QPointer<QWidget>> shownBefore;
    // What the opener handed the window: the patient it works for among them.
    QVariantMap inputs;
};

std::vector<Opening>& Openings() {
    static std::vector<Opening> openings;
    return openings;
}

// The windows the nurse gave a key or a click to, the latest last.
std::vector<QPointer<QWidget>>& Worked() {
    static std::vector<QPointer<QWidget>> worked;
    return worked;
}

// The window the nurse gave a key or a click to last that is still on the screen, or null.
QWidget* LastWorkedShown() {
    const auto& worked = Worked();
    for (auto it = worked.rbegin(); it != worked.rend(); ++it)
        if (*it && (*it)->isVisible()) return *it;
    return nullptr;
}

bool ShownBefore(const Opening& opening, const QWidget* window) {
    return std::find(opening.shownBefore.begin(), opening.shownBefore.end(), window) != opening.shownBefore.end();
}

// The windows on the screen now: every watched window shown, and every top-level window shown.
std::vector<QPointer<QWidget>> ShownWindows() {
    std::vector<QPointer<QWidget>> shown;
    for (auto it = Watches().cbegin(); it != Watches().cend(); ++it)
        if (auto* window = qobject_cast<QWidget*>(it.value()->parent()); window && window->isVisible())
            shown.emplace_back(window);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.emplace_back(w);
    return shown;
}

std::function<QString(const QVariantMap&)>& PatientNamer() {
    static std::function<QString(const QVariantMap&)> namer;
    return namer;
}

// The patient a window opening now works for: the one its opener handed it, else (a window shown by another) the
// patient of the window she worked in last, else the one at hand.
QString PatientOfOpening(const QVariantMap* inputs) {
    if (!inputs) {
        QWidget* opener = nullptr;
        const auto& worked = Worked();
        for (auto it = worked.rbegin(); it != worked.rend() && !opener; ++it)
            if (*it && (*it)->isVisible()) opener = *it;
        if (const Watch* watch = WatchOf(opener); watch && !watch->patient.isEmpty()) return watch->patient;
    }
    return PatientNamer() ? PatientNamer()(inputs ? *inputs : QVariantMap()) : QString();
}

// Where the nurse last pressed, typed, double-clicked or answered in the window she last worked in that is still on the
// screen (a dialog she answered for a save has closed by then), or null.
QWidget* LastWorkedAt() {
    QWidget* window = LastWorkedShown();
    QWidget* touched = window ? LastTouchedIn(window) : nullptr;
    return touched ? touched : window;
}

// Where a save is made from: where she last worked, else where the keyboard is.
QWidget* SavedFrom() {
    QWidget* at = LastWorkedAt();
    return at ? at : QApplication::focusWidget();
}

// The part of her gesture being answered now: around the innermost press of hers being answered, unless she has worked
// in another window since (a dialog its answer opened); else around where she last worked. Null when she has worked
// in no window on the screen.
QWidget* PartOfGesture() {
    QWidget* at = LastWorkedAt();
    const TouchedLast* since = at ? LastTouchIn(WindowOf(at)) : nullptr;
    const auto& presses = PressesAnswered();
    for (auto it = presses.rbegin(); it != presses.rend(); ++it)
        if (QAbstractButton* press = it->button.data()) {
            if (since && since->gesture > it->after && since->window != WindowOf(press)) break;
            return PartOf(press);
        }
    return at ? PartOf(at) : nullptr;
}

// The loop level of each timer's tick being answered, the innermost last. A tick is no gesture of hers; a loop run
// inside it (a dialog she answers) is hers again.
std::vector<int>& TicksAnswered() {
    static std::vector<int> ticks;
    return ticks;
}
bool AnsweringATick() {
    return !TicksAnswered().empty() && TicksAnswered().back() == QThread::currentThread()->loopLevel();
}

void Bind(QWidget* window) {
    Opening& opening = Openings().back();
    opening.bound = true;
    WatchEntries(window, opening.closing);
    if (Watch* watch = WatchOf(window); watch && !watch->patientSaid) watch->patient = PatientOfOpening(&opening.inputs);
}

// Marked by TypedToFind: what is typed or picked there finds or filters.
const char* const kTypedToFind = "quellmarTypedToFind";
bool FindsOnly(const QWidget* w, const QWidget* window) {
    for (; w; w = w->parentWidget()) {
        if (w->property(kTypedToFind).toBool()) return true;
        if (w == window) break;
    }
    return false;
}

// The window the station closes as its close box would (the station's end reaching a dialog in front).
QPointer<QWidget>& ClosingAsItsCloseBox() {
    static QPointer<QWidget> window;
    return window;
}

class Watcher : public QObject {
public:
    static void Ensure() {
        static QPointer<Watcher> instance;
        if (!instance && qApp) {
            instance = new Watcher(qApp);
            qApp->installEventFilter(instance);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A timer's tick is answered here, so that what it writes is known as no gesture of hers. A deferral of her
        // own gesture's work (a single shot) stays hers.
        if (event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched)) {
            TicksAnswered().push_back(QThread::currentThread()->loopLevel());
            const auto answered = qScopeGuard([] { TicksAnswered().pop_back(); });
            watched->event(event);
            return true;
        }
        // A command's second key presses its button through a shortcut of its own: kept entries are not sent again.
        if (event->type() == QEvent::Shortcut)
            if (auto* key = qobject_cast<QShortcut*>(watched))
                if (auto* button = qobject_cast<QAbstractButton*>(key->parentWidget()))
                    return FoundKept(button, IsCloseCommand(button));
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const bool presses = Presses(button, event);
            if (presses && IsCloseCommand(button)) return HeldBack(button);
            // Let go off the button: the press is never answered.
            if (!presses && event->type() == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                PressEnded(button);
        }
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        // A tick or option given by its Alt key: no key or click reaches the box itself before it changes.
        case QEvent::Shortcut:
            return Gesture(widget, event);
        case QEvent::Close: {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(widget)) {
                closingFrame_ = frame;
                return false;
            }
            // The close box, or the workspace closing the window's frame (its close box, the station's exits).
            // Another close the window makes itself (a save done, a timer) follows its own rule.
            const bool closedFromOutside = event->spontaneous() ||
                                           (closingFrame_ && widget->parentWidget() == closingFrame_) ||
                                           (ClosingAsItsCloseBox() && widget == ClosingAsItsCloseBox());
            // A button of the window that closes it (its Ignore, its Cancel, whatever its caption) is a close like
            // its close box.
            const auto* dialog = qobject_cast<QDialog*>(widget);
            const bool closedByItsButton =
                pressedIn_ && WindowOf(pressedIn_) == widget && !(dialog && dialog->result() == QDialog::Accepted);
            if (!closedFromOutside && !closedByItsButton) return false;
            closingFrame_ = nullptr;
            // A save of its entries whose outcome was not known is looked for before the window or its own close asks.
            if (TiedIn(widget)) SettleTies();
            const bool byTheEnd = ClosingAsItsCloseBox() && widget == ClosingAsItsCloseBox();
            if (Watch* watch = WatchOf(widget); watch && !watch->MayClose(byTheEnd)) {
                event->ignore();
                return true;
            }
            // Its save found kept meanwhile closed it as saved: its own close has nothing left to ask about.
            if (TakeClosedAsSaved(widget) && !widget->isVisible()) {
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::Show:
            if (event->spontaneous() || WindowOf(widget) != widget || IsQuestion(widget)) return false;
            if (!Openings().empty() && !Openings().back().bound && !ShownBefore(Openings().back(), widget))
                Bind(widget);
            // Every other window and dialog the station shows (a remarks entry, a picker, a window's own dialog)
            // asks as well, unless it said otherwise before it showed.
            else if (!WatchOf(widget) && !qobject_cast<QMainWindow*>(widget))
                WatchEntries(widget, Closing::AsksAboutUnsavedEntries);
            if (Watch* watch = WatchOf(widget)) {
                watch->fresh = true;
                FollowButtons(widget);
            }
            return false;
        case QEvent::FocusIn:
            FirstKeyNotOnTheWayOut(widget);
            return false;
        case QEvent::Hide:
            // A closed window forgets; one only minimised keeps its entries. The workspace hides a window in its
            // frame while it lays out its frames (one maximized at a time, another brought in front and closed):
            // that window keeps its entries, and forgets them only once its frame has gone.
            if (!event->spontaneous())
                if (Watch* watch = WatchOf(widget)) {
                    auto* frame = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
                    if (!frame) {
                        watch->Forget();
                    } else {
                        QTimer::singleShot(0, watch, [window = QPointer<QWidget>(widget),
                                                      frame = QPointer<QMdiSubWindow>(frame)] {
                            if (!window || window->isVisible() || (frame && !frame->isHidden())) return;
                            if (Watch* w = WatchOf(window)) w->Forget();
                        });
                    }
                }
            return false;
        default:
            return false;
        }
    }

private:
    using QObject::QObject;

    QPointer<QMdiSubWindow> closingFrame_;
    // The button whose press is being answered now: a close of its window meanwhile is the button's.
    QPointer<QAbstractButton> pressedIn_;

    void ButtonPressed() {
        if (auto* button = qobject_cast<QAbstractButton*>(sender())) {
            pressedIn_ = button;
            // Another command of a part found kept (its Edit or Update opening it again) starts her work there
            // anew: the button that made the kept save saves afresh from then on.
            auto& kept = KeptPresses();
            kept.erase(std::remove_if(kept.begin(), kept.end(),
                                      [button](const KeptPress& k) {
                                          return !k.part || (k.press != button && Within(button, k.part));
                                      }),
                       kept.end());
            // A press let go outside its button was never answered: a new press starts afresh.
            PressEnded(button);
            PressesAnswered().push_back({button, GesturesMade()});
        }
    }
    void ButtonAnswered() {
        if (sender() == pressedIn_) pressedIn_ = nullptr;
        if (auto* button = qobject_cast<QAbstractButton*>(sender())) PressEnded(button);
    }

    // The window's buttons tell the watcher when they are pressed and when their press has been answered (after
    // the window's own work for it, connected before).
    void FollowButtons(QWidget* window) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            connect(b, &QAbstractButton::pressed, this, &Watcher::ButtonPressed, Qt::UniqueConnection);
            connect(b, &QAbstractButton::clicked, this, &Watcher::ButtonAnswered, Qt::UniqueConnection);
        }
    }

    // The event presses the button: the mouse let go over it, the space bar let go, Enter on it, its Alt key.
    static bool Presses(const QAbstractButton* button, const QEvent* event) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            return mouse->button() == Qt::LeftButton && button->isDown() &&
                   button->rect().contains(mouse->position().toPoint());
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            return key->key() == Qt::Key_Space && !key->isAutoRepeat() && button->isDown();
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                   !(key->modifiers() & ~Qt::KeypadModifier);
        }
        case QEvent::Shortcut: return true;
        default: return false;
        }
    }

    // A window that opens with the keyboard on its way out (Close, Exit, its X, Cancel) would close at the nurse's
    // first Enter: the keyboard goes on to the first box or list after it instead, where there is one.
    static void FirstKeyNotOnTheWayOut(QWidget* widget) {
        QWidget* window = WindowOf(widget);
        Watch* watch = WatchOf(window);
        if (!watch || !watch->fresh || widget == window) return;
        watch->fresh = false;
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button) return;
        const QString caption = QString(button->text()).remove(u'&').trimmed();
        if (!IsCloseCommand(button) && caption != QLatin1String("X") && caption != QLatin1String("Cancel")) return;
        for (QWidget* w = widget->nextInFocusChain(); w && w != widget; w = w->nextInFocusChain())
            if (WindowOf(w) == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                IsEntry(w) && !qobject_cast<QAbstractButton*>(w)) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
    }

    // A window's own Close or Exit is a close like its close box: with unsaved entries it asks first, and "No"
    // leaves the press unanswered. Answered Yes, the button is pressed and its own close asks nothing more.
    static bool HeldBack(QAbstractButton* button) {
        if (FoundKept(button, true)) return true;
        Watch* watch = WatchOf(WindowOf(button));
        if (!watch || watch->closing != Closing::AsksAboutUnsavedEntries || watch->leaving || !watch->Changed())
            return false;
        button->setDown(false);
        if (watch->MayClose()) button->click();
        return true;
    }

    static bool Gesture(QWidget* widget, QEvent* event) {
        QWidget* window = WindowOf(widget);
        if (!window) return false;
        auto& worked = Worked();
        worked.erase(std::remove_if(worked.begin(), worked.end(),
                                    [window](const QPointer<QWidget>& w) { return !w || w == window; }),
                     worked.end());
        worked.emplace_back(window);
        // What she does next in entries a save with an unknown outcome holds (save them again, say) first learns
        // whether the server kept them.
        if (event->type() != QEvent::ShortcutOverride) {
            Touched(window, widget);
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            // Escape leaves as her own Close does: the kept save found on the way, she still goes.
            const bool escape = event->type() == QEvent::KeyPress &&
                                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
            if (FoundKept(widget, escape || (button && IsCloseCommand(button)))) return true;
        }
        Watch* watch = WatchOf(window);
        if (!watch) return false;
        // Escape that reaches a dialog closes it.
        if (event->type() == QEvent::KeyPress && widget == window && qobject_cast<QDialog*>(window)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier))
                return !watch->MayClose();
        }
        watch->leaving = false;
        // What she types to find a patient or filter a list is none of her work.
        if (FindsOnly(widget, window)) return false;
        for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
            if (IsEntry(w)) watch->Touch(w);
            // The box floating over an entry grid types the grid's rows: those rows are what she entered.
            if (auto* grid = dynamic_cast<EntryGrid*>(w)) watch->Touch(grid->mshflexEntry);
        }
        return false;
    }
};

} // namespace

void WatchEntries(QWidget* window, Closing closing) {
    Watcher::Ensure();
    Watch* watch = WatchOf(window);
    if (!watch) watch = new Watch(window, closing);
    watch->closing = closing;
    watch->Forget();
    if (!watch->patientSaid) watch->patient = PatientOfOpening(nullptr);
}

void TypedToFind(QWidget* widget) {
    if (widget) widget->setProperty(kTypedToFind, true);
}

bool IsTypedToFind(QWidget* widget) { return FindsOnly(widget, WindowOf(widget)); }

void EntriesTypedFor(QWidget* window, const QString& patient) {
    Watcher::Ensure();
    Watch* watch = WatchOf(window);
    if (!watch) watch = new Watch(window, Closing::AsksAboutUnsavedEntries);
    watch->patient = patient;
    watch->patientSaid = true;
}

void NamePatientsBy(std::function<QString(const QVariantMap& inputs)> name) { PatientNamer() = std::move(name); }

QString KeptEntriesPatient(const QString& name, const QString& hospNum, const QString& idNum) {
    QStringList numbers;
    if (!hospNum.trimmed().isEmpty()) numbers << QStringLiteral("hospital no. ") + hospNum.trimmed();
    if (!idNum.trimmed().isEmpty()) numbers << QStringLiteral("admission no. ") + idNum.trimmed();
    if (numbers.isEmpty()) return name.trimmed();
    return (name.trimmed().isEmpty() ? QString() : name.trimmed() + u' ') + u'(' + numbers.join(QStringLiteral(", ")) +
           u')';
}

bool HasUnsavedEntries(QWidget* window) {
    const Watch* watch = WatchOf(window);
    return watch && watch->Changed();
}

bool MayDropUnsavedEntries(QWidget* window) {
    Watch* watch = WatchOf(window);
    return !watch || watch->MayClose();
}

bool CloseAsItsCloseBox(QWidget* window) {
    if (!window) return true;
    Watcher::Ensure();
    const QPointer<QWidget> before = ClosingAsItsCloseBox();
    ClosingAsItsCloseBox() = window;
    const bool closed = window->close();
    ClosingAsItsCloseBox() = before;
    return closed;
}

void EndAsksAbout(QWidget* window) {
    Watcher::Ensure();
    Watch* watch = WatchOf(window);
    if (!watch) watch = new Watch(window, Closing::AsksAboutUnsavedEntries);
    watch->endAsks = true;
}

namespace {
// An entry's value as words: a box's text, a pick, a tick, a list's ticked items.
QString Words(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("ticked") : QStringLiteral("not ticked");
    if (value.typeId() != QMetaType::QVariantList) return value.toString();
    const QVariantList cells = value.toList();
    // A drop-down list's pick (ValueOf): its place in the list, then the text it shows (or she typed into it).
    if (cells.size() == 2 && cells[0].typeId() == QMetaType::Int && cells[1].typeId() == QMetaType::QString)
        return cells[1].toString();
    // A list's value (ValueOf): each cell's text and its tick, a grid she types into led by its size. An item she
    // left unticked is none of hers: what is kept names what she ticked.
    qsizetype at = 0;
    if (cells.size() >= 2 && cells[0].typeId() == QMetaType::Int && cells[1].typeId() == QMetaType::Int &&
        cells.size() == 2 + 2 * qsizetype(cells[0].toInt()) * cells[1].toInt())
        at = 2;
    QStringList parts;
    for (; at + 1 < cells.size(); at += 2) {
        const QVariant& text = cells[at];
        const QVariant& tick = cells[at + 1];
        if (text.typeId() != QMetaType::QString || text.toString().isEmpty()) continue;
        if (tick.isValid() && tick.toInt() == Qt::Unchecked) continue;
        parts << text.toString();
    }
    return parts.join(QStringLiteral(" | "));
}

// A caption as she reads it: no mnemonic marks, no rich text, one line, without the colon that leads to the box.
QString Caption(QString text) {
    if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
    // A word broken over two lines of a narrow label ("Abdo-" / "men", "Head/" / "Neck") is one word again.
    static const QRegularExpression broken(QStringLiteral(R"((\w)-\s*\n\s*(\w))"));
    static const QRegularExpression slashed(QStringLiteral(R"(/\s*\n\s*)"));
    text.replace(broken, QStringLiteral("\\1\\2")).replace(slashed, QStringLiteral("/"));
    text.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    text = text.simplified();
    while (text.endsWith(u':') || text.endsWith(u'*')) text = text.chopped(1).trimmed();
    return text;
}

// A label that names something: a sign between two boxes ("/") names nothing.
bool Names(const QLabel* label) {
    const QString caption = Caption(label->text());
    return std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

const QLabel* AsLabel(QLayoutItem* item) {
    const auto* label = item && item->widget() ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label && Names(label) ? label : nullptr;
}

// The layout that holds the widget, its own parent's or one nested in it.
QLayout* LayoutHolding(QLayout* layout, const QWidget* w) {
    if (!layout) return nullptr;
    if (layout->indexOf(const_cast<QWidget*>(w)) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = LayoutHolding(layout->itemAt(i)->layout(), w)) return inner;
    return nullptr;
}

// The label the window's layout puts before the widget: a form's label for its field, the label left of it in its
// grid row (or above it in its column), the label just before it in a row or column of boxes.
const QLabel* LaidOutLabel(const QWidget* w) {
    QLayout* layout = w->parentWidget() ? LayoutHolding(w->parentWidget()->layout(), w) : nullptr;
    if (!layout) return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        if (const auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(w))))
            return Caption(label->text()).isEmpty() ? nullptr : label;
        return nullptr;
    }
    const int index = layout->indexOf(const_cast<QWidget*>(w));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        grid->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
        for (int c = col - 1; c >= 0; --c) {
            QLayoutItem* item = grid->itemAtPosition(row, c);
            if (!item) continue;
            if (const QLabel* label = AsLabel(item)) return label;
            if (item->widget() && IsEntry(item->widget())) break;
        }
        QLayoutItem* above = row > 0 ? grid->itemAtPosition(row - 1, col) : nullptr;
        return AsLabel(above);
    }
    for (int i = index - 1; i >= 0; --i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->spacerItem()) continue;
        return AsLabel(item);
    }
    return nullptr;
}

// The headings a grid of boxes sets over the box and its label (a shift's caption over its column of boxes, a
// group's over its rows), the outermost first; a title over the whole grid is none.
QStringList GridHeadings(const QWidget* w, const QLabel* label) {
    QLayout* layout = w->parentWidget() ? LayoutHolding(w->parentWidget()->layout(), w) : nullptr;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    if (!grid || !label || grid->indexOf(const_cast<QLabel*>(label)) < 0) return {};
    int row = 0, col = 0, rowSpan = 0, colSpan = 0;
    grid->getItemPosition(grid->indexOf(const_cast<QWidget*>(w)), &row, &col, &rowSpan, &colSpan);
    int labelRow = 0, labelCol = 0;
    grid->getItemPosition(grid->indexOf(const_cast<QLabel*>(label)), &labelRow, &labelCol, &rowSpan, &colSpan);
    if (labelRow != row) return {};
    std::vector<std::pair<int, QString>> above;
    for (int i = 0; i < grid->count(); ++i) {
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(i, &r, &c, &rs, &cs);
        if (r >= row || cs < 2 || cs >= grid->columnCount() || c > labelCol || c + cs <= col) continue;
        if (const QLabel* heading = AsLabel(grid->itemAt(i))) above.emplace_back(r, Caption(heading->text()));
    }
    std::stable_sort(above.begin(), above.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The outermost (a shift's caption) and the nearest (its group of rows).
    QStringList headings;
    if (!above.empty()) headings << above.front().second;
    if (above.size() > 1) headings << above.back().second;
    return headings;
}

// The innermost page around a widget (a tab's page, a stacked page), or null.
const QWidget* PageAround(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (IsPage(w)) return w;
    return nullptr;
}

// The label drawn nearest before the widget on the same page of its window: left of it on its line, else just above.
const QLabel* PlacedLabel(const QWidget* w, const QWidget* window) {
    const QRect box(w->mapTo(window, QPoint(0, 0)), w->size());
    const QWidget* page = PageAround(w);
    const QLabel* left = nullptr;
    const QLabel* above = nullptr;
    int leftGap = INT_MAX;
    int aboveGap = INT_MAX;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // Only the labels drawn on the box's own window: a question shown over it is a window of its own.
        if (label->window() != w->window() || !Names(label) || PageAround(label) != page || label->isHidden())
            continue;
        if (label->buddy() && label->buddy() != w) continue;
        const QRect r(label->mapTo(window, QPoint(0, 0)), label->size());
        // The box's first line: a tall box is labelled beside its top.
        const int middle = box.top() + std::min(box.height(), 24) / 2;
        if (r.top() <= middle && r.bottom() >= middle && r.right() <= box.left() + 4) {
            const int gap = box.left() - r.right();
            if (gap < leftGap && gap <= 160) {
                leftGap = gap;
                left = label;
            }
        } else if (r.bottom() <= box.top() + 4 && r.left() < box.right() && r.right() > box.left()) {
            const int gap = box.top() - r.bottom();
            if (gap < aboveGap && gap <= 24) {
                aboveGap = gap;
                above = label;
            }
        }
    }
    return left ? left : above;
}

// A table's columns as she sees them, each with its caption (the heading row a station grid holds, else the
// table's header); hidden columns left out.
struct SeenColumn {
    int column;
    QString caption;
};
std::vector<SeenColumn> SeenColumns(const QTableView* table) {
    std::vector<SeenColumn> seen;
    const QAbstractItemModel* model = table->model();
    const auto* flex = dynamic_cast<const FlexGrid*>(table);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (table->isColumnHidden(c) || table->columnWidth(c) <= 0) continue;
        QString caption;
        if (flex)
            for (int r = flex->FixedRows() - 1; r >= 0 && caption.isEmpty(); --r)
                caption = Caption(model->data(model->index(r, c), Qt::DisplayRole).toString());
        else if (!table->horizontalHeader()->isHidden())
            caption = Caption(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        seen.push_back({c, caption});
    }
    return seen;
}

// The innermost titled frame around a widget, or null.
const QGroupBox* FrameAround(const QWidget* w) {
    for (w = w->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (const auto* frame = qobject_cast<const QGroupBox*>(w); frame && !Caption(frame->title()).isEmpty())
            return frame;
    return nullptr;
}

// The entry as the window labels it: its accessible name, a tick's own caption, the label made its buddy, the label
// the layout or the window's drawing puts before it, the frame around it; empty when none does.
QString LabelOf(const QWidget* entry, const QWidget* window) {
    // A box floating over a grid's cell types that cell: it is named by the column she types in.
    const QTableView* under = nullptr;
    if (const auto* grid = dynamic_cast<const EntryGrid*>(entry->parentWidget()); grid && entry == grid->txtEntry)
        under = grid->mshflexEntry;
    else if (entry->parentWidget())
        under = qobject_cast<const QTableView*>(entry->parentWidget()->parentWidget());
    if (under && under->viewport() != entry->parentWidget() && !dynamic_cast<const EntryGrid*>(entry->parentWidget()))
        under = nullptr;
    if (under) {
        const int column = under->currentIndex().isValid() ? under->currentIndex().column() : -1;
        for (const SeenColumn& seen : SeenColumns(under))
            if (seen.column == column && !seen.caption.isEmpty()) return seen.caption;
    }
    // The only box of a titled frame is named by the frame.
    for (const QWidget* w = entry->parentWidget(); w && w != window; w = w->parentWidget())
        if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
            const QList<QWidget*> inside = frame->findChildren<QWidget*>();
            const bool alone = std::count_if(inside.begin(), inside.end(), [](const QWidget* i) {
                                   return IsEntry(i) && !qobject_cast<const QAbstractButton*>(i);
                               }) == 1;
            if (alone && !Caption(frame->title()).isEmpty() && !LaidOutLabel(entry)) return Caption(frame->title());
            break;
        }
    for (const QWidget* w = entry; w; w = w->parentWidget()) {
        if (!w->accessibleName().isEmpty()) return Caption(w->accessibleName());
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            if (const QString own = Caption(button->text()); !own.isEmpty()) return own;
        // A label in another frame lends the entry its key, not its name (Alt+A of a header's box reaching a list).
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == w && label->window() == w->window() && FrameAround(label) == FrameAround(w) &&
                !Caption(label->text()).isEmpty())
                return Caption(label->text());
        // A list or grid is named by a label of its own, never by the last box's label before it in a column.
        const bool list = qobject_cast<const QAbstractItemView*>(w);
        const QLayout* holding = w->parentWidget() ? LayoutHolding(w->parentWidget()->layout(), w) : nullptr;
        if (const QLabel* label = list && qobject_cast<const QBoxLayout*>(holding) ? nullptr : LaidOutLabel(w)) {
            QStringList words = GridHeadings(w, label);
            return (words << Caption(label->text())).join(QStringLiteral(" / "));
        }
        if (const QLabel* label = qobject_cast<const QAbstractItemView*>(w) ? nullptr : PlacedLabel(w, window))
            return Caption(label->text());
        // The box floating over an entry grid, or a list inside one: the grid as the window places it.
        if (!dynamic_cast<const EntryGrid*>(w->parentWidget())) break;
    }
    for (const QWidget* w = entry->parentWidget(); w && w != window; w = w->parentWidget())
        if (const auto* frame = qobject_cast<const QGroupBox*>(w); frame && !Caption(frame->title()).isEmpty())
            return Caption(frame->title());
    if (const auto* box = qobject_cast<const QLineEdit*>(entry); box && !box->placeholderText().isEmpty())
        return Caption(box->placeholderText());
    return Caption(entry->toolTip());
}

// A row's cells as ValueOf holds a grid she types into: its texts, in the model's columns.
using RowTexts = QStringList;
std::vector<RowTexts> RowsOf(const QVariant& value) {
    std::vector<RowTexts> rows;
    const QVariantList cells = value.toList();
    if (cells.size() < 2 || cells[0].typeId() != QMetaType::Int || cells[1].typeId() != QMetaType::Int) return rows;
    const int count = cells[0].toInt();
    const int columns = cells[1].toInt();
    if (cells.size() != 2 + 2 * qsizetype(count) * columns) return rows;
    for (int r = 0; r < count; ++r) {
        rows.emplace_back();
        for (int c = 0; c < columns; ++c) rows.back() << cells[2 + 2 * (qsizetype(r) * columns + c)].toString();
    }
    return rows;
}

// The lines of a table she types into that she typed or changed, each by the columns she sees: "Code: IE |
// Quantity: 1". Lines that were there before her first touch, and her emptied lines, are not hers to keep.
QStringList ChangedLines(const QTableView* table, const QVariant& before) {
    const QAbstractItemModel* model = table->model();
    std::vector<RowTexts> earlier = RowsOf(before);
    const auto* flex = dynamic_cast<const FlexGrid*>(table);
    const std::vector<SeenColumn> seen = SeenColumns(table);
    QStringList lines;
    for (int r = flex ? flex->FixedRows() : 0; r < model->rowCount(); ++r) {
        RowTexts now;
        for (int c = 0; c < model->columnCount(); ++c)
            now << model->data(model->index(r, c), Qt::DisplayRole).toString();
        if (const auto same = std::find(earlier.begin(), earlier.end(), now); same != earlier.end()) {
            earlier.erase(same);
            continue;
        }
        QStringList cells;
        for (const SeenColumn& column : seen) {
            const QModelIndex index = model->index(r, column.column);
            QString text = model->data(index, Qt::DisplayRole).toString();
            const QVariant tick = model->data(index, Qt::CheckStateRole);
            if (tick.isValid() && tick.toInt() != Qt::Unchecked)
                text = text.isEmpty() ? QStringLiteral("ticked") : text + QStringLiteral(" (ticked)");
            if (text.trimmed().isEmpty()) continue;
            cells << (column.caption.isEmpty() ? text : column.caption + QStringLiteral(": ") + text);
        }
        if (!cells.isEmpty()) lines << cells.join(QStringLiteral(" | "));
    }
    return lines;
}

// A value's further lines set under its first, so each entry stays one to read.
QString Indented(const QString& value) {
    QString text = value;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return text.replace(u'\n', QStringLiteral("\n    "));
}

// Each entry of the window she changed since it opened or last saved, a line each: those within `part` where one is
// given, else every one a save with an unknown outcome does not hold.
QString ChangedEntriesText(const Watch& watch, QWidget* window, const QWidget* part = nullptr) {
    QString entries;
    for (const auto& [entry, before] : watch.before) {
        if (!entry || (part ? !Within(entry, part) : TiedUnsettled(entry))) continue;
        const QVariant now = ValueOf(entry);
        if (now == before) continue;
        const QString label = LabelOf(entry, window);
        const auto* table = qobject_cast<const QTableView*>(entry.data());
        if (table && !RowsOf(now).empty()) {
            // A grid she types rows into: each line she typed or changed.
            const QString name = label.isEmpty() ? QStringLiteral("Line") : label + QStringLiteral(", line");
            for (const QString& line : ChangedLines(table, before))
                entries += QStringLiteral("  %1: %2\n").arg(name, Indented(line));
            continue;
        }
        const QString name = label.isEmpty() ? QStringLiteral("Entry") : label;
        entries += QStringLiteral("  %1: %2\n").arg(name, Indented(Words(now)));
    }
    return entries;
}

// The window's caption she sees (or its frame's), and the patient its entries are typed for.
QString WindowAndPatient(const Watch* watch, const QWidget* window) {
    QString caption = window ? window->windowTitle() : QString();
    if (caption.isEmpty() && window && window->parentWidget()) caption = window->parentWidget()->windowTitle();
    if (caption.isEmpty()) caption = QStringLiteral("A window");
    return !watch || watch->patient.isEmpty() ? caption : caption + QStringLiteral(", for ") + watch->patient;
}
} // namespace

QString UnsavedEntriesText() {
    QString text;
    for (auto it = Watches().cbegin(); it != Watches().cend(); ++it) {
        const Watch* watch = it.value();
        auto* window = qobject_cast<QWidget*>(watch->parent());
        if (!window || !watch->Changed()) continue;
        const QString entries = ChangedEntriesText(*watch, window);
        if (entries.isEmpty()) continue;
        text += WindowAndPatient(watch, window) + QStringLiteral("\n") + entries;
    }
    return text;
}

void WatchEveryWindow() { Watcher::Ensure(); }

bool AskToLeave(QWidget* window, const QString& question, bool typedWork, Answer preselected, Icon icon) {
    // She let its typed work go when the station's end asked about it: the close that follows asks nothing more.
    if (const Watch* watch = WatchOf(window); watch && watch->endAsks && watch->leaving) return true;
    // Entries a save with an unknown outcome holds are not dropped by leaving: the server holds them or not.
    if (typedWork && EntriesUnsettled(window)) typedWork = false;
    // The window may sit in a dialog of its own: the dialog's watch holds its entries.
    for (QWidget* w = window; w && !typedWork; w = w->parentWidget())
        typedWork = HasUnsavedEntries(w);
    return MsgBox(question, Buttons::YesNo, QStringLiteral("Confirmation"), icon,
                  typedWork ? Answer::No : preselected) == Answer::Yes;
}

void EscapeLeaves(QWidget* window, std::function<void()> leave) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, window, std::move(leave));
}

OpeningWindow::OpeningWindow(Closing closing) {
    Watcher::Ensure();
    Openings().push_back({closing, false, Forms::Loaded(), LastWorkedShown(), ShownWindows(), {}});
}

void OpeningWith(const QVariantMap& inputs) {
    if (!Openings().empty()) Openings().back().inputs = inputs;
}

OpeningWindow::~OpeningWindow() {
    // A window opened beside the others without being shown yet (the main window not on the screen) is the one
    // the opening loaded.
    Opening& opening = Openings().back();
    if (!opening.bound)
        for (QWidget* w : Forms::Loaded())
            if (std::find(opening.loadedBefore.begin(), opening.loadedBefore.end(), w) == opening.loadedBefore.end() &&
                !IsQuestion(w)) {
                Bind(w);
                break;
            }
    Openings().pop_back();
}

namespace {

// A window whose save was found kept, where no part of it says what saving leaves: it goes as a save that closes it
// goes, asking nothing (its entries are saved); the nurse opens it again to read what it holds now.
void CloseAsSaved(QWidget* window) {
    if (!window || !window->isVisible()) return;
    if (Watch* watch = WatchOf(window)) watch->Forget();
    TakeClosedAsSaved(nullptr);
    ClosedAsSaved().emplace_back(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        // Its own done may ask first; this close is none of the nurse's.
        dialog->QDialog::done(QDialog::Rejected);
        return;
    }
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        frame->hide();
        frame->deleteLater();
    }
    const std::vector<QWidget*> loaded = Forms::Loaded();
    if (std::find(loaded.begin(), loaded.end(), window) != loaded.end())
        Forms::Unload(window);
    else
        window->hide();
}

std::vector<QPointer<QWidget>> SettleTies() {
    std::vector<QPointer<QWidget>> keptIn;
    if (Ties().empty()) return keptIn;
    db::Connection* connection = nullptr;
    try {
        connection = &db::RunConnection();
    } catch (const db::Error&) {
        return keptIn;
    }
    // Settled ties are taken out before their parts hear of it: what a part does then may ask again.
    std::vector<std::pair<Tie, bool>> settled;
    std::vector<KeptMidPress> midPress;
    auto& ties = Ties();
    for (auto it = ties.begin(); it != ties.end();) {
        const db::Connection::Outcome outcome = it->part ? connection->OutcomeOf(it->mark)
                                                         : db::Connection::Outcome::NotKept;
        if (outcome == db::Connection::Outcome::Unknown) {
            ++it;
            continue;
        }
        settled.emplace_back(std::move(*it), outcome == db::Connection::Outcome::Kept);
        it = ties.erase(it);
    }
    for (const auto& [tie, kept] : settled) {
        const QPointer<QWidget>& part = tie.part;
        if (!part || !kept) continue;
        const QPointer<QWidget> window = WindowOf(part);
        keptIn.push_back(part);
        for (const PressAnswered& press : PressesAnswered())
            if (press.button && Within(press.button, part)) midPress.push_back({part, press.button});
        // Kept: the part's entries count as saved, as after its own save; no other part's are touched.
        const std::function<void()> saved = Parts().value(part);
        if (saved) saved();
        if (!part || !window) continue;
        // A save made at the level of a window that holds parts knows none of them: their entries stay hers.
        const bool windowOfParts = part == window && HoldsParts(window);
        if (Watch* watch = WatchOf(window)) watch->ForgetWithin(part, windowOfParts && !saved);
        // The window's own save: it goes on as after a plain save (closes, closes the chart behind it, ...).
        if (tie.afterSaved) {
            if (tie.owner) tie.afterSaved();
            continue;
        }
        // A window of one part that says nothing of what saving leaves goes as a saved window goes.
        if (!saved && part == window && !windowOfParts) CloseAsSaved(window);
        if (part && part->isVisible() && tie.press) KeptPresses().push_back({part, tie.press, EntryValues(part)});
    }
    // Taken after the parts' own steps, which may save for themselves (a print's record).
    KeptMidPresses().insert(KeptMidPresses().end(), midPress.begin(), midPress.end());
    return keptIn;
}

// A save begins from entries a save found kept holds: the press reached the window by a road no key or click of hers
// showed to the watcher (a command's second key, a click the station makes for her), or the server came back while
// the press was on its way. Nothing is sent again: the save stops before it begins, says nothing, and the part learns
// it is saved as the settling goes on.
void RefuseSavingKeptEntriesAgain() {
    if (Ties().empty() && KeptMidPresses().empty() && KeptPresses().empty()) return;
    // Whatever the window shows by then (its own save may have closed it), the press's save is the one kept.
    for (const KeptMidPress& kept : KeptMidPresses())
        if (kept.press)
            throw db::Error(QStringLiteral("The save was not made again: the server keeps the earlier save of the "
                                           "same entries, found kept while this press was answered."),
                            db::Error::Cause::SavedAlready);
    // Her save found kept and shown as saved: the button that made it, pressed again over the same entries, would
    // send it again (a correction over a note the save has replaced, a list already holding it).
    auto& keptPresses = KeptPresses();
    for (auto it = keptPresses.begin(); it != keptPresses.end();) {
        const bool pressedAgain = it->press && BeingAnswered(it->press);
        if (!it->part || !it->press || (pressedAgain && EntryValues(it->part) != it->entries)) {
            it = keptPresses.erase(it);
            continue;
        }
        if (pressedAgain)
            throw db::Error(QStringLiteral("The save was not made again: the server keeps the earlier save of the "
                                           "same entries, whose answer was lost."),
                            db::Error::Cause::SavedAlready);
        ++it;
    }
    QWidget* from = SavedFrom();
    if (!from) return;
    db::Connection& connection = db::RunConnection();
    for (const Tie& tie : Ties()) {
        if (!tie.part || !Within(from, tie.part) || connection.OutcomeOf(tie.mark) != db::Connection::Outcome::Kept)
            continue;
        if (qApp) QTimer::singleShot(0, qApp, [] { SettleTies(); });
        throw db::Error(QStringLiteral("The save was not made again: the server keeps the earlier save of the same "
                                       "entries, whose answer was lost."),
                        db::Error::Cause::SavedAlready);
    }
}

// ---- saves whose outcome is not known, until she is told what the server holds ----

// Kept on the workstation, a file for each database, until each save is settled: a new start looks them up and tells
// her, however the station ended.
QString UnknownSavesFile(const QString& connectionString) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QByteArray database =
        QCryptographicHash::hash(connectionString.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QDir(folder).filePath(QStringLiteral("unknown-saves-%1.json").arg(QString::fromLatin1(database)));
}

QString RunConnectionString() {
    try {
        return db::RunConnection().ConnectionString();
    } catch (const db::Error&) {
        return {};
    }
}

// Each save's mark, with what she is told of it; nullopt when the file cannot be read.
std::optional<QJsonObject> ReadUnknownSaves(const QString& path) {
    QFile file(path);
    if (!file.exists()) return QJsonObject();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonDocument saves = QJsonDocument::fromJson(file.readAll());
    if (!saves.isObject()) return std::nullopt;
    return saves.object();
}

void WriteUnknownSaves(const QString& path, const QJsonObject& saves) {
    if (saves.isEmpty()) {
        QFile::remove(path);
        return;
    }
    // They name patients: this account's alone.
    QSaveFile file(path);
    if (db::MakePrivateFolder(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)) {
        const QByteArray text = QJsonDocument(saves).toJson();
        if (file.write(text) == text.size() && file.commit()) {
            db::KeepPrivate(path);
            return;
        }
    }
    qWarning().noquote() << "The saves whose outcome is not known could not be kept in" << path << ":"
                         << file.errorString();
}

void KeepUnknownSave(const QString& mark, const QString& what) {
    const QString path = UnknownSavesFile(RunConnectionString());
    std::optional<QJsonObject> saves = ReadUnknownSaves(path);
    if (!saves) saves = QJsonObject();
    saves->insert(mark, what);
    WriteUnknownSaves(path, *saves);
}

// Takes the save out of those kept, giving what she is told of it; empty where none was kept (none of hers).
QString TakeUnknownSave(const QString& mark) {
    const QString path = UnknownSavesFile(RunConnectionString());
    std::optional<QJsonObject> saves = ReadUnknownSaves(path);
    if (!saves || !saves->contains(mark)) return {};
    const QString what = saves->take(mark).toString();
    WriteUnknownSaves(path, *saves);
    return what;
}

// What she is told of a save made from `part`: the window and the patient, and what she had entered there.
QString WhatWasSaved(QWidget* part) {
    QWidget* window = WindowOf(part);
    const Watch* watch = WatchOf(window);
    return WindowAndPatient(watch, window) + QStringLiteral("\n") +
           (watch ? ChangedEntriesText(*watch, window, part) : QString());
}

// Her entries of the save are still on the screen, in the part she saved from.
bool EntriesShownOf(const QString& mark) {
    return std::any_of(Ties().begin(), Ties().end(),
                       [&mark](const Tie& t) { return t.mark == mark && t.part && t.part->isVisible(); });
}

// Told once no save is open: a message waits for its transaction's end.
void TellSettled(const QString& what, bool kept) {
    try {
        if (db::RunConnection().InTransaction()) {
            QTimer::singleShot(50, qApp, [what, kept] { TellSettled(what, kept); });
            return;
        }
    } catch (const db::Error&) {
    }
    if (kept)
        MsgBox(QStringLiteral("Your save was kept. The link to the hospital database was lost as the save was being "
                              "completed; the hospital database has now shown that it holds it:\n\n%1\nIt is "
                              "saved: there is nothing to enter again.")
                   .arg(what),
               Buttons::OKOnly, QStringLiteral("Notification"), Icon::Information);
    else
        MsgBox(QStringLiteral("Your save was not kept. The link to the hospital database was lost as the save was "
                              "being completed, and the hospital database has now shown that it does not hold it:"
                              "\n\n%1\nNothing of it was saved: please enter it again.")
                   .arg(what),
               Buttons::OKOnly, QStringLiteral("Notification"), Icon::Information);
}

// The database layer says when a save's outcome is not known, and when it is settled, and asks before every save.
[[maybe_unused]] const bool kOutcomesFollowed = [] {
    db::SetOutcomeHooks({[](const QString& mark) { TieToUnsettledSave(mark); },
                         [](const QString& mark, bool kept) {
                             // A save of hers is told: kept, always; not kept, where her entries are no longer on
                             // the screen to be saved again.
                             const QString what = TakeUnknownSave(mark);
                             const bool tell = !what.isEmpty() && (kept || !EntriesShownOf(mark));
                             // Told from inside the database layer's call: the parts hear of it once it returns, and
                             // then she is told.
                             if (qApp)
                                 QTimer::singleShot(0, qApp, [what, kept, tell] {
                                     SettleTies();
                                     if (tell) TellSettled(what, kept);
                                 });
                         }});
    db::SetSaveGate(&RefuseSavingKeptEntriesAgain);
    return true;
}();

} // namespace

void HoldsEntries(QWidget* part, std::function<void()> saved) {
    Parts().insert(part, std::move(saved));
    QObject::connect(part, &QObject::destroyed, [part] { Parts().remove(part); });
}

bool EntriesUnsettled(const QWidget* part) {
    if (Ties().empty()) return false;
    SettleTies();
    // Made from this part, from a part inside it, or from the window or part that holds it.
    return std::any_of(Ties().begin(), Ties().end(),
                       [part](const Tie& t) { return t.part && (Within(part, t.part) || Within(t.part, part)); });
}

void TieToUnsettledSave(const QString& mark) {
    // The part she saved from, never a window around the parts beside it.
    QWidget* part = PartOf(SavedFrom());
    if (!part) {
        qWarning().noquote() << "A save whose outcome is not known was made from no window the station knows.";
        return;
    }
    KeepUnknownSave(mark, WhatWasSaved(part));
    Tie tie{mark, part, nullptr, nullptr, PressesAnswered().empty() ? nullptr : PressesAnswered().back().button};
    if (!OwnSaves().empty()) {
        tie.owner = OwnSaves().back().owner;
        tie.afterSaved = OwnSaves().back().afterSaved;
    }
    Ties().push_back(std::move(tie));
}

OwnSave::OwnSave(QObject* owner, std::function<void()> afterSaved) {
    OwnSaves().push_back({this, owner, std::move(afterSaved)});
}

OwnSave::~OwnSave() {
    auto& saves = OwnSaves();
    saves.erase(std::remove_if(saves.begin(), saves.end(), [this](const Own& o) { return o.save == this; }),
                saves.end());
}

void UntieUnsettledSave(const QString& mark) {
    TakeUnknownSave(mark);
    auto& ties = Ties();
    ties.erase(std::remove_if(ties.begin(), ties.end(), [&mark](const Tie& t) { return t.mark == mark; }), ties.end());
}

QString UnsettledSavesText() {
    const std::optional<QJsonObject> saves = ReadUnknownSaves(UnknownSavesFile(RunConnectionString()));
    if (!saves) return QStringLiteral("Saves kept on this workstation could not be read.\n");
    QString text;
    for (auto it = saves->begin(); it != saves->end(); ++it)
        text += it.value().toString();
    return text;
}

void SettleSavesOfEarlierRuns() {
    const std::optional<QJsonObject> saves = ReadUnknownSaves(UnknownSavesFile(RunConnectionString()));
    if (!saves || saves->isEmpty()) return;
    db::Connection& connection = db::RunConnection();
    // Each one settled is told through the layer's hook.
    for (auto it = saves->begin(); it != saves->end(); ++it)
        connection.OutcomeOf(it.key());
}

std::optional<QStringList> UnsettledSaveMarks(const QString& connectionString) {
    const std::optional<QJsonObject> saves = ReadUnknownSaves(UnknownSavesFile(connectionString));
    if (!saves) return std::nullopt;
    return saves->keys();
}

void EntriesSaved() {
    // Only her gesture's own part is saved: a timer's tick settles nothing, and a window being opened from her gesture
    // writes for itself before she works in it.
    if (AnsweringATick()) return;
    QWidget* part = PartOfGesture();
    QWidget* window = part ? WindowOf(part) : nullptr;
    if (!window || (!Openings().empty() && Openings().back().workedBefore == window)) return;
    Watch* watch = WatchOf(window);
    if (!watch) return;
    // A page's command, or a part's, settles that part alone; the window's own settles the window.
    if (part == window)
        watch->Forget();
    else
        watch->ForgetWithin(part);
}

} // namespace ui
