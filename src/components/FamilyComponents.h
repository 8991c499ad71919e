#pragma once
// The product family's components that start-up creates and hands the connection. Each carries the members the
// station calls today; the windows that use them add theirs.
#include "components/ComponentRegistry.h"
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <array>
#include <memory>
#include <stdexcept>

class QLineEdit;
class QPushButton;
class QTableWidget;
namespace db {
class Connection;
}

namespace components {

// A component handed the run's connection as its connection text.
class ConnectionTextComponent : public Component {
public:
    // True when the text names the run's open connection; the component then works on that connection, so its
    // reads see the station's own uncommitted writes. Another text (or no open connection) answers False.
    virtual bool InitConnection(const QString& connectionString);
    bool HasConnection() const { return connection_ != nullptr; }
    // Works on the connection another object of the same component was given.
    void ShareConnection(const ConnectionTextComponent& other) { connection_ = other.connection_; }

protected:
    db::Connection* connection_ = nullptr;
};

// The drug list pickers ("Morvath.clsListDrugs", by brand; "Nuvessa.clsListGeneric", by generic name).
class clsListDrugs : public ConnectionTextComponent {
public:
    explicit clsListDrugs(bool byGeneric = false) : ByGeneric(byGeneric) {}
    const bool ByGeneric;
    // True: the picker lists the pharmacy's drugs; False: central supply's items.
    bool DrugsOrCSR = true;

    // Shows the item list, the typed text as its first filter, and answers the code the nurse picked, or an empty
    // text when she picked none. `flag` is the callers' second argument, which this list does not need.
    QString ShowList(const QString& text, bool flag);
};

// The item list the drug list pickers show: a filter box over the inventory's items, Enter or a double-click picks.
class frmDrugList : public QDialog {
public:
    frmDrugList(db::Connection& connection, const QString& filter, QWidget* parent = nullptr);
    QLineEdit* txtSearch;
    QTableWidget* lstItems; // code, description, unit
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void Search();
    // The code of the highlighted row; empty when there is none.
    QString PickedCode() const;

private:
    db::Connection& connection_;
};

// What the catalogue knows of an item's stock and prices at the location it was found.
struct clsInvent {
    double SellingPriceIn = 0;  // the unit selling price
    double SellingPriceOut = 0; // the unit price to customers who are not admitted (the selling price when none)
    double averagecost = 0;
    double StockOnHand = 0;
};

// The class of medicines an item belongs to.
struct clsClassification {
    QString ClassificationCode;
    QString Classification;
};

// The catalogue's item: filled by SearchDrug, kept until the next search that finds one.
struct clsDrugItem {
    bool Status = false; // true when the item is inactive
    QString DrugCode;
    QString DrugName;
    QString Description; // the item's unit, as the catalogue describes it
    QString GenericName; // empty for an item without a generic (a supply)
    clsClassification Classification;
    clsInvent Invent;
};

class clsDrug;

// How far an issue may take a location's stock: whatever it needs (the stock may go below zero), or only what the
// stock still holds, as the hospital's stock check wants.
enum class StockBound { MayGoBelowZero, NotBelowZero };

// An issue the stock no longer covers: the stock was taken since the quantity was entered. Thrown inside the save's
// transaction, which then rolls back whole; the window tells the nurse once it has.
class StockShort : public std::runtime_error {
public:
    StockShort(const QString& itemCode, const QString& itemName, double wanted, double onHand);
    QString ItemCode;
    QString ItemName;
    double Wanted = 0;
    double OnHand = 0;
};

// The catalogue's medicines by generic name: filled by Search, kept until the next search that finds one.
class clsGeneric {
public:
    explicit clsGeneric(const clsDrug& catalogue) : catalogue_(catalogue) {}
    // True when the code is a generic; GenericName and ClassificationName then describe it. Database failures
    // reach the caller.
    bool Search(const QString& code);
    QString GenericCode;
    QString GenericName;
    QString ClassificationName;

private:
    const clsDrug& catalogue_;
};

// The credit-memo numbers of returned items: the current number, and the move to the next once it is used. Call
// both inside the return's transaction, so two stations never share a number.
class clsCreditMemoNumbers {
public:
    explicit clsCreditMemoNumbers(const clsDrug& catalogue) : catalogue_(catalogue) {}
    QString CurrentCreditMemo() const; // "CM-000052"
    void UpdateCreditMemo();

private:
    const clsDrug& catalogue_;
};

// The drug catalogue ("Halvorin.clsDrug").
class clsDrug : public ConnectionTextComponent {
public:
    bool InitConnect(const QString& connectionString) { return InitConnection(connectionString); }

