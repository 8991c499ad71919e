#pragma once
// The reprint of request forms: the patient's earlier requests of one revenue, one line per save, the items of the
// line clicked below; Reprint prints a "DUPLICATE COPY" of that save's form under the validated user.
#include <QDialog>
#include <QString>

class QPushButton;
namespace ui {
class FlexGrid;
}

namespace pharmacy {

class frmRequestReprint : public QDialog {
public:
    explicit frmRequestReprint(QWidget* parent = nullptr);

    // "PH" or "CS"; set before Form_Load.
    void SetRevenueID(const QString& revenue) { RevenueID = revenue; }
    QString RevenueID;

    ui::FlexGrid* mshPerTransaction; // date and time, requesting nurse, number of items, the save's key (hidden)
    ui::FlexGrid* mshDetailed;       // code, description, frequency, quantity, remarks
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

    void Form_Load();
    void LoadList();
    void mshPerTransaction_Click();
    void cmdPrint_Click();

    // The save whose items the detail grid shows: what Reprint prints.
    const QString& LoadedKey() const { return loadedKey_; }

private:
    QString loadedKey_;
};

} // namespace pharmacy
