/*
 * Reads the captions a live window holds and compares them, as exact text with the '&' in place,
 * against a table of the captions that should carry an Alt letter. ExpectOnlyDesignedLetters
 * drives the check: it looks the window up by name, has CaptionsOf gather texts from widgets and
 * menus, then compares both ways, so a letter too many and a letter lost both fail. HasLetter is
 * the one test of what counts as a letter, for the window's captions and for the table's alike.
 * Mismatches are non-fatal gtest failures, so one run reports them together, each with the
 * window's name.
 */
#include "DesignedLetters.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <gtest/gtest.h>
#include <set>

namespace {

// The widget is the window's own, not a dialog's or a child window's standing inside it.
bool OwnedBy(const QWidget* w, const QWidget& window) {
    // The walk begins at the widget itself and stops on reaching the window, which is therefore
    // not tested: it may be top-level itself and would otherwise disown all its widgets. A dialog
    // parented to the window is still its child to findChildren, so without this test the dialog's
    // captions would be counted as the window's. Naming QMdiArea as well keeps out the tab bar
    // that an MDI area makes for its child windows.
    for (const QWidget* p = w; p && p != &window; p = p->parentWidget())
        if (p->isWindow() || p->inherits("QMdiSubWindow") || p->inherits("QMdiArea")) return false;
    return true;
}

// One text read from a window. The same text may occur in several of these, one for each place
// that shows it.
struct Caption {
    // Kept raw, with its '&' and its spaces, because it is matched whole against the table.
    QString text;
    // Used only in failure messages, to lead the reader to the widget or menu; it plays no part in
    // the comparison.
    std::string where;
};

// Gives the class name, followed by the object name when there is one, so a widget without a name
// can still be told by its kind.
std::string Where(const QObject* o) {
    return std::string(o->metaObject()->className()) +
           (o->objectName().isEmpty() ? "" : " " + o->objectName().toStdString());
}

// Goes down into submenus depth first, adding to the caller's list. An item that opens a submenu
// gives its own text under the parent menu's title, and the submenu's items then follow under the
// submenu's title. Hidden and disabled actions are read too, since actions() does not filter them.
void MenuCaptions(const QMenu& menu, std::vector<Caption>& into) {
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator()) continue;
        into.push_back({item->text(), "menu \"" + menu.title().toStdString() + "\""});
        if (item->menu()) MenuCaptions(*item->menu(), into);
    }
}

// Every caption of the window: its own widgets', whether shown now or not, and a main window's menus.
std::vector<Caption> CaptionsOf(QWidget& window) {
    std::vector<Caption> out;
    // findChildren searches the whole tree below the window whatever is visible, which is how
    // closed pages and hidden commands get read. Names beginning with qt_ are those Qt gives to
    // its own helper buttons, such as the one that extends a crowded menu bar, and they belong to
    // no design.
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (OwnedBy(b, window) && !b->objectName().startsWith(u"qt_")) out.push_back({b->text(), Where(b)});
    // The place reported is the tab bar's parent, because the bar inside a QTabWidget is Qt's own
    // and its name would say little about which tabs are meant.
    for (QTabBar* bar : window.findChildren<QTabBar*>())
        if (OwnedBy(bar, window))
            for (int i = 0; i < bar->count(); ++i)
                out.push_back({bar->tabText(i), Where(bar->parentWidget() ? bar->parentWidget() : bar) + " tab"});
    // A frame without a title adds an empty caption, which does no harm: it has no letter and so
    // passes.
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        if (OwnedBy(box, window)) out.push_back({box->title(), Where(box)});
    // A label shows its letter only where it leads to a box; elsewhere its '&' is printed as it is.
    for (QLabel* label : window.findChildren<QLabel*>())
        if (OwnedBy(label, window) && label->buddy() && label->textFormat() != Qt::RichText)
            out.push_back({label->text(), Where(label)});
    // Menu entries are actions, not child widgets, so the searches above do not find their texts.
    // menuWidget() is asked first because menuBar() creates a bar when the window has none, and
    // the check would then change the window it is reading.
    if (auto* main = qobject_cast<QMainWindow*>(&window); main && main->menuWidget())
        for (const QAction* a : main->menuBar()->actions()) {
            if (a->isSeparator()) continue;
            out.push_back({a->text(), "menu bar"});
            // The entry's own text has just been added; this adds what lies beneath it.
            if (a->menu()) MenuCaptions(*a->menu(), out);
        }
    return out;
}

