/*
 * Lets an administrator search a nurse, tick the rights the nurse holds and store them as one
 * text. The catalogue of rights is loaded once at construction; picking a user reads that user's
 * stored rights, marks them in the list and enables saving. pickedEmployee_ and seenRights_ tie
 * the marks on screen to one user and to the rights as they stood at the pick. The save checks the
 * administrator's right again, compares the stored rights with seenRights_ and writes in one
 * transaction.
 */
#include "core/frmUserRights.h"
#include "components/clsCurrentuser.h"
#include "core/UserRights.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

frmUserRights::frmUserRights(QWidget* parent) : UserSearchDialog(parent) {
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("User Rights"));

    Label1 = new QLabel(QStringLiteral("Add/ Edit User Rights "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    Label1->setFont(heading);

    Frame1 = new QGroupBox(QStringLiteral("1. Search User"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* search = new QHBoxLayout(Frame1);
    search->addWidget(txtEmployeeID, 1);
    search->addWidget(cmdSearch);
    search->addWidget(txtEmployee, 2);

    Frame2 = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    lstRights = new QListWidget(Frame2);
    lstRights->setObjectName(QStringLiteral("lstRights"));
    lstRights->setSelectionMode(QAbstractItemView::NoSelection);
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), Frame2);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    auto* marks = new QVBoxLayout(Frame2);
    marks->addWidget(lstRights);
    marks->addWidget(chkSelectAll);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addWidget(fmeUsers);
    layout->addWidget(Frame2, 1);
    layout->addLayout(buttons);
    resize(ui::TwipsToPixels(9000), ui::TwipsToPixels(8000));

    ui::OnKeyPress(grdUsers, [this](int& key) { grdUsers_KeyPress(key); });
    // textEdited reports typing only, not setText(), so PickUser can fill the box without dropping
    // the pick it is making.
    connect(txtEmployeeID, &QLineEdit::textEdited, this, [this] { txtEmployeeID_Change(); });
    connect(grdUsers, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The pick works on the grid's current row, so the clicked row is made current first.
        grdUsers->SetRow(row);
        grdUsers_DblClick();
    });
    connect(chkSelectAll, &QCheckBox::clicked, this, [this] { chkSelectAll_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    Form_Load();
}

// Fills the list with the active rights, description as text and code as item data. If the query
// fails the error is shown and the window still opens. Marks and Save stay disabled until a user
// is picked.
void frmUserRights::Form_Load() {
    lstRights->clear();
    try {
        const db::Recordset rs = modGlobals::Db().Open(
            QStringLiteral("Select Description,ItemID From  STATION..tbNurseUserSettings Where Status = 'A'"));
        for (qsizetype r = 0; r < rs.RecordCount(); ++r) {
            const auto& row = rs.RowAt(r);
            auto* item = new QListWidgetItem(row[0].toString(), lstRights);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            // Codes are at most two characters: a longer catalogue code counts by its last two.
            item->setData(CodeRole, text::Trim(row[1].toString().right(2)));
        }
    } catch (const std::exception& e) {
        modGlobals::ShowErrorMessage(e);
    }
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
}

// Typing another code after a pick no longer names the user whose marks are on screen.
void frmUserRights::txtEmployeeID_Change() {
    if (!pickedEmployee_.isEmpty()) DropPick();
}

void frmUserRights::grdUsers_DblClick() {
    PickUser(grdUsers->Row());
}

// Unlike in frmUser, Enter in the grid picks the current row just as a double-click does.
void frmUserRights::grdUsers_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    PickUser(grdUsers->Row());
}

namespace {
// Shared by the pick and the save, so that both read the same column for the same employee and the
// comparison at the save is like with like.
const QString kStoredRights =
    QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?");
} // namespace

// Both database reads come before the screen is filled, so a failure ends with nobody picked
// rather than with a half-changed window. A row without a user is ignored and leaves an earlier
// pick as it was.
void frmUserRights::PickUser(int row) {
    if (!IsUserRow(row)) return;
    const QString code = grdUsers->TextMatrix(row, 1);
    QString rightsText;
    try {
        // Taken before the marks: a change made in between is refused at the save, never written over.
        seenRights_ = db::SeenValues(modGlobals::Db().Open(kStoredRights, {text::Trim(code)}));
        rightsText = modGlobals::ReadUserRightsText(text::Trim(code));
    } catch (const std::exception& e) {
        // Marks that are not the user's own must never be saved as theirs.
        DropPick();
        modGlobals::ShowErrorMessage(e);
        return;
    }
    txtEmployeeID->setText(code);
    txtEmployee->setText(grdUsers->TextMatrix(row, 2));
    // The previous user's marks go first, so one user's rights are never saved as another's.
    MarkAll(false);
    // Codes must match exactly, and a granted code without a list entry marks nothing. Should two
    // entries carry the same code, the first one is marked.
    for (const QString& granted : modGlobals::RightCodesOf(rightsText)) {
        for (int i = 0; i < lstRights->count(); ++i) {
            if (lstRights->item(i)->data(CodeRole).toString() == granted) {
                lstRights->item(i)->setCheckState(Qt::Checked);
                break;
            }
        }
    }
    // Set only now that the marks belong to this user, and trimmed like the key of the reads
    // above, so the save looks up the same row.
    pickedEmployee_ = text::Trim(code);
    fmeUsers->hide();
    Frame2->setEnabled(true);
    cmdSave->setEnabled(true);
}

// Leaves the code box alone, since the administrator may be typing in it. Without a picked
// employee cmdSave_Click returns at once, even apart from the disabled button.
void frmUserRights::DropPick() {
    pickedEmployee_.clear();
    txtEmployee->clear();
    MarkAll(false);
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
}

void frmUserRights::MarkAll(bool marked) {
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
    // Clearing the marks also unticks Select All, so it does not stay ticked over an empty list;
    // its signals are held back meanwhile. When marking, the call comes from the box itself, which
    // is already ticked.
    const QSignalBlocker quiet(chkSelectAll);
    if (!marked) chkSelectAll->setChecked(false);
}

void frmUserRights::chkSelectAll_Click() {
    MarkAll(chkSelectAll->isChecked());
}

// Entries with codes 01 and 05 marked give "|01|05"; with nothing marked the text is empty, and it
// is saved that way.
QString frmUserRights::MarkedRightsText() const {
    QString rights;
    for (int i = 0; i < lstRights->count(); ++i)
        if (lstRights->item(i)->checkState() == Qt::Checked)
            rights += u'|' + lstRights->item(i)->data(CodeRole).toString();
    return rights;
}

// Static, so it can be asked without a window. The refused user's code goes into the log row
// twice, as IdNum and as UserID.
bool frmUserRights::MayManageUsers() {
    if (modGlobals::CheckUserRight(rights::ManageUsers)) return true;
    const QString user = modGlobals::CurrentUser ? modGlobals::CurrentUser->EmployeeCode : QString();
    modGlobals::WriteStationLog(user, QStringLiteral("User Settings refused: no right to manage users"), user,
                                modGlobals::StationCode);
    return false;
}

void frmUserRights::cmdSave_Click() {
    if (pickedEmployee_.isEmpty()) return;
    // Asked again at the save: the right may have been withdrawn while the window was open.
    if (!MayManageUsers()) return;
    try {
        // The comparison and the write share this transaction, and the comparison comes first
        // because the write replaces the whole rights text.
        db::Transaction save(modGlobals::Db());
        // Another administrator may have given or taken a right of this user since they were picked here.
        if (!db::StillAsSeen(modGlobals::Db(), kStoredRights, {pickedEmployee_}, seenRights_)) {
            // Ended before the message, so no transaction stays open while the box waits for an
            // answer. The window stays open with its marks, and seenRights_ is unchanged, so the
            // user has to be picked again to load the current rights.
            save.Rollback();
            ui::TellChangedAtAnotherStation(QStringLiteral("the rights of this user"));
            return;
        }
        // The parameters are the nurse whose rights are saved, the new rights text, and the code
        // of the administrator who saves.
        modGlobals::Db().Execute(QStringLiteral("STATION..spNurse_SaveUserRights ?, ?, ?"),
                                 {pickedEmployee_, MarkedRightsText(), modGlobals::CurrentUser->EmployeeCode});
        save.Commit();
    } catch (const std::exception& e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    ui::MsgBox(QStringLiteral("User rights updated"), ui::Buttons::OKOnly, QStringLiteral("Notification"),
               ui::Icon::Information);
    // Reached only after the commit. On an error the window stays open with its marks, so the save
    // can be tried again.
    accept();
}

// Marks not yet saved are dropped without a question.
void frmUserRights::cmdClose_Click() {
    reject();
}
