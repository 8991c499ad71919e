#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class FlexGrid;
}

namespace discharge {

// The pick dialog of a code lookup: lists the rows of a statement for the typed criteria and lets the nurse narrow
// and pick one. Every "?" of Query is bound to the criteria (wildcards escaped); a statement without one lists the
// same rows whatever is typed.
class frmSearcher : public QDialog {
public:
    explicit frmSearcher(QWidget* parent = nullptr);

    QString Query;
    QString Criteria;
    QString SearchCaption;
    bool Valid = false;
    QString Code;
    QString Description;
    QString FunctionType;

    QLineEdit* txtSearchStr = nullptr;
    ui::FlexGrid* grdDispWindow = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblSTitle = nullptr;
    QLabel* lblHospital = nullptr;

    void Form_Load();
    void LoadResults(const QString& criteria);
    void cmdSelect_Click();
    void cmdCancel_Click();
};

// Turns typed text into one code and description of a master list: one match is taken at once, none is refused,
// several open the pick dialog.
class clsSearcher {
public:
    bool SearchHospital(const QString& text);
    QString Code;
    QString Description;
};

} // namespace discharge