    clsDrugItem Drug;
    clsGeneric Generic{*this};
    clsCreditMemoNumbers ChargeSlip{*this};
    // The connection the catalogue reads: the one it was given, else the run's.
    db::Connection& CatalogueConnection() const;
    // True when the item is stocked at the location; Drug then describes it. The location is passed by reference
    // as the callers do; this catalogue keeps it. The admission number is for hospitals that price stock by the
    // patient's room class: this catalogue sells at one price. Database failures reach the caller.
    bool SearchDrug(const QString& ItemCode, QString& RevenueLocationID, const QString& IdNum = QString());
    // True when the catalogue holds the item at all, whatever store stocks it; its stock on hand is then what all
    // the stores hold together.
    bool SearchDrug(const QString& ItemCode);
    // One stock-card line, from the callers' arguments in order (an omitted one is an invalid QVariant). 26 for an
    // issue: 1 hospital number, 2 admission, 3 item, 4 date and time ("mm/dd/yyyy hh:mm:ss AM/PM"), 5 slip number,
    // 6 quantity, 8 amount, 9 user, 10 dosage or package, 12 location, 14 room, 16 and 17 the stock card's kind, 19
    // "D" on a revocation. 28 for a return credited on a memo: the same places, 6 the quantity returned, 7 the
    // quantity issued, 8 the amount credited, 11 the doctor, 19 "C", 25 the credit-memo number, 28 the user; the
    // line takes the quantity and amount back. The line is written with an empty package ID, which the caller
    // tags; the location's stock on hand moves by the line's quantity, and the patient's bill takes the same line
    // (quantity and amount, under the kind of place 16 and the location), as billing does for a posted service.
    // An issue under NotBelowZero takes its quantity only while the stock still covers it, else throws StockShort
    // with nothing of the line written; a revocation or a return puts stock back and is never refused.
    // Throws std::invalid_argument for another count or an unreadable date; database failures reach the caller.
    void AppendStockCard(const QVariantList& arguments, StockBound bound = StockBound::MayGoBelowZero);
    // What the account was issued of the item, returns taken off; 0 when nothing.
    double QuantityIssued(const QString& IdNum, const QString& ItemCode);
    // The account's medicine or supply posting lines: mode 2 its ledger at a location, 3 one item's lines on one
    // reference, 4 the references of one item, 5 the items issued. Database failures reach the caller.
    db::Recordset ListPostedDrugs(const QString& IdNum, const QVariant& mode, const QString& ItemCode = {},
                                  const QString& Reference = {}, const QString& LocationID = {});
    db::Recordset ListPostedCSR(const QString& IdNum, const QVariant& mode, const QString& ItemCode = {},
                                const QString& Reference = {}, const QString& LocationID = {});
};

// The patient summary ("Sendrak.Patient").
class Patient : public ConnectionTextComponent {
public:
    bool InitConnect(const QString& connectionString) { return InitConnection(connectionString); }
    // An admission or an out-patient visit as the summary shows it: IDNum, HospNum, PatientName, RoomID, StationID
    // (an out-patient's "ER" when the visit names none), Doctor, BirthDate and Sex; no row when neither exists.
    static db::Recordset Summary(db::Connection& connection, const QString& number);
};

// Pickers of a patient's charge slips ("Ostrelin.clsChargeSlip") and issued items ("Gavrunt.clsIssuedMedicines").
class clsChargeSlip : public ConnectionTextComponent {};
class clsIssuedMedicines : public ConnectionTextComponent {
public:
    // The account's issued medicines (or supplies) by slip and item, each net of the returns on its slip, with the
    // item's description: RefNum, ItemID, Description, Issued and Amount; one slip alone when one is given.
    static db::Recordset IssuedLines(db::Connection& connection, const QString& IdNum, bool supplies,
                                     const QString& chargeSlip);
    // What is left of an item on one slip of the account, returns taken off, read locked in the caller's save.
    static double LeftOnSlip(db::Connection& connection, const QString& IdNum, const QString& chargeSlip,
                             const QString& ItemCode);
};

// The ICD lookup ("Yoskar.ICDCodeSearch"): works on the connection object itself.
class ICDCodeSearch : public Component {
public:
    db::Connection* ActiveConnection = nullptr;
    struct ICDOptions {
        bool isphilhealth = false;      // the insurer's active case-rate codes are offered with the hospital's
        bool SetNoSimilarSound = false; // the typed letters are matched as written, not by how they sound
        QString ICDCode;                // the code accepted by the last search
    } clsICD;

