#pragma once
#include "components/ComponentRegistry.h"

#include <QString>
#include <memory>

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

// The other revenue item found by the last successful search of the other-revenue listing.
struct clsOtherRevenueRecord {
    QString ResultCode;
    QString OtherRevenue;
};

// The code lookup component ("Brisnel.clsCodeSearch"): finds codes in the hospital's master files.
class clsCodeSearch : public Component {
public:
    // The listing of the hospital's doctors (BUILD_FILE..tbCoDoctor).
    static constexpr int DoctorListing = 1;
    // The other revenue items of one section (BUILD_FILE..tbCoOtherRevenue), the section set in OtherSectionID.
    static constexpr int OtherRevenueListing = 21;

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
    clsOtherRevenueRecord& OtherRevenueRecord() { return otherRevenue_; }

    // True when the listing holds an active entry with exactly this code (blanks around it ignored), or else
    // exactly one active entry whose name begins with the text (the doctor's last name, the item's name); the
    // record of the listing then describes it. A database failure shows the common error message and answers False.
    // Throws std::invalid_argument for a listing this component does not carry yet.
    bool SearchListing(const QString& text, int listing);

private:
    db::Connection& connection() const;
    clsDoctorRecord doctor_;
    clsOtherRevenueRecord otherRevenue_;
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
