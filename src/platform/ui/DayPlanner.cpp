/*
 * Draws one day as a grid of time rows and room columns, lays the appointments over it and reports
 * clicks. The setters change the grid's measures and end in Relayout, which resizes the canvas,
 * marks the lanes stale and asks for a repaint. Painting and clicking both go through
 * AppointmentRect, so a click finds a box where it was drawn. Lanes share a column among cases
 * that overlap and are worked out on first use after a change. Positions in time are reckoned as
 * minutes from the start of the day.
 */
#include "platform/ui/DayPlanner.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace ui {

class DayPlannerCanvas : public QWidget {
public:
    explicit DayPlannerCanvas(DayPlanner* planner) : QWidget(planner), planner_(planner) {
        setObjectName(QStringLiteral("DayPlannerCanvas"));
        setMouseTracking(false);
    }

protected:
    void paintEvent(QPaintEvent*) override { planner_->Paint(this); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) planner_->ClickAt(event->position().toPoint());
    }

private:
    // QScrollArea::setWidget puts the canvas under the scroll area's viewport, so parentWidget()
    // is no longer the planner and this pointer keeps the way back. The canvas is still a
    // descendant of the planner and is deleted with it.
    DayPlanner* planner_;
};

// The planner's day scrolls by the arrow keys once Tab reaches it; its frame shows that it holds the keyboard.
class DayPlannerScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit DayPlannerScroll(QWidget* parent) : QScrollArea(parent) {
        // A ring round the day for the mark.
        setViewportMargins(2, 2, 2, 2);
    }

protected:
    // The frame is painted here, the day within the viewport: the mark goes on the frame.
    bool event(QEvent* event) override {
        // The base class draws its frame first, so the ring painted afterwards is not covered.
        const bool handled = QScrollArea::event(event);
        if (event->type() == QEvent::Paint && hasFocus()) {
            QPainter p(this);
            p.setPen(QPen(palette().color(QPalette::Highlight), 2));
            // The pen is 2 wide and lies half on either side of its line: one pixel in from the
            // edge, it fills the 2 pixels the viewport margins leave free.
            p.drawRect(QRectF(contentsRect()).adjusted(1, 1, -1, -1));
        }
        return handled;
    }
};

namespace {

// Whole minutes, negative where `to` is the earlier: from 7:00 to 6:30 gives -30.
int PlannerMinutesFrom(const QTime& from, const QTime& to) { return from.secsTo(to) / 60; }

QString PlannerTimeCaption(const QTime& t) { return QLocale::c().toString(t, QStringLiteral("h:mm AP")); }

// Each category keeps one colour, so the nurse tells a case type at a glance.
QColor PlannerCategoryColour(const QString& category) {
    static const QColor colours[] = {QColor(198, 224, 255), QColor(255, 228, 196), QColor(214, 245, 214),
                                     QColor(255, 214, 231), QColor(235, 225, 255), QColor(255, 250, 205)};
    if (category.isEmpty()) return QColor(230, 230, 230);
    // Upper case first, so "Eye" and "EYE" get the same colour. There are six colours, so
    // different categories can share one.
    return colours[qHash(category.toUpper()) % std::size(colours)];
}

} // namespace

DayPlanner::DayPlanner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DayPlanner"));
    scroll_ = new DayPlannerScroll(this);
    scroll_->setObjectName(QStringLiteral("scrPlanner"));
    canvas_ = new DayPlannerCanvas(this);
    scroll_->setWidget(canvas_);
    // The canvas keeps the size Relayout gives it; where that is larger than the viewport, the
    // area scrolls.
    scroll_->setWidgetResizable(false);
    scroll_->setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    Relayout();
}

// The appointments stay listed; Drawn leaves them out until their room is added again.
void DayPlanner::ClearRooms() {
    rooms_.clear();
    Relayout();
}

void DayPlanner::AddRoom(const QString& name) {
    // A name stands for one column: indexOf finds the first of two equal names, so a second column
    // would stay empty.
    if (rooms_.contains(name)) return;
    rooms_ << name;
    Relayout();
}