// Leaves the '&' rules to Qt, where a doubled '&&' stands for a printed ampersand and gives no
// letter. "&Save && Send Notification to Hemo" yields Alt+S from its first '&', "Searc&h" yields
// Alt+H, and a plain or empty caption yields an empty sequence, hence false.
bool HasLetter(const QString& caption) {
    return !QKeySequence::mnemonic(caption).isEmpty();
}

} // namespace

// Whole captions are compared, not letters, so two captions sharing a letter are accepted:
// frmFinal lists both "&Central Supply" and "&Clinical Summary". The window is read once, as it
// stands at the call, so widgets it creates later are not covered.
void ExpectOnlyDesignedLetters(QWidget& window, const std::string& name) {
    const auto found = DesignedLetters().find(name);
    const std::vector<Caption> captions = CaptionsOf(window);
    // A set, so a caption shown in several places counts once; how many times the window shows it
    // is not checked.
    std::set<QString> held;
    for (const Caption& c : captions)
        held.insert(c.text);
    // A name absent from the table differs from one listed with an empty list: frmInfo is listed
    // with none and passes as long as it shows no letter, while an absent name fails even then.
    // The message gives the lettered captions found, sorted and without repeats, ready to be
    // compared with the design.
    if (found == DesignedLetters().end()) {
        std::string lettered;
        for (const QString& text : held)
            if (HasLetter(text)) lettered += "\n  \"" + text.toStdString() + "\"";
        ADD_FAILURE() << name << " is missing from the windows' designed letters; its lettered captions:" << lettered;
        // Needed because ADD_FAILURE does not stop the function, and found points past the end of
        // the map, so it must not be read below.
        return;
    }
    const std::set<QString> designed(found->second.begin(), found->second.end());
    // Goes through the full list and not the set, so that each place showing a wrong letter is
    // reported with its own location. A caption without a letter passes here whatever it says; a
    // designed one that has lost its letter is left to the next loop.
    for (const Caption& c : captions)
        EXPECT_TRUE(!HasLetter(c.text) || designed.count(c.text))
            << name << ": \"" << c.text.toStdString() << "\" (" << c.where
            << ") shows a letter its design does not give";
    // The opposite direction. If a window showed "Close" where the table has "&Close", the loop
    // above would pass it as letterless, and only the held.count test here would fail.
    for (const QString& text : designed) {
        // Guards the table itself: a caption entered without its '&' would match a letterless
        // widget and check nothing.
        EXPECT_TRUE(HasLetter(text)) << name << ": \"" << text.toStdString() << "\" is written down without a letter";
        EXPECT_TRUE(held.count(text)) << name << ": \"" << text.toStdString()
                                      << "\" is not held by the window as its design gives it";
    }
}

