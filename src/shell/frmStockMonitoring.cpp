/*
 * Lets the user choose one of two revenue groups and opens the stock report for it. View turns the
 * chosen option into a code, passes that code to the report file as its parameter and previews the
 * result. The dialog closes once the preview call has returned without an error; a missing choice
 * or a failure leaves it open for another try.
 */
#include "shell/frmStockMonitoring.h"
#include "core/modGlobals.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmStockMonitoring::frmStockMonitoring(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStockMonitoring"));
    setWindowTitle(QStringLiteral("Stock Monitoring"));
    lblRevenue = new QLabel(QStringLiteral("Revenue Selection"), this);
    auto* options = new QVBoxLayout;
    const std::array<const char*, 2> optionCaptions{"ICU Medicines", "ICU Supplies"};
    for (int i = 0; i < 2; ++i) {
        // The two options share the dialog as parent, so Qt makes them exclusive. Neither is
        // checked at the start, which is why cmdBtn_Click has to handle an empty choice.
        optLocations[i] = new QRadioButton(QString::fromLatin1(optionCaptions[i]), this);
        optLocations[i]->setObjectName(QStringLiteral("optLocations_%1").arg(i));
        options->addWidget(optLocations[i]);
    }
    const std::array<const char*, 2> buttonCaptions{"View", "Close"};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < 2; ++i) {
        cmdBtn[i] = new QPushButton(QString::fromLatin1(buttonCaptions[i]), this);
        cmdBtn[i]->setObjectName(QStringLiteral("cmdBtn_%1").arg(i));
        connect(cmdBtn[i], &QPushButton::clicked, this, [this, i] { cmdBtn_Click(i); });
        buttons->addWidget(cmdBtn[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblRevenue);
    layout->addLayout(options);
    layout->addLayout(buttons);
}

void frmStockMonitoring::cmdBtn_Click(int Index) {
    if (Index == 1) {
        reject();
        return;
    }
    // "IM" the unit's medicines, "IO" its supplies.
    QString revenue;
    if (optLocations[0]->isChecked()) revenue = QStringLiteral("IM");
    if (optLocations[1]->isChecked()) revenue = QStringLiteral("IO");
    if (revenue.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select revenue to view stock monitoring."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    try {
        // Opening comes first, as ShowReport is not given the report or its parameter. An
        // exception from either call is shown to the user and skips accept().
        modGlobals::OpenReportFile(modGlobals::ReportFilePath(QStringLiteral("StockMonitoring.RPT")), {revenue});
        modGlobals::ShowReport(false, QStringLiteral("Stocks Monitoring"), false, true);
    } catch (const std::exception& e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    accept();
}

void frmStockMonitoring::done(int result) {
    // The dialog finishes closing before it is unloaded, whether it was accepted or rejected.
    QDialog::done(result);
    ui::Forms::Unload(this);
}
