/*
 * Lets the user choose one of a doctor's active fees in a single dialog reused through the run.
 * The caller takes it from Picker, sets DoctorCode and DoctorName, asks SearchRecord, fills the
 * list with LoadDoctorFees and shows the dialog only if that returned true. A double-click or
 * Enter stores the amount in SelectedDoctorFee and accepts.
 */
#include "billing/frmDoctorsFee.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/PlainText.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using modGlobals::Db;

namespace {

frmDoctorsFee* doctorsFeePicker = nullptr;

// Registered for both the shared-state reset and the application's end. Clearing the pointer makes
// a second call harmless and lets Picker build a new dialog after a reset.
void ForgetDoctorsFeePicker() {
    delete doctorsFeePicker;
    doctorsFeePicker = nullptr;
}

const bool doctorsFeePickerJoined = modGlobals::JoinSharedStateReset(&ForgetDoctorsFeePicker);

} // namespace

frmDoctorsFee& frmDoctorsFee::Picker(QWidget* owner) {
    if (!doctorsFeePicker) {
        doctorsFeePicker = new frmDoctorsFee;
        // The static keeps the registration to one, even when the picker is rebuilt after a reset.
        // The dialog has no parent to delete it, and a widget must not outlive the application
        // object.
        static const bool released = (qAddPostRoutine(&ForgetDoctorsFeePicker), true);
        Q_UNUSED(released);
    }
    // At 420 by 320 the picker's own centre is (209, 159), so an owner centred at (500, 400) puts
    // its corner at (291, 241). Without an owner the position is left alone.
    if (QWidget* window = owner ? owner->window() : nullptr)
        doctorsFeePicker->move(window->frameGeometry().center() - doctorsFeePicker->rect().center());
    return *doctorsFeePicker;
}

frmDoctorsFee::frmDoctorsFee(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), mshFlexDoctorsFee(new ui::FlexGrid(this)),
      lblDoctor(new QLabel(this)), lblMsg(new QLabel(this)) {
    setObjectName(QStringLiteral("frmDoctorsFee"));
    setWindowTitle(QStringLiteral("Professional Fees"));
    mshFlexDoctorsFee->setObjectName(QStringLiteral("mshFlexDoctorsFee"));
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setText(QStringLiteral("Double-click the list to select the professional fee of the doctor or use the arrow "
                                   "keys Up/Down then press the Enter Key."));
    auto* fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    (new QVBoxLayout(fraMessage))->addWidget(lblMsg);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDoctor);
    layout->addWidget(mshFlexDoctorsFee, 1);
    layout->addWidget(fraMessage);
    setStyleSheet(QStringLiteral("frmDoctorsFee { border: 1px solid palette(dark); }"));
    resize(420, 320);

    connect(mshFlexDoctorsFee, &QTableWidget::cellDoubleClicked, this, [this] { mshFlexDoctorsFee_DblClick(); });
    ui::OnKeyPress(mshFlexDoctorsFee, [this](int& key) {
        if (key == 13) {
            key = 0;
            mshFlexDoctorsFee_DblClick();
        }
    });
}

// The filter must stay the same as in LoadDoctorFees; otherwise a doctor could pass here and then
// get an empty list.
bool frmDoctorsFee::SearchRecord() {
    return !Db().Open(QStringLiteral("Select TOP 1 1 AS Found from BUILD_FILE..tbCoDoctorBill Where DoctorID = ? and "
                                     "Status = 1 and Amount >0"),
                      {text::Trim(DoctorCode)})
                .Eof();
}

bool frmDoctorsFee::LoadDoctorFees() {
    mshFlexDoctorsFee->SetCols(3);
    mshFlexDoctorsFee->ClearData();
    mshFlexDoctorsFee->SetTextMatrix(0, 1, QStringLiteral("Description"));
    mshFlexDoctorsFee->SetTextMatrix(0, 2, QStringLiteral("Amount"));
    // Column 0 is an unused, zero-width column: the data rows leave it empty, and the double-click
    // handler reads the description from 1 and the amount from 2.
    mshFlexDoctorsFee->SetColWidth(0, 0);
    mshFlexDoctorsFee->SetColWidth(1, 4000);
    mshFlexDoctorsFee->SetColWidth(2, 1000);
    db::Recordset rs = Db().Open(QStringLiteral("Select Description,Amount from BUILD_FILE..tbCoDoctorBill Where "
                                                "DoctorID = ? and Status = 1 and Amount >0 Order By Description"),
                                 {text::Trim(DoctorCode)});
    const bool any = !rs.Eof();
    mshFlexDoctorsFee->setEnabled(any);
    for (; !rs.Eof(); rs.MoveNext())
        mshFlexDoctorsFee->AddDataRow({QString(), rs.Fields(QStringLiteral("Description")).Text(),
                                       rs.Fields(QStringLiteral("Amount")).Text()});
    mshFlexDoctorsFee->setCurrentCell(1, 1);
    lblDoctor->setText(QStringLiteral("List of Professional Fees of ") + ui::Isolated(DoctorName));
    mshFlexDoctorsFee->setFocus();
    return any;
}

void frmDoctorsFee::mshFlexDoctorsFee_DblClick() {
    const int row = mshFlexDoctorsFee->Row();
    // The heading row and a blank row pick nothing, and the dialog stays open.
    if (row < 1 || text::Trim(mshFlexDoctorsFee->TextMatrix(row, 1)).isEmpty()) return;
    SelectedDoctorFee = text::Val(mshFlexDoctorsFee->TextMatrix(row, 2));
    accept();
}
