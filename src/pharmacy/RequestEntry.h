#pragma once
// The medicine and supply request windows: one engine for every layout a site may choose (the base pharmacy
// layout, the one with a frequency code and a free dosage text, the one with a route, central supply, and the
// take-home medicines). The nurse types an item code (or the first letters of a name, or a generic code) into the
// floating box of the entry grid; the item is looked up at the store, checked (pending or processed today, not yet
// administered, formulary, cash basis, stock) and priced, and the row takes the dosage, quantity, remarks and STAT
// mark. Save sends one request per complete row to the store in one transaction and prints the request form.
//
// A layout is data: its columns by role (RequestColumn), the rules that differ (RequestRules), its revenue, store
// and titles (RequestLayout). A window that saves or checks differently derives from RequestEntry and overrides
// the virtual steps of the save (RowChecks, WriteRow, AfterCommit).
//
//     class frmHomeMeds : public pharmacy::RequestEntry {
//     public:
//         frmHomeMeds() : RequestEntry(HomeMedsLayout()) {}
//     protected:
//         QString WriteRow(int row, const SaveContext& save) override; // its own procedure per row
//     };
//
// Every row keeps the item it was filled with (name, stock, unit price), so a check on a row never reads another
// row's item. The patient is read from the chart's header at each use.
#include "platform/ui/EntryGrid.h"

#include <QDialog>
#include <QString>
#include <QVector>
#include <array>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
namespace components {
class clsCodeSearch;
class clsDrug;
class clsListDrugs;
} // namespace components
namespace ui {
class FlexGrid;
}

