// Every road that answers a stored row (deletes, revokes, cancels, confirms, acknowledges, marks printed, saves over
// it), on every window the station opens by name, on the chart and in every dialog their roads open, is listed here.
// The census finds them by what they write, whatever their words: each road the window offers (its commands, the keys
// they answer, its lists' double-clicks and Enter, its menus' items, and the commands a road brings forward) is taken
// in the window opened afresh, her questions answered as going ahead and her signature given, and a road whose press
// changes or removes a stored row that was there before it is an answer. One that takes a stored row away is run at two
// real stations: station B takes the road and answers her question; before she signs (or says Yes) station A changes
// a value her question showed; then nothing goes, she is told plainly, and the row holds A's change. Unchanged, the
// same road then acts. A road that writes and that the list does not know as an answer fails the census, and one
// listed as withdrawing a stored row without its two-station case fails the sweep.
#include "EveryWindowFixture.h"
#include "Gestures.h"
#include "RoadsInFront.h"
#include "SafeAnswers.h"
#include "StartLine.h"
#include "TwoStations.h"
#include "ValidationScript.h"
#include "billing/assessments/frmAssessmentClinical.h"
#include "billing/assessments/frmAssessmentEntry.h"
#include "billing/assessments/frmCashAssessment.h"
#include "billing/dischargeorder/frmHBPS.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "components/clsCurrentuser.h"
#include "core/Lookup.h"
#include "core/PatientContext.h"
#include "core/frmRequestingDoctor.h"
#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"
#include "discharge/frmMaintainedRoom.h"
#include "discharge/frmNotificationOfRoomTransfer.h"
#include "pharmacy/IssuedItemsPicker.h"
#include "pharmacy/ReturnWindows.h"
#include "pharmacy/frmHomeMeds.h"
#include "pharmacy/frmReturn.h"
#include "pharmacy/frmTranscription.h"
#include "platform/db/Connection.h"
#include "platform/db/RowWatch.h"
#include "platform/db/WriteRule.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "requests/frmNotificationforHemodialysis.h"
#include "requests/frmPTRequestEntry.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

// What each road to a withdrawal or an answer is. One that takes a stored row away (or answers it) is run at two
// stations by the sweep below (AtTwoStations), or by the test it names, where another station or connection changes
// the row while she is asked (OneStation); one that only closes its window, leaves an edit or drops a line not yet
// sent lets go of nothing stored. A list whose double-click (or Enter) takes nothing away at all is listed too, with
// what it does instead (NoWithdrawal). One that writes stored rows only for the station itself, bringing a list up to
// date from what other departments keep, answers nothing she was shown (ForItself). The census fails a road listed as
// storing nothing that writes a stored row.
enum class Withdrawal { AtTwoStations, OneStation, NothingStored, NoWithdrawal, ForItself };
struct Listed {
    Withdrawal kind;
    const char* what;
    // The command the road takes, whose two-station case it runs (none: the road's own case).
    const char* takes = nullptr;
};

