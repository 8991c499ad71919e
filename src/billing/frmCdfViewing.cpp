/*
 * Shows five fund amounts that the opener has already worked out. The setters only store the
 * values, so Form_Load must run after them to move the figures into the boxes; ShowFundBalance
 * keeps that order before showing the window. Opening by name goes through the same function, with
 * the figures rebuilt from the input map.
 */
#include "billing/frmCdfViewing.h"
#include "billing/modCDF.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmCdfViewing::frmCdfViewing(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCdfViewing"));
    setWindowTitle(QStringLiteral("CDF"));
    auto* heading = new QLabel(QStringLiteral("CDF Details"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    auto* form = new QFormLayout;
    const auto box = [&](const char* name, const char* caption) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        b->setReadOnly(true);
        b->setAlignment(Qt::AlignRight);
        b->setMinimumWidth(160);
        form->addRow(QString::fromLatin1(caption), b);
        return b;
    };
    txtHospBill = box("txtHospBill", "Hospital Bill :");
    txtTotalCDF = box("txtTotalCDF", "Total CDF :");
    txtPaidCDF = box("txtPaidCDF", "Utilized CDF :");
    txtCDFBalance = box("txtCDFBalance", "CDF Balance :");
    txtNetHospBill = box("txtNetHospBill", "Net Hospital Bill After CDF :");
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// The parentheses alone carry the sign: the value is negated before formatting, so -1234.5 becomes
// (1,234.50) and not (-1,234.50). Zero takes the plain branch, while a tiny negative such as
// -0.001 still gets its parentheses.
QString frmCdfViewing::AmountText(double value) {
    return value < 0 ? u'(' + text::FormatNumber(-value, text::PostedAmountFormat) + u')'
                     : text::FormatNumber(value, text::PostedAmountFormat);
}

void frmCdfViewing::Form_Load() {
    txtHospBill->setText(AmountText(hospBill_));
    txtTotalCDF->setText(AmountText(totalCDF_));
    txtPaidCDF->setText(AmountText(paidCDF_));
    txtCDFBalance->setText(AmountText(cdfBalance_));
    txtNetHospBill->setText(AmountText(netHospBill_));
}

void frmCdfViewing::cmdClose_Click() {
    accept();
}

namespace billing {

void RegisterFundBalance() {
    ui::RegisterWindow(QStringLiteral("frmCdfViewing"), [](const QVariantMap& inputs) {
        // An input absent from the map is read as 0, so its box shows a zero amount instead of
        // raising an error. The window changes nothing, hence the empty result.
        modCDF::ShowFundBalance(modCDF::CdfFigures::FromInputs(inputs));
        return QVariantMap();
    });
}

} // namespace billing