namespace pharmacy {

// What a grid column holds; a layout places each role at most once.
enum class Role {
    Number,      // the row's number (hidden)
    Code,        // the item code, typed or picked
    Description, // the item's name; typed text before any code
    DosageCode,  // the dosage (frequency) code from the dosage listing; its frequency fills the quantity
    DosageText,  // a free dosage text
    Route,       // how the medicine is given
    Quantity,
    Amount, // the unit price at item entry, then unit price times quantity
    Remarks,
    GenericFlag, // "1" requested by generic name, "0" a stock item (hidden)
    UnitPrice,   // the item's unit price (hidden)
    Stat,        // "Y" STAT, "N" routine
};

struct RequestColumn {
    Role role;
    QString heading;   // row 0; empty for a hidden column
    int width = 0;     // twips; AmountWidth: shown only where the hospital shows amounts
    int maxLength = 0; // the box's limit on the column, 0 none
    bool numeric = false;
    QString prompt{};    // the help line while the box stands on the column
    bool locked = false; // the box never stands there
};
inline constexpr int AmountWidth = -1;

// The rules a layout changes of the base pharmacy layout.
struct RequestRules {
    // The hospital's STAT request mode (ICUClinicalDFStat) presets STAT "Y" and locks it, presets the remarks and
    // ends the row at the remarks. Off: STAT is preset "N", typed last, and the remarks are never preset.
    bool followsStatMode = true;
    // The hospital's PHQtyBaseFrequency skips the quantity column (the dosage's frequency gives it).
    bool quantityFromFrequency = true;
    // The PD First package notice at item entry.
    bool pdFirstNotice = true;
    // The requesting doctor is asked whatever the station's HideReqDocPHCS says.
    bool alwaysAskDoctor = false;
    // Generic codes are looked up when the hospital lists medicines by generic name.
    bool genericRoute = true;
    // The checks of a request for the ward: the pharmacy's clearance and the final discharge order at save, the
    // medicines not yet administered and the formulary at item entry. A take-home request has none of them.
    bool wardRequestChecks = true;
    // A save closes the window (after the form, where the station prints one); the take-home window stays open on
    // its list of requests.
    bool closesAfterSave = true;
    // Close (the close box and Escape alike) asks before typed requests are dropped; the take-home and transcription
    // windows close at once.
    bool closeAsks = true;
    // A failure of the form after a save: the common error message, or a warning naming the error.
    bool formErrorAsWarning = false;
    // The medicine checks at item entry: "00" to skip the code, medicines not yet administered, the formulary and
    // the high-alert notice. Off for supplies.
    bool medicineChecks = true;
    // A new item comes with quantity "1" (supplies).
    bool presetQuantity = false;
    // A complete row needs its dosage code.
    bool dosageRequired = true;
    // A typed code goes into the empty code cell before it is checked (supplies).
    bool codeCellFirst = false;
    // The dosage a stock item gets when the hospital lists by generic name but the code is a brand's; none where
    // the layout leaves the frequency to the nurse.
    QString fallbackDosage = QStringLiteral("PRN");
    // The messages that differ between the layouts.
    QString nothingToSave = QStringLiteral("Please enter medicines to request.");
    QString duplicateItem = QStringLiteral("Can't request the same medicine! Please check previous requests.");
    QString duplicatePicked{}; // for an item picked from the list, where it is worded apart
    QString inactiveItem = QStringLiteral("Item is inactive. Please check build file of items.");
    QString inactivePicked{};
    QString invalidStat = QStringLiteral("Invalid entry. Please enter <Y> STAT and <N> Non STAT.");
    QString userRefused =
        QStringLiteral("Entered request(s) will not be saved! \r\nDo you want to save and send the request(s)?");
    QString departmentPhrase = QStringLiteral("Pharmacy Department");
    // The save's failure: its words before the error's (none: the common error message), title and icon (no title:
    // the message box's own).
    QString saveError = QStringLiteral("Error While Saving Pharmacy Requests  ");
    QString saveErrorTitle{};
    bool saveErrorCritical = false;
    // An unexpected failure while an item is entered: the common error message, or these words before the error's.
    // The window stays open with its rows either way.
    QString entryError{};
    QString loadPrompt = QStringLiteral("Type Item Code or first four(4) letters of Item Name then press <Enter>.");
    // The transcription and take-home windows keep their own ways: F3 removes a row without asking, Delete asks
    // about "the request", and a refusal at item entry leaves the rest of the row as the nurse typed it (an
    // inactive item keeps its code in the box, an item already in the grid empties the box, a pending one the box
    // and the code cell).
    bool f3Asks = true;
    QString deleteQuestion{}; // empty: the question names the item
    bool refusalKeepsRow = false;
    // The pending and processed-today checks at item entry; the transcription notes have none.
    bool pendingChecks = true;
    // The cash-basis restriction of the one site that has it; a ward request's only.
    bool restrictedCheck = true;
    // The restriction looks at codes typed by the nurse only: an item picked from the drug list is not checked.
    bool restrictTypedOnly = false;
    // A company account pays its company price; transcription notes are paid in cash at the selling price.
    bool companyPrice = true;
    // The high-alert and refrigerated notice: shown at all, its last character, whether a generic typed by its
    // code gets it, and whether a brand picked from the list by generic name gets it.
    bool highAlertNotice = true;
    QChar alertEnd = u'.';
    bool typedGenericAlert = false;
    bool pickedFallbackAlert = true;
    // Closing the drug list without a choice empties the box; otherwise the typed letters stay.
    bool cancelEmptiesBox = false;
    // Where a quantity refused as not above 0 or not whole leaves the box: emptied and opened again on the cell,
    // kept in sight for the nurse to correct, or hidden with its text until a cell is entered again.
    enum class QuantityRefusal { Reopen, KeepShown, HideKeepText };
    QuantityRefusal quantityRefusal = QuantityRefusal::Reopen;
    // Quantities are whole numbers unless the station allows decimals.
    bool wholeQuantity = true;
    // The catalogue is asked by the item's code alone, at no store.
    bool searchByCodeOnly = false;
    // The save prints the request form where the hospital asks for it (the button then reads "Save/&Print").
    bool printsForm = true;
};

struct RequestLayout {
    QString name;     // the window's object name: "frmPHEntry"
    QString caption;  // "Pharmacy Request Entry"
    QString revenue;  // "PH" or "CS"
    QString location; // the store: "20" pharmacy, "21" central supply
    QString formTitle;
    // What a failed save lost, in the nurse's words; the cause and the entries kept follow it.
    QString notSaved = QStringLiteral("The pharmacy requests were not saved.");
    QString note; // the fixed note under the grid
    std::vector<RequestColumn> columns;
    RequestRules rules{};
};

// The base pharmacy layout; the layout with a frequency code and a free dosage text; central supply's.
RequestLayout PHEntryLayout();
RequestLayout PHEntryWithDosageLayout();
RequestLayout PHEntryWithRoutingLayout();
RequestLayout CSREntryLayout();

// The chart's header of the current patient, as the request windows read it.
struct ChartPatient {
    QString IdNum, HospNum, Name, Age, Sex, Account, Room;
};
ChartPatient ReadChartPatient();

class RequestEntry : public QDialog {
public:
    explicit RequestEntry(RequestLayout layout, QWidget* parent = nullptr);
    ~RequestEntry() override;
    // Every way out but a save (Close, Escape, the close box) comes here and asks as Close does.
    void reject() override;

