#include "platform/agent/Agent.h"
#include "platform/ui/DayPlanner.h"

#include "platform/agent/Voice.h"
#include "platform/module/Module.h"
#include "platform/report/ReportViewer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTextEdit>
#include <QtMath>

#include <optional>

namespace agent {

namespace {

constexpr int kFigureWidth = 150;
constexpr int kFigureHeight = 195;
constexpr int kBalloonWidth = 230;
// The small figure a character stands as where the station leaves no room for the whole one and its balloon.
constexpr int kSmallFigureWidth = 60;
constexpr int kSmallFigureHeight = 78;
constexpr int kAnnounceMs = 1500;
constexpr int kOtherAnimationMs = 600;

bool& SpeechOn() {
    static bool on = true;
    return on;
}

// Long enough to read the words at a nurse's glance: a little over two seconds plus time per letter.
int BalloonMs(const QString& text) { return std::clamp(2200 + 55 * static_cast<int>(text.size()), 3000, 9000); }

} // namespace

QString ProgramFile(const QString& fileName) {
    QString name = fileName;
    name.replace(u'\\', u'/');
    while (name.startsWith(u'/')) name.remove(0, 1);
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// ---- AgentControl ----

AgentControl::AgentControl(QObject* parent) : QObject(parent) {
    if (qApp) qApp->installEventFilter(this);
    // Once the windows have settled after what changed, not at every step of a layout.
    stepAside_.setSingleShot(true);
    stepAside_.setInterval(0);
    connect(&stepAside_, &QTimer::timeout, this, [this] { StepAsideWhereNeeded(); });
}

AgentControl::~AgentControl() {
    if (qApp) qApp->removeEventFilter(this);
}

bool AgentControl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (dynamic_cast<Character*>(window)) {
            GiveBackActivation();
        } else if (window->isWindow()) {
            workedIn_.removeAll(window);
            workedIn_.removeAll(nullptr);
            workedIn_.append(window);
        }
    }
    // A window, button or text that appears, moves or grows may now lie under a character, and so may rows filled
    // into a list or words put on a caption (they are drawn anew, nothing else tells); one that goes may leave room
    // for a character waiting out of sight. A blinking cursor or button is no reason to look again.
    const auto newText = [watched] {
        const auto* w = static_cast<const QWidget*>(watched);
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractItemView*>(w->parentWidget()) ||
               report::Viewer::IsPage(w);
    };
    if (watched->isWidgetType() &&
        (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move || type == QEvent::Resize ||
         (type == QEvent::Paint && newText())) &&
        !stepAside_.isActive() && !dynamic_cast<Character*>(watched) &&
        std::any_of(characters_.cbegin(), characters_.cend(), [](const auto& c) { return c.second->IsShown(); }))
        stepAside_.start();
    return false;
}

namespace {
// A button as far as the nurse sees it on the screen: the part its window and its scroll areas show.
QRect ShownPart(const QWidget* w) {
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && !r.isEmpty(); p = p->parentWidget())
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return r;
}

// What a list shows on the screen: its headings and each cell that holds a text, not the empty cells and the empty
// part below and beside its rows.
void AddShownCells(const QAbstractItemView* view, QList<QRect>& out) {
    if (qobject_cast<const QHeaderView*>(view)) {
        if (const QRect r = ShownPart(view); !r.isEmpty()) out << r;
        return;
    }
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    if (!model) return;
    const QRect shown = ShownPart(view->viewport());
    if (shown.isEmpty()) return;
    const QRect inside = view->viewport()->rect();
    // Only the rows in sight: a long list is looked at a screenful at a time.
    const QModelIndex first = view->indexAt(QPoint(1, 1));
    for (int row = first.isValid() ? first.row() : 0; row < model->rowCount(root); ++row) {
        bool below = true;
        for (int col = 0; col < model->columnCount(root); ++col) {
            const QModelIndex cell = model->index(row, col, root);
            const QRect at = view->visualRect(cell);
            if (at.isEmpty()) continue;
            if (at.top() < inside.bottom()) below = false;
            if (model->data(cell, Qt::DisplayRole).toString().trimmed().isEmpty() || !at.intersects(inside)) continue;
            out << (QRect(view->viewport()->mapToGlobal(at.topLeft()), at.size()) & shown);
        }
        if (below) break;
    }
}

