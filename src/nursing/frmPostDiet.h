#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Post New Diet": a new diet order for the chart's patient, picked from the hospital's diet list, posted with its
// remarks and flags and a station-log line in one transaction.
class frmPostDiet : public QDialog {
public:
    explicit frmPostDiet(QWidget* parent = nullptr);

    QLineEdit* txtOldDiet;
    QLineEdit* txtNewDiet;
    QPushButton* cmdSearchDiet;
    QLineEdit* txtDietCode; // hidden: the code that is posted
    QPlainTextEdit* txtRemarks;
    QCheckBox* chkExtraMeal;
    QCheckBox* chkCounsel;
    std::array<QPushButton*, 2> Command1; // 0 "&Save", 1 "&Close"

    void Form_Load();
    void cmdSearchDiet_Click();
    void txtNewDiet_KeyPress(int& KeyAscii);
    void Command1_Click(int Index);

    void done(int result) override;

private:
    void LookUpDiet(const QString& text);
    void Save();

    QString loadedRemarks_;
    QString storedRemarks_;  // the admission's remarks exactly as the record holds them
    QStringList storedDiet_; // the admission's diet on file when the window read it
};
