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
    bool SearchAdmissionType(const QString& text);
    bool SearchVessel(const QString& text);
    bool SearchHospital(const QString& text);
    QString Code;
    QString Description;

private:
    // One lookup: its direct statement (one "?" for the typed text), the fields it reads, its refusal, and the pick
    // dialog's caption and statement.
    struct Lookup {
        QString direct;
        bool escapeDirect;
        QString codeField;
        QString descriptionField;
        QString refusal;
        QString caption;
        QString dialogQuery;
        bool dialogWhenEmpty; // an empty text goes straight to the dialog
    };
    bool Search(const Lookup& lookup, const QString& text);
};

} // namespace discharge