// A caption's words as the label draws them (a total, a message, a header's "Hospital#"), not its empty rest.
void AddShownCaption(const QLabel* label, QList<QRect>& out) {
    const QString text = label->text().trimmed();
    if (text.isEmpty()) return;
    QRect at = label->contentsRect();
    if (!label->wordWrap())
        at = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                 label->fontMetrics().size(Qt::TextSingleLine, label->text()), at) &
             label->contentsRect();
    if (const QRect r = QRect(label->mapToGlobal(at.topLeft()), at.size()) & ShownPart(label); !r.isEmpty()) out << r;
}

// Each tab of a tab bar: a click meant for a tab reaches it.
void AddShownTabs(const QTabBar* bar, QList<QRect>& out) {
    for (int i = 0; i < bar->count(); ++i) {
        const QRect at = bar->tabRect(i);
        if (!bar->isTabVisible(i) || at.isEmpty()) continue;
        if (const QRect r = QRect(bar->mapToGlobal(at.topLeft()), at.size()) & ShownPart(bar); !r.isEmpty()) out << r;
    }
}

// What the operating rooms' planner shows: each booking in sight, not the empty slots between them.
void AddShownBookings(const ui::DayPlanner& planner, QList<QRect>& out) {
    const QWidget* canvas = planner.Canvas();
    const QRect shown = ShownPart(canvas);
    if (shown.isEmpty()) return;
    for (int i = 0; i < static_cast<int>(planner.Appointments().size()); ++i)
        if (const QRect at = planner.AppointmentRect(i); !at.isEmpty())
            if (const QRect r = QRect(canvas->mapToGlobal(at.topLeft()), at.size()) & shown; !r.isEmpty()) out << r;
}

// What a report's page shows: the words of each printed text and each picture in sight, not the blank paper between.
void AddShownPage(const report::Viewer& viewer, QList<QRect>& out) {
    const QWidget* page = viewer.PageWidget();
    const QRect shown = page->isVisible() ? ShownPart(page) : QRect();
    if (shown.isEmpty()) return;
    const QPoint origin = page->mapToGlobal(QPoint(0, 0));
    for (const QRect& r : viewer.PageReading())
        if (const QRect at = r.translated(origin) & shown; !at.isEmpty()) out << at;
}

// Where a character stands is looked for one step at a time.
constexpr int kPlaceStep = 8;
} // namespace

QList<QRect> AgentControl::KeepClearOf(const Character& c) const {
    QList<QRect> out;
    const auto add = [&out](const QRect& r) {
        if (!r.isEmpty()) out << r;
    };
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || dynamic_cast<const Character*>(top)) continue;
        // Every button, tab, drop-down list, date box and scroll bar the nurse can see, and what she reads: a list's
        // rows, every text box and caption, a report's printed page.
        for (const QWidget* w : top->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
                qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
                qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
                qobject_cast<const QAbstractSlider*>(w))
                add(ShownPart(w));
            else if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
                AddShownCells(view, out);
            else if (const auto* planner = qobject_cast<const ui::DayPlanner*>(w))
                AddShownBookings(*planner, out);
            else if (const auto* bar = qobject_cast<const QTabBar*>(w))
                AddShownTabs(bar, out);
            else if (const auto* viewer = qobject_cast<const report::Viewer*>(w))
                AddShownPage(*viewer, out);
            else if (const auto* label = qobject_cast<const QLabel*>(w))
                AddShownCaption(label, out);
        }
    }
    for (const auto& [name, other] : characters_)
        if (other.get() != &c && other->isVisible())
            for (const QRect& part : other->Parts()) add(part.translated(other->pos()));
    return out;
}

bool AgentControl::StandsInTheWay(const Character& c, const QList<QRect>& clear) const {
    const QRect area = StandingArea();
    for (const QRect& part : c.Parts()) {
        const QRect at = part.translated(c.pos());
        if (!area.contains(at)) return true;
        if (std::any_of(clear.cbegin(), clear.cend(), [&](const QRect& r) { return r.intersects(at); })) return true;
    }
    return false;
}

QRect AgentControl::StandingArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect();
    // Over the station's own window, whose notices they speak, never over another program's.
    if (const auto* owner = qobject_cast<const QWidget*>(parent()))
        if (const QWidget* station = owner->window(); station->isVisible() && !station->isMinimized())
            area &= station->geometry();
    constexpr int kMargin = 8;
    return area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

namespace {
// Each place a figure of `size` may stand inside `area`, looked at from the lower right corner leftwards and upwards,
// until `visit` answers true.
template <class Visit> void EachPlace(const QRect& area, const QSize& size, Visit visit) {
    for (int y = area.bottom() - size.height(); y >= area.top(); y -= kPlaceStep)
        for (int x = area.right() - size.width(); x >= area.left(); x -= kPlaceStep)
            if (visit(QPoint(x, y))) return;
}
} // namespace