    const RequestLayout& Layout() const { return layout_; }
    // The grid column of a role; -1 when the layout has none.
    int ColumnOf(Role role) const;
    QString Cell(int row, Role role) const;
    void SetCell(int row, Role role, const QString& text);

    ui::EntryGrid* entry;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QLabel* lblMessage;
    QLabel* Label1;
    std::array<QPushButton*, 3> cmdMedOption{}; // 0 Save, 1 Close, 2 Delete

    // Loads the window anew: the settings read again, an empty grid, the box on the code of row 1.
    void Form_Load();
    void cmdMedOption_Click(int Index);

    // A supervisor let this request through the patient's cash basis as a STAT request: every row saved by this
    // window gets the bill-adjustment note. Given by the window's opener; spent by the save.
    void SetStatBypass(const QString& supervisorId, const QString& remarks);
    const QString& BypassSupervisor() const { return bypassSupervisor_; }

    // ---- row operations ----
    bool ExcemptCol(int col) const;
    bool CompleteRow(int row) const;
    void AddRow(int row);
    void DeleteRow(); // empties the current row, or removes it when rows follow; the box to the last row's code
    bool Check_Code(const QString& code) const; // another row holds the item
    bool QualifiedRow(int row) const;
    bool Check_UnusedMeds(const QString& code);
    void Check_HighAlert(const QString& code);
    bool IsCompanyAccount(const QString& IdNum);
    bool IsRestrictedItem(const QString& code);
    // The route the inventory master gives the item; empty when it has none.
    QString Get_Route(const QString& code);
    void ShowPDFirstNotice();
    // The request form of the save just committed ("ORIGINAL COPY").
    void PrintRequestForm();

    // The item a row was filled with.
    struct RowItem {
        QString code;
        QString name; // the catalogue's name, for the stock messages
        double stockOnHand = 0;
        double unitPrice = 0;
        bool stocked = false; // a stock item: its stock is checked; a generic request has none
    };
    RowItem Item(int row) const;
    void SetItem(int row, const RowItem& item);
    void ClearItem(int row);

    // Enter in a column (the rules of the column's role), then the move to the next cell.
    ui::EnterOutcome txtEntry_Enter(int col, int row);
    // The save after its checks and dialogs: every complete row sent for ValidatedUserID and the requesting doctor
    // chosen, in one transaction; then the form when the hospital prints it, and the window closes. False after
    // the error was shown (nothing written, the rows stay).
    bool SaveRequests();
    // True when the last save committed.
    bool Saved() const { return saved_; }
    // The print group of the last save: the key of its request form.
    const QString& SavedKey() const { return savedKey_; }

