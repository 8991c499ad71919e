#pragma once
#include "components/ComponentRegistry.h"

#include <QDialog>
#include <QString>
#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QTableWidget;

namespace db {
class Connection;
}

namespace components {

// Tells the nurse that no entry of a lookup's kind ("doctor", "item", …) matches what she typed.
void SayNothingMatches(const char* kind, const QString& typed);

// The doctor found by the last successful search of the doctor listing.
struct clsDoctorRecord {
    QString ResultCode;
    QString Lastname;
    QString FirstName;
    QString MiddleName;
};

// The diet found by the last successful search of the diet listing, with the dietitians' standard remarks.
struct clsDietRecord {
    QString ResultCode;
    QString Diet;
    QString Remarks;
};

// The other revenue item found by the last successful search of the other-revenue listing.
struct clsOtherRevenueRecord {
    QString ResultCode;
    QString OtherRevenue;
    // RateA to RateH as the rate master holds them, and "N" when the nurse may change the price ("Y" otherwise).
    std::array<QString, 8> Rates;
    QString FixRate;
};

// The nursing station found by the last successful search of the station listing.
struct clsStationRecord {
    QString ResultCode;
    QString Station;
};

// The dosage picked from the dosage listing: its ID and how many doses a day it gives.
struct clsDosageRecord {
    QString ResultCode;
    QString Frequency;
};

// The exam or other revenue item found by the last successful search of an exam listing, with its prices.
struct clsExamRecord {
    QString ResultCode;
    QString Name;         // the listing's name field: LabExam, XrayExam, UltraExam, CTExam, OtherRevenue ...
    QString LabSectionID; // laboratory exams only
    // RateA to RateH as the rate master holds them (a rate it does not hold is empty text).
    std::array<QString, 8> Rates;
    QString FixRate; // the rate master's fixed-rate flag, "Y" when it holds none
};

// The entries a search matched when the typed letters begin several names: the nurse picks one (double-click,
// Enter or OK) or closes the list (Esc or Cancel).
class CodeSearchList : public QDialog {
public:
    // The most entries the list offers; a nurse types more letters rather than scroll further.
    static constexpr int MostCandidates = 200;

    explicit CodeSearchList(QWidget* parent = nullptr);
    QLabel* lblMore;
    QTableWidget* lvwCandidates;
    // The entries as code and name, in the order shown; `more` tells that the listing holds further ones.
    void Fill(const std::vector<std::pair<QString, QString>>& codesAndNames, bool more);
    // The row picked, or -1 when the list was closed without a pick.
    int PickedRow() const;
    // Picks the row and closes the list, as the nurse's double-click does.
    void Pick(int row);

private:
    int picked_ = -1;
};

// The code lookup component ("Brisnel.clsCodeSearch"): finds codes in the hospital's master files.
class clsCodeSearch : public Component {
public:
    // The listing of the hospital's doctors (BUILD_FILE..tbCoDoctor).
    static constexpr int DoctorListing = 1;
    // The hospital's diets (BUILD_FILE..tbCoDiet); an empty text lists them all.
    static constexpr int DietListing = 6;
    // The hospital's nursing stations (BUILD_FILE..tbCoStation); an empty text lists them all.
    static constexpr int StationListing = 10;
    // The dosages a medicine is posted with (BUILD_FILE..tbCoDosage); an empty text lists them all.
    static constexpr int DosageListing = 16;
    // The exam listings: the catalogue of each department, priced from the rate master (BUILD_FILE..tbCoOtherRevenue
    // by the department's section). The other revenue items are those of the section set in OtherSectionID.
    static constexpr int CTExamListing = 14;
    static constexpr int HSExamListing = 17;
    static constexpr int LabExamListing = 18;
    static constexpr int NuclearExamListing = 20;
    static constexpr int OtherRevenueListing = 21;
    static constexpr int PTExamListing = 23;
    static constexpr int RTSExamListing = 25;
    static constexpr int UltrasoundListing = 27;
    static constexpr int XrayExamListing = 29;
    static bool IsExamListing(int listing);

    // Handed over by start-up; without it the run's shared connection is used.
    db::Connection* Connection = nullptr;
    // Start-up's set-up: the application server, the search mode and the company the lookups print.
    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;
    void Initialize_Classes() { classesReady_ = true; }
    bool ClassesInitialized() const { return classesReady_; }

    QString OtherSectionID;

    clsDoctorRecord& DoctorRecord() { return doctor_; }
    clsDietRecord& DietRecord() { return diet_; }
    clsOtherRevenueRecord& OtherRevenueRecord() { return otherRevenue_; }
    clsDosageRecord& DosageRecord() { return dosage_; }
    clsStationRecord& StationRecord() { return station_; }
    const clsExamRecord& HSExamRecord() const { return ExamRecord(HSExamListing); }
    // The record of an exam listing (the other revenue listing included) after its last successful search.
    const clsExamRecord& ExamRecord(int listing) const;

    // True when the listing holds an active entry with exactly this code (blanks around it ignored), or else an
    // active entry whose name begins with the text (the doctor's last name, the exam's or item's name): the only one,
    // the one whose name was typed in full, or the one the nurse picks from the list of them (closing the list
    // answers False). On True the record of the listing describes the entry; on False it stays as it was. A database
    // failure shows the common error message and answers False. Throws std::invalid_argument for a listing this
    // component does not carry yet. An empty text offers the whole listing. A text no entry matches is said to the
    // nurse where the caller asks for it (a lookup button); otherwise the caller says it in its own words, or goes on
    // to look elsewhere.
    enum class Unmatched { Said, LeftToCaller };
    bool SearchListing(const QString& text, int listing, Unmatched unmatched = Unmatched::LeftToCaller);

private:
    db::Connection& connection() const;
    clsDoctorRecord doctor_;
    clsDietRecord diet_;
    clsOtherRevenueRecord otherRevenue_;
    clsDosageRecord dosage_;
    clsStationRecord station_;
    std::map<int, clsExamRecord> exams_;
    bool classesReady_ = false;
};

// The run's code lookup component: the one start-up created, or a new one made by its name when start-up has not
// created it (a window opened on its own, a test).
std::shared_ptr<clsCodeSearch> SharedCodeSearch();

} // namespace components

namespace modGlobals {
// Set by start-up for the whole run.
extern std::shared_ptr<components::clsCodeSearch> CodeSearch;
} // namespace modGlobals