void DayPlanner::SetDate(const QDate& day) {
    day_ = day;
    Relayout();
}

void DayPlanner::SetDayStart(const QDateTime& start) {
    if (!start.isValid()) return;
    // Seconds are dropped, so the row times fall on whole minutes.
    dayStart_ = QTime(start.time().hour(), start.time().minute());
    Relayout();
}

void DayPlanner::SetDayLength(int minutes) {
    dayLength_ = std::max(1, minutes);
    Relayout();
}

void DayPlanner::SetScheduleIncrement(int minutes) {
    // RowCount and AppointmentRect divide by the increment, so it must not reach zero.
    increment_ = std::max(1, minutes);
    Relayout();
}

void DayPlanner::SetColumnWidth(int pixels) {
    columnWidth_ = std::max(20, pixels);
    Relayout();
}

void DayPlanner::SetRowHeight(int pixels) {
    rowHeight_ = std::max(8, pixels);
    Relayout();
}

void DayPlanner::SetDayRoomDisplay(bool shown) {
    dayRoomDisplay_ = shown;
    Relayout();
}

void DayPlanner::ClearAppointments() {
    appointments_.clear();
    selected_.reset();
    lanesDirty_ = true;
    canvas_->update();
}

void DayPlanner::AddAppointment(const QString& key, const QDate& day, const QString& room, const QTime& start,
                                int length, const QString& description, const QString& category) {
    appointments_.push_back({key, day, room, start, std::max(0, length), description, category});
    // A day's bookings arrive one by one: the lanes are worked out once, when first needed.
    lanesDirty_ = true;
    canvas_->update();
}

// The selection is an index into appointments_: adding at the end leaves it good, and
// ClearAppointments drops it together with the list. The caller gets a copy.
std::optional<DayPlanner::Appointment> DayPlanner::SelectedAppointment() const {
    if (!selected_) return std::nullopt;
    return appointments_[*selected_];
}

void DayPlanner::ReleaseSelection(int& Cancel) {
    selected_.reset();
    Cancel = 0;
    canvas_->update();
}

int DayPlanner::DayLength() const {
    // A day never runs past midnight: the rows are times of one day.
    return std::min(dayLength_, 24 * 60 - (dayStart_.hour() * 60 + dayStart_.minute()));
}

// Rounds up so that a last partial step still has its row: 100 minutes in steps of 15 give (100 +
// 14) / 15 = 7 rows.
int DayPlanner::RowCount() const { return (DayLength() + increment_ - 1) / increment_; }

QString DayPlanner::RowCaption(int row) const { return PlannerTimeCaption(dayStart_.addSecs(row * increment_ * 60)); }

QRect DayPlanner::CellRect(int row, int roomColumn) const {
    return {gutterWidth_ + roomColumn * columnWidth_, HeadingHeight() + row * rowHeight_, columnWidth_, rowHeight_};
}

bool DayPlanner::Drawn(const Appointment& a) const {
    if (a.Day != day_ || !rooms_.contains(a.Room) || !a.Start.isValid()) return false;
    const int from = PlannerMinutesFrom(dayStart_, a.Start);
    // Some part must fall within the day, and a length of 0 counts as one minute. With the day
    // starting at 7:00, a case at 6:30 lasting 30 minutes gives -30 + 30 = 0 and is left out; one
    // of 31 minutes is drawn.
    return from < DayLength() && from + std::max(a.Length, 1) > 0;
}

