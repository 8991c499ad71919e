#pragma once
// The laboratory result viewer ("Wespir.Labresultviewer"): one window that reads a patient's laboratory results
// itself, one exam (RequestNum) or every result of a charge slip (CSNumber), with the patient's header, each
// test's result, unit, normal range and flag, and prints them on the laboratory's result form.
#include "components/ComponentRegistry.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;
namespace db {
class Connection;
}
namespace report {
class Report;
}
namespace ui {
class FlexGrid;
}

namespace components {

// One test's line of a result.
struct LabResultLine {
    QString requestNum, exam, test, result, unit, normalRange, flag, resultDate;
};

class Labresultviewer : public Component {
public:
    Labresultviewer();
    ~Labresultviewer() override;

    // What a caller sets before Show_Results. Reset puts every one back to its default; each caller starts there,
    // so nothing of one caller's patient, station or print rules reaches the next.
    QString CSNumber;
    QString RequestNum;
    bool AutoPrint = false;
    int ViewMode = 0; // 1: print at once and show nothing
    db::Connection* sqlconnection = nullptr;
    QString HospitalNumber, IDNumber, RoomNumber, PatientName, Age, Sex, Status;
    QString UserID;
    QString StationID;
    bool DisablePrintButton = false;
    bool isNurse = false;          // the printed copy says it is the station's
    bool PrintedByStation = false; // a print is recorded in the laboratory's log book
    bool ERPanicValuePrint = false;
    // The letterhead of the printed form.
    QString HospitalName, HospitalAddress;
    void Reset();

    // Reads the results and shows them; with AutoPrint and ViewMode 1 prints them at once without a window. A
    // failure to read or print reaches the caller. Opened from a modal window (a station monitor) the viewer comes
    // in front of it, modal itself, and returns once the nurse has closed it; from the chart it stays beside it.
    void Show_Results();
    // Whether the nurse printed from the window since it was last shown.
    bool PrintedSinceShown() const { return printedSinceShown_; }

    // The lines last read, in the window's order.
    const std::vector<LabResultLine>& Lines() const { return lines_; }
    // The window, once shown (null before).
    QWidget* Window() const;
    QPushButton* PrintButton() const { return cmdPrint_; }
    ui::FlexGrid* Grid() const { return grid_; }
    QLabel* Header() const { return lblPatient_; }
    // Prints the result last read, as the properties now stand, on the result form; with PrintedByStation the
    // requests are marked printed. Returns where the print went.
    QString Print();
    // The result form of the current lines, laid out but not printed (the window's print and the tests).
    // The result form of the last print, laid out as it went to the printer.
    const std::shared_ptr<report::Report>& LastPrint() const { return lastPrint_; }

private:
    // One patient's result as read and given by its caller: what the window shows and its Print prints, whatever
    // a later caller reads meanwhile.
    struct Sheet {
        QString CSNumber, RequestNum, PatientName, HospitalNumber, IDNumber, RoomNumber, Age, Sex, StationID;
        QString HospitalName, HospitalAddress;
        bool DisablePrintButton = false, isNurse = false, PrintedByStation = false, ERPanicValuePrint = false;
        db::Connection* connection = nullptr;
        std::vector<LabResultLine> lines;
    };
    Sheet Current() const;
    QString PrintSheet(const Sheet& sheet);
    Sheet shown_;
    db::Connection& connection() const;
    void Read();
    void BuildWindow();
    void Fill();

    std::vector<LabResultLine> lines_;
    std::shared_ptr<report::Report> lastPrint_;
    void ShowInFrontOfModal();
    std::unique_ptr<QDialog> window_;
    bool printedSinceShown_ = false;
    QLabel* lblPatient_ = nullptr;
    QLabel* lblAdmission_ = nullptr;
    QLabel* lblWhat_ = nullptr;
    ui::FlexGrid* grid_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

} // namespace components
