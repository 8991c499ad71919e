#pragma once
#include "components/ComponentRegistry.h"

#include <QDialog>
#include <QString>
#include <array>
#include <map>
#include <memory>

class QTableWidget;

namespace db {
class Connection;
}

namespace components {

// The doctor found by the last successful search of the doctor listing.
struct clsDoctorRecord {
    QString ResultCode;
    QString Lastname;
    QString FirstName;
    QString MiddleName;
};

// The exam or other revenue item found by the last successful search of an exam listing.
struct clsExamRecord {
    QString ResultCode;
    QString Name;         // the listing's name field: LabExam, XrayExam, UltraExam, CTExam, OtherRevenue ...
    QString LabSectionID; // laboratory exams only
    // RateA to RateH as the rate master holds them (a rate it does not hold is empty text).
    std::array<QString, 8> Rates;
    const QString& RateA() const { return Rates[0]; }
    const QString& RateH() const { return Rates[7]; }
};

// The candidates of a search that matched more than one entry: the nurse picks one (double-click or OK) or
// closes the list.
class CodeSearchList : public QDialog {
public:
    explicit CodeSearchList(QWidget* parent = nullptr);
    QTableWidget* lvwCandidates;
    void Fill(const std::vector<std::pair<QString, QString>>& codesAndNames);
    // The picked row's code; empty when none was picked.
    QString PickedCode() const;
    void Pick(int row); // as the nurse's double-click
};

// The code lookup component ("Brisnel.clsCodeSearch"): finds codes in the hospital's master files.
class clsCodeSearch : public Component {
public:
    // The listing of the hospital's doctors (BUILD_FILE..tbCoDoctor).
    static constexpr int DoctorListing = 1;
    // The exam listings: the catalogue of each department, priced from the rate master.
    static constexpr int CTExamListing = 14;
    static constexpr int HSExamListing = 17;
    static constexpr int LabExamListing = 18;
    static constexpr int NuclearExamListing = 20;
    static constexpr int OtherRevenueListing = 21; // the items of the section named by OtherSectionID
    static constexpr int PTExamListing = 23;
    static constexpr int RTSExamListing = 25;
    static constexpr int UltrasoundListing = 27;
    static constexpr int XrayExamListing = 29;
    static bool IsExamListing(int listing);

    // The section whose items the other revenue listing covers; set just before a search of that listing.
    QString OtherSectionID;

    // Handed over by start-up; without it the run's shared connection is used.
    db::Connection* Connection = nullptr;
    // Start-up's set-up: the application server, the search mode and the company the lookups print.
    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;
    void Initialize_Classes() { classesReady_ = true; }
    bool ClassesInitialized() const { return classesReady_; }

    clsDoctorRecord& DoctorRecord() { return doctor_; }
    // The record of an exam listing after its last successful search.
    const clsExamRecord& ExamRecord(int listing) const;
    const clsExamRecord& LabExamRecord() const { return ExamRecord(LabExamListing); }
    const clsExamRecord& XrayExamRecord() const { return ExamRecord(XrayExamListing); }
    const clsExamRecord& UltrasoundRecord() const { return ExamRecord(UltrasoundListing); }
    const clsExamRecord& OtherRevenueRecord() const { return ExamRecord(OtherRevenueListing); }

    // Doctors: True when the listing holds an active entry with exactly this code (blanks around it ignored).
    // Exams: the typed text is an active exam's code, or the first letters of its name; when several names begin
    // so, the nurse picks one from the candidates (closing the list finds nothing). Empty text finds nothing.
    // On True the listing's record describes the entry. A database failure shows the common error message and
    // answers False. Throws std::invalid_argument for a listing this component does not carry yet.
    bool SearchListing(const QString& text, int listing);

private:
    db::Connection& connection() const;
    bool searchExam(const QString& text, int listing);
    clsDoctorRecord doctor_;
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
