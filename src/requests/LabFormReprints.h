#pragma once
// The two reprints of the laboratory request form: from the main menu, by the print group of the patient's
// requested exams; from the chart's command bar, by the charge slip of the posted exams. Both rebuild the form rows
// under a key of their own through the chart's form routine, then print the form.
#include <QDialog>
#include <array>

namespace ui {
class FlexGrid;
}
class QPushButton;

class frmReprintLabForm : public QDialog {
public:
    explicit frmReprintLabForm(QWidget* parent = nullptr);

    QString PxName;
    QString SetIDNum;
    ui::FlexGrid* mshflexLabList;
    std::array<QPushButton*, 2> cmdOption; // 0 "&Reprint", 1 "&Close"

    void Form_Load();
    void cmdOption_Click(int Index);
    void mshflexLabList_Click();

private:
    void FormatLabList();
    void SaveLabRequestForm();
};

class frmReprintLabForm_BRAV : public QDialog {
public:
    explicit frmReprintLabForm_BRAV(QWidget* parent = nullptr);

    ui::FlexGrid* mshflexLabList;
    std::array<QPushButton*, 3> cmdOption; // 0 "Reprint", 1 "Exit", 2 "Refresh"

    void Form_Load();
    void cmdOption_Click(int Index);
    void mshflexLabList_Click();
    void LoadPostedLabExams();

private:
    void SavePostedLabRequestForm();
};

namespace requests {
void RegisterLabFormReprints();
}