    // Finds the ICD code for a typed text: a code typed in full is taken at once; otherwise the codes and
    // descriptions holding the text are listed and the nurse picks one (an empty text lists them all). True when
    // a code was accepted; clsICD.ICDCode is then that code. Database errors pass to the caller.
    bool ValidateICDCode(const QString& text, const QString& kind);
};
// The run's ICD lookup: the one start-up created, or a new one made by its name when start-up has not.
std::shared_ptr<ICDCodeSearch> SharedICDSearch();

// Histopathology request entry ("Dovrenna.clsHistopathRequest"); the laboratory result viewer
// ("Wespir.Labresultviewer") has a header of its own.
class clsHistopathRequest : public Component {};
class Labresultviewer;

// The nurse activity services ("Fennomar.clsRequest", "Fennomar.clsResults", "Fennomar.clsConfinement",
// "Fennomar.clsConfinementResults"): an admission's requests, results and confinement data.
class NurseActivityService : public Component {
public:
    // Ends the service's work before it is released at shutdown.
    virtual void Class_Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

private:
    bool terminated_ = false;
};
class clsRequest : public NurseActivityService {
public:
    // The admission's requests of one kind: "1" cancelled, "2" pending, "3" processed, newest first. The fields:
    // "ITEM DESCRIPTION", "QTY", "Dept", "Request Date/Time", "Code", "REQUESTED BY", "PROCESS DATE/TIME",
    // "PROCESSED BY", "RESULT DATE/TIME", "RESULT BY", "Remarks" and the request's key "RequestNum", last.
    // Dates come as "mm/dd/yyyy hh:mm:ss AM/PM"; people by name where the staff file knows them. The connection
    // text must name the run's connection; another text is an error. Kind "4" answers the vital signs, newest
    // first: "Date / Time", "BLOOD PRESSURE", "Temperature", "RESPIRATORY RATE", "Pulse RATE", "Oxygen
    // Saturation", "Encoder" (by name), "ItemID" and "Protocol" (the monitoring protocol), "Remarks", "Remarks2",
    // "ScheduleTime" (when the reading was due) and "TransNum".
    db::Recordset GetRequests(const QString& connectionString, const QString& IdNum, const QString& kind);
    // The admission's requests of kinds "1", "2" and "3" in that order, as GetRequests answers each, from one
    // reading of them.
    std::array<db::Recordset, 3> GetRequestsOfEveryKind(const QString& connectionString, const QString& IdNum);
    // Inside a save's transaction: the pending request as the pending list shows it (its texts, from the description
    // to the request's number), read through the lock; nothing when it is no longer pending.
    QStringList PendingRequestAsListed(db::Connection& locked, const QString& IdNum, const QString& requestNum);
};
// The connection texts of the nurse activity services must name the run's connection; another text is an error.
db::Connection& NurseActivityConnection(const QString& connectionString);
class clsResults : public NurseActivityService {
public:
    // The admission's released results of one kind, newest first. Radiology kinds "1" x-ray, "2" ultrasound,
    // "3" CT-scan: "TRANS. NO" (the request), "EXAM. NAME", "TRANS. DATE", "RESULT DATE" (mm/dd/yyyy hh:mm:ss
    // AM/PM), the reading radiologist's "DR. LASTNAME", "DR. FIRSTNAME", "Dr. MiddleName", and the
    // "Interpretation" as the radiologist saved it (rich or plain text). Kind "4" laboratory, one row per request:
    // "RequestNum", "Resultdate", "LabExamID", "LabExam", "SectionName" and the charge slip "Reference".
    db::Recordset GetResults(const QString& connectionString, const QString& IdNum, const QString& kind);
};
class clsConfinement : public NurseActivityService {
public:
    // The patient's stays up to the admission date given, newest first: "Admision No.", "Admision Date/Time",
    // "Discharged Date/Time" (mm/dd/yyyy hh:mm:ss AM/PM, empty while admitted) and "Room" ("ER/OPD" for a visit).
    db::Recordset GetConfinementPeriod(const QString& connectionString, const QString& HospNum,
                                       const QVariant& AdmissionDate);
};
class clsConfinementResults : public NurseActivityService {
public:
    // What one stay received, oldest first. Kind "1" medicines: "TransDate", "Drug Name", "Dosage", "Quantity";
    // kinds "2" x-ray, "3" ultrasound and "4" CT-scan examinations: "Examination", "Exam. Date" and the
    // "Interpretation" as plain text.
    db::Recordset GetConfinementResults(const QString& connectionString, const QString& IdNum, const QString& kind);
};

// Registers the components of this file.
void RegisterFamilyComponents();

} // namespace components

namespace modGlobals {
// Created by start-up and held for the whole run; released at shutdown.
extern std::shared_ptr<components::clsListDrugs> DrugListPicker;
extern std::shared_ptr<components::clsListDrugs> DrugCSRListPicker;
extern std::shared_ptr<components::clsHistopathRequest> HistopathRequest;
extern std::shared_ptr<components::clsDrug> DrugLookup;
// The run's drug catalogue, or one of its own where start-up made none (a window opened on its own).
std::shared_ptr<components::clsDrug> StationDrugCatalogue();
extern std::shared_ptr<components::Labresultviewer> LabResultViewer;
extern std::shared_ptr<components::ICDCodeSearch> ICDSearch;
extern std::shared_ptr<components::clsRequest> NurseRequestService;
extern std::shared_ptr<components::clsResults> NurseResultsService;
extern std::shared_ptr<components::clsConfinementResults> NurseConfinementResultsService;
extern std::shared_ptr<components::clsConfinement> NurseConfinementService;
extern std::shared_ptr<components::clsChargeSlip> ChargeSlipList;
extern std::shared_ptr<components::clsIssuedMedicines> IssuedMedicinesList;
extern std::shared_ptr<components::Patient> PatientInfo;
// Lets go of every family component start-up created (with the code search, the key filter and the claim form), as
// a fresh run starts without them.
void ReleaseRunComponents();
} // namespace modGlobals
