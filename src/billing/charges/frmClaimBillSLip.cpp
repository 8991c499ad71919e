#include "billing/charges/frmClaimBillSLip.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using namespace modGlobals;

namespace claimslips {
// Billing's slips waiting at the station, as the list shows them.
const QString kClaimSlipList = QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip ?");

// The admission and hospital numbers whole in the screen's font; the name as wide as the billing list has it.
constexpr int kWidths[5] = {0, 1200, 1200, 2800, 900};

// Where no printer is installed the viewer's print goes to a file in the spool folder: the newest one written
// since `since`, or empty when the print reached a printer.
QString SavedForWantOfAPrinter(const QDateTime& since) {
    const QFileInfoList saved =
        QDir(report::SpoolFolder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    if (saved.isEmpty() || saved.first().lastModified() < since) return QString();
    return saved.first().filePath();
}

bool SavedSlipConfirmed(const QString& file) {
    return ui::MsgBox(QStringLiteral("The bill claim slip was not printed: no printer is installed on this "
                                     "workstation, and it was saved as %1.\n\nHas the saved slip been printed? Yes "
                                     "marks the admission's claim slips printed; No keeps them on the list.")
                          .arg(file),
                      ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question,
                      ui::Answer::No) == ui::Answer::Yes;
}

} // namespace claimslips
using namespace claimslips;

frmClaimBillSLip::frmClaimBillSLip(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClaimBillSLip"));
    setWindowTitle(QStringLiteral("Print Bill Claim Slip"));
    lblInfo = new QLabel(QStringLiteral("Print Bill Claim Slip"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    lblNote = new QLabel(QStringLiteral("Note :  Double-click the item to print the bill claim slip."), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    mshflexClaimBillSlip = new ui::FlexGrid(this);
    mshflexClaimBillSlip->setObjectName(QStringLiteral("mshflexClaimBillSlip"));
    mshflexClaimBillSlip->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(mshflexClaimBillSlip, &QTableWidget::cellDoubleClicked, this, [this] { mshflexClaimBillSlip_DblClick(); });

    auto* exitRow = new QHBoxLayout;
    exitRow->addStretch();
    for (int i = 0; i < 2; ++i) {
        imgOption[i] = new QLabel(this);
        imgOption[i]->setObjectName(QStringLiteral("imgOption_%1").arg(i));
        lblExit[i] = new QLabel(i == 0 ? QStringLiteral("Close") : QString(), this);
        lblExit[i]->setObjectName(QStringLiteral("lblExit_%1").arg(i));
        lblExit[i]->setCursor(Qt::PointingHandCursor);
        lblExit[i]->installEventFilter(this);
        exitRow->addWidget(imgOption[i]);
        exitRow->addWidget(lblExit[i]);
    }
    imgOption[1]->hide();
    lblExit[1]->hide();
    Hover(-1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addWidget(mshflexClaimBillSlip, 1);
    layout->addWidget(lblNote);
    layout->addLayout(exitRow);
    resize(760, 420);
    setMouseTracking(true);
}

// Under the mouse an option is yellow, elsewhere blue.
void frmClaimBillSLip::Hover(int index) {
    for (int i = 0; i < 2; ++i) {
        const QIcon icon = qApp->style()->standardIcon(i == index ? QStyle::SP_ArrowRight : QStyle::SP_MediaPlay);
        imgOption[i]->setPixmap(icon.pixmap(16, 16));
        lblExit[i]->setStyleSheet(i == index ? QStringLiteral("color: #806000; font-weight: bold;")
                                             : QStringLiteral("color: #1f3a68; font-weight: bold;"));
    }
}

bool frmClaimBillSLip::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 2; ++i) {
        if (watched != lblExit[i]) continue;
        if (event->type() == QEvent::Enter) Hover(i);
        if (event->type() == QEvent::Leave) Hover(-1);
        if (event->type() == QEvent::MouseButtonRelease) lblExit_Click(i);
    }
    return QDialog::eventFilter(watched, event);
}

void frmClaimBillSLip::Form_Load() {
    LoadClaimSlips();
}

void frmClaimBillSLip::LoadClaimSlips() {
    ui::FlexGrid* grid = mshflexClaimBillSlip;
    grid->clear();
    grid->SetRows(2);
    grid->SetCols(5);
    for (int c = 0; c < 5; ++c)
        grid->SetColWidth(c, kWidths[c]);
    try {
        db::Recordset rs = Db().Open(kClaimSlipList, {text::Trim(StationCode)});
        if (rs.Empty()) {
            grid->setEnabled(false);
            return;
        }
        grid->SetCols(rs.FieldCount() + 1);
        grid->SetRows(static_cast<int>(rs.RecordCount()) + 1);
        const ui::FlexGrid::BulkFill bulk(*grid);
        for (int f = 0; f < rs.FieldCount(); ++f) {
            grid->SetTextMatrix(0, f + 1, rs.FieldNames().at(f));
            if (f + 1 >= 5) grid->SetColWidth(f + 1, 1500);
        }
        for (int r = 1; !rs.Eof(); rs.MoveNext(), ++r) {
            for (int f = 0; f < rs.FieldCount(); ++f) {
                QString cell = rs.Fields(f).Text();
                const QString& name = rs.FieldNames().at(f);
                if (name.contains(QStringLiteral("Date"), Qt::CaseInsensitive)) {
                    if (const auto when = text::ParseDateTime(cell)) cell = text::FormatDate(*when);
                } else if (name.contains(QStringLiteral("Amount"), Qt::CaseInsensitive) && text::IsNumeric(cell)) {
                    cell = text::FormatNumber(text::Val(cell), text::PostedAmountFormat);
                }
                grid->SetTextMatrix(r, f + 1, cell);
            }
        }
        grid->setEnabled(true);
    } catch (const std::exception& e) {
        // The list could not be read: told, and nothing can be picked from it.
        grid->SetRows(2);
        grid->setEnabled(false);
        ShowErrorMessage(e);
    }
}

namespace {
// The admission's slips not yet printed, as the claim slip report prints them, by their numbers.
const QString kUnprintedSlips = QStringLiteral(
    "SELECT ClaimSlipNum FROM BILLING..tbBillClaimSlip WHERE IDNum = ? AND ISNULL(status, '') <> 'P'");

QSet<qlonglong> Numbers(db::Recordset rs) {
    QSet<qlonglong> numbers;
    for (; !rs.Eof(); rs.MoveNext())
        numbers.insert(rs.Fields(0).Value().toLongLong());
    return numbers;
}

// The admission's slips as billing's list gives them, every value of each (amount and bill date among them), one
// text a slip: what her paper reads of them.
QStringList ListedSlips(db::Recordset rs, const QString& IdNum) {
    QStringList slips;
    for (; !rs.Eof(); rs.MoveNext())
        if (text::Trim(rs.Fields(QStringLiteral("IDNum")).Text()) == IdNum)
            slips << db::SeenRow(rs, rs.FieldNames()).join(u'\x1f');
    return slips;
}

// What billing did meanwhile to the admission's slips, against those on her paper.
enum class Billing { Untouched, Added, Changed };
} // namespace

void frmClaimBillSLip::mshflexClaimBillSlip_DblClick() {
    const int row = mshflexClaimBillSlip->Row();
    if (!mshflexClaimBillSlip->isEnabled() || row < 1) return;
    try {
        if (!validation::AskUserUntilAccepted(
                QStringLiteral("Invalid User Login. \nAre you sure you want to print this bill claim slip?")))
            return;
        const QString nurse = text::Trim(ValidatedUserID);
        const QString IdNum = text::Trim(mshflexClaimBillSlip->TextMatrix(row, 1));
        if (IdNum.isEmpty()) return;
        OpenReportFile(ReportFilePath(QStringLiteral("Bill_Claim_Slip.rpt")), {IdNum});
        // The slips the report prints, read as it reads them: what will be on her paper.
        const QSet<qlonglong> onHerPaper = Numbers(Db().Open(kUnprintedSlips, {IdNum}));
        const QStringList asPrinted = ListedSlips(Db().Open(kClaimSlipList, {text::Trim(StationCode)}), IdNum);
        // The slips are marked printed only once the viewer has printed them: a slip closed unprinted stays on
        // the list for the next nurse.
        // The spool folder's clock is the file system's: a second's grace for its rounding.
        const QDateTime shown = QDateTime::currentDateTime().addSecs(-1);
        if (!ShowReport(false, QStringLiteral("Print Bill Claim Slip"), false, true)) return;
        // Without a printer the slip was only saved as a file: it is on paper once the nurse says so.
        const QString savedAs = SavedForWantOfAPrinter(shown);
        if (!savedAs.isEmpty() && !SavedSlipConfirmed(savedAs)) return;
        Billing meanwhile = Billing::Untouched;
        {
            db::Transaction marking(Db());
            // A slip billing added, or corrected (its amount, its bill date), while the viewer was open is not on
            // her paper as billing now holds it: none is marked, so they stay on the list. Only the slips on her
            // paper are marked; those marked meanwhile at another station keep that station's mark.
            const QSet<qlonglong> unprinted = Numbers(Db().OpenLocked(kUnprintedSlips, {IdNum}));
            const QStringList listed = ListedSlips(Db().OpenLocked(kClaimSlipList, {text::Trim(StationCode)}), IdNum);
            if (!onHerPaper.contains(unprinted))
                meanwhile = Billing::Added;
            else if (std::any_of(listed.begin(), listed.end(),
                                 [&](const QString& slip) { return !asPrinted.contains(slip); }))
                meanwhile = Billing::Changed;
            if (meanwhile == Billing::Untouched && !unprinted.isEmpty()) {
                for (const qlonglong slip : unprinted)
                    Db().Execute(QStringLiteral("Update BILLING..tbBillClaimSlip Set NurseID = ?, status = 'P' where "
                                                "ClaimSlipNum = ? and IDNum = ? and ISNULL(status, '') <> 'P'"),
                                 {nurse, slip, IdNum});
                marking.Commit();
            }
        }
        if (meanwhile != Billing::Untouched)
            ui::MsgBox(QStringLiteral("Billing %1 a bill claim slip of this admission while the slip was printed. The "
                                      "slips were not marked printed and stay on the list: print the bill claim slip "
                                      "again.")
                           .arg(meanwhile == Billing::Added ? QStringLiteral("added") : QStringLiteral("changed")),
                       ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmClaimBillSLip::lblExit_Click(int Index) {
    if (Index == 0) accept();
}

namespace billing {

void RegisterClaimSlips() {
    ui::RegisterWindow(QStringLiteral("frmClaimBillSLip"), [](const QVariantMap&) {
        frmClaimBillSLip window;
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    });
}

} // namespace billing