std::optional<QPoint> AgentControl::ClearPlaceFor(const Character& c, bool small, const QList<QRect>& clear) const {
    // Only the drawing and its balloon hide what lies below and take clicks; the rest of the character's window
    // lets both through.
    const QList<QRect> parts = c.PartsAs(small);
    std::optional<QPoint> found;
    EachPlace(StandingArea(), c.SizeAs(small), [&](const QPoint& at) {
        const bool free = std::none_of(parts.cbegin(), parts.cend(), [&](const QRect& part) {
            const QRect placed = part.translated(at);
            return std::any_of(clear.cbegin(), clear.cend(), [&](const QRect& r) { return r.intersects(placed); });
        });
        if (free) found = at;
        return free;
    });
    return found;
}

QPoint AgentControl::LeastCoveredPlaceFor(const Character& c, const QList<QRect>& clear) const {
    const QRect area = StandingArea();
    const QList<QRect> parts = c.PartsAs(true);
    const QSize size = c.SizeAs(true);
    // A window too small even for the small figure: its lower right corner.
    QPoint best(std::max(area.left(), area.right() - size.width()),
                std::max(area.top(), area.bottom() - size.height()));
    std::optional<qint64> least;
    EachPlace(area, size, [&](const QPoint& at) {
        qint64 covered = 0;
        for (const QRect& part : parts) {
            const QRect placed = part.translated(at);
            for (const QRect& r : clear) {
                const QRect both = r & placed;
                covered += qint64(both.width()) * both.height();
            }
        }
        if (!least || covered < *least) {
            least = covered;
            best = at;
        }
        return covered == 0;
    });
    return best;
}

void AgentControl::StepAsideWhereNeeded() {
    for (auto& [name, character] : characters_) character->FindRoom();
}

void AgentControl::GiveBackActivation() {
    QPointer<QWidget> back;
    for (auto it = workedIn_.crbegin(); it != workedIn_.crend() && !back; ++it)
        if (QWidget* window = *it; window && window->isVisible() && !window->isMinimized()) back = window;
    if (const auto* owner = qobject_cast<const QWidget*>(parent()); !back && owner && owner->window()->isVisible())
        back = owner->window();
    if (!back) return;
    // Once the activation under way has ended: the window system is asked, and the keyboard goes back at once.
    QTimer::singleShot(0, this, [back] {
        if (!back || !dynamic_cast<Character*>(QApplication::activeWindow())) return;
        back->activateWindow();
        QApplication::setActiveWindow(back);
    });
}

void AgentControl::SetSpeechEnabled(bool enabled) { SpeechOn() = enabled; }
bool AgentControl::SpeechEnabled() { return SpeechOn(); }

bool AgentControl::Load(const QString& name, const QString& path) {
    if (!QFileInfo(path).isFile()) {
        qWarning("The agent character %s cannot be loaded: the file %s is missing.", qUtf8Printable(name),
                 qUtf8Printable(path));
        return false;
    }
    auto drawing = std::make_unique<QSvgRenderer>(path);
    if (!drawing->isValid() || !drawing->elementExists(QStringLiteral("body"))) {
        qWarning("The agent character %s cannot be loaded: the file %s is not a character drawing.",
                 qUtf8Printable(name), qUtf8Printable(path));
        return false;
    }
    Unload(name);
    characters_[name.toLower()] = std::make_unique<Character>(*this, name, std::move(drawing));
    return true;
}

// A character going hides itself, and this filter hears it: it is out of the list before it is taken apart.
void AgentControl::Unload(const QString& name) { auto gone = characters_.extract(name.toLower()); }

void AgentControl::UnloadAll() {
    auto gone = std::move(characters_);
    characters_.clear();
}

Character* AgentControl::Characters(const QString& name) const {
    const auto it = characters_.find(name.toLower());
    return it == characters_.end() ? nullptr : it->second.get();
}

Voice* AgentControl::Speech() {
    if (!SpeechOn()) return nullptr;
    if (!speechTried_) {
        speechTried_ = true;
        // Without an engine (or with one that fails to start, or without the speech module) the characters stay
        // silent.
        try {
            QString why;
            speech_.reset(module::Function<OpenVoiceFunction>("speech", "quellmar_open_voice",
                                                              QStringLiteral("the agent characters' spoken words"))(&why));
            if (!why.isEmpty()) qWarning("The agent characters speak no words: %s", qUtf8Printable(why));
        } catch (const module::Missing& e) {
            qWarning("The agent characters speak no words: %s", qUtf8Printable(e.Description()));
        }
    }
    return speech_.get();
}