QRect DayPlanner::AppointmentRect(int index) const {
    if (index < 0 || index >= static_cast<int>(appointments_.size())) return {};
    const Appointment& a = appointments_[index];
    if (!Drawn(a)) return {};
    // Clipped to the day: a case that began before the first slot shows from the top.
    const int from = std::max(0, PlannerMinutesFrom(dayStart_, a.Start));
    const int to = std::min(DayLength(), PlannerMinutesFrom(dayStart_, a.Start) + std::max(a.Length, 1));
    // The top rounds down and the bottom up, so the box covers the whole time. With rows 20 pixels
    // high and steps of 15, minutes 10 to 40 run from 200 / 15 = 13 to (800 + 14) / 15 = 54 below
    // the heading.
    const int top = HeadingHeight() + from * rowHeight_ / increment_;
    const int bottom = HeadingHeight() + (to * rowHeight_ + increment_ - 1) / increment_;
    const auto [lane, lanes] = Lanes()[index];
    const int column = static_cast<int>(rooms_.indexOf(a.Room));
    const int width = columnWidth_ / lanes;
    return {gutterWidth_ + column * columnWidth_ + lane * width + 1, top + 1, width - 2, std::max(4, bottom - top - 1)};
}

std::optional<int> DayPlanner::AppointmentAt(const QPoint& point) const {
    // Paint draws in list order, so the later of two boxes lies on top; searching from the end
    // finds the one that is seen. An appointment not drawn has an empty rectangle, which contains
    // no point.
    for (int i = static_cast<int>(appointments_.size()) - 1; i >= 0; --i)
        if (AppointmentRect(i).contains(point)) return i;
    return std::nullopt;
}

// A click beside the boxes clears the selection and still emits the signal, so a listener must
// expect SelectedAppointment to be empty. The selection is set before the signal, so the listener
// sees the new one.
void DayPlanner::ClickAt(const QPoint& point) {
    selected_ = AppointmentAt(point);
    canvas_->update();
    int cancel = 0;
    Q_EMIT AppointmentSelected(cancel);
}

const std::vector<std::pair<int, int>>& DayPlanner::Lanes() const {
    // Whatever changes the appointments or what Drawn tests must set lanesDirty_: AppointmentRect
    // indexes this list by appointment, so a stale one could be too short.
    if (lanesDirty_) {
        lanes_ = LayOutLanes();
        lanesDirty_ = false;
    }
    return lanes_;
}

// Gives for each appointment its lane and the number of lanes in its group; one not drawn keeps
// {0, 1}. Cases at 8:00-9:00, 8:30-9:30 and 9:00-10:00 form one group: the first takes lane 0, the
// second lane 1, and the third lane 0 again, free since 9:00. All three get 2 lanes, so half a
// column each. A case at 10:00 starts a new group at full width.
std::vector<std::pair<int, int>> DayPlanner::LayOutLanes() const {
    std::vector<std::pair<int, int>> lanes(appointments_.size(), {0, 1});
    for (const QString& room : rooms_) {
        std::vector<int> booked;
        for (int i = 0; i < static_cast<int>(appointments_.size()); ++i)
            if (appointments_[i].Room == room && Drawn(appointments_[i])) booked.push_back(i);
        // The grouping needs rising start times; cases with the same start keep the order they
        // were added in.
        std::stable_sort(booked.begin(), booked.end(),
                         [this](int a, int b) { return appointments_[a].Start < appointments_[b].Start; });
        // Overlapping cases form a group; each takes the first lane free at its start.
        size_t groupStart = 0;
        std::vector<int> laneEnds; // minute at which each lane of the group is free again
        int groupEnd = 0;
        // The lane count is known once the group is complete, so it is written back to its members
        // then.
        const auto closeGroup = [&](size_t end) {
            for (size_t k = groupStart; k < end; ++k) lanes[booked[k]].second = static_cast<int>(laneEnds.size());
        };
        for (size_t k = 0; k < booked.size(); ++k) {
            const Appointment& a = appointments_[booked[k]];
            const int from = PlannerMinutesFrom(dayStart_, a.Start);
            const int to = from + std::max(a.Length, 1);
            if (k > groupStart && from >= groupEnd) {
                closeGroup(k);
                groupStart = k;
                laneEnds.clear();
            }
            if (k == groupStart) groupEnd = to;
            // A lane that ends just as this case starts counts as free, so cases back to back can
            // share it.
            auto free = std::find_if(laneEnds.begin(), laneEnds.end(), [from](int end) { return end <= from; });
            if (free == laneEnds.end()) {
                laneEnds.push_back(to);
                lanes[booked[k]].first = static_cast<int>(laneEnds.size()) - 1;
            } else {
                *free = to;
                lanes[booked[k]].first = static_cast<int>(free - laneEnds.begin());
            }
            groupEnd = std::max(groupEnd, to);
        }
        // No later case closes the last group, so it is closed here; with nothing booked this does
        // nothing.
        closeGroup(booked.size());
    }
    return lanes;
}

