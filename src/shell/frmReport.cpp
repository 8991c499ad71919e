/*
 * Prompts for a date range and supplies the date picker and button row that other prompts reuse.
 * Each real showing runs Form_Load, which empties the shared answer and resets the pickers, and
 * then FitCaption, which widens the window for the caller's title. View checks the order of the
 * dates and writes them as text to ReportDateFrom and ReportDateTo; other ways out leave both
 * empty. The monthly flag must be set before the showing, since Form_Load reads it and closing
 * clears it.
 */
#include "shell/frmReport.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TypedDateTime.h"
#include "shell/DialogAnswers.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

frmReport::frmReport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("ENTER Report Date"));

    fraFrom = new QGroupBox(this);
    fraFrom->setObjectName(QStringLiteral("fraFrom"));
    lblFrom = new QLabel(QStringLiteral("FROM"), fraFrom);
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    dtpFrom = shell::NewReportDatePicker(QStringLiteral("dtpFrom"), fraFrom);
    lblTo = new QLabel(QStringLiteral("TO"), fraFrom);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    dtpTo = shell::NewReportDatePicker(QStringLiteral("dtpTo"), fraFrom);
    auto* dates = new QGridLayout(fraFrom);
    dates->addWidget(lblFrom, 0, 0);
    dates->addWidget(dtpFrom, 0, 1);
    dates->addWidget(lblTo, 1, 0);
    dates->addWidget(dtpTo, 1, 1);

    QHBoxLayout* buttons = shell::NewOptionButtons(this, {QStringLiteral("&View"), QStringLiteral("&Close")}, cmdOption,
                                                   [this](int i) { cmdOption_Click(i); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraFrom);
    layout->addLayout(buttons);
}

void frmReport::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Reloading then would throw away the dates already entered.
    if (!event->spontaneous()) {
        Form_Load();
        FitCaption();
        // Each showing starts on the first date, whichever button ended the last: Enter then runs View.
        dtpFrom->setFocus();
    }
    QDialog::showEvent(event);
}

void frmReport::FitCaption() {
    // The caller's caption names the report: wide enough to read it whole beside the frame's icon and buttons, never
    // wider than the station's screen.
    const QString caption = windowTitle();
    // The title may be drawn in either font, so the wider of the two measurements counts.
    const int text = std::max(QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption),
                              fontMetrics().horizontalAdvance(caption));
    const QScreen* screen = this->screen();
    const int most = screen ? screen->availableGeometry().width() - 40 : 1326;
    // With 1366 pixels available the cap is 1326: a 500 pixel caption asks for 620, while a 1300
    // pixel one is held at 1326.
    setMinimumWidth(std::min(text + 120, most));
    resize(std::max(width(), minimumWidth()), height());
}

void frmReport::Form_Load() {
    modGlobals::ReportDateFrom.clear();
    modGlobals::ReportDateTo.clear();
    // Today as the server last told it; no report covers days still to come.
    const QDate today = modGlobals::ServerNow.date();
    for (QDateEdit* picker : {dtpFrom, dtpTo}) {
        // The limit goes first because the picker forces a date into its range: a maximum left
        // from an earlier day would hold back today's date. This also undoes the open limit of a
        // monthly showing.
        picker->setMaximumDate(today);
        picker->setDate(today);
    }
    if (!monthlyMode_) return;
    // On 10 February 2024 this gives 1 February; one month on is 1 March, and one day back is 29
    // February. The end usually lies after today, so the maximum has to be raised before the dates
    // are set.
    const QDate first(today.year(), today.month(), 1);
    for (QDateEdit* picker : {dtpFrom, dtpTo})
        picker->setMaximumDate(QDate(9999, 12, 31));
    dtpFrom->setDate(first);
    dtpTo->setDate(first.addMonths(1).addDays(-1));
}

void frmReport::cmdOption_Click(int Index) {
    monthlyMode_ = false;
    // Emptied before the checks, so that closing or a refused range cannot leave an older answer
    // behind.
    modGlobals::ReportDateFrom.clear();
    modGlobals::ReportDateTo.clear();
    if (Index != 0) {
        reject();
        return;
    }
    // Equal dates pass and give a one-day report. A refused range keeps the prompt open with the
    // dates as entered.
    if (dtpFrom->date() > dtpTo->date()) {
        ui::MsgBox(QStringLiteral("Invalid dates."), ui::Buttons::OKOnly, QStringLiteral("Notification"),
                   ui::Icon::Information);
        return;
    }
    modGlobals::ReportDateFrom = text::FormatDate(dtpFrom->date());
    modGlobals::ReportDateTo = text::FormatDate(dtpTo->date());
    accept();
}

void frmReport::done(int result) {
    // Escape and the close box do not pass through cmdOption_Click, so the flag is cleared here as
    // well.
    monthlyMode_ = false;
    QDialog::done(result);
}

namespace shell {

// Sets no upper limit; a prompt that needs one sets it on the returned picker.
QDateEdit* NewReportDatePicker(const QString& name, QWidget* parent) {
    auto* picker = ui::NewTypedBox<QDateEdit>(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    picker->setMinimumDate(QDate(1601, 1, 1));
    return picker;
}

QHBoxLayout* NewOptionButtons(QDialog* dialog, const std::array<QString, 2>& captions,
                              std::array<QPushButton*, 2>& buttons, const std::function<void(int)>& click) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < 2; ++i) {
        buttons[i] = new QPushButton(captions[i], dialog);
        buttons[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        row->addWidget(buttons[i]);
        // The handler is captured by value, because the connection outlives the caller's function
        // object.
        QObject::connect(buttons[i], &QPushButton::clicked, dialog, [click, i] { click(i); });
    }
    buttons[0]->setDefault(true);
    return row;
}

} // namespace shell
