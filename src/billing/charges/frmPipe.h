#pragma once
// Pipe oxygen charged by the hour: the item's hourly rate, when the pipe was switched on and, for a pipe that is
// on, the hours since then and their amount. Save switches the pipe on or off for the admission it was opened for,
// after the nurse confirms and validates herself.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QDateTime;
class QLabel;
class QLineEdit;
class QRadioButton;
namespace ui {
class FlexGrid;
}

class frmPipe : public QDialog {
public:
    explicit frmPipe(QWidget* parent = nullptr);

    // Set by the opener.
    ui::FlexGrid* Grid = nullptr; // kept for the opener
    short SelectedRow = 0;
    QString Code, Description;
    QString IdNum, HospNum; // the admission the pipe serves, taken once at opening

    QLabel *lblPSI, *lblCode, *lblDescription, *lblConsumed;
    QLineEdit *txtTank, *txtStart, *txtEnd;
    std::array<QRadioButton*, 2> Option1{}; // 0 ON, 1 OFF
    QLabel *lblSave, *lblExit;

    void Form_Load();
    // True when the pipe was switched.
    bool lblSave_Click();
    void lblExit_Click();

    // Whole hours charged from switching on to switching off: every hour begun counts.
    static int HoursCharged(const QDateTime& from, const QDateTime& to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString rate_;
    // When each pipe that was on had been switched on, as the dialog read it: switching off acts only on those.
    QStringList shownOpenings_;
};

namespace billing {
// Registers "frmPipe": inputs Code, Description, IdNum and HospNum; shown modally; answers "Switched".
void RegisterPipeOxygen();
} // namespace billing