    // What every row of one save shares.
    struct SaveContext {
        ChartPatient patient;
        QDateTime requestDate; // the server's time
        QString userId;
        QString printGroup; // the key of this save's form: the first request's number
    };

protected:
    // The save: the guards, the questions, one transaction, the form. A window whose save is of another kind (the
    // transcription notes) gives its own; true when something was saved.
    virtual bool Save();
    // The row checks before anything is asked; false after the refusal was shown.
    virtual bool RowChecks();
    // Writes one complete row inside the save's transaction; answers its request number.
    virtual QString WriteRow(int row, const SaveContext& save);
    // After the commit, before the form: nothing here.
    virtual void AfterCommit(const SaveContext& save) {}
    // The window's own moves after Enter; the base rules otherwise.
    void MoveOn(int row, int col);
    // The STAT request mode as it stands for this layout.
    bool StatMode() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The first of the hidden columns that the rules fill (generic flag, unit price).
    int HiddenFrom() const;

    components::clsDrug& Catalogue();
    components::clsCodeSearch& CodeSearch();
    components::clsListDrugs& Picker();

private:
    void BuildGrid();
    void ConfigureGrid();
    void Close();
    // The message of a failed save or button: the layout's own words before the error's, or the common message.
    QString SaveErrorText(const std::exception& error) const;
    bool ConfirmUser();
    void RefreshStatLock();
    void ReenterCell(int row, int col);
    ui::EnterOutcome CodeEnter(int row);
    ui::EnterOutcome GenericRoute(int row, const QString& code, bool picked);
    ui::EnterOutcome CatalogueRoute(int row, QString code, bool picked, bool fallback);
    bool CommonChecks(int row, const QString& code);
    void RemoveRowAtF3();
    void FillItemCells(int row, const QString& code, const QString& description, bool generic, bool fallback);
    double ItemPrice(const QString& code);
    ui::EnterOutcome DosageEnter(int row);
    ui::EnterOutcome QuantityEnter(int row);
    ui::EnterOutcome StatEnter(int row);
    ui::EnterOutcome DosageTextEnter(int row);
    void UpdateFrequency(const QString& table, const SaveContext& save, const QString& requestNum, int row);
    void Recompute(int row);

    RequestLayout layout_;
    QVector<int> roleColumn_;
    std::shared_ptr<components::clsDrug> catalogue_;
    std::shared_ptr<components::clsCodeSearch> codeSearch_;
    std::shared_ptr<components::clsListDrugs> picker_;
    QString bypassSupervisor_;
    QString bypassRemarks_;
    double LastCompanyPrice = 0;
    bool PDFirstPatient = false;
    bool InventorySwitch89 = false;
    bool saved_ = false;
    QString savedKey_;
};

// The base layout of the pharmacy request.
class frmPHEntry : public RequestEntry {
public:
    explicit frmPHEntry(QWidget* parent = nullptr) : RequestEntry(PHEntryLayout(), parent) {}
};

// The layout with a frequency code and a free dosage text, kept as the request's frequency.
class frmPHEntrywithDosage : public RequestEntry {
public:
    explicit frmPHEntrywithDosage(QWidget* parent = nullptr) : RequestEntry(PHEntryWithDosageLayout(), parent) {}
};

// The layout with a frequency code and the route of each medicine.
class frmPHEntrywithRouting : public RequestEntry {
public:
    explicit frmPHEntrywithRouting(QWidget* parent = nullptr) : RequestEntry(PHEntryWithRoutingLayout(), parent) {}
};

// Supplies from central supply.
class frmCSREntry : public RequestEntry {
public:
    explicit frmCSREntry(QWidget* parent = nullptr) : RequestEntry(CSREntryLayout(), parent) {}
};

// A money amount as the grid keeps it: the plain number, no fixed format ("19.5", "350").
QString PlainAmount(double value);

} // namespace pharmacy
