/*
 * Prompts for a single date and returns it as a range of one day. Each real showing empties the
 * shared answer, asks the server for the date and puts it in the picker, in the format that the
 * current mode selects. OK writes the same text to ReportDateFrom and ReportDateTo, while Cancel
 * leaves both empty.
 */
#include "shell/frmReportDate.h"
#include "core/modGlobals.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "shell/DialogAnswers.h"
#include "shell/frmReport.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

frmReportDate::frmReportDate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportDate"));
    setWindowTitle(QStringLiteral("Report Date"));

    Label1 = new QLabel(QStringLiteral("Report Date"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    dtpDate = shell::NewReportDatePicker(QStringLiteral("dtpDate"), this);

    QHBoxLayout* buttons = shell::NewOptionButtons(this, {QStringLiteral("OK"), QStringLiteral("Cancel")}, cmdOption,
                                                   [this](int i) { cmdOption_Click(i); });

    auto* date = new QHBoxLayout;
    date->addWidget(Label1);
    date->addWidget(dtpDate, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(date);
    layout->addLayout(buttons);
}

QString frmReportDate::DisplayFormat(int mode) {
    switch (mode) {
    case Month:
        return QStringLiteral("MM/yyyy");
    case Year:
        return QStringLiteral("yyyy");
    case YearAndMonth:
        return QStringLiteral("yyyy-MM");
    default:
        return QStringLiteral("MM/dd/yyyy");
    }
}

void frmReportDate::showEvent(QShowEvent* event) {
    // A show event from the window system, such as a restore, must not reset a date the user has
    // already changed.
    if (!event->spontaneous()) Form_Load();
    QDialog::showEvent(event);
}

void frmReportDate::Form_Load() {
    // Emptied on loading too, since Escape closes the prompt without running cmdOption_Click.
    modGlobals::ReportDateFrom.clear();
    modGlobals::ReportDateTo.clear();
    // A server that cannot be reached must not end the program: the prompt offers the day last read.
    try {
        modGlobals::RefreshServerDate();
    } catch (const db::Error& e) {
        modGlobals::ShowErrorMessage(e);
    }
    dtpDate->setDisplayFormat(DisplayFormat(mode_));
    // The picker holds a full date even when the format hides part of it: 15 March 2024 shows as
    // "03/2024" in Month mode, and the day stays 15 unless the date is changed.
    dtpDate->setDate(modGlobals::ServerNow.date());
}

void frmReportDate::cmdOption_Click(int Index) {
    modGlobals::ReportDateFrom.clear();
    modGlobals::ReportDateTo.clear();
    if (Index != 0) {
        reject();
        return;
    }
    // Whatever part of the date is shown, the answer is the whole date picked.
    modGlobals::ReportDateFrom = text::FormatDate(dtpDate->date());
    modGlobals::ReportDateTo = modGlobals::ReportDateFrom;
    accept();
}
