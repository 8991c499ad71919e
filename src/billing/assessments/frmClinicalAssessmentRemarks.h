#pragma once
// Remarks for an item of a clinical assessment and, for a laboratory exam, its specimen: an exam run on one
// specimen gets it without a choice, one with several makes the nurse pick. Closing the window without "Ok" gives
// up the item.
#include <QDialog>
#include <QString>
#include <array>

class QGroupBox;
class QEvent;
class QLabel;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class FlexGrid;
}

class frmClinicalAssessmentRemarks : public QDialog {
public:
    explicit frmClinicalAssessmentRemarks(QWidget* parent = nullptr);

    // Set by the caller before the dialog is shown.
    QString ExamID;
    QString DeptID;
    // The answers, meaningful once the dialog was accepted: the remarks on one line (an apostrophe as a back-quote)
    // and the specimen's code ("0" for an exam without one; empty for an item that is not a laboratory exam).
    QString Remarks() const { return remarks_; }
    QString SpecimenCode() const { return specimenCode_; }

    QPlainTextEdit* txtRemarks;
    QPushButton* cmdOption;
    QGroupBox* fraSpecimen;
    std::array<QLabel*, 3> lblSpecimen{}; // "Specimen", the chosen specimen, "Remarks"
    QPushButton* cmdSpecimen;
    QWidget* Picture1;
    QLabel* lblHeading;
    ui::FlexGrid* mshflexSpecimen;

    void Form_Load();
    void LoadSpecimenList();
    void mshflexSpecimen_Click();
    void cmdOption_Click();

protected:
    // Each time the dialog becomes the active window a laboratory item's specimens are read again.
    void changeEvent(QEvent* event) override;
    // A click on the dialog's background puts the list away.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ResetList();
    bool laboratory() const;
    // A list that could not be read is not read again on the activation that follows its message.
    bool listFailed_ = false;
    QString remarks_;
    QString specimenCode_;
};