// A road is named as the nurse finds it: "window/command" a button, "window/command Ctrl+D" a key of the command,
// "window/list" a double-click (or Enter) on a list's picked row, "window/widget › Caption" an item of the widget's own
// menu.
const std::map<QString, Listed>& Withdrawals() {
    using enum Withdrawal;
    static const std::map<QString, Listed> known = {
        {QStringLiteral("frmFinal/cmdDeleteVitalSign"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmFinal/cmdDeleteVitalSign Ctrl+D"),
         {AtTwoStations, "the sweep below", "frmFinal/cmdDeleteVitalSign"}},
        {QStringLiteral("frmFinal/cmdDeleteNote"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmFinal/cmdDeleteNote Ctrl+D"), {AtTwoStations, "the sweep below", "frmFinal/cmdDeleteNote"}},
        {QStringLiteral("frmFinal/cmdCancelEditVitalSigns"), {NothingStored, "leaves the reading's correction"}},
        {QStringLiteral("frmFinal/cmdCancelEditVitalSigns Ctrl+L"), {NothingStored, "leaves the reading's correction"}},
        {QStringLiteral("frmFinal/imgRequest_1"), {NothingStored, "enlarges the cancelled requests' list"}},
        {QStringLiteral("frmFinal/cmdDelete"), {NothingStored, "drops the order not yet sent"}},
        {QStringLiteral("frmFinal/cmdDelete Ctrl+D"), {NothingStored, "drops the order not yet sent"}},
        {QStringLiteral("frmAssessmentClinical/Command1_4"), {NothingStored, "drops the line not yet saved"}},
        {QStringLiteral("frmAssessmentEntry/Command1_4"), {NothingStored, "drops the line not yet saved"}},
        {QStringLiteral("frmCashAssessment/Command1_4"), {NothingStored, "drops the line not yet saved"}},
        {QStringLiteral("frmAssessmentClinical/cmdOption_1"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmAssessmentClinical/mshflexList"),
         {AtTwoStations, "the sweep below", "frmAssessmentClinical/cmdOption_1"}},
        {QStringLiteral("frmAssessmentEntry/cmdOption_1"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmAssessmentEntry/mshflexList"),
         {AtTwoStations, "the sweep below", "frmAssessmentEntry/cmdOption_1"}},
        {QStringLiteral("frmCashAssessment/cmdOption_1"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmCashAssessment/mshflexList"),
         {AtTwoStations, "the sweep below", "frmCashAssessment/cmdOption_1"}},
        {QStringLiteral("frmCharge/Command1_4"), {NothingStored, "drops the line not yet posted"}},
        {QStringLiteral("frmCharge/cmdOption_1"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmCharge/mshflexList"), {AtTwoStations, "the sweep below", "frmCharge/cmdOption_1"}},
        {QStringLiteral("frmRecievable/Command1_4"), {NothingStored, "drops the line not yet posted"}},
        {QStringLiteral("frmRecievable/cmdOption_1"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmRecievable/mshflexList"), {AtTwoStations, "the sweep below", "frmRecievable/cmdOption_1"}},
        {QStringLiteral("frmCancelMaintainedRoom/cmdOption_0"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmHBPS/cmdRevoke"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmHBPSCaseRate/cmdRevoke"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmHomeMeds/cmdOption"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmHomeMeds/mshflexList"), {AtTwoStations, "the sweep below", "frmHomeMeds/cmdOption"}},
        {QStringLiteral("frmTranscriptionStatus/cmdOption_0"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmTranscriptionStatus/MSHFlexAssess"),
         {AtTwoStations, "the sweep below", "frmTranscriptionStatus/cmdOption_0"}},
        {QStringLiteral("frmHomeMeds/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmCSREntry/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmPHEntry/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmPHEntrywithDosage/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmPHEntrywithRouting/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmTranscription/cmdMedOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmRequest/cmdOption_2"), {NothingStored, "leaves the entry"}},
        {QStringLiteral("frmReturn/cmdClearRow"), {NothingStored, "drops the line not yet sent"}},
        {QStringLiteral("frmReturnER/cmdClearRow"), {NothingStored, "drops the line not yet sent"}},
        {QStringLiteral("frmDischargeMenu/cmdOptions_1"), {NothingStored, "closes the discharge"}},
        {QStringLiteral("frmProcessNotification/cmdSave_1"), {NothingStored, "hides the notice's details"}},
        {QStringLiteral("ValidateICDCode/Cancel"), {NothingStored, "closes the window"}},
        {QStringLiteral("frmProcessNotification/cmdOption_0"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmListMSSReferrals/cmdPending_1"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmPendingReturnedItems/cmdRevoke"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmPTRequestEntry/cmdRevoke"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmScheduleRequestStatus/cmdPending_1"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmNotificationforHemodialysis/mshflexLsitHemodialysis"), {AtTwoStations, "the sweep below"}},
        // The pending requests' double-click cancels the picked request.
        {QStringLiteral("frmFinal/mshflexProcessed_1"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmFinal/mshflexOrders"), {NothingStored, "drops the order not yet sent"}},
        {QStringLiteral("frmFinal/mshflexProcessed_0"), {NoWithdrawal, "reads the requests again"}},
        {QStringLiteral("frmFinal/mshflexProcessed_2"), {NoWithdrawal, "reads the requests again"}},
        {QStringLiteral("frmFinal/mshflexClin"), {NoWithdrawal, "shows the visit's clinical summary"}},
        {QStringLiteral("frmFinal/mshflexHeart"), {NoWithdrawal, "files the heart station's report"}},
        {QStringLiteral("frmFinal/mshflexReports"), {NoWithdrawal, "runs the report"}},
        {QStringLiteral("frmFinal/lstListLaboratory"), {NoWithdrawal, "ticks or unticks the exam"}},
        {QStringLiteral("frmFinal/lstListXray"), {NoWithdrawal, "ticks or unticks the exam"}},
        {QStringLiteral("frmFinal/lstListUltra"), {NoWithdrawal, "ticks or unticks the exam"}},
        {QStringLiteral("frmAssessmentClinical/lvwDepartments"), {NoWithdrawal, "puts the department in the line"}},
        {QStringLiteral("frmAssessmentEntry/lvwDepartments"), {NoWithdrawal, "puts the department in the line"}},
        {QStringLiteral("frmCashAssessment/lvwDepartments"), {NoWithdrawal, "puts the department in the line"}},
        {QStringLiteral("frmCharge/lvwDepartments"), {NoWithdrawal, "puts the department in the line"}},
        {QStringLiteral("frmRecievable/lvwDepartments"), {NoWithdrawal, "puts the department in the line"}},
        {QStringLiteral("frmClaimBillSLip/mshflexClaimBillSlip"),
         {NoWithdrawal, "prints the slips and marks them printed"}},
        {QStringLiteral("frmDCRInstructionMedicationSheet/mshFlexDcrList"), {NoWithdrawal, "takes the patient in"}},
        {QStringLiteral("frmDCRInstructionMedicationSheetNew/mshFlexDcrList"), {NoWithdrawal, "takes the patient in"}},
        {QStringLiteral("frmDischargeComm/mshFlexDcrList"), {NoWithdrawal, "takes the patient in"}},
        {QStringLiteral("frmListMSSReferrals/mshReferrals"), {NoWithdrawal, "opens the referral to read"}},
        {QStringLiteral("frmPanicValues/mshPx"), {NoWithdrawal, "shows the result"}},
        {QStringLiteral("ValidateICDCode/lvwCandidates"), {NoWithdrawal, "picks the code"}},
        // The patient's double-click answers the room-transfer notice waiting for her: confirmed or revoked.
        {QStringLiteral("frmSearch/mshflexList"), {AtTwoStations, "the sweep below"}},
        {QStringLiteral("frmFinal/cmdNextPatient_9"),
         {ForItself, "opens the medication record, which first brings the medicines up to date from the pharmacy"}},
        {QStringLiteral("frmFinal/cmdNextPatient_9 Alt+5"),
         {ForItself, "opens the medication record, which first brings the medicines up to date from the pharmacy"}},
        // Answers found by what they write, each run at two stations by the test it names.
        {QStringLiteral("frmProcessNotification/cmdSave_0"), {OneStation, "ConfirmTransferMeanwhile"}},
        {QStringLiteral("frmNotificationOfRoomTransfer/cmdOption_0"), {OneStation, "TransferNoticeCorrected"}},
        {QStringLiteral("frmNewPatients/cmdAcknowledge"), {OneStation, "NewPatientAcknowledgeMeanwhile"}},
        {QStringLiteral("frmRevokedRequests/cmdAcknowledge"), {OneStation, "RevokedRequestAcknowledgeMeanwhile"}},
        {QStringLiteral("frmReportMedicationsheet/Print"), {OneStation, "ClaimSlipPrintedMeanwhile"}},
        {QStringLiteral("frmAutoPrint/cmdPrintTag"), {OneStation, "VerifiedResultPrintedMeanwhile"}},
        {QStringLiteral("frmCharge/cmdCloseTank"), {OneStation, "OxygenAnswerMeanwhile"}},
        {QStringLiteral("frmPipe/Option1_0"), {OneStation, "OxygenAnswerMeanwhile"}},
        {QStringLiteral("frmPipe/Option1_1"), {OneStation, "OxygenAnswerMeanwhile"}},
        // Saves of what she typed over the stored row, each compared under the save's lock with what the window
        // showed; run at two stations by the test it names.
        {QStringLiteral("frmRemarks/Command1"), {OneStation, "OtherInfoStation"}},
        {QStringLiteral("frmDoctors/cmdOption_0"), {OneStation, "ConcurrentRecordEdit"}},
        {QStringLiteral("frmFluid/cmdSave_0"), {OneStation, "ConcurrentRecordEdit"}},
        {QStringLiteral("frmPostDiet/Command1_0"), {OneStation, "ConcurrentRecordEdit"}},
        {QStringLiteral("frmHtWt/cmdOption_0"), {OneStation, "HeightWeightStation"}},
        {QStringLiteral("frmAdministeredMeds/cmdUpdate"), {OneStation, "MedicationRecordAtTwoStations"}},
        {QStringLiteral("frmAdministeredMeds/cmdUpdateUnusedMeds"), {OneStation, "MedicationRecordAtTwoStations"}},
        {QStringLiteral("frmDCRInstructionMedicationSheet/lblExit_1"), {OneStation, "InstructionSheetGestures"}},
        {QStringLiteral("frmDCRInstructionMedicationSheetNew/lblExit_1"), {OneStation, "InstructionSheetGestures"}},
    };
    return known;
}

const QString kMenuItem = QStringLiteral(" › ");

QString Caption(const QString& text) {
    return QString(text.section(u'\t', 0, 0))
        .replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

// A road's window and control: "frmFinal/cmdDeleteNote Ctrl+D" is the chart's cmdDeleteNote; a case of its own for
// another answer down the same road is named after a '#'.
QString WindowOf(const QString& road) {
    return road.section(u'/', 0, 0);
}
QString ControlOf(const QString& road) {
    static const QRegularExpression end(QStringLiteral("[ #]"));
    return road.section(u'/', 1).section(end, 0, 0);
}

// The keys a command answers besides its caption's letter: the key set in the letter's place, its second key.
QList<QKeySequence> KeysOf(const QAbstractButton& b) {
    QList<QKeySequence> keys;
    if (b.property("quellmarCommandKey").toBool() && !b.shortcut().isEmpty()) keys << b.shortcut();
    const auto second = b.property("quellmarSecondKey").value<QKeySequence>();
    if (!second.isEmpty() && !keys.contains(second)) keys << second;
    for (const QShortcut* s : b.findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (!s->key().isEmpty() && !keys.contains(s->key())) keys << s->key();
    return keys;
}

// Whether the window connected a signal of the object: a double-click or an activation of a list.
struct SignalPeek : QObject {
    static bool Connected(const QObject& o, const char* signal) { return (o.*(&SignalPeek::receivers))(signal) > 0; }
};

// A list of the window's own (not a box's drop-down, not a calendar's days).
bool IsWindowsList(const QAbstractItemView& v) {
    for (const QObject* p = v.parent(); p; p = p->parent())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QCalendarWidget*>(p)) return false;
    return true;
}

// Whether a double-click (or Enter, which the grid makes the same) on the list's row does something: the window took
// its double-click or activation, or gave it a key of its own for Enter.
bool AnswersDoubleClick(const QAbstractItemView& v) {
    std::vector<const char*> signals;
    if (qobject_cast<const QTableWidget*>(&v))
        signals = {SIGNAL(cellDoubleClicked(int, int)), SIGNAL(itemDoubleClicked(QTableWidgetItem*)),
                   SIGNAL(cellActivated(int, int)), SIGNAL(itemActivated(QTableWidgetItem*))};
    else if (qobject_cast<const QListWidget*>(&v))
        signals = {SIGNAL(itemDoubleClicked(QListWidgetItem*)), SIGNAL(itemActivated(QListWidgetItem*))};
    else if (qobject_cast<const QTreeWidget*>(&v))
        signals = {SIGNAL(itemDoubleClicked(QTreeWidgetItem*, int)), SIGNAL(itemActivated(QTreeWidgetItem*, int))};
    else
        signals = {SIGNAL(doubleClicked(QModelIndex)), SIGNAL(activated(QModelIndex))};
    for (const char* s : signals)
        if (SignalPeek::Connected(v, s)) return true;
    for (const QShortcut* s : v.findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (s->key() == QKeySequence(Qt::Key_Return) || s->key() == QKeySequence(Qt::Key_Enter)) return true;
    return false;
}

// The page of every tab and stack above the widget turned to, as the nurse turns to it.
void TurnTo(QWidget& w) {
    for (QWidget* p = &w; p && p != w.window(); p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (!stack) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(p);
        else
            stack->setCurrentWidget(p);
    }
    QCoreApplication::processEvents();
}

// The list's first row that shows something, and a column shown on it; -1 when the list shows no row.
std::pair<int, int> FirstShownRow(const QAbstractItemView& v) {
    const QAbstractItemModel* m = v.model();
    if (!m) return {-1, -1};
    const auto* grid = dynamic_cast<const ui::FlexGrid*>(&v);
    const int first = grid ? grid->FixedRows() : 0;
    const auto* table = qobject_cast<const QTableView*>(&v);
    for (int r = first; r < m->rowCount(); ++r) {
        if (table && table->isRowHidden(r)) continue;
        for (int c = grid ? grid->FixedCols() : 0; c < m->columnCount(); ++c) {
            if (table && (table->isColumnHidden(c) || table->columnWidth(c) <= 0)) continue;
            if (!m->index(r, c).data().toString().trimmed().isEmpty()) return {r, c};
        }
    }
    return {-1, -1};
}

// The items of the widget's own menu, as a right-click on it shows it (on the first row of a list), then closed.
QStringList MenuItemsOf(QWidget& w) {
    QStringList items;
    if (w.contextMenuPolicy() == Qt::ActionsContextMenu) {
        for (const QAction* a : w.actions())
            if (!a->isSeparator() && a->isVisible()) items << Caption(a->text());
        return items;
    }
    std::function<void(const QMenu&)> read = [&](const QMenu& menu) {
        for (const QAction* a : menu.actions()) {
            if (a->menu())
                read(*a->menu());
            else if (!a->isSeparator() && a->isVisible())
                items << Caption(a->text());
        }
    };
    // The menu may run its own loop: read from inside it, and closed there.
    const auto readShown = [&read] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            read(*menu);
            menu->close();
        }
    };
    QTimer inside;
    inside.setInterval(0);
    QObject::connect(&inside, &QTimer::timeout, readShown);
    inside.start();
    SafeAnswers safe;
    roads::Arrivals arrivals;
    try {
        auto* view = qobject_cast<QAbstractItemView*>(&w);
        const auto [row, col] = view ? FirstShownRow(*view) : std::pair<int, int>{-1, -1};
        if (view && row >= 0)
            gesture::RightClickCell(view, row, col);
        else if (view)
            gesture::RightClick(view->viewport());
        else
            gesture::RightClick(&w);
    } catch (const std::exception&) {
    }
    inside.stop();
    readShown();
    arrivals.TakeAway(w.window());
    return items;
}

// A command of the window's own: not a part of a box, a calendar, a list or a row of tabs.
bool IsWindowsCommand(const QAbstractButton& b) {
    if (b.objectName().startsWith(QLatin1String("qt_")) ||
        (b.objectName().isEmpty() && Caption(b.text()).trimmed().isEmpty()))
        return false;
    for (const QObject* p = b.parent(); p; p = p->parent())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p))
            return false;
    return true;
}

// Every road the window offers, found in it as it stands, whatever its words: its commands and the keys they answer,
// its actions' keys, every list that answers a double-click, its other keys and the items of its widgets' own menus.
QStringList RoadsOf(QWidget& window, const QString& where) {
    QStringList found;
    const auto named = [&where](const QObject& o, const QString& otherwise) {
        return where + u'/' + (o.objectName().isEmpty() ? otherwise : o.objectName());
    };
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!IsWindowsCommand(*b)) continue;
        const QString command = named(*b, Caption(b->text()));
        found << command;
        for (const QKeySequence& key : KeysOf(*b))
            found << command + u' ' + key.toString(QKeySequence::PortableText);
    }
    for (QAction* a : window.findChildren<QAction*>())
        if (!a->shortcut().isEmpty() && !a->isSeparator())
            found << named(*a, Caption(a->text())) + u' ' + a->shortcut().toString(QKeySequence::PortableText);
    for (QAbstractItemView* v : window.findChildren<QAbstractItemView*>())
        if (IsWindowsList(*v) && AnswersDoubleClick(*v)) found << named(*v, QStringLiteral("list"));
    // The window's other keys, whatever they do: a command's are its own (above), Enter on a list is the list's road,
    // Escape leaves the window.
    for (QShortcut* s : window.findChildren<QShortcut*>()) {
        QObject* on = s->parent();
        const bool listsEnter = qobject_cast<QAbstractItemView*>(on) &&
                                (s->key() == QKeySequence(Qt::Key_Return) || s->key() == QKeySequence(Qt::Key_Enter));
        if (qobject_cast<QAbstractButton*>(on) || listsEnter || s->key() == QKeySequence(Qt::Key_Escape)) continue;
        found << named(*on, QStringLiteral("window")) + u' ' + s->key().toString(QKeySequence::PortableText);
    }
    const QPointer<QWidget> alive(&window);
    QList<QPointer<QWidget>> menus;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->contextMenuPolicy() == Qt::CustomContextMenu || w->contextMenuPolicy() == Qt::ActionsContextMenu)
            menus << w;
    for (const QPointer<QWidget>& w : menus) {
        if (!alive || !w) break;
        TurnTo(*w);
        if (!w->isVisible()) continue;
        for (const QString& item : MenuItemsOf(*w))
            found << named(*w, QStringLiteral("menu")) + kMenuItem + item;
    }
    found.removeDuplicates();
    return found;
}

// ---- the census by what a road writes ----

// The tables the station writes for itself, which hold nothing she was shown: running numbers, the working lines of
// her own print or entry, what a hospital's procedure keeps for itself, the dates beside a changed row, the saves'
// marks.
bool WrittenForItself(const QString& table) {
    if (table == QLatin1String("STATION..TBSTATIONSAVEMARK")) return true;
    for (const db::UnreadTable& t : db::TablesChangedWithoutReading())
        if (table == QLatin1String(t.table)) return t.kind != db::UnreadChange::AppendOnly;
    return false;
}

// The stored rows a press changes or removes that were there before it, by table: rows the press added itself, and
// the tables the station writes for itself, do not count.
class RowsItWrote {
public:
    RowsItWrote() {
        db::SetRowWatch([this](const QString& table, qint64 row, db::RowChange change) {
            if (change == db::RowChange::Added)
                added_[table].insert(row);
            else if (!WrittenForItself(table) && !added_[table].contains(row))
                wrote_[table].insert(row);
        });
    }
    ~RowsItWrote() { db::SetRowWatch({}); }
    RowsItWrote(const RowsItWrote&) = delete;
    RowsItWrote& operator=(const RowsItWrote&) = delete;
    // "TABLE (n rows)", table after table.
    QStringList Tables() const {
        QStringList tables;
        for (const auto& [table, rows] : wrote_)
            tables << QStringLiteral("%1 (%2 rows)").arg(table).arg(rows.size());
        return tables;
    }

private:
    std::map<QString, std::set<qint64>> added_, wrote_;
};

// A dialog as the census names it: its own name, or its kind where the program builds it without one.
QString DialogName(const QWidget& dialog) {
    if (!dialog.objectName().isEmpty()) return dialog.objectName();
    return QString::fromLatin1(dialog.metaObject()->className()).section(QStringLiteral("::"), -1);
}

// The control of the window the road names: by its name, or by its caption where it has none.
QObject* ControlNamed(QWidget& window, const QString& name) {
    if (window.objectName() == name) return &window;
    for (QObject* o : window.findChildren<QObject*>(name))
        return o;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->objectName().isEmpty() && Caption(b->text()) == name) return b;
    for (QAction* a : window.findChildren<QAction*>())
        if (a->objectName().isEmpty() && Caption(a->text()) == name) return a;
    return nullptr;
}

// A road's control and what is taken on it: " › Caption" an item of its menu, " Ctrl+D" a key, nothing a click.
struct RoadParts {
    QString control, item;
    QKeySequence key;
};
RoadParts PartsOf(QWidget& window, const QString& road) {
    const QString after = road.section(u'/', 1);
    if (after.contains(kMenuItem)) return {after.section(kMenuItem, 0, 0), after.section(kMenuItem, 1), {}};
    if (ControlNamed(window, after) || !after.contains(u' ')) return {after, {}, {}};
    return {after.section(u' ', 0, -2), {}, QKeySequence(after.section(u' ', -1), QKeySequence::PortableText)};
}

// The command whose key the road presses (none: the road is no command's key). The key presses the command as its
// click does: its road writes what the click writes.
QString CommandOfKey(QWidget& window, const QString& road) {
    const RoadParts parts = PartsOf(window, road);
    if (parts.key.isEmpty() || !qobject_cast<QAbstractButton*>(ControlNamed(window, parts.control))) return {};
    return WindowOf(road) + u'/' + parts.control;
}

// The list nearest the command, as the nurse picks from the list beside it: the one that shares the deepest window
// part with it and shows a row.
QAbstractItemView* ListBeside(QWidget& window, const QWidget& command) {
    const auto depth = [](const QObject* o) {
        int d = 0;
        for (; o; o = o->parent())
            ++d;
        return d;
    };
    QAbstractItemView* nearest = nullptr;
    int deepest = -1;
    for (QAbstractItemView* v : window.findChildren<QAbstractItemView*>()) {
        if (!IsWindowsList(*v) || !v->isVisible() || !v->isEnabled() || FirstShownRow(*v).first < 0) continue;
        const QObject* common = v;
        for (const QObject* p = v; p; p = p->parent())
            if (p->isWidgetType() && static_cast<const QWidget*>(p)->isAncestorOf(&command)) {
                common = p;
                break;
            }
        if (depth(common) > deepest) {
            deepest = depth(common);
            nearest = v;
        }
    }
    return nearest;
}

// The commands the window offers now, shown and not greyed.
QStringList Offered(QWidget& window, const QString& where) {
    QStringList offered;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (IsWindowsCommand(*b) && !b->objectName().isEmpty() && b->isVisible() && b->isEnabled())
            offered << where + u'/' + b->objectName();
    return offered;
}

// Takes the road in the window as the nurse takes it: a command clicked once she picked the first row of the list
// beside it, a list's first row double-clicked, a key pressed, a menu's item chosen on the list's first row.
// `picked` runs once her row is picked, before the road's own press; a command the road offers already is pressed
// without a pick where `asOffered`.
void Take(QWidget& window, const QString& road, const std::function<void()>& picked = {}, bool asOffered = false) {
    const RoadParts parts = PartsOf(window, road);
    QObject* control = ControlNamed(window, parts.control);
    if (!control) return;
    if (auto* w = qobject_cast<QWidget*>(control)) TurnTo(*w);
    auto* view = qobject_cast<QAbstractItemView*>(control);
    const auto [row, col] = view ? FirstShownRow(*view) : std::pair<int, int>{-1, -1};
    if (!parts.item.isEmpty()) {
        auto* w = qobject_cast<QWidget*>(control);
        if (!w || !w->isVisible()) return;
        const QPointer<QAbstractItemView> list(view);
        if (view && row >= 0) gesture::ClickCell(view, row, col);
        if (picked) picked();
        // The menu runs its own loop: its item is chosen from inside it, once it is shown.
        QTimer inside;
        inside.setInterval(0);
        QObject::connect(&inside, &QTimer::timeout, [&inside, item = parts.item] {
            if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) return;
            inside.stop();
            gesture::ClickMenuItem(item);
        });
        inside.start();
        if (list && row >= 0)
            gesture::RightClickCell(list, row, col);
        else if (list)
            gesture::RightClick(list->viewport());
        else if (!view && w)
            gesture::RightClick(w);
        inside.stop();
        return;
    }
    if (!parts.key.isEmpty()) {
        if (picked) picked();
        if (auto* a = qobject_cast<QAction*>(control); a && a->isEnabled()) a->trigger();
        for (QShortcut* s : control->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
            if (s->key() == parts.key && s->isEnabled()) {
                Q_EMIT s->activated();
                break;
            }
        return;
    }
    if (view) {
        if (!view->isVisible() || !view->isEnabled() || row < 0) return;
        const QPointer<QAbstractItemView> list(view);
        gesture::ClickCell(view, row, col);
        if (picked) picked();
        if (list) gesture::DoubleClickCell(list, row, col);
        return;
    }
    auto* b = qobject_cast<QAbstractButton*>(control);
    if (!b) return;
    const QPointer<QAbstractButton> command(b);
    if (!asOffered || !b->isVisible() || !b->isEnabled())
        if (QAbstractItemView* beside = ListBeside(window, *b)) {
            const auto [r, c] = FirstShownRow(*beside);
            gesture::ClickCell(beside, r, c);
        }
    if (picked) picked();
    if (command && command->isVisible() && command->isEnabled()) gesture::Click(command);
}

// Her signature given, as `answering` will give it, where the dialog asks for one (the nurse's, a supervisor's, the
// requesting doctor's); false for any other dialog.
bool Signing(QDialog& dialog, ScriptedPrompter& answering) {
    if (dynamic_cast<frmTransaction_UserValidation*>(&dialog)) {
        answering.ExpectModal<frmTransaction_UserValidation>([](frmTransaction_UserValidation& d) {
            TypeKeys(d.txtUserID, QStringLiteral("N1001\r"));
            TypeKeys(d.txtAccessCode, QStringLiteral("nurse1"));
            if (d.fraRemarks->isVisible()) {
                d.txtRemarks->setFocus();
                TypeKeys(d.txtRemarks, QStringLiteral("WRITTEN BY THE CENSUS"));
            }
            if (d.cmdOK->isVisible())
                d.cmdOK->click();
            else
                PressKey(d.txtAccessCode, Qt::Key_Return);
        });
    } else if (dynamic_cast<frmSupervisorAccessCode*>(&dialog)) {
        AnswerSupervisor(answering, QStringLiteral("HN2001"), QStringLiteral("head1"));
    } else if (dynamic_cast<frmRequestingDoctor*>(&dialog)) {
        AcceptProposedRequestingDoctor(answering);
    } else {
        return false;
    }
    return true;
}

// Her questions answered by the button that goes ahead and her signature given where a road asks for it; a dialog
// the road opens is worked by the road's next step where it has one, else heard and left.
class GoingAhead : public ui::Prompter {
public:
    GoingAhead() : scripted_(ui::SetPrompter(std::unique_ptr<ui::Prompter>(this))) {}
    ~GoingAhead() override { (void)ui::SetPrompter(std::move(scripted_)).release(); }
    GoingAhead(const GoingAhead&) = delete;
    GoingAhead& operator=(const GoingAhead&) = delete;

    ui::Answer MsgBox(const QString& text, ui::Buttons buttons, const QString&, ui::Icon, int) override {
        // A road that asks again and again is left at its safe answer.
        if (++asked_ > 40) return ui::EscapeAnswer(buttons);
        switch (buttons) {
        case ui::Buttons::YesNo:
        case ui::Buttons::YesNoCancel:
            return ui::Answer::Yes;
        case ui::Buttons::OKOnly:
        case ui::Buttons::OKCancel:
            return ui::Answer::OK;
        default:
            return ui::EscapeAnswer(buttons);
        }
    }
    int ShowModal(QDialog& dialog) override {
        ScriptedPrompter answering;
        if (!Signing(dialog, answering)) {
            const QString name = DialogName(dialog);
            const bool next = !inside.isEmpty() && WindowOf(inside) == name;
            const QString road = next ? std::exchange(inside, QString()) : QString();
            const bool heard = met && depth_ == 0 && !next;
            answering.ExpectModal<QDialog>([&](QDialog& d) {
                const QPointer<QDialog> shown(&d);
                ++depth_;
                {
                    roads::Arrivals arrivals;
                    try {
                        if (next)
                            Take(d, road);
                        else if (heard)
                            met(d, name);
                    } catch (const std::exception&) {
                    }
                    if (shown) arrivals.TakeAway(shown);
                }
                --depth_;
                if (shown && shown->isVisible()) shown->reject();
            });
        }
        const int result = answering.ShowModal(dialog);
        answering.ClearPending();
        return result;
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }

    // The road to take in the first dialog of its window's name the press opens ("dialog/control").
    QString inside;
    // Hears a dialog the press opened, by its name, before it is left.
    std::function<void(QDialog&, const QString&)> met;

private:
    std::unique_ptr<ui::Prompter> scripted_;
    int asked_ = 0;
    int depth_ = 0;
};

// A window opening: what it says is answered by its safe button, and its own loop, where it is a dialog, is handed to
// `look` once.
class OpeningAnswers : public SafeAnswers {
public:
    int ShowModal(QDialog& dialog) override {
        ScriptedPrompter showing;
        if (!Signing(dialog, showing)) {
            if (!look) return QDialog::Rejected;
            showing.ExpectModal<QDialog>(std::exchange(look, nullptr));
        }
        const int result = showing.ShowModal(dialog);
        showing.ClearPending();
        return result;
    }
    std::function<void(QDialog&)> look;
};

class EveryWithdrawalIsListed : public EveryWindowTest {
protected:
    // The window as it opens afresh, handed to `look` while it is shown; then it goes.
    using Opening = std::function<void(const std::function<void(QWidget&)>& look)>;
    // What opening the window says is answered by its safe button: the roads taken before may have changed what
    // it finds.
    Opening Named(const QString& name, const QVariantMap& given = {}) {
        return By(
            [this, name, given] {
                QVariantMap inputs = Inputs();
                inputs.insert(given);
                ui::OpenWindow(name, inputs);
            },
            name);
    }
    // The window `opening` brings (a dialog in its own loop, or a window newly shown), handed to `look`, then let go;
    // nothing is looked at where it brings none.
    Opening By(const std::function<void()>& opening, const QString& name = {}) {
        return [this, opening, name](const std::function<void(QWidget&)>& look) {
            QPointer<QWidget> opened;
            {
                OpeningAnswers answers;
                answers.look = [&look](QDialog& window) {
                    const QPointer<QDialog> shown(&window);
                    look(window);
                    if (shown) shown->QDialog::done(QDialog::Rejected);
                };
                const std::vector<QWidget*> before = ui::Forms::Loaded();
                const QWidgetList tops = QApplication::topLevelWidgets();
                opening();
                if (!answers.look) return; // a dialog, looked at in its own loop
                for (QWidget* w : ui::Forms::Loaded())
                    if (w->isVisible() && std::find(before.begin(), before.end(), w) == before.end()) opened = w;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (!opened && w->isVisible() && !tops.contains(w) && !qobject_cast<QMenu*>(w)) opened = w;
                if (!opened && name == QLatin1String("frmSearch")) opened = OpenList();
            }
            if (!name.isEmpty()) ASSERT_NE(opened, nullptr) << name.toStdString() << ": no window opened";
            if (!opened) return;
            look(*opened);
            if (opened && !dynamic_cast<frmSearch*>(opened.data())) {
                SafeAnswers safe;
                ui::Forms::Unload(opened);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
    }
    Opening TheChart() {
        return [this](const std::function<void(QWidget&)>& look) {
            // A road may have closed the chart: the one loaded now is the one to look at.
            chart = Chart();
            if (!chart || !chart->isVisible()) {
                if (chart) ui::Forms::Unload(chart);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                SafeAnswers safe;
                chart = OpenChart(OpenList(), kSantos);
            }
            ASSERT_NE(chart, nullptr);
            look(*chart);
            // The next road meets the chart as it opens.
            if (frmFinal* open = Chart()) ui::Forms::Unload(open);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            chart = nullptr;
        };
    }

    // Takes every road of the window, each in the window opened afresh, her questions answered as going ahead; and
    // every road of each dialog the window's roads open, reached by its road. Gives the roads whose press changed or
    // removed stored rows that were there before it, with the tables.
    std::map<QString, QStringList> WritingRoads(const QString& where, const Opening& open) {
        QStringList roads;
        std::map<QString, QString> keysOf; // a command's key road, by its command
        open([&](QWidget& window) {
            for (const QString& road : RoadsOf(window, where))
                if (const QString command = CommandOfKey(window, road); !command.isEmpty())
                    keysOf[road] = command;
                else
                    roads << road;
        });
        const QStringList byName = ui::RegisteredWindows();
        // The dialogs' roads, each with the window's road that opens the dialog; and the commands a road offers that
        // were not offered before it (a panel it shows, its second step), each with the road.
        std::vector<std::pair<QString, QString>> inDialogs, thenOffered;
        QStringList dialogsMet;
        std::map<QString, QStringList> wrote;
        const auto press = [&](const QString& road, const QString& inside, const QString& then, const QString& named) {
            QStringList tables;
            open([&](QWidget& window) {
                GoingAhead going;
                going.inside = inside;
                if (inside.isEmpty())
                    going.met = [&](QDialog& d, const QString& name) {
                        if (byName.contains(name) || dialogsMet.contains(name)) return;
                        dialogsMet << name;
                        for (const QString& r : RoadsOf(d, name))
                            inDialogs.emplace_back(road, r);
                    };
                const QPointer<QWidget> alive(&window);
                roads::Arrivals arrivals;
                std::optional<RowsItWrote> rows;
                QStringList before;
                const QString here = WindowOf(road);
                try {
                    if (!then.isEmpty()) {
                        Take(window, road);
                        rows.emplace();
                        if (alive) Take(*alive, then, {}, true);
                    } else {
                        rows.emplace();
                        Take(window, road, [&] { before = Offered(window, here); });
                    }
                } catch (const std::exception&) {
                }
                tables = rows ? rows->Tables() : QStringList();
                if (inside.isEmpty() && then.isEmpty() && tables.isEmpty() && alive && alive->isVisible())
                    for (const QString& command : Offered(*alive, here))
                        if (!before.contains(command) && command != road) thenOffered.emplace_back(road, command);
                arrivals.TakeAway(alive);
            });
            if (!tables.isEmpty()) wrote[named] = tables;
        };
        for (const QString& road : roads)
            press(road, {}, {}, road);
        QStringList followed;
        for (const auto& [road, then] : thenOffered)
            if (!followed.contains(then) && !wrote.count(then)) {
                followed << then;
                press(road, {}, then, then);
            }
        for (const auto& [road, inDialog] : inDialogs)
            press(road, inDialog, {}, inDialog);
        for (const auto& [key, command] : keysOf)
            if (wrote.count(command)) wrote[key] = wrote[command];
        return wrote;
    }

    // Every road that writes a stored row is an answer the census lists, run at two stations by the sweep below or
    // by its own test.
    void ExpectListed(const std::map<QString, QStringList>& wrote) {
        for (const auto& [road, tables] : wrote) {
            const auto listed = Withdrawals().find(road);
            EXPECT_TRUE(listed != Withdrawals().end() && listed->second.kind != Withdrawal::NothingStored &&
                        listed->second.kind != Withdrawal::NoWithdrawal)
                << road.toStdString() << ": writes stored rows of " << tables.join(QStringLiteral(", ")).toStdString()
                << (listed == Withdrawals().end() ? ", and the census does not list it"
                                                  : ", and the census says it writes nothing stored");
        }
    }
};

TEST_F(EveryWithdrawalIsListed, OnTheChart) {
    ExpectListed(WritingRoads(QStringLiteral("frmFinal"), TheChart()));
}

// The windows the main window's own roads bring (its toolbar's buttons, its menus' commands), by whatever name or
// none: those opened by name are censused by name below.
TEST_F(EveryWithdrawalIsListed, InTheWindowsOfTheMainWindowsRoads) {
    const QStringList byName = ui::RegisteredWindows();
    QStringList censused;
    for (const roads::Road& road : roads::InFront(*menu)) {
        if (road.name.startsWith(QLatin1String("Window ›"))) continue; // back to a window already open
        SCOPED_TRACE(road.name.toStdString());
        const Opening open = By(road.take);
        QString name;
        open([&name](QWidget& window) { name = DialogName(window); });
        if (name.isEmpty() || byName.contains(name) || censused.contains(name) || name == QLatin1String("frmFinal"))
            continue;
        censused << name;
        ExpectListed(WritingRoads(name, open));
    }
}

class EveryWindowsWithdrawalIsListed : public EveryWithdrawalIsListed,
                                       public ::testing::WithParamInterface<std::string> {
protected:
    // The windows meet the room-transfer notices waiting for an answer: the one sent to the unit, and one the unit
    // sent that waits at the other end (its sent notices' list).
    void SetUp() override {
        EveryWithdrawalIsListed::SetUp();
        site_ = modGlobals::SiteCode;
        if (const QString site = QString::fromStdString(GetParam()).section(u'@', 1); !site.isEmpty())
            modGlobals::SiteCode = site;
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = NULL "
                                    "WHERE TransNum IN (4471, 4402)"));
    }
    void TearDown() override {
        EveryWithdrawalIsListed::TearDown();
        modGlobals::SiteCode = site_;
    }

private:
    QString site_;
};

// Every window at the hospital's usual site, and again at the site where a sent notice holds the move until it is
// answered, whose windows offer roads of their own (the sent notices' list); a window the main window's watch opens
// with an input of its own ("name?input=value") is opened so as well.
std::vector<std::string> EveryRegisteredWindowAtBothSites() {
    std::vector<std::string> names = EveryRegisteredWindow();
    names.push_back("frmProcessNotification?ShowType=1"); // the notices sent to the unit, to confirm
    const size_t usual = names.size();
    for (size_t i = 0; i < usual; ++i)
        names.push_back(names[i] + "@BRAV");
    return names;
}

TEST_P(EveryWindowsWithdrawalIsListed, ByTheCensus) {
    const QString opened = QString::fromStdString(GetParam()).section(u'@', 0, 0);
    const QString name = opened.section(u'?', 0, 0), input = opened.section(u'?', 1);
    QVariantMap given;
    if (!input.isEmpty()) given.insert(input.section(u'=', 0, 0), input.section(u'=', 1));
    ExpectListed(WritingRoads(name, Named(name, given)));
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryWindowsWithdrawalIsListed,
                         ::testing::ValuesIn(EveryRegisteredWindowAtBothSites()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             static const QRegularExpression notInAName(QStringLiteral("[^A-Za-z0-9_]"));
                             return QString::fromStdString(info.param)
                                 .replace(u'@', QStringLiteral("_At"))
                                 .replace(notInAName, QStringLiteral("_"))
                                 .toStdString();
                         });

// ---- the sweep at two stations ----

const QString kWithdrawalShape = QStringLiteral("withdrawal changed while she is asked");
const QString kSecondTemperature = QStringLiteral("38.2");
const QString kSecondNote = QStringLiteral("Febrile at 2AM; paracetamol given, doctor informed.");
const QString kSocialServiceRemarks = QStringLiteral("INTERVIEW SET FOR MONDAY");

// Her questions answered as a workstation answers them; the first question or signature of the withdrawal hands
// the moment to `asked`, once.
class AskedNurse : public two_stations::RecordingPrompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                      int defaultButton) override {
        if (buttons == ui::Buttons::YesNo || buttons == ui::Buttons::YesNoCancel) {
            Asked();
            if (!declined.isEmpty() && text.startsWith(declined)) return ui::Answer::No;
        }
        return RecordingPrompter::MsgBox(text, buttons, title, icon, defaultButton);
    }
    void Asked() {
        if (!asked) return;
        const std::function<void()> now = std::move(asked);
        asked = nullptr;
        now();
    }
    std::function<void()> asked;
    // The question she answers No (the notice's transfer, to revoke it instead of confirming it).
    QString declined;
};

class WithdrawalSweep;

// How one withdrawing command is run at two stations.
struct TwoStationCase {
    // The stored row's key, as a cell of the window's list shows it (none: the window shows one row, not a list).
    std::function<QString(WithdrawalSweep&)> key;
    // Or, where no one cell tells it from its neighbours, the list's row that shows it.
    std::function<bool(const ui::FlexGrid&, int)> row;
    // The lead, before the stations start: what the administrator or another system keeps.
    std::function<void(WithdrawalSweep&)> prepare;
    // Station A, before either station opens its window: the row, made by the program's own saves (none: the demo's).
    std::function<void(WithdrawalSweep&, AskedNurse&)> seed;
    // How the window is opened, as the chart opens it (none: by its name, with the chart's patient).
    std::function<void(WithdrawalSweep&)> open;
    // The chart's patient (none: Santos).
    QString patient;
    // Station B, in the window as it opens: how she finds the patient whose rows it lists (none: it opens on him).
    std::function<void(AskedNurse&, QWidget&)> find;
    // Station B: the page of the window that lists the row.
    std::function<void(QWidget&)> page;
    // Station A, while station B is asked: a value her question showed is changed.
    std::function<void(WithdrawalSweep&, AskedNurse&)> change;
    // What station B is told.
    QString refused;
    // The value A changed, as stored afterwards, and what A changed it to.
    std::function<QString(WithdrawalSweep&)> stored;
    QString changedTo;
    // The row is withdrawn.
    std::function<bool(WithdrawalSweep&)> gone;
    // Who signs, and why (none: her question alone is asked).
    bool signs = true;
    // The road: the command's button (none), a double-click on the picked row of the list of this name, the key the
    // command answers, or the item of this caption of the picked row's own menu.
    QString doubleClicked;
    QKeySequence pressed;
    QString menuItem;
    // The question she answers No.
    QString declined;
    QString signer = QStringLiteral("N1001"), code = QStringLiteral("nurse1"), reason;
};

const std::map<QString, TwoStationCase>& TwoStationCases();

// The sweep's stations: each one the station of EveryWindowTest on the lead's data folder.
class WithdrawalSweep : public EveryWithdrawalIsListed {
public:
    using ChartTest::Hospital;
    using ChartTest::Nursing;
    using ChartTest::Switch;
    using QuellmarTest::Db;
    frmFinal* Chart() { return chart; }
    // The chart's page, as the nurse turns to it.
    static void Tab(frmFinal& c, int tab) { c.tabSSTab1->setCurrentIndex(tab); }
    QVariant Value(const QString& sql, const db::Params& params = {}) { return Scalar(sql, params); }
    int Rows(const QString& sql, const db::Params& params = {}) { return Value(sql, params).toInt(); }

protected:
    void ConnectStation() override {
        if (!two_stations::IsStation(kWithdrawalShape)) return;
        modGlobals::CurrentUser->UseConnection(db::Connection::OpenEmbedded(two_stations::Folder()));
        modGlobals::lookup::ResetLookupState();
        SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1"));
    }

    // The window of `name` shown, handed to `act`: the chart as it stands, or the window opened by its name.
    void WhileShownAt(AskedNurse& nurse, const QString& name, const TwoStationCase& c,
                      const std::function<void(QWidget&)>& act) {
        if (name == QLatin1String("frmFinal")) {
            if (!c.patient.isEmpty() && chart->txtId->text().trimmed() != c.patient) {
                chart = OpenChart(OpenList(), c.patient);
                ASSERT_NE(chart, nullptr);
            }
            act(*chart);
            return;
        }
        bool modal = false;
        nurse.ExpectModal<QDialog>([&](QDialog& window) {
            modal = true;
            act(window);
            window.QDialog::done(QDialog::Rejected);
        });
        const std::vector<QWidget*> before = ui::Forms::Loaded();
        if (c.open) {
            c.open(*this);
        } else {
            QVariantMap inputs = Inputs();
            inputs.insert(QStringLiteral("ID"), kSantos); // as the chart opens the rehabilitation request
            ui::OpenWindow(name, inputs);
        }
        if (modal) return;
        nurse.ClearPending();
        QWidget* window = nullptr;
        for (QWidget* w : ui::Forms::Loaded())
            if (w->isVisible() && std::find(before.begin(), before.end(), w) == before.end()) window = w;
        if (!window && name == QLatin1String("frmSearch")) {
            window = OpenList(); // loaded before, brought to front
            // Its keyboard comes back where the list left it before she acts, as the window system gives it back.
            QCoreApplication::processEvents();
        }
        ASSERT_NE(window, nullptr) << name.toStdString() << ": no window opened";
        act(*window);
    }

    // She picks the row, presses the command and answers as asked; `asked` runs at her first question or signature.
    void Withdraw(AskedNurse& nurse, QWidget& window, const QString& command, const TwoStationCase& c,
                  std::function<void()> asked) {
        if (c.find) c.find(nurse, window);
        if (HasFatalFailure()) return;
        if (c.page) c.page(window);
        const bool byEnter = !c.doubleClicked.isEmpty() && !c.pressed.isEmpty();
        Picked picked;
        if (c.key) {
            const QString key = c.key(*this);
            picked = PickRow(
                window, command, key,
                [key](const ui::FlexGrid& g, int r) {
                    for (int col = 0; col < g.Cols(); ++col)
                        if (g.TextMatrix(r, col).trimmed() == key) return true;
                    return false;
                },
                byEnter);
        } else if (c.row) {
            picked = PickRow(window, command, QStringLiteral("the row"), c.row, byEnter);
        }
        if (HasFatalFailure()) return;
        QPointer<QAbstractButton> button;
        const bool onTheList = !c.doubleClicked.isEmpty() || !c.menuItem.isEmpty();
        if (!onTheList) {
            button = window.findChild<QAbstractButton*>(ControlOf(command));
            ASSERT_NE(button, nullptr) << command.toStdString();
            ASSERT_TRUE(button->isEnabled()) << command.toStdString() << ": not offered for the picked row";
            if (!c.pressed.isEmpty()) {
                ASSERT_TRUE(KeysOf(*button).contains(c.pressed)) << command.toStdString() << ": not its key";
            }
        } else {
            ASSERT_NE(picked.list, nullptr) << command.toStdString() << ": no row picked";
            if (!c.pressed.isEmpty()) {
                ASSERT_EQ(gesture::Focused(), picked.list)
                    << command.toStdString() << ": the keyboard is not in the list but in "
                    << (gesture::Focused() ? gesture::Focused()->objectName().toStdString() + " of " +
                                                 gesture::Focused()->window()->objectName().toStdString()
                                           : std::string("nothing"));
            }
            ASSERT_EQ(picked.list->objectName(), c.doubleClicked.isEmpty() ? ControlOf(command) : c.doubleClicked)
                << command.toStdString() << ": the picked row is in another list";
        }
        nurse.asked = std::move(asked);
        nurse.declined = c.declined;
        if (c.signs) AnswerUserValidation(nurse, c.signer, c.code, c.reason, [&nurse] { nurse.Asked(); });
        if (!c.menuItem.isEmpty()) {
            // The menu runs its own loop: its item is chosen from inside it.
            auto chosen = std::make_shared<std::optional<bool>>();
            QTimer::singleShot(0, picked.list, [chosen, item = c.menuItem] { *chosen = gesture::ClickMenuItem(item); });
            gesture::RightClickCell(picked.list, picked.row, picked.col);
            EXPECT_TRUE(QTest::qWaitFor([&] { return chosen->has_value(); }));
            EXPECT_TRUE(chosen->value_or(false)) << command.toStdString() << ": no such item in the row's menu";
        } else if (!c.pressed.isEmpty()) {
            // Pressed where her pick left the keyboard; a command's key presses it as a click does, a moment later.
            gesture::Press(Qt::Key(c.pressed[0].key()), c.pressed[0].keyboardModifiers());
            if (!onTheList) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !button || !button->isDown(); }));
            }
        } else if (button) {
            gesture::Click(button);
        } else {
            gesture::DoubleClickCell(picked.list, picked.row, picked.col);
        }
        nurse.asked = nullptr;
        nurse.declined.clear();
    }

    struct Picked {
        ui::FlexGrid* list = nullptr;
        int row = 0, col = 0;
    };
    // She clicks the row of the window's list that shows `key`, the first that `shows`.
    Picked PickRow(QWidget& window, const QString& command, const QString& key,
                   const std::function<bool(const ui::FlexGrid&, int)>& shows, bool byKeys) {
        Picked picked;
        PickRowInto(window, command, key, shows, byKeys, picked);
        return picked;
    }
    void PickRowInto(QWidget& window, const QString& command, const QString& key,
                     const std::function<bool(const ui::FlexGrid&, int)>& shows, bool byKeys, Picked& picked) {
        ui::FlexGrid* list = nullptr;
        int row = 0;
        for (ui::FlexGrid* g : window.findChildren<ui::FlexGrid*>()) {
            if (!g->isVisible()) continue;
            for (int r = 1; r < g->Rows() && !list; ++r)
                if (shows(*g, r)) {
                    list = g;
                    row = r;
                }
        }
        ASSERT_NE(list, nullptr) << command.toStdString() << ": no list shows " << key.toStdString();
        int shown = 1;
        while (shown < list->Cols() - 1 && (list->isColumnHidden(shown) || list->columnWidth(shown) <= 0))
            ++shown;
        // Her row is reached by the arrows where the keyboard is in the list already (an Enter road), else clicked.
        if (byKeys && gesture::Focused() == list) {
            for (int i = 0; i < list->Rows() && list->currentRow() < row; ++i)
                gesture::Press(Qt::Key_Down);
            for (int i = 0; i < list->Rows() && list->currentRow() > row; ++i)
                gesture::Press(Qt::Key_Up);
            ASSERT_EQ(list->currentRow(), row) << command.toStdString() << ": the arrows do not reach her row";
            shown = list->currentColumn();
        } else {
            gesture::ClickCell(list, row, shown);
        }
        picked = {list, row, shown};
    }

    // The lead: station B withdraws while station A changes the row; then, the row as it is now, the lead does.
    void RunAtTwoStations(const QString& command, const TwoStationCase& c) {
        SCOPED_TRACE(command.toStdString());
        if (c.prepare) c.prepare(*this);
        QProcessEnvironment env = WorkstationEnvironment();
        env.insert(QStringLiteral("QUELLMAR_WITHDRAWAL"), command);
        const two_stations::Rounds rounds =
            two_stations::Run(kWithdrawalShape, QStringLiteral("WithdrawalSweep.AtAStation"), env, DataFolder());
        EXPECT_EQ(rounds.told[1][1].toStdString(), c.refused.toStdString()) << rounds.output.toStdString();
        EXPECT_EQ(c.stored(*this).toStdString(), c.changedTo.toStdString()) << "the row holds station A's change";
        EXPECT_FALSE(c.gone(*this)) << "withdrawn over station A's change";
        // Nothing changed since she was asked: the command acts.
        if (command.startsWith(QLatin1String("frmFinal/"))) {
            // The chart read again, as she would close and open it.
            QPointer<frmFinal> old = chart;
            prompter().ExpectMessage(QStringLiteral("Do you really want to exit?"), ui::Answer::Yes);
            chart->close();
            prompter().VerifyDone();
            ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull() || !old->isVisible(); }));
            chart = OpenChart(OpenList(), c.patient.isEmpty() ? kSantos : c.patient);
            ASSERT_NE(chart, nullptr);
        }
        auto recording = std::make_unique<AskedNurse>();
        AskedNurse& nurse = *recording;
        auto scripted = ui::SetPrompter(std::move(recording));
        WhileShownAt(nurse, WindowOf(command), c, [&](QWidget& window) { Withdraw(nurse, window, command, c, {}); });
        EXPECT_EQ(nurse.Pending(), 0);
        nurse.ClearPending();
        const QStringList told = nurse.told;
        ui::SetPrompter(std::move(scripted));
        EXPECT_TRUE(c.gone(*this)) << "told: " << told.join(u'|').toStdString();
    }
};