// The map is built on the first call and the same one is returned from then on, which the lookup
// above relies on when it compares an iterator from one call with end() from another. Spaces
// inside the texts count: "&Refresh " ends in one and "&View  Results" has two in the middle, and
// trimming either would break its match. Keep each window name to a single entry, as a map holds
// one value per key.
const std::map<std::string, std::vector<QString>>& DesignedLetters() {
    // Each window as the station opens it for the demo patient, its hidden commands and other pages included.
    static const std::map<std::string, std::vector<QString>> letters = {
        {"CodeSearchList", {QStringLiteral("&Cancel"), QStringLiteral("&OK")}},
        {"HistopathRequest",
         {QStringLiteral("&Cytology"), QStringLiteral("&Save"), QStringLiteral("C&lose"), QStringLiteral("Spec&imen:"),
          QStringLiteral("Surgical &Pathology")}},
        {"IssuedItemsPicker", {QStringLiteral("&OK"), QStringLiteral("E&xit")}},
        {"StatementOfAccount", {QStringLiteral("&Close"), QStringLiteral("&Print")}},
        {"ValidateICDCode", {QStringLiteral("&Cancel"), QStringLiteral("&OK")}},
        {"frmAdministeredMeds",
         {QStringLiteral("&Close"), QStringLiteral("&Details of Medicine"), QStringLiteral("&Save")}},
        {"frmAssessmentClinical",
         {QStringLiteral("&Close"), QStringLiteral("&Delete"), QStringLiteral("&Ignore"), QStringLiteral("&Refresh"),
          QStringLiteral("&Save")}},
        {"frmAssessmentEntry",
         {QStringLiteral("&Delete"), QStringLiteral("&Ignore"), QStringLiteral("&Refresh"), QStringLiteral("&Save"),
          QStringLiteral("E&xit")}},
        {"frmAudio", {QStringLiteral("&Close")}},
        {"frmAutoPrint", {QStringLiteral("&Close"), QStringLiteral("&Print Selection"), QStringLiteral("Print &All")}},
        {"frmCF4Entry", {QStringLiteral("&Close"), QStringLiteral("&Print"), QStringLiteral("&Save")}},
        {"frmCF4Requirements", {QStringLiteral("&OK")}},
        {"frmCMRemarks", {}},
        {"frmCSREntry", {QStringLiteral("&Close"), QStringLiteral("&Delete"), QStringLiteral("Save/&Print")}},
        {"frmCTfile", {QStringLiteral("&Close")}},
        {"frmCancelMaintainedRoom", {QStringLiteral("&Exit"), QStringLiteral("&Revoke")}},
        {"frmCashAssessment",
         {QStringLiteral("&Close"), QStringLiteral("&Delete"), QStringLiteral("&Ignore All"),
          QStringLiteral("&Refresh"), QStringLiteral("&Save")}},
        {"frmCdfViewing", {QStringLiteral("&Close")}},
        {"frmCharge",
         {QStringLiteral("&Close"), QStringLiteral("&Delete"), QStringLiteral("&Ignore All"),
          QStringLiteral("&Refresh"), QStringLiteral("&Save"), QStringLiteral("&View ICU Packages")}},
        {"frmChargeSlipVerification", {}},
        {"frmCheckData", {QStringLiteral("&Close"), QStringLiteral("&Save")}},
        {"frmClaimBillSLip", {}},
        {"frmClearPatient", {QStringLiteral("&Ignore"), QStringLiteral("&Save")}},
        {"frmClinicalAssessmentRemarks", {QStringLiteral("&Ok")}},
        {"frmCustomMessage", {}},
        {"frmDCRInstructionMedicationSheet", {}},
        {"frmDCRInstructionMedicationSheetNew", {}},
        {"frmDischargeComm", {}},
        {"frmDischargeMenu", {}},
        {"frmDischargeNotice", {QStringLiteral("&Close"), QStringLiteral("&Select")}},
        {"frmDoctors", {QStringLiteral("&Close"), QStringLiteral("&Save"), QStringLiteral("SMS &Logs")}},
        {"frmDoctorsFee", {}},
        {"frmDrugList", {QStringLiteral("&Cancel"), QStringLiteral("&OK")}},
        {"frmFinal",
         {QStringLiteral("&Back to Patient list"),
          QStringLiteral("&Central Supply"),
          QStringLiteral("&Clinical Summary"),
          QStringLiteral("&Delete"),
          QStringLiteral("&Delete Selection"),
          QStringLiteral("&Edit"),
          QStringLiteral("&Laboratory"),
          QStringLiteral("&Nurses Notes"),
          QStringLiteral("&Pharmacy"),
          QStringLiteral("&Print"),
          QStringLiteral("&Refresh"),
          QStringLiteral("&Save"),
          QStringLiteral("&Send Requests"),
          QStringLiteral("&Ultrasound"),
          QStringLiteral("&View"),
          QStringLiteral("&View  Results"),
          QStringLiteral("&X-ray"),
          QStringLiteral("Change &Diet"),
          QStringLiteral("Patient Pro&File"),
          QStringLiteral("Print &All Notes"),
          QStringLiteral("Vita&L Signs")}},
        {"frmFluid", {}},
        {"frmHBPS",
         {QStringLiteral("&Close"), QStringLiteral("&Revoke"),
          QStringLiteral("&Send Final Discharge Notice to Billing")}},
        {"frmHBPSCaseRate", {QStringLiteral("&Close"), QStringLiteral("&Save")}},
        {"frmHeart", {QStringLiteral("&Close")}},
        {"frmHomeMeds",
         {QStringLiteral("&Close"), QStringLiteral("&Delete"), QStringLiteral("&Refresh"), QStringLiteral("&Save")}},
        {"frmHtWt", {QStringLiteral("&Close"), QStringLiteral("&Save")}},
        {"frmInfo", {}},
        {"frmIssuedMeds",
         {QStringLiteral("&Details"), QStringLiteral("&List of Issued Medicines"), QStringLiteral("&OK"),
          QStringLiteral("E&xit")}},
        {"frmIssuedMedsByDrugs",
         {QStringLiteral("&Charge Slip"), QStringLiteral("&Details"), QStringLiteral("&OK"), QStringLiteral("E&xit")}},
        {"frmListMSSReferrals", {QStringLiteral("&Close"), QStringLiteral("&Print"), QStringLiteral("&Revoke")}},
        {"frmListPackage", {QStringLiteral("&Close")}},
        {"frmListPosted", {QStringLiteral("&Admission No."), QStringLiteral("&Close"), QStringLiteral("&Reprint CM")}},
        {"frmListPostedER",
         {QStringLiteral("&Admission No."), QStringLiteral("&Close"), QStringLiteral("&Reprint CM")}},
        {"frmLocation", {}},
        {"frmLogin", {QStringLiteral("&Cancel"), QStringLiteral("&OK")}},
        {"frmMSSReferral", {QStringLiteral("&Admission No."), QStringLiteral("&Close"), QStringLiteral("&Save")}},
        {"frmMaintainedRoom", {QStringLiteral("&Exit"), QStringLiteral("&Save")}},
        {"frmMedQuantity", {}},
        {"frmMessage", {}},
        {"frmNeuRoExams", {QStringLiteral("&Close")}},
        {"frmNewPatients", {QStringLiteral("&Acknowledge"), QStringLiteral("&Close"), QStringLiteral("&Refresh")}},
        {"frmNotificationOfRoomTransfer", {}},
        {"frmNotificationforHemodialysis",
         {QStringLiteral("&Exit"), QStringLiteral("&List of Requests Entered"),
          QStringLiteral("&Save && Send Notification to Hemo")}},
        {"frmNuclear", {QStringLiteral("&Close")}},
        {"frmPHEntry", {QStringLiteral("&Close"), QStringLiteral("&Delete"), QStringLiteral("Save/&Print")}},
        {"frmPHEntrywithDosage", {QStringLiteral("&Close"), QStringLiteral("&Delete"), QStringLiteral("Save/&Print")}},
        {"frmPHEntrywithRouting", {QStringLiteral("&Close"), QStringLiteral("&Delete"), QStringLiteral("Save/&Print")}},
        {"frmPHICRVS", {QStringLiteral("&Close"), QStringLiteral("&Select"), QStringLiteral("Se&arch")}},
        {"frmPSIReading", {QStringLiteral("&x")}},
        {"frmPTFile", {QStringLiteral("&Close")}},
        {"frmPTRequestEntry", {QStringLiteral("&Close"), QStringLiteral("&Refresh "), QStringLiteral("&Save")}},
        {"frmPanicValues", {QStringLiteral("&Close"), QStringLiteral("&Refresh"), QStringLiteral("&View Result")}},
        {"frmPatientProblems", {QStringLiteral("&Close"), QStringLiteral("&Save")}},
        {"frmPendingReturnedItems",
         {QStringLiteral("&Admission No."), QStringLiteral("&Close"), QStringLiteral("&Revoke"),
          QStringLiteral("Re&fresh")}},
        {"frmPharmacyRequest", {}},
        {"frmPipe", {}},
        {"frmPostDiet", {QStringLiteral("&Close"), QStringLiteral("&Save")}},
        {"frmPrecautions", {}},
        {"frmProcessNotification", {}},
        {"frmRTfile", {QStringLiteral("&Close")}},
        {"frmRecievable",
         {QStringLiteral("&Close"), QStringLiteral("&Delete"), QStringLiteral("&Ignore"), QStringLiteral("&Save")}},
        {"frmRemarks", {}},
        {"frmReport", {QStringLiteral("&Close"), QStringLiteral("&View")}},
        {"frmReportDate", {}},
        {"frmReportMedicationsheet", {}},
        {"frmReportViewer", {}},
        {"frmReprintLabForm", {QStringLiteral("&Close"), QStringLiteral("&Reprint")}},
        {"frmReprintLabForm_BRAV", {}},
        {"frmRequest", {QStringLiteral("&Accept"), QStringLiteral("&Delete"), QStringLiteral("&Exit")}},
        {"frmRequestReprint", {QStringLiteral("&Close"), QStringLiteral("&Reprint")}},
        {"frmRequestingDoctor", {}},
        {"frmReturn",
         {QStringLiteral("&Admission No."), QStringLiteral("&Close"), QStringLiteral("&Delete Row"),
          QStringLiteral("&List of Requests"), QStringLiteral("&Pending Requests"), QStringLiteral("&Post")}},
        {"frmReturnER",
         {QStringLiteral("&Clear Row"), QStringLiteral("&Close"), QStringLiteral("&List of Requests"),
          QStringLiteral("&OPD No."), QStringLiteral("&Pending Requests"), QStringLiteral("&Post")}},
        {"frmRevokedRequests", {QStringLiteral("&Acknowledge"), QStringLiteral("&Close"), QStringLiteral("&Refresh")}},
        {"frmScheduleRequestStatus", {QStringLiteral("&Close"), QStringLiteral("&Revoke")}},
        {"frmSearch", {QStringLiteral("&Refresh"), QStringLiteral("&Search")}},
        {"frmSearchHCP", {QStringLiteral("&Cancel"), QStringLiteral("&Select")}},
        {"frmSearchRecievable", {QStringLiteral("&Close"), QStringLiteral("&Search")}},
        {"frmSearcher", {}},
        {"frmSelectLabExam", {QStringLiteral("&Cancel"), QStringLiteral("&View")}},
        {"frmSpecificDiagnosis", {}},
        {"frmSpecificProcedure", {}},
        {"frmSpecimenEntry", {QStringLiteral("&Enter")}},
        {"frmSplash", {}},
        {"frmStockMonitoring", {}},
        {"frmSupervisorAccessCode", {}},
        {"frmTransaction_UserValidation", {}},
        {"frmTranscription", {QStringLiteral("&Close"), QStringLiteral("&Delete"), QStringLiteral("Save/&Print")}},
        {"frmTranscriptionStatus", {QStringLiteral("&Close"), QStringLiteral("&Revoke")}},
        {"frmUser", {QStringLiteral("&Close"), QStringLiteral("Searc&h")}},
        {"frmUserLogs", {QStringLiteral("&Close")}},
        {"frmUserRights",
         {QStringLiteral("&Close"), QStringLiteral("&Save"), QStringLiteral("Searc&h"), QStringLiteral("Select &All")}},
        {"mdiICUMenu",
         {QStringLiteral("&File"), QStringLiteral("&Inquiry"), QStringLiteral("&Maintained Room"),
          QStringLiteral("&Open"), QStringLiteral("&Receivable Update"), QStringLiteral("&Window"),
          QStringLiteral("E&xit"), QStringLiteral("R&eports")}},
    };
    return letters;
}