// ---- Character ----

Character::Character(AgentControl& control, const QString& name, std::unique_ptr<QSvgRenderer> drawing)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus),
      control_(control), name_(name), drawing_(std::move(drawing)) {
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    // It only announces: the keyboard stays in the window the nurse works in, whatever shows the character.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(SizeAs(false));
    requestEnd_.setSingleShot(true);
    connect(&requestEnd_, &QTimer::timeout, this, [this] { FinishCurrent(); });
    frame_.setInterval(40);
    connect(&frame_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

Character::~Character() {
    if (!balloon_.isEmpty())
        if (auto* speech = control_.speech_.get()) speech->Stop();
}

void Character::FindRoom() {
    if (!shown_) return;
    const QList<QRect> clear = control_.KeepClearOf(*this);
    const bool stays = placed_ && !control_.StandsInTheWay(*this, clear);
    if (stays) squeezed_ = false;
    // Where nothing has changed since the whole figure found no room, it is not looked for again at every repaint.
    const bool lookedInVain = crowded_ && clear == *crowded_;
    std::optional<QPoint> at;
    bool small = false;
    // The whole figure with its balloon wherever there is room for it; the small figure where only that fits.
    if (!lookedInVain && (!stays || small_)) {
        at = control_.ClearPlaceFor(*this, false, clear);
        if (at)
            crowded_.reset();
        else
            crowded_ = clear;
    }
    if (!at && !stays && !(lookedInVain && squeezed_ && placed_)) {
        small = true;
        at = control_.ClearPlaceFor(*this, true, clear);
        squeezed_ = !at;
        // No room clear of her work: it still gives its notice, the small figure where it covers the least of it.
        if (!at) at = control_.LeastCoveredPlaceFor(*this, clear);
    }
    if (at) {
        if (small != small_) {
            small_ = small;
            setFixedSize(SizeAs(small_));
        }
        move(*at);
        placed_ = true;
    }
    if (!isVisible()) {
        UpdateMask();
        show();
        raise();
    } else if (at) {
        UpdateMask();
        update();
    }
}

void Character::UpdateMask() {
    QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
        QPainter p(&frame);
        Paint(p);
    }
    // The half-transparent glow stays outside: without a compositor it would show dark.
    setMask(QBitmap::fromImage(frame.createAlphaMask(Qt::ThresholdAlphaDither)));
    // The small figure has no room for a balloon: its words wait under the mouse.
    setToolTip(small_ ? balloon_.trimmed() : QString());
}

void Character::Show() {
    // Where the nurse does not work: clear of what she clicks and reads, and of the other character.
    shown_ = true;
    FindRoom();
    if (isVisible()) raise();
}

void Character::Hide() {
    shown_ = false;
    hide();
}

void Character::Stop() {
    queue_.clear();
    requestEnd_.stop();
    frame_.stop();
    if (!balloon_.isEmpty())
        if (auto* speech = control_.speech_.get()) speech->Stop();
    busy_ = false;
    animation_.clear();
    balloon_.clear();
    UpdateMask();
    update();
}

void Character::Play(const QString& animation) {
    queue_.push_back({false, animation});
    if (!busy_) StartNext();
}

void Character::Speak(const QString& text) {
    queue_.push_back({true, text});
    if (!busy_) StartNext();
}

QStringList Character::Waiting() const {
    QStringList waiting;
    for (const Request& r : queue_) waiting << r.text;
    return waiting;
}

void Character::FinishCurrent() {
    requestEnd_.stop();
    frame_.stop();
    busy_ = false;
    animation_.clear();
    balloon_.clear();
    StartNext();
    UpdateMask();
    update();
}

void Character::StartNext() {
    if (queue_.empty()) return;
    const Request r = queue_.front();
    queue_.pop_front();
    busy_ = true;
    if (r.speak) {
        balloon_ = r.text;
        if (auto* speech = control_.Speech()) {
            // 1033 is United States English.
            speech->Say(r.text.trimmed(), LanguageID == 1033);
        }
        requestEnd_.start(BalloonMs(r.text));
    } else {
        animation_ = r.text;
        animationClock_.start();
        frame_.start();
        requestEnd_.start(r.text.compare(QLatin1String("announce"), Qt::CaseInsensitive) == 0 ? kAnnounceMs
                                                                                              : kOtherAnimationMs);
    }
    UpdateMask();
    update();
}

QSize Character::SizeAs(bool small) {
    return small ? QSize(kSmallFigureWidth, kSmallFigureHeight) : QSize(kBalloonWidth + kFigureWidth, kFigureHeight);
}

QRectF Character::FigureRect(bool small) {
    return small ? QRectF(0, 0, kSmallFigureWidth, kSmallFigureHeight)
                 : QRectF(kBalloonWidth, 0, kFigureWidth, kFigureHeight);
}

QRectF Character::FigureRect() const { return FigureRect(small_); }

QRectF Character::BalloonRect() const { return QRectF(4, 8, kBalloonWidth - 18, kFigureHeight * 0.55); }

QList<QRect> Character::Parts() const { return PartsAs(small_); }

QList<QRect> Character::PartsAs(bool small) const {
    // The figure as drawn, narrower than its place.
    const QRectF figure = FigureRect(small);
    const QRectF view = drawing_->viewBoxF();
    const qreal scale = std::min(figure.width() / view.width(), figure.height() / view.height());
    const QRectF drawn(figure.center().x() - view.width() * scale / 2, figure.top(), view.width() * scale,
                       view.height() * scale);
    if (small) return {drawn.toAlignedRect()};
    // The balloon as tall as four lines of words (the announcements take two or three), its tail reaching for the
    // figure.
    const QRectF balloon = BalloonRect();
    const qreal words = std::min(balloon.height() + 40, qreal(fontMetrics().lineSpacing() * 4 + 32));
    return {drawn.toAlignedRect(),
            QRectF(balloon.left(), balloon.top(), figure.left() + 22 - balloon.left(), words).toAlignedRect()};
}

void Character::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Paint(p);
}