// One station of the sweep, named by the lead: A seeds and, while B is asked, changes the row; B withdraws.
TEST_F(WithdrawalSweep, AtAStation) {
    if (!two_stations::IsStation(kWithdrawalShape)) GTEST_SKIP() << "run by the two-station sweep";
    const QString command = qEnvironmentVariable("QUELLMAR_WITHDRAWAL");
    ASSERT_TRUE(TwoStationCases().count(command)) << command.toStdString();
    const TwoStationCase& c = TwoStationCases().at(command);
    auto recording = std::make_unique<AskedNurse>();
    AskedNurse& nurse = *recording;
    auto scripted = ui::SetPrompter(std::move(recording));
    start_line::Wait(two_stations::Folder());
    // The lead's folder serves every command of the sweep in turn: each meets at points of its own.
    const auto meet = [&command](const char* point) {
        static const QRegularExpression notInAName(QStringLiteral("[^A-Za-z0-9_]"));
        two_stations::Meet(QString(command).replace(notInAName, QStringLiteral(".")) + u'.' + QLatin1String(point));
    };
    if (two_stations::Station() == QLatin1String("A")) {
        if (c.seed) c.seed(*this, nurse);
        meet("seeded");
        meet("asked");
        c.change(*this, nurse);
        meet("changed");
    } else {
        meet("seeded");
        bool asked = false;
        WhileShownAt(nurse, WindowOf(command), c, [&](QWidget& window) {
            nurse.told.clear();
            Withdraw(nurse, window, command, c, [&meet, &asked] {
                asked = true;
                meet("asked");
                meet("changed");
            });
        });
        // Never asked (the row not found, the command not offered): station A is not left waiting.
        EXPECT_TRUE(asked) << command.toStdString() << ": she was never asked";
        if (!asked) {
            meet("asked");
            meet("changed");
        }
    }
    EXPECT_EQ(nurse.Pending(), 0);
    nurse.ClearPending();
    meet("done");
    two_stations::Report(1, nurse.told);
    ui::SetPrompter(std::move(scripted));
}

