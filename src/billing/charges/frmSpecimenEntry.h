#pragma once
// The specimen of one laboratory exam of a package: answered at once when the exam has one specimen, asked of the
// nurse (a double-click on the list) when it has several. The answer is PackageItemSpecimen.
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class FlexGrid;
}

namespace billing {
// The identifier of the specimen chosen last; emptied by every look-up. Its reader clears it after taking it.
extern QString PackageItemSpecimen;
} // namespace billing

class frmSpecimenEntry : public QDialog {
public:
    explicit frmSpecimenEntry(QWidget* parent = nullptr);

    QFrame* Picture1;
    QLabel* Label1;
    QLineEdit* txtSpecimen;
    QPushButton* cmdSearch;
    QPushButton* cmdEnter;
    ui::FlexGrid* grdSpecimen; // 0 the specimen's identifier (hidden), 1 its name

    QString ItemID;
    bool Morethan1() const { return morethan1_; }

    // Looks the exam's specimens up; the caller shows the dialog only when there is more than one.
    void LoadData();
    void Form_Load();
    void cmdSearch_Click();
    void txtSpecimen_Change();
    void grdSpecimen_DblClick();
    void cmdEnter_Click();

private:
    void ShowList(bool shown);
    bool morethan1_ = false;
};