void Character::Paint(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF figure = FigureRect();
    const QRectF view = drawing_->viewBoxF();
    const qreal scale = std::min(figure.width() / view.width(), figure.height() / view.height());
    const QPointF origin(figure.center().x() - view.width() * scale / 2, figure.top());
    const auto place = [&](const QString& id) {
        const QRectF b = drawing_->boundsOnElement(id);
        return QRectF(origin + (b.topLeft() - view.topLeft()) * scale, b.size() * scale);
    };

    const bool announcing = animation_.compare(QLatin1String("announce"), Qt::CaseInsensitive) == 0;
    if (announcing) {
        // A soft glow that swells and fades once per half second.
        const qreal t = animationClock_.elapsed() / 500.0;
        const qreal strength = 0.35 + 0.25 * std::sin(t * 2 * M_PI);
        QRadialGradient glow(figure.center(), figure.width() * 0.6);
        glow.setColorAt(0, QColor(255, 236, 140, int(200 * strength)));
        glow.setColorAt(1, QColor(255, 236, 140, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(figure.center(), figure.width() * 0.6, figure.height() * 0.5);
    }
    drawing_->render(&p, QStringLiteral("body"), place(QStringLiteral("body")));
    const QString arm = announcing && drawing_->elementExists(QStringLiteral("arm-raised")) ? QStringLiteral("arm-raised")
                                                                                          : QStringLiteral("arm");
    if (drawing_->elementExists(arm)) drawing_->render(&p, arm, place(arm));
    if (!balloon_.isEmpty() && !small_) PaintBalloon(p);
}

void Character::PaintBalloon(QPainter& p) {
    QFont font = p.font();
    font.setPointSizeF(std::max<qreal>(font.pointSizeF(), 10));
    p.setFont(font);
    const QRectF box = BalloonRect();
    const QRectF textBox = box.adjusted(10, 8, -10, -8);
    QRectF needed = p.boundingRect(textBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, balloon_);
    QRectF bubble = box;
    bubble.setHeight(std::min(box.height() + 40, needed.height() + 16));
    QPainterPath path;
    path.addRoundedRect(bubble, 10, 10);
    // The tail points at the character's face.
    QPainterPath tail;
    const qreal y = bubble.top() + std::min<qreal>(28, bubble.height() / 2);
    tail.moveTo(bubble.right() - 1, y - 8);
    tail.lineTo(FigureRect().left() + 22, y + 2);
    tail.lineTo(bubble.right() - 1, y + 8);
    tail.closeSubpath();
    path = path.united(tail);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(QColor(255, 255, 225));
    p.drawPath(path);
    p.setPen(Qt::black);
    p.drawText(bubble.adjusted(10, 8, -10, -8), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, balloon_);
}

void Character::mouseDoubleClickEvent(QMouseEvent* event) {
    if (shown_) Q_EMIT control_.DblClick(name_);
    event->accept();
}

// The nurse may drag a character out of the way.
void Character::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragFrom_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void Character::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragFrom_);
}

} // namespace agent