class EveryWithdrawalAtTwoStations : public WithdrawalSweep, public ::testing::WithParamInterface<std::string> {};

// Every road the window offers, found in it as it stands (its commands and their keys, its lists' double-clicks, its
// menus' items), run at two stations where it takes a stored row away: each case of the road in turn.
TEST_P(EveryWithdrawalAtTwoStations, LeavesWhatChangedAndActsOtherwise) {
    const QString name = QString::fromStdString(GetParam());
    QStringList roads;
    QPointer<QWidget> opened;
    if (name == QLatin1String("frmFinal"))
        roads = RoadsOf(*chart, name);
    else
        WhileOpen(name, [&](QWidget& window) {
            roads = RoadsOf(window, name);
            // A window that stays open would keep the patient it was opened with: each run opens its own.
            if (!qobject_cast<QDialog*>(&window) || !static_cast<QDialog&>(window).isModal()) opened = &window;
        });
    if (opened && !dynamic_cast<frmSearch*>(opened.data())) ui::Forms::Unload(opened);
    if (name == QLatin1String("frmFinal")) WithdrawalSweep::Tab(*chart, 0);
    for (const QString& road : roads) {
        const auto listed = Withdrawals().find(road);
        // One the census does not list fails the census; one listed otherwise takes nothing stored or is tried alone.
        if (listed == Withdrawals().end() || listed->second.kind != Withdrawal::AtTwoStations) continue;
        // A road to a command takes the command's row: it runs on data of its own, below.
        if (listed->second.takes) continue;
        bool run = false;
        for (const auto& [named, c] : TwoStationCases())
            if (named == road || named.startsWith(road + u'#')) {
                RunAtTwoStations(named, c);
                run = true;
            }
        EXPECT_TRUE(run) << road.toStdString() << ": takes a stored row away without a case";
    }
}

