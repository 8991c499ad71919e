#include "EndSweepFirstSteps.h"
#include "Gestures.h"
#include "ScriptedPrompter.h"
#include "chart/frmRemarks.h"
#include "discharge/frmDischargeComm.h"
#include "discharge/instructions/frmDCRInstructionMedicationSheet.h"
#include "nursing/frmPrecautions.h"
#include "pharmacy/IssuedItemsPicker.h"
#include "pharmacy/frmIssuedMeds.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "pharmacy/frmReturn.h"
#include "pharmacy/frmReturnER.h"
#include "platform/ui/FlexGrid.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace end_sweep {

namespace {

// The first patient of a list whose row she double-clicks to open the patient's entries.
bool OpenFirstListed(ui::FlexGrid* list) {
    EXPECT_GT(list->Rows(), 1) << "no patient listed in " << list->objectName().toStdString();
    gesture::DoubleClickCell(list, 1, 3);
    return false;
}

// An issued line picked by the button beside the Code cell, and how many come back typed with Enter.
bool ReturnFirstIssuedLine(QWidget& window, ScriptedPrompter& prompter) {
    auto& w = dynamic_cast<pharmacy::frmReturn&>(window);
    gesture::ClickCell(w.flexMSEntry, 1, pharmacy::frmReturn::colCode);
    bool picked = false;
    if (dynamic_cast<pharmacy::frmReturnER*>(&w)) {
        // The visit's issued medicines by drug: the first drug and the first slip it was issued on.
        prompter.ExpectModal<pharmacy::frmIssuedMedsByDrugs>([&picked](pharmacy::frmIssuedMedsByDrugs& p) {
            if (p.flexMSHIssuedMeds->TextMatrix(1, 1).isEmpty()) {
                ADD_FAILURE() << "nothing issued to the visit to return";
                gesture::Click(p.cmdCancel);
                return;
            }
            gesture::Click(p.cmdOK);
            picked = true;
        });
    } else {
        prompter.ExpectModal<pharmacy::IssuedItemsPicker>([&picked](pharmacy::IssuedItemsPicker& p) {
            if (p.lstItems->rowCount() == 0) {
                ADD_FAILURE() << "nothing issued to the patient to return";
                gesture::Click(p.cmdExit);
                return;
            }
            gesture::ClickCell(p.lstItems, 0, 2);
            gesture::Click(p.cmdOK);
            picked = true;
        });
    }
    gesture::Click(w.cmdEntry);
    prompter.VerifyDone();
    gesture::Show(&w);
    if (!picked) return false;
    gesture::Type(QStringLiteral("1"));
    gesture::Enter();
    return w.HasQualifiedRow();
}

// An exam of the checklist ticked, its remarks typed and entered: it stands in the chart's orders. The last
// one, so that the digit in every box, which ticks the first, leaves it ticked.
bool TickAnExam(QWidget& window, ScriptedPrompter& prompter) {
    auto* list = window.findChild<QListWidget*>();
    if (!list || list->count() == 0) {
        ADD_FAILURE() << "no exam listed in " << window.objectName().toStdString();
        return false;
    }
    const int last = list->count() - 1;
    prompter.ExpectModal<frmRemarks>([](frmRemarks& d) {
        gesture::Click(d.txtRemarks);
        gesture::Type(QStringLiteral("for work-up"));
        if (d.txtReason->isVisible()) {
            gesture::Click(d.txtReason);
            gesture::Type(QStringLiteral("r/o mass"));
        }
        gesture::Click(d.Command1);
    });
    gesture::ClickCell(list, last);
    if (list->item(last)->checkState() != Qt::Checked) gesture::Press(Qt::Key_Space);
    prompter.VerifyDone();
    return list->item(last)->checkState() == Qt::Checked;
}

} // namespace