void DayPlanner::Relayout() {
    lanesDirty_ = true;
    // Room for at least one column even without rooms, and one pixel more each way for the closing
    // grid lines.
    canvas_->resize(gutterWidth_ + std::max<int>(1, static_cast<int>(rooms_.size())) * columnWidth_ + 1,
                    HeadingHeight() + RowCount() * rowHeight_ + 1);
    canvas_->update();
}

void DayPlanner::Paint(QWidget* canvas) {
    QPainter p(canvas);
    const QPalette& pal = palette();
    p.fillRect(canvas->rect(), pal.color(QPalette::Base));
    const int rows = RowCount();
    const int right = gutterWidth_ + static_cast<int>(rooms_.size()) * columnWidth_;
    const int bottom = HeadingHeight() + rows * rowHeight_;

    if (dayRoomDisplay_) {
        const QRect dayBand(0, 0, std::max(right, gutterWidth_), rowHeight_);
        p.fillRect(dayBand, pal.color(QPalette::Button));
        p.setPen(pal.color(QPalette::ButtonText));
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(dayBand, Qt::AlignCenter,
                   day_.isValid() ? QLocale::c().toString(day_, QStringLiteral("dddd, MMMM d, yyyy")) : QString());
        for (int c = 0; c < rooms_.size(); ++c) {
            const QRect head(gutterWidth_ + c * columnWidth_, rowHeight_, columnWidth_, rowHeight_);
            p.fillRect(head, pal.color(QPalette::Button));
            p.drawRect(head.adjusted(0, 0, -1, -1));
            p.drawText(head, Qt::AlignCenter, rooms_[c]);
        }
        p.setFont(font());
    }

    // Time gutter and the slot lines; the hour lines stronger than the steps between them.
    p.fillRect(QRect(0, HeadingHeight(), gutterWidth_, rows * rowHeight_), pal.color(QPalette::Button));
    for (int r = 0; r < rows; ++r) {
        const QRect cell(0, HeadingHeight() + r * rowHeight_, gutterWidth_ - 4, rowHeight_);
        // The time decides, not the row number: from 7:30 in steps of 15, rows 2 and 6 (8:00 and
        // 9:00) get the stronger line.
        const bool onHour = dayStart_.addSecs(r * increment_ * 60).minute() == 0;
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(cell, Qt::AlignRight | Qt::AlignTop, RowCaption(r));
        p.setPen(onHour ? pal.color(QPalette::Mid) : pal.color(QPalette::Midlight));
        p.drawLine(0, cell.top(), right, cell.top());
    }
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, bottom, right, bottom);
    // One line more than there are rooms, to close the last column on the right.
    for (int c = 0; c <= rooms_.size(); ++c)
        p.drawLine(gutterWidth_ + c * columnWidth_, HeadingHeight(), gutterWidth_ + c * columnWidth_, bottom);

    // Painted after the grid, so the boxes cover its lines.
    for (int i = 0; i < static_cast<int>(appointments_.size()); ++i) {
        const QRect r = AppointmentRect(i);
        if (r.isEmpty()) continue;
        const Appointment& a = appointments_[i];
        p.fillRect(r, PlannerCategoryColour(a.Category));
        p.setPen(selected_ == i ? QPen(pal.color(QPalette::Highlight), 2) : QPen(pal.color(QPalette::Dark)));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(pal.color(QPalette::Text));
        const QString text = PlannerTimeCaption(a.Start) + QStringLiteral("  ") + a.Description;
        p.drawText(r.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
}

} // namespace ui

#include "DayPlanner.moc"