// Every road to a command that is no click on it (its key, a list's double-click), each on data of its own, run as the
// command is: B takes the road and is asked while A changes the row; nothing goes and she is told. Unchanged, the
// road acts. The window must still offer the road, found in it as it stands.
class EveryRoadToACommandAtTwoStations : public WithdrawalSweep, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryRoadToACommandAtTwoStations, LeavesWhatChangedAndActsOtherwise) {
    const QString taken = QString::fromStdString(GetParam());
    // Enter on a list is the list's road.
    const QString road = taken.endsWith(QLatin1String(" Enter")) ? taken.chopped(6) : taken;
    const QString name = WindowOf(road);
    QStringList roads;
    QPointer<QWidget> opened;
    if (name == QLatin1String("frmFinal"))
        roads = RoadsOf(*chart, name);
    else
        WhileOpen(name, [&](QWidget& window) {
            roads = RoadsOf(window, name);
            if (!qobject_cast<QDialog*>(&window) || !static_cast<QDialog&>(window).isModal()) opened = &window;
        });
    if (opened) ui::Forms::Unload(opened);
    if (name == QLatin1String("frmFinal")) WithdrawalSweep::Tab(*chart, 0);
    ASSERT_TRUE(roads.contains(road)) << road.toStdString() << ": listed, but the window no longer offers it";
    const auto c = TwoStationCases().find(taken);
    ASSERT_NE(c, TwoStationCases().end()) << taken.toStdString() << ": a road without its two-station case";
    RunAtTwoStations(taken, c->second);
}

std::vector<std::string> EveryRoadToACommand() {
    std::vector<std::string> roads;
    for (const auto& [road, listed] : Withdrawals())
        if (listed.kind == Withdrawal::AtTwoStations && listed.takes) roads.push_back(road.toStdString());
    for (const auto& [road, c] : TwoStationCases())
        if (road.endsWith(QLatin1String(" Enter"))) roads.push_back(road.toStdString());
    return roads;
}

INSTANTIATE_TEST_SUITE_P(
    Roads, EveryRoadToACommandAtTwoStations, ::testing::ValuesIn(EveryRoadToACommand()),
    [](const ::testing::TestParamInfo<std::string>& info) {
        static const QRegularExpression notInAName(QStringLiteral("[^A-Za-z0-9]"));
        return QString::fromStdString(info.param).replace(notInAName, QStringLiteral("_")).toStdString();
    });

std::vector<std::string> TheChartAndEveryRegisteredWindow() {
    std::vector<std::string> names{"frmFinal"};
    for (const std::string& name : EveryRegisteredWindow())
        names.push_back(name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryWithdrawalAtTwoStations,
                         ::testing::ValuesIn(TheChartAndEveryRegisteredWindow()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// ---- the cases ----

int RowWith(const ui::FlexGrid& list, int col, const QString& key) {
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, col).trimmed() == key) return r;
    return 0;
}

const QString kReturningPatient = QStringLiteral("2612013"); // in bed ICU-13, with medicines issued to return
// What is still charged of the omeprazole vials the pharmacy issued on its slip.
double OnTheSlip(WithdrawalSweep& t) {
    return t
        .Value(QStringLiteral("SELECT ISNULL(SUM(Quantity), 0) FROM INVENTORY..tbInvStockCard WHERE RefNum = "
                              "'PH-100301' AND ItemID = '10011'"))
        .toDouble();
}

// Discharged, still open to late charges, and her account not closed: the return window takes her returns.
const QString kLatePatient = QStringLiteral("2609142");
const QString kLateSlip = QStringLiteral("PH-400177");
// What is still charged of the omeprazole vials the pharmacy issued to her on its slip.
double LateOnTheSlip(WithdrawalSweep& t) {
    return t
        .Value(QStringLiteral("SELECT ISNULL(SUM(Quantity), 0) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? "
                              "AND ItemID = '10011'"),
               {kLateSlip})
        .toDouble();
}

const QString kCorrectedDiagnosis = QStringLiteral("ACUTE MI, ANTERIOR WALL");

// Santos's plain discharge order sent from his chart with this final diagnosis.
void SendSantosDischargeOrder(AskedNurse& nurse, const QString& diagnosis) {
    nurse.ExpectModal<QDialog>([&nurse, diagnosis](QDialog& window) {
        auto* w = dynamic_cast<frmHBPS*>(&window);
        ASSERT_NE(w, nullptr);
        w->txtMedDiagnosis->setPlainText(diagnosis);
        AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
        w->Command1[1]->click();
        EXPECT_EQ(w->result(), QDialog::Accepted) << "sent";
    });
    ui::OpenWindow(QStringLiteral("frmHBPS"));
    EXPECT_EQ(nurse.Pending(), 0);
}

const QString kWalkInCustomer = QStringLiteral("CRUZ, BEN");

// A column of the walk-in customer's assessed item.
QString WalkIn(WithdrawalSweep& t, const QString& column) {
    return t
        .Value(QStringLiteral("SELECT %1 FROM STATION..tbCashAssessment WHERE PatientName = ?").arg(column),
               {kWalkInCustomer})
        .toString();
}

const QString kWithdrawnReading = QStringLiteral("VS00000004"); // Santos's reading of 1:30 this morning
const QString kNoticePatient = QStringLiteral("2612010");       // moved from 201 to ICU-10 (notice 4471)
const QString kCastro = QStringLiteral("2612006");
const QString kWaitingEcg = QStringLiteral("RQ-26-AC0005"); // Castro's ECG asked for an hour ago
const QString kEcgRemarks = QStringLiteral("STAT, BEFORE THE TRANSFUSION");

QString SantosFirstNote(WithdrawalSweep& t) {
    return t
        .Value(QStringLiteral("SELECT MIN(TransNum) FROM STATION..tbNurseNotes WHERE IdNum = ? AND UserID = 'N1001'"),
               {kSantos})
        .toString();
}

QString SantosPendingNotice(WithdrawalSweep& t, const QString& column) {
    return t
        .Value(QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE IDNum = ? AND "
                              "ISNULL(RecordStatus, '') = ''")
                   .arg(column),
               {kSantos})
        .toString();
}