const std::map<std::string, FirstSteps>& BeforeTyping() {
    static const std::map<std::string, FirstSteps> steps = {
        // The precautions are read-only until Edit opens them.
        {"frmPrecautions",
         {[](QWidget& w, ScriptedPrompter&) {
              gesture::Click(dynamic_cast<frmPrecautions&>(w).cmdBtn[1]);
              return false;
          }}},
        // A patient for discharge picked from the list opens the sheet.
        {"frmDCRInstructionMedicationSheet",
         {[](QWidget& w, ScriptedPrompter&) {
              return OpenFirstListed(dynamic_cast<discharge::frmDCRInstructionMedicationSheet&>(w).mshFlexDcrList);
          }}},
        {"frmDCRInstructionMedicationSheetNew",
         {[](QWidget& w, ScriptedPrompter&) {
              return OpenFirstListed(dynamic_cast<discharge::frmDCRInstructionMedicationSheet&>(w).mshFlexDcrList);
          }}},
        {"frmDischargeComm",
         {[](QWidget& w, ScriptedPrompter&) {
              return OpenFirstListed(dynamic_cast<discharge::frmDischargeComm&>(w).mshFlexDcrList);
          }}},
        {"frmReturn", {ReturnFirstIssuedLine}},
        // An exam ticked in a checklist asks for its remarks, then stands in the chart's orders.
        {"frmAudio", {TickAnExam}},
        {"frmCTfile", {TickAnExam}},
        {"frmHeart", {TickAnExam}},
        {"frmNeuRoExams", {TickAnExam}},
        {"frmNuclear", {TickAnExam}},
        {"frmPTFile", {TickAnExam}},
        {"frmRTfile", {TickAnExam}},
        // The pharmacy's or central supply's menu: what comes back is typed in the return window its command opens.
        {"frmPharmacyRequest",
         {{},
          {},
          [](QWidget& w, ScriptedPrompter& prompter, const std::function<void(QWidget&)>& work) {
              auto& menu = dynamic_cast<pharmacy::frmPharmacyRequest&>(w);
              prompter.ExpectModal<pharmacy::frmReturn>([&work](pharmacy::frmReturn& opened) { work(opened); });
              gesture::Click(menu.cmdRequest[1]);
              prompter.VerifyDone();
          }}},
        // Opened from the admission's return window for the emergency-room visit consolidated into it: the demo's
        // visit whose medicines the pharmacy issued in the emergency room.
        {"frmReturnER", {ReturnFirstIssuedLine, {{QStringLiteral("PatientID"), QStringLiteral("2611201B")}}}},
    };
    return steps;
}

QString AskedAtTheEnd(const std::string& window, const QString& itsExitAsks) {
    // The return windows' close box asks only about the lines not posted; their Close asks first whether to leave.
    static const std::map<std::string, QString> closeBoxAsks = {
        {"frmReturn", QStringLiteral("You have unsaved entry.  Do you wish to exit?")},
        {"frmPharmacyRequest", QStringLiteral("You have unsaved entry.  Do you wish to exit?")},
        {"frmReturnER", QStringLiteral("You have unsaved entry.  Do you wish to exit?")},
    };
    const auto found = closeBoxAsks.find(window);
    return found == closeBoxAsks.end() ? itsExitAsks : found->second;
}

const std::map<std::string, const char*>& TakesNoTyping() {
    static const std::map<std::string, const char*> windows = {
        {"frmAutoPrint", "the verified results: she picks what to print"},
        {"frmCancelMaintainedRoom", "a maintained room revoked by its command alone"},
        {"frmCdfViewing", "the patient's fund shown in read-only boxes"},
        {"frmClaimBillSLip", "bill claim slips listed to print"},
        {"frmDischargeNotice", "discharge notices listed: her pick goes back to the window that opened the list"},
        {"frmInfo", "the patient's particulars shown"},
        {"frmListMSSReferrals",
         "referrals listed to view, print or revoke; a revocation's reason is typed in the sign-in it asks for, "
         "which closes at once by its rule"},
        {"frmListPackage", "packages listed: the one she accepts goes back to the charge window"},
        {"frmListPosted", "posted medicines listed to reprint a credit memo"},
        {"frmListPostedER", "posted medicines listed to reprint a credit memo"},
        {"frmNewPatients", "new patients listed to acknowledge after her sign-in"},
        {"frmPanicValues", "panic values listed: View shows the result"},
        {"frmPendingReturnedItems",
         "return requests listed to revoke; a revocation's reason is typed in the sign-in it asks for, which closes "
         "at once by its rule"},
        {"frmPipe", "the pipe oxygen switched on or off by its one choice"},
        {"frmProcessNotification", "room-transfer notices confirmed or revoked by command after her sign-in"},
        {"frmReprintLabForm", "laboratory request forms listed to reprint"},
        {"frmReprintLabForm_BRAV", "posted laboratory exams listed to reprint"},
        {"frmRequestReprint", "request forms listed to reprint"},
        {"frmRevokedRequests", "revoked requests listed to acknowledge"},
        {"frmScheduleRequestStatus", "OR schedule requests listed to revoke after her sign-in"},
        {"frmTranscriptionStatus", "transcriptions listed to revoke"},
    };
    return windows;
}

const std::map<std::string, const char*>& TypedThereIsNoWork() {
    static const std::map<std::string, const char*> windows = {
        {"frmSearch", "the patient list: a name she types finds patients"},
        {"ValidateICDCode", "the ICD lookup: what she types finds a code to pick"},
        {"StatementOfAccount", "the statement of account is only read"},
    };
    return windows;
}

} // namespace end_sweep
