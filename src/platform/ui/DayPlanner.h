#pragma once
// A day planner: one column per room, one row per scheduling step from the day's start, and the day's bookings as
// read-only blocks. Nothing is added, moved or edited here; a click on the planner selects the booking under the
// mouse (or none) and raises AppointmentSelected.
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QScrollArea;

namespace ui {

class DayPlanner : public QWidget {
    Q_OBJECT
public:
    struct Appointment {
        QString Key;
        QDate Day;
        QString Room;
        QTime Start;
        int Length = 0; // minutes
        QString Description;
        QString Category;
    };

    explicit DayPlanner(QWidget* parent = nullptr);

    // Rooms, left to right in the order added; a name already present is not added twice.
    void ClearRooms();
    void AddRoom(const QString& name);
    QStringList Rooms() const { return rooms_; }

    // The day shown, its first slot (the time of day of `start`; its date is not used), its length in minutes and
    // the step of its rows in minutes. A length or step below one minute is taken as one.
    void SetDate(const QDate& day);
    QDate Date() const { return day_; }
    void SetDayStart(const QDateTime& start);
    QTime DayStart() const { return dayStart_; }
    void SetDayLength(int minutes);
    int DayLength() const; // as far as midnight at most
    void SetScheduleIncrement(int minutes);
    int ScheduleIncrement() const { return increment_; }
    void SetColumnWidth(int pixels);
    void SetRowHeight(int pixels);
    // When false the heading row of the day and the rooms is left out.
    void SetDayRoomDisplay(bool shown);

    void ClearAppointments();
    // A booking of a room not on the planner, or of another day, is kept but not drawn.
    void AddAppointment(const QString& key, const QDate& day, const QString& room, const QTime& start, int length,
                        const QString& description, const QString& category);
    const std::vector<Appointment>& Appointments() const { return appointments_; }

    // The booking the last click landed on.
    std::optional<Appointment> SelectedAppointment() const;
    // The planner's own answer to a click beside every booking: nothing stays selected and the argument is
    // cleared.
    void ReleaseSelection(int& Cancel);

    // Geometry, in the planner's own coordinates: the time slots and rooms, and where a booking is drawn (an
    // empty rectangle when it is not drawn). Overlapping bookings of one room share its column side by side.
    int RowCount() const;
    QString RowCaption(int row) const; // "7:00 AM", "7:30 AM", ...
    QRect CellRect(int row, int roomColumn) const;
    QRect AppointmentRect(int index) const;
    // The booking drawn at the point, if any (the last added wins where blocks overlap).
    std::optional<int> AppointmentAt(const QPoint& point) const;
    // Selects what lies at the point, then raises AppointmentSelected.
    void ClickAt(const QPoint& point);

    QWidget* Canvas() const { return canvas_; }

Q_SIGNALS:
    // Raised for each click; the handler reads SelectedAppointment and may pass Cancel on to ReleaseSelection.
    void AppointmentSelected(int& Cancel);

private:
    friend class DayPlannerCanvas;
    void Relayout();
    // Per booking: its lane and the number of lanes of its group of overlapping cases.
    std::vector<std::pair<int, int>> LayOutLanes() const;
    const std::vector<std::pair<int, int>>& Lanes() const;
    void Paint(QWidget* canvas);
    int HeadingHeight() const { return dayRoomDisplay_ ? 2 * rowHeight_ : 0; }
    bool Drawn(const Appointment& a) const;

    QStringList rooms_;
    QDate day_;
    QTime dayStart_{8, 0};
    int dayLength_ = 12 * 60;
    int increment_ = 30;
    int columnWidth_ = 150;
    int rowHeight_ = 24;
    int gutterWidth_ = 80;
    bool dayRoomDisplay_ = true;
    std::vector<Appointment> appointments_;
    mutable std::vector<std::pair<int, int>> lanes_;
    mutable bool lanesDirty_ = true;
    std::optional<int> selected_;
    QScrollArea* scroll_;
    QWidget* canvas_;
};

} // namespace ui