// Santos's notice to room 201 of the second floor, as the sending station's save sends it.
void SendSantosNotice(WithdrawalSweep& t, const QString& user) {
    const QString hospNum =
        t.Value(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {kSantos}).toString();
    const QString room =
        t.Value(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {kSantos}).toString();
    t.Db().Execute(
        QStringLiteral("STATION..sp_Nurse_Save_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
        {hospNum, kSantos, user, room, QStringLiteral("ICU"), QStringLiteral("201"), QStringLiteral("2F"), 2500.0});
}

// Typed into the entry grid's box over the current cell, then Enter, as the request and assessment windows' tests
// type.
template <class Entry> void Typed(Entry& w, const QStringList& entries) {
    for (const QString& text : entries) {
        w.txtEntry->setText(text);
        int key = Qt::Key_Return;
        w.entry->txtEntry_KeyDown(key, Qt::NoModifier);
    }
}

// The pharmacy request windows as the station's pharmacy tests set them: the plain catalogue, no form printed.
void PlainPharmacy(WithdrawalSweep& t) {
    t.Hospital(QStringLiteral("Bygeneric"), 0);
    t.Hospital(QStringLiteral("HighAlert"), 0);
    t.Nursing(QStringLiteral("PrintPHCSRequest"), 0);
    t.Switch(QStringLiteral("CheckPNF"), false);
}

const std::map<QString, TwoStationCase>& TwoStationCases() {
    static const std::map<QString, TwoStationCase> cases = [] {
        std::map<QString, TwoStationCase> c;

        TwoStationCase& reading = c[QStringLiteral("frmFinal/cmdDeleteVitalSign")];
        reading.key = [](WithdrawalSweep&) { return kWithdrawnReading; };
        reading.prepare = [](WithdrawalSweep& t) {
            t.Nursing(QStringLiteral("AllowEditDeleteVitalSigns"), 1);
            t.Nursing(QStringLiteral("EditVSByAuthor"), 0);
        };
        reading.page = [](QWidget& w) { WithdrawalSweep::Tab(static_cast<frmFinal&>(w), 3); };
        reading.change = [](WithdrawalSweep& t, AskedNurse& nurse) {
            frmFinal& c = *t.Chart();
            WithdrawalSweep::Tab(c, 3);
            const int row = RowWith(*c.mshflexProcessed[3], 13, kWithdrawnReading);
            ASSERT_GT(row, 0);
            gesture::ClickCell(c.mshflexProcessed[3], row, 2);
            gesture::Click(c.cmdEditVitalSigns);
            gesture::Click(c.txtTemperature);
            gesture::Press(Qt::Key_End);
            for (int i = 0; i < 8 && !c.txtTemperature->text().isEmpty(); ++i)
                gesture::Press(Qt::Key_Backspace);
            gesture::Type(kSecondTemperature);
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            gesture::Click(c.cmdSaveVitalSign);
        };
        reading.refused = ui::ChangedBeforeItWentText(QStringLiteral("this vital-sign reading"), ui::Gone::Deleted);
        reading.stored = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT TEMPERATURE FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = ?"),
                       {kWithdrawnReading})
                .toString();
        };
        reading.changedTo = kSecondTemperature;
        reading.gone = [](WithdrawalSweep& t) {
            return t.Rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns WHERE TRANSNUM = ?"),
                          {kWithdrawnReading}) == 0;
        };

        TwoStationCase& note = c[QStringLiteral("frmFinal/cmdDeleteNote")];
        note.key = SantosFirstNote;
        note.page = [](QWidget& w) {
            auto& c = static_cast<frmFinal&>(w);
            WithdrawalSweep::Tab(c, 4);
            c.SSNotebookNotes->setCurrentIndex(1);
        };
        note.change = [](WithdrawalSweep& t, AskedNurse& nurse) {
            frmFinal& c = *t.Chart();
            WithdrawalSweep::Tab(c, 4);
            c.SSNotebookNotes->setCurrentIndex(1);
            const int row = RowWith(*c.mshflexPrevNotes, 5, SantosFirstNote(t));
            ASSERT_GT(row, 0);
            gesture::ClickCell(c.mshflexPrevNotes, row, 1);
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            gesture::Click(c.cmdSaveNotes[1]);
            gesture::Click(c.txtPrevNotes);
            gesture::Press(Qt::Key_A, Qt::ControlModifier);
            gesture::Type(kSecondNote);
            gesture::Click(c.cmdSaveNotes[2]);
        };
        note.refused = ui::ChangedBeforeItWentText(QStringLiteral("this nurses' note"), ui::Gone::Deleted);
        note.stored = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"),
                       {SantosFirstNote(t).toLongLong()})
                .toString();
        };
        note.changedTo = kSecondNote;
        // Gone: no note holds station A's words.
        note.gone = [](WithdrawalSweep& t) {
            return t.Rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNotes WHERE Notes = ?"),
                          {kSecondNote}) == 0;
        };

        // The notice this station sent for Santos; while she is asked, the sent list revokes it and it is sent again.
        TwoStationCase& notice = c[QStringLiteral("frmProcessNotification/cmdOption_0")];
        notice.key = [](WithdrawalSweep&) { return kSantos; };
        notice.seed = [](WithdrawalSweep& t, AskedNurse&) { SendSantosNotice(t, QStringLiteral("N1001")); };
        notice.change = [](WithdrawalSweep& t, AskedNurse& nurse) {
            {
                discharge::frmNotificationOfRoomTransfer sent;
                ASSERT_TRUE(sent.Form_Load());
                gesture::Show(&sent);
                const int row = RowWith(*sent.mshflexnotification, 3, kSantos);
                ASSERT_GT(row, 0);
                gesture::ClickCell(sent.mshflexnotification, row, 1);
                AnswerUserValidation(nurse, QStringLiteral("N1002"), QStringLiteral("nurse2"));
                gesture::Click(sent.cmdOption[0]);
            }
            SendSantosNotice(t, QStringLiteral("N1002"));
        };
        notice.refused = ui::ChangedBeforeItWentText(QStringLiteral("this room transfer notice"), ui::Gone::Revoked);
        notice.stored = [](WithdrawalSweep& t) { return SantosPendingNotice(t, QStringLiteral("RequestBy")); };
        notice.changedTo = QStringLiteral("N1002");
        notice.gone = [](WithdrawalSweep& t) { return SantosPendingNotice(t, QStringLiteral("TransNum")).isEmpty(); };

        // The same notice, its room corrected in place by admitting while she is asked: changed, not answered.
        TwoStationCase corrected = notice;
        corrected.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET DestinationRoomID = "
                                          "'305' WHERE IDNum = ? AND ISNULL(RecordStatus, '') = ''"),
                           {kSantos});
        };
        corrected.stored = [](WithdrawalSweep& t) {
            return SantosPendingNotice(t, QStringLiteral("DestinationRoomID"));
        };
        corrected.changedTo = QStringLiteral("305");
        c[QStringLiteral("frmProcessNotification/cmdOption_0#room corrected")] = corrected;

        // The social service writes its remarks on the referral while she signs.
        TwoStationCase& referral = c[QStringLiteral("frmListMSSReferrals/cmdPending_1")];
        referral.key = [](WithdrawalSweep&) { return QStringLiteral("MSS-000074"); };
        referral.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE STATION..tbNurseMSSReferral SET MSSRemarks = ? WHERE ReferralNo = "
                                          "'MSS-000074'"),
                           {kSocialServiceRemarks});
        };
        referral.refused = ui::ChangedBeforeItWentText(QStringLiteral("this referral"), ui::Gone::Revoked);
        referral.stored = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT MSSRemarks FROM STATION..tbNurseMSSReferral WHERE ReferralNo = "
                                      "'MSS-000074'"))
                .toString();
        };
        referral.changedTo = kSocialServiceRemarks;
        referral.gone = [](WithdrawalSweep& t) {
            return t.Value(QStringLiteral("SELECT ISNULL(STATUS, '') FROM STATION..tbNurseMSSReferral WHERE ReferralNo "
                                          "= 'MSS-000074'"))
                       .toString() == QLatin1String("R");
        };
        referral.reason = QStringLiteral("not needed");

        // The omeprazole vial of the patient in bed ICU-13 sent back as a request to the pharmacy; while she signs
        // its revocation, the pharmacy counts two vials.
        TwoStationCase& returned = c[QStringLiteral("frmPendingReturnedItems/cmdRevoke")];
        returned.prepare = [](WithdrawalSweep& t) {
            PlainPharmacy(t);
            t.Switch(QStringLiteral("NoDirectReturnSupplies"), true);
            t.Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
        };
        returned.seed = [](WithdrawalSweep&, AskedNurse& nurse) {
            pharmacy::frmReturn w;
            w.PatientID = kReturningPatient;
            w.Form_Load();
            w.flexMSEntry->setFocus();
            w.flexMSEntry_GotFocus();
            nurse.ExpectModal<pharmacy::IssuedItemsPicker>([](pharmacy::IssuedItemsPicker& p) {
                ASSERT_TRUE(p.Choose(QStringLiteral("PH-100301"), QStringLiteral("10011")));
                p.cmdOK->click();
            });
            w.cmdEntry->click();
            ASSERT_EQ(w.flexMSEntry->Col(), pharmacy::frmReturn::colReturned);
            w.txtEntry->setText(QStringLiteral("1"));
            int key = Qt::Key_Return;
            w.txtEntry_KeyDown(key);
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"),
                                 QStringLiteral("NOT GIVEN, PATIENT NPO"));
            w.cmdPrintSave->click();
            EXPECT_EQ(nurse.Pending(), 0);
        };
        returned.open = [](WithdrawalSweep&) {
            ui::OpenWindow(QStringLiteral("frmPendingReturnedItems"), {{QStringLiteral("IdNum"), kReturningPatient}});
        };
        returned.key = [](WithdrawalSweep&) { return QStringLiteral("10011"); };
        returned.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE INVENTORY..tbPharmaCommunication SET Quantity = 2 WHERE ItemID = "
                                          "'10011' AND ChargeSlip = 'PH-100301'"));
        };
        returned.reason = QStringLiteral("WRONG ITEM");
        returned.refused = ui::ChangedBeforeItWentText(QStringLiteral("this return request"), ui::Gone::Revoked);
        returned.stored = [](WithdrawalSweep& t) {
            return QString::number(t.Value(QStringLiteral("SELECT Quantity FROM INVENTORY..tbPharmaCommunication "
                                                          "WHERE ItemID = '10011' AND ChargeSlip = 'PH-100301'"))
                                       .toDouble());
        };
        returned.changedTo = QStringLiteral("2");
        returned.gone = [](WithdrawalSweep& t) {
            return t.Value(QStringLiteral("SELECT ISNULL(RecordStatus, '') FROM INVENTORY..tbPharmaCommunication "
                                          "WHERE ItemID = '10011' AND ChargeSlip = 'PH-100301'"))
                       .toString() == QLatin1String("R");
        };

        // The four omeprazole vials the pharmacy issued to the patient in bed ICU-13; while the head nurse is asked
        // about revoking them, another station gives one back through its return window.
        TwoStationCase& charged = c[QStringLiteral("frmCharge/cmdOption_1")];
        charged.prepare = [](WithdrawalSweep& t) {
            PlainPharmacy(t);
            t.Switch(QStringLiteral("NoDirectReturnSupplies"), false);
            t.Switch(QStringLiteral("ICUShowDosagePostMedicines"), false);
            t.Hospital(QStringLiteral("isStat"), 0);
            t.Hospital(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
        };
        charged.open = [](WithdrawalSweep& t) {
            const QString hospNum =
                t.Value(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                        {kReturningPatient})
                    .toString();
            const QString room = t.Value(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                                         {kReturningPatient})
                                     .toString();
            QVariantMap inputs{{QStringLiteral("txtId"), kReturningPatient},
                               {QStringLiteral("txtPno"), hospNum},
                               {QStringLiteral("txtRoom"), room},
                               {QStringLiteral("txtPatient"), QStringLiteral("Demo patient")},
                               {QStringLiteral("lblDeptCode"), QStringLiteral("ICU")},
                               {QStringLiteral("Caption"), QStringLiteral("POST CHARGES")}};
            QVariantList departments;
            for (db::Recordset rs = t.Db().Open(QStringLiteral("STATION..sp_ICU_ChargingCodes")); !rs.Eof();
                 rs.MoveNext())
                departments.append(QVariant(QVariantList{rs.Fields(QStringLiteral("RevenueID")).Text(),
                                                         rs.Fields(QStringLiteral("ItemName")).Text()}));
            inputs.insert(QStringLiteral("lvwDepartments"), departments);
            modGlobals::PatientContext::OfChartPatient(hospNum, kReturningPatient, QStringLiteral("Demo patient"), room)
                .AddTo(inputs);
            ui::OpenWindow(QStringLiteral("frmCharge"), inputs);
        };
        // The issue itself, not the return given back on the same slip: code, slip and a charged quantity.
        charged.row = [](const ui::FlexGrid& list, int r) {
            return list.TextMatrix(r, 2).trimmed() == QLatin1String("10011") &&
                   list.TextMatrix(r, 6).trimmed() == QLatin1String("PH-100301") &&
                   !list.TextMatrix(r, 4).trimmed().startsWith(u'-');
        };
        charged.change = [](WithdrawalSweep&, AskedNurse& nurse) {
            pharmacy::RegisterReturnWindows();
            pharmacy::frmReturn w;
            w.PatientID = kReturningPatient;
            w.Form_Load();
            w.flexMSEntry->setFocus();
            w.flexMSEntry_GotFocus();
            nurse.ExpectModal<pharmacy::IssuedItemsPicker>([](pharmacy::IssuedItemsPicker& p) {
                ASSERT_TRUE(p.Choose(QStringLiteral("PH-100301"), QStringLiteral("10011")));
                p.cmdOK->click();
            });
            w.cmdEntry->click();
            w.txtEntry->setText(QStringLiteral("1"));
            int key = Qt::Key_Return;
            w.txtEntry_KeyDown(key);
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("NOT GIVEN"));
            nurse.ExpectModal<QDialog>([](QDialog& slip) { slip.reject(); });
            w.cmdPrintSave->click();
            EXPECT_EQ(nurse.Pending(), 0);
        };
        charged.signer = QStringLiteral("HN2001");
        charged.code = QStringLiteral("head1");
        charged.reason = QStringLiteral("wrong patient");
        charged.refused = QStringLiteral("Can't revoke this charge. Another station returned or revoked some of "
                                         "Omeprazole 40 mg vial of charge slip PH-100301 meanwhile: 3 still charged, "
                                         "where you confirmed 4. Nothing was revoked; look at the list again.");
        charged.stored = [](WithdrawalSweep& t) { return QString::number(OnTheSlip(t)); };
        charged.changedTo = QStringLiteral("3");
        charged.gone = [](WithdrawalSweep& t) { return OnTheSlip(t) == 0; };

        // Four omeprazole vials the pharmacy issued to a discharged patient whose account is still open to late
        // charges; while the head nurse is asked about revoking them in the late-charge window, another station
        // gives one back through its return window.
        TwoStationCase& late = c[QStringLiteral("frmRecievable/cmdOption_1")];
        late.prepare = [prepare = charged.prepare](WithdrawalSweep& t) {
            prepare(t);
            t.Db().Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (RefNum, IdNum, ItemID, LocationID, "
                                          "Quantity, Amount, TransDate, HospNum, UserID, StationCode, RevenueID, "
                                          "RoomID) SELECT ?, IDNum, '10011', '20', 4, 1140, DATEADD(hour, -2, "
                                          "GETDATE()), HospNum, 'PH0001', 'ICU', 'PH', RoomID FROM "
                                          "PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                           {kLateSlip, kLatePatient});
        };
        late.find = [](AskedNurse& nurse, QWidget& window) {
            auto* w = dynamic_cast<frmRecievable*>(&window);
            ASSERT_NE(w, nullptr);
            nurse.ExpectModal<frmSearchRecievable>([](frmSearchRecievable& d) {
                gesture::Click(d.txtSearch[2]);
                gesture::Type(kLatePatient);
                gesture::Click(d.Command1);
                const int row = RowWith(*d.mshflexList, 2, kLatePatient);
                ASSERT_GT(row, 0) << "the search does not find the patient";
                gesture::DoubleClickCell(d.mshflexList, row, 2);
            });
            gesture::Click(w->Command1[3]);
            ASSERT_EQ(w->txtId->text(), kLatePatient) << "the patient was not picked";
        };
        late.row = [](const ui::FlexGrid& list, int r) {
            return list.TextMatrix(r, 2).trimmed() == QLatin1String("10011") &&
                   list.TextMatrix(r, 6).trimmed() == kLateSlip && !list.TextMatrix(r, 4).trimmed().startsWith(u'-');
        };
        late.change = [](WithdrawalSweep&, AskedNurse& nurse) {
            pharmacy::RegisterReturnWindows();
            pharmacy::frmReturn w;
            w.PatientID = kLatePatient;
            w.Form_Load();
            w.flexMSEntry->setFocus();
            w.flexMSEntry_GotFocus();
            nurse.ExpectModal<pharmacy::IssuedItemsPicker>([](pharmacy::IssuedItemsPicker& p) {
                ASSERT_TRUE(p.Choose(kLateSlip, QStringLiteral("10011")));
                p.cmdOK->click();
            });
            w.cmdEntry->click();
            w.txtEntry->setText(QStringLiteral("1"));
            int key = Qt::Key_Return;
            w.txtEntry_KeyDown(key);
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("NOT GIVEN"));
            nurse.ExpectModal<QDialog>([](QDialog& slip) { slip.reject(); });
            w.cmdPrintSave->click();
            EXPECT_EQ(nurse.Pending(), 0);
        };
        late.signer = charged.signer;
        late.code = charged.code;
        late.reason = charged.reason;
        late.refused = QStringLiteral("Can't revoke this charge. Another station returned or revoked some of "
                                      "Omeprazole 40 mg vial of charge slip %1 meanwhile: 3 still charged, where you "
                                      "confirmed 4. Nothing was revoked; look at the list again.")
                           .arg(kLateSlip);
        late.stored = [](WithdrawalSweep& t) { return QString::number(LateOnTheSlip(t)); };
        late.changedTo = QStringLiteral("3");
        late.gone = [](WithdrawalSweep& t) { return LateOnTheSlip(t) == 0; };

        // Santos's discharge order sent from this station; while she is asked about revoking it, another station
        // sends it again with the final diagnosis the doctor corrected.
        TwoStationCase& discharge = c[QStringLiteral("frmHBPS/cmdRevoke")];
        discharge.prepare = [](WithdrawalSweep& t) {
            t.Nursing(QStringLiteral("DOrderCaseRate"), 0);
            t.Hospital(QStringLiteral("UseICDNurseDischarge"), 0);
        };
        discharge.seed = [](WithdrawalSweep&, AskedNurse& nurse) {
            SendSantosDischargeOrder(nurse, QStringLiteral("ACUTE MI"));
        };
        discharge.change = [](WithdrawalSweep&, AskedNurse& nurse) {
            SendSantosDischargeOrder(nurse, kCorrectedDiagnosis);
        };
        discharge.reason = QStringLiteral("Patient stays for dialysis");
        discharge.refused = QStringLiteral("The discharge order of this patient was changed at another station after "
                                           "this window was opened. Nothing was saved; please close the window and "
                                           "open it again.");
        discharge.stored = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT FinalDiagnosis FROM STATION..tbNurseDischargeNotice WHERE IDNum = ?"),
                       {kSantos})
                .toString();
        };
        discharge.changedTo = kCorrectedDiagnosis;
        discharge.gone = [](WithdrawalSweep& t) {
            return t.Rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice WHERE IDNum = ?"),
                          {kSantos}) == 0;
        };

        // Santos's case-rate order sent to billing from this station, the first case rate's doctor at 3,000; while
        // she is asked about revoking it, the doctor's fee is changed at another station.
        TwoStationCase& caseRate = c[QStringLiteral("frmHBPSCaseRate/cmdRevoke")];
        caseRate.prepare = [](WithdrawalSweep& t) {
            t.Hospital(QStringLiteral("isClearFinalDiag"), 1);
            t.Hospital(QStringLiteral("RequireNurseMedicalFee"), 1);
            t.Hospital(QStringLiteral("RequireCaseRateTag"), 1);
            t.Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"), {kSantos});
        };
        caseRate.seed = [](WithdrawalSweep&, AskedNurse& nurse) {
            nurse.ExpectModal<QDialog>([&nurse](QDialog& window) {
                auto* w = dynamic_cast<frmHBPSCaseRate*>(&window);
                ASSERT_NE(w, nullptr);
                w->flxCaseRate1Dr->SetTextMatrix(1, 1, QStringLiteral("O'Brien, Ana"));
                w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
                w->txtRemarks->setPlainText(QStringLiteral("Patient's family informed"));
                ASSERT_TRUE(w->Command1[1]->isEnabled());
                AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
                w->Command1[1]->click();
            });
            ui::OpenWindow(QStringLiteral("frmHBPSCaseRate"), {{QStringLiteral("IdNum"), kSantos}});
            EXPECT_EQ(nurse.Pending(), 0);
        };
        caseRate.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE STATION..tbNurseProfFees SET PF = 2000 WHERE IDNum = ?"), {kSantos});
        };
        caseRate.reason = QStringLiteral("Patient stays for dialysis");
        caseRate.refused = discharge.refused;
        caseRate.stored = [](WithdrawalSweep& t) {
            return QString::number(
                t.Value(QStringLiteral("SELECT PF FROM STATION..tbNurseProfFees WHERE IDNum = ?"), {kSantos})
                    .toDouble());
        };
        caseRate.changedTo = QStringLiteral("2000");
        caseRate.gone = discharge.gone;

        // Santos keeps his room on the third floor; while she is asked, another station changes the room kept.
        TwoStationCase& kept = c[QStringLiteral("frmCancelMaintainedRoom/cmdOption_0")];
        kept.prepare = [](WithdrawalSweep& t) {
            t.Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseMaintainedRoom (IDNum, RoomID, RecordStatus) "
                                          "VALUES (?, '305', 'A')"),
                           {kSantos});
        };
        kept.change = [](WithdrawalSweep&, AskedNurse&) {
            discharge::frmMaintainedRoom w;
            w.Form_Load();
            gesture::Show(&w);
            gesture::Click(w.txtRoom);
            gesture::Press(Qt::Key_End);
            for (int i = 0; i < 10 && !w.txtRoom->text().isEmpty(); ++i)
                gesture::Press(Qt::Key_Backspace);
            gesture::Type(QStringLiteral("201"));
            EXPECT_EQ(w.txtRoom->text(), QStringLiteral("201"));
            gesture::Click(w.cmdOption[0]);
            EXPECT_TRUE(w.Saved());
        };
        kept.signs = false;
        kept.refused = ui::ChangedBeforeItWentText(QStringLiteral("this maintained room"), ui::Gone::Revoked);
        kept.stored = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT RoomID FROM STATION..tbNurseMaintainedRoom WHERE IDNum = ?"), {kSantos})
                .toString();
        };
        kept.changedTo = QStringLiteral("201");
        kept.gone = [](WithdrawalSweep& t) {
            return t.Value(QStringLiteral("SELECT ISNULL(RecordStatus, '') FROM STATION..tbNurseMaintainedRoom WHERE "
                                          "IDNum = ?"),
                           {kSantos})
                       .toString() != QLatin1String("A");
        };

        // Santos's tracheostomy the day after tomorrow; while she signs, the operating room gives it another surgeon.
        TwoStationCase& schedule = c[QStringLiteral("frmScheduleRequestStatus/cmdPending_1")];
        schedule.key = [](WithdrawalSweep&) { return QStringLiteral("26120101"); };
        schedule.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE SCHEDULE..tbORScheduleRequest SET SurgeonCode = '101' WHERE "
                                          "RequestID = 26120101"));
        };
        schedule.refused = ui::ChangedBeforeItWentText(QStringLiteral("this OR schedule request"), ui::Gone::Revoked);
        schedule.stored = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT SurgeonCode FROM SCHEDULE..tbORScheduleRequest WHERE RequestID = "
                                      "26120101"))
                .toString();
        };
        schedule.changedTo = QStringLiteral("101");
        schedule.gone = [](WithdrawalSweep& t) {
            return t.Value(QStringLiteral("SELECT Status FROM SCHEDULE..tbORScheduleRequest WHERE RequestID = "
                                          "26120101"))
                       .toString() == QLatin1String("Revoked");
        };

        // Santos's furosemide transcribed here; while she is asked, its description is changed at another station.
        TwoStationCase& transcription = c[QStringLiteral("frmTranscriptionStatus/cmdOption_0")];
        transcription.prepare = PlainPharmacy;
        transcription.seed = [](WithdrawalSweep&, AskedNurse&) {
            auto* w = ui::Forms::Load<frmTranscription>();
            w->Form_Load();
            Typed(*w,
                  {QStringLiteral("10014"), QStringLiteral("TID"), QStringLiteral("3"), QStringLiteral("AFTER MEALS")});
            w->cmdMedOption_Click(0);
            w->close();
        };
        transcription.key = [](WithdrawalSweep&) { return QStringLiteral("10014"); };
        transcription.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE STATION..tbNurseTranscriptionNotes SET Description = Description + "
                                          "' 40 MG' WHERE IDNum = ? AND ItemID = '10014'"),
                           {kSantos});
        };
        transcription.signs = false;
        transcription.refused = ui::ChangedBeforeItWentText(QStringLiteral("this transcription"), ui::Gone::Revoked);
        transcription.stored = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseTranscriptionNotes WHERE IDNum = ? AND "
                                      "ItemID = '10014' AND Description LIKE '% 40 MG'"),
                       {kSantos})
                .toString();
        };
        transcription.changedTo = QStringLiteral("1");
        transcription.gone = [](WithdrawalSweep& t) {
            return t.Value(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseTranscriptionNotes WHERE IDNum = ? "
                                          "AND ItemID = '10014'"),
                           {kSantos})
                       .toString() == QLatin1String("R");
        };

        // Santos's take-home furosemide sent to the pharmacy; while she signs, the pharmacy changes its quantity.
        TwoStationCase& takeHome = c[QStringLiteral("frmHomeMeds/cmdOption")];
        takeHome.prepare = PlainPharmacy;
        takeHome.seed = [](WithdrawalSweep&, AskedNurse& nurse) {
            frmHomeMeds w;
            w.Form_Load();
            Typed(w, {QStringLiteral("10014"), QStringLiteral("BID"), QStringLiteral("6"),
                      QStringLiteral("AFTER MEALS"), QStringLiteral("N")});
            AnswerRequestingDoctor(nurse, QStringLiteral("109"));
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            w.cmdMedOption_Click(0);
        };
        takeHome.key = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT REQUESTNUM FROM STATION..TBNURSEHOMEMEDS WHERE IDNUM = ? AND ITEMID = "
                                      "'10014'"),
                       {kSantos})
                .toString();
        };
        takeHome.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE STATION..TBNURSEHOMEMEDS SET QUANTITY = QUANTITY + 4 WHERE IDNUM = ? "
                                          "AND ITEMID = '10014'"),
                           {kSantos});
        };
        takeHome.signer = QStringLiteral("N1002");
        takeHome.code = QStringLiteral("nurse2");
        takeHome.reason = QStringLiteral("DUPLICATE");
        takeHome.refused = ui::ChangedBeforeItWentText(QStringLiteral("this take-home request"), ui::Gone::Revoked);
        takeHome.stored = [](WithdrawalSweep& t) {
            return QString::number(t.Value(QStringLiteral("SELECT QUANTITY FROM STATION..TBNURSEHOMEMEDS WHERE IDNUM = "
                                                          "? AND ITEMID = '10014'"),
                                           {kSantos})
                                       .toDouble());
        };
        takeHome.changedTo = QStringLiteral("10");
        takeHome.gone = [](WithdrawalSweep& t) {
            return t.Value(
                        QStringLiteral("SELECT RECORDSTATUS FROM STATION..TBNURSEHOMEMEDS WHERE IDNUM = ? AND ITEMID "
                                       "= '10014'"),
                        {kSantos})
                       .toString() == QLatin1String("R");
        };

        // Santos's gait training asked for here; while she signs its cancellation, its remarks change elsewhere.
        TwoStationCase& rehabilitation = c[QStringLiteral("frmPTRequestEntry/cmdRevoke")];
        rehabilitation.seed = [](WithdrawalSweep&, AskedNurse& nurse) {
            frmPTRequestEntry w;
            w.ID = kSantos;
            w.Form_Load();
            gesture::Show(&w);
            gesture::Click(w.txtRequestingDoctor[frmPTRequestEntry::CodeBox]);
            gesture::Type(QStringLiteral("101"));
            gesture::Press(Qt::Key_Return);
            gesture::Click(w.txtRemarks);
            gesture::Type(QStringLiteral("GAIT TRAINING"));
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            gesture::Click(w.Command1[0]);
            EXPECT_TRUE(w.txtRemarks->toPlainText().isEmpty()) << "saved, ready for the next request";
        };
        rehabilitation.key = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT MAX(Requestnum) FROM STATION..tbNursePTRequestLink WHERE IDNum = ?"),
                       {kSantos})
                .toString();
        };
        rehabilitation.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE STATION..tbNursePTRequestLink SET Remarks = 'GAIT TRAINING TWICE A "
                                          "DAY' WHERE IDNum = ?"),
                           {kSantos});
        };
        rehabilitation.refused =
            ui::ChangedBeforeItWentText(QStringLiteral("this rehabilitation request"), ui::Gone::Cancelled);
        rehabilitation.stored = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT Remarks FROM STATION..tbNursePTRequestLink WHERE IDNum = ?"), {kSantos})
                .toString();
        };
        rehabilitation.changedTo = QStringLiteral("GAIT TRAINING TWICE A DAY");
        rehabilitation.gone = [](WithdrawalSweep& t) {
            return t.Value(QStringLiteral("SELECT Status FROM STATION..tbNursePTRequestLink WHERE IDNum = ?"),
                           {kSantos})
                       .toString() == QLatin1String("C");
        };

        // An item of Santos's cash assessment; while she signs its revocation, its remarks change elsewhere.
        TwoStationCase& assessed = c[QStringLiteral("frmCashAssessment/cmdOption_1")];
        assessed.prepare = [](WithdrawalSweep& t) {
            t.Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyICU = 0 WHERE IDNum = ?"),
                           {kSantos});
            t.Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
        };
        assessed.open = [](WithdrawalSweep& t) { t.Chart()->OpenCashAssessment(); };
        assessed.seed = [](WithdrawalSweep& t, AskedNurse& nurse) {
            t.Chart()->OpenCashAssessment();
            auto* w = ui::Forms::Find<frmCashAssessment>();
            ASSERT_NE(w, nullptr);
            Typed(*w, {QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("1")});
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            w->Command1[0]->click();
            EXPECT_EQ(
                t.Rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE IDNum = ?"), {kSantos}), 1);
        };
        assessed.key = [](WithdrawalSweep& t) {
            return t.Value(QStringLiteral("SELECT AssessID FROM STATION..tbCashAssessment WHERE IDNum = ?"), {kSantos})
                .toString();
        };
        assessed.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE STATION..tbCashAssessment SET Remarks = 'TWO DAYS, NOT ONE' WHERE "
                                          "IDNum = ?"),
                           {kSantos});
        };
        assessed.signer = QStringLiteral("HN2001");
        assessed.code = QStringLiteral("head1");
        assessed.reason = QStringLiteral("Wrong item");
        assessed.refused = ui::ChangedBeforeItWentText(QStringLiteral("this assessed item"), ui::Gone::Revoked);
        assessed.stored = [](WithdrawalSweep& t) {
            return t.Value(QStringLiteral("SELECT Remarks FROM STATION..tbCashAssessment WHERE IDNum = ?"), {kSantos})
                .toString();
        };
        assessed.changedTo = QStringLiteral("TWO DAYS, NOT ONE");
        assessed.gone = [](WithdrawalSweep& t) {
            return t.Value(QStringLiteral("SELECT RecordStatus FROM STATION..tbCashAssessment WHERE IDNum = ?"),
                           {kSantos})
                       .toString() == QLatin1String("R");
        };

        // A walk-in customer's ventilator hour assessed at this station; while the head nurse signs its
        // revocation, its remarks change elsewhere.
        TwoStationCase walkIn = assessed;
        walkIn.prepare = [](WithdrawalSweep& t) { t.Hospital(QStringLiteral("IsPrintChargeSlip"), 0); };
        walkIn.open = [](WithdrawalSweep& t) {
            QVariantList departments;
            for (db::Recordset rs = t.Db().Open(QStringLiteral("STATION..sp_ICU_ChargingCodes")); !rs.Eof();
                 rs.MoveNext())
                departments.append(QVariant(QVariantList{rs.Fields(QStringLiteral("RevenueID")).Text(),
                                                         rs.Fields(QStringLiteral("ItemName")).Text()}));
            ui::OpenWindow(QStringLiteral("frmAssessmentEntry"),
                           {{QStringLiteral("lvwDepartments"), departments},
                            {QStringLiteral("lblDeptCode"), QStringLiteral("ICU")},
                            {QStringLiteral("Caption"), QStringLiteral("ASSESSMENT ENTRY")}});
        };
        walkIn.seed = [open = walkIn.open](WithdrawalSweep& t, AskedNurse& nurse) {
            open(t);
            auto* w = ui::Forms::Find<frmAssessmentEntry>();
            ASSERT_NE(w, nullptr);
            w->txtName->setText(kWalkInCustomer);
            Typed(*w, {QStringLiteral("IE"), QStringLiteral("MVEN"), QStringLiteral("1")});
            AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
            w->Command1[0]->click();
            EXPECT_EQ(WalkIn(t, QStringLiteral("COUNT(*)")), QStringLiteral("1"));
        };
        // The list shows the walk-ins once refreshed.
        walkIn.page = [](QWidget& window) {
            auto* w = dynamic_cast<frmAssessmentEntry*>(&window);
            ASSERT_NE(w, nullptr);
            w->Command1[3]->click();
        };
        walkIn.key = [](WithdrawalSweep& t) { return WalkIn(t, QStringLiteral("RefNum")); };
        walkIn.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE STATION..tbCashAssessment SET Remarks = 'TWO DAYS, NOT ONE' WHERE "
                                          "PatientName = ?"),
                           {kWalkInCustomer});
        };
        walkIn.reason = QStringLiteral("Wrong customer");
        walkIn.stored = [](WithdrawalSweep& t) { return WalkIn(t, QStringLiteral("Remarks")); };
        walkIn.gone = [](WithdrawalSweep& t) {
            return WalkIn(t, QStringLiteral("RecordStatus")) == QLatin1String("R");
        };
        c[QStringLiteral("frmAssessmentEntry/cmdOption_1")] = walkIn;

        // A laboratory exam of Santos's clinical assessment, the window modal over the chart as the chart opens it.
        TwoStationCase clinical = assessed;
        clinical.prepare = [](WithdrawalSweep& t) {
            t.Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 0 WHERE IDNum = ?"),
                           {kSantos});
            t.Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
        };
        clinical.open = [](WithdrawalSweep& t) { t.Chart()->OpenClinicalAssessment(); };
        clinical.seed = [](WithdrawalSweep& t, AskedNurse& nurse) {
            nurse.ExpectModal<QDialog>([&t, &nurse](QDialog& host) {
                auto* w = ui::Forms::Find<frmAssessmentClinical>();
                ASSERT_NE(w, nullptr);
                Typed(*w, {QStringLiteral("LB"), QStringLiteral("CBC1"), QStringLiteral("1")});
                AnswerUserValidation(nurse, QStringLiteral("N1001"), QStringLiteral("nurse1"));
                w->Command1[0]->click();
                EXPECT_EQ(
                    t.Rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCashAssessment WHERE IDNum = ?"), {kSantos}),
                    1);
                host.done(QDialog::Rejected);
            });
            t.Chart()->OpenClinicalAssessment();
        };
        c[QStringLiteral("frmAssessmentClinical/cmdOption_1")] = clinical;

        // Castro's ECG still waiting for the heart station, cancelled by the pending requests' double-click; while
        // she signs with her reason, another station writes its remarks.
        TwoStationCase& pending = c[QStringLiteral("frmFinal/mshflexProcessed_1")];
        pending.patient = kCastro;
        pending.doubleClicked = QStringLiteral("mshflexProcessed_1");
        pending.key = [](WithdrawalSweep&) { return kWaitingEcg; };
        pending.page = [](QWidget& w) { WithdrawalSweep::Tab(static_cast<frmFinal&>(w), 1); };
        pending.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET Remarks = ? WHERE RequestNum = ?"),
                           {kEcgRemarks, kWaitingEcg});
        };
        pending.reason = QStringLiteral("DUPLICATE ORDER");
        pending.refused = ui::ChangedBeforeItWentText(QStringLiteral("this request"), ui::Gone::Cancelled);
        pending.stored = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT Remarks FROM STATION..tbNurseLogBook WHERE RequestNum = ?"),
                       {kWaitingEcg})
                .toString();
        };
        pending.changedTo = kEcgRemarks;
        pending.gone = [](WithdrawalSweep& t) {
            return t.Value(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE RequestNum "
                                          "= ?"),
                           {kWaitingEcg})
                       .toString() == QLatin1String("R");
        };

        // The unit's notification still pending in the station's list (the list shown by its button); while she is
        // asked, the unit moves the patient's session to another room.
        TwoStationCase& hemo = c[QStringLiteral("frmNotificationforHemodialysis/mshflexLsitHemodialysis")];
        hemo.doubleClicked = QStringLiteral("mshflexLsitHemodialysis");
        hemo.key = [](WithdrawalSweep&) { return QStringLiteral("HD-000041"); };
        hemo.page = [](QWidget& window) {
            auto* w = dynamic_cast<frmNotificationforHemodialysis*>(&window);
            ASSERT_NE(w, nullptr);
            gesture::Click(w->cmdList);
        };
        hemo.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET RoomID = 'ICU-12' WHERE "
                                          "RequestNum = 'HD-000041'"));
        };
        hemo.refused = ui::ChangedBeforeItWentText(QStringLiteral("this hemodialysis notification"), ui::Gone::Revoked);
        hemo.stored = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT RoomID FROM HEMODIALYSIS..tbHemo_Communication WHERE RequestNum = "
                                      "'HD-000041'"))
                .toString();
        };
        hemo.changedTo = QStringLiteral("ICU-12");
        hemo.gone = [](WithdrawalSweep& t) {
            return t.Value(QStringLiteral("SELECT ISNULL(RecordStatus, '') FROM HEMODIALYSIS..tbHemo_Communication "
                                          "WHERE RequestNum = 'HD-000041'"))
                       .toString() == QLatin1String("R");
        };

        // The patient admitting moved from 201 to ICU-10: the notice waits for the unit's answer, asked as the nurse
        // double-clicks him in the patient list. While she is asked, admitting corrects its room in place to 305.
        TwoStationCase& transfer = c[QStringLiteral("frmSearch/mshflexList")];
        transfer.doubleClicked = QStringLiteral("mshflexList");
        transfer.key = [](WithdrawalSweep&) { return kNoticePatient; };
        transfer.seed = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = NULL, "
                                          "ConfirmedBy = NULL, ConfirmedDate = NULL, DestinationRoomID = 'ICU-10' "
                                          "WHERE TransNum = 4471"));
        };
        transfer.change = [](WithdrawalSweep& t, AskedNurse&) {
            t.Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET DestinationRoomID = "
                                          "'305' WHERE TransNum = 4471"));
        };
        transfer.refused = QStringLiteral(
            "This room transfer notice was changed at another station after you were asked; nothing was confirmed. The "
            "patient list is read again: open the patient again to answer the notice as it stands now.");
        transfer.stored = [](WithdrawalSweep& t) {
            return t
                .Value(QStringLiteral("SELECT DestinationRoomID FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                                      "WHERE TransNum = 4471 AND ISNULL(RecordStatus, '') = ''"))
                .toString();
        };
        transfer.changedTo = QStringLiteral("305");
        transfer.gone = [](WithdrawalSweep& t) {
            return t.Rows(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbRoom_Transfer_Communication WHERE "
                                         "TransNum = 4471 AND ISNULL(RecordStatus, '') <> ''")) == 1;
        };
        // The same notice revoked: No to confirming it.
        TwoStationCase revokedNotice = transfer;
        revokedNotice.declined = QStringLiteral("Record(s) indicate that this patient was transfered");
        revokedNotice.refused =
            ui::ChangedBeforeItWentText(QStringLiteral("this room transfer notice"), ui::Gone::Revoked);
        c[QStringLiteral("frmSearch/mshflexList#revoked")] = revokedNotice;

        // A road to a command (its key, a list's double-click that takes it) runs as the command's case.
        for (const auto& [road, listed] : Withdrawals()) {
            if (!listed.takes) continue;
            const auto known = c.find(QString::fromLatin1(listed.takes));
            if (known == c.end()) continue;
            TwoStationCase byRoad = known->second;
            if (road.contains(kMenuItem))
                byRoad.menuItem = road.section(kMenuItem, 1);
            else if (road.section(u'/', 1).contains(u' '))
                byRoad.pressed = QKeySequence(road.section(u' ', 1), QKeySequence::PortableText);
            else
                byRoad.doubleClicked = ControlOf(road);
            c[road] = byRoad;
        }
        // Enter on a list's picked row does what its double-click does: each list road taken by Enter too.
        std::map<QString, TwoStationCase> byEnter;
        for (const auto& [road, known] : c)
            if (!known.doubleClicked.isEmpty() && known.pressed.isEmpty() && !road.contains(u'#')) {
                TwoStationCase entered = known;
                entered.pressed = QKeySequence(Qt::Key_Return);
                byEnter[road + QStringLiteral(" Enter")] = entered;
            }
        c.merge(byEnter);
        return c;
    }();
    return cases;
}

} // namespace
