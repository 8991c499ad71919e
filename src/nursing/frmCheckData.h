#pragma once
#include <QDialog>
#include <QStringList>
#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Please Enter the Missing Information": the admitting diagnosis, the chief complaints and the diet of the
// chart's admission, saved together and copied into the chart.
class frmCheckData : public QDialog {
public:
    explicit frmCheckData(QWidget* parent = nullptr);

    std::array<QPlainTextEdit*, 2> txtEntry; // 0 admitting diagnosis, 1 chief complaints
    std::array<QLineEdit*, 2> txtDiet;       // 0 the diet's name, 1 (hidden) its code
    QPushButton* cmdDiet;                    // "...": the diet lookup
    std::array<QPushButton*, 2> cmdOption;   // 0 "&Save", 1 "&Close"

    void Form_Load();
    void cmdDiet_Click();
    void txtDiet_KeyPress(int Index, int& KeyAscii);
    void cmdOption_Click(int Index);

    void done(int result) override;

private:
    void LookUpDiet(const QString& text);
    void Save();
    // As this window showed them: the admitting diagnosis and chief complaints, and the diet ordered.
    QStringList seenHistory_;
    QStringList seenDiet_;
    QString loadedDietID_;
    // The diagnosis and chief complaints as the dialog showed them.
    QStringList loadedEntries_;
};
