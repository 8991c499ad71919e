#pragma once
// The pickers of the case-rate discharge order's diagnosis grid: the final description of a diagnosis row and of
// a procedure row, and the national insurer's procedure (RVS) list.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

// The nurse chooses, and may edit, the final description of a diagnosis from its possible descriptions; OK writes
// it into the current row of the order's diagnosis grid.
class frmSpecificDiagnosis : public QDialog {
public:
    explicit frmSpecificDiagnosis(QWidget* parent = nullptr);

    QLineEdit* txtICD;
    ui::FlexGrid* flxDiagnoses;
    QPlainTextEdit* txtFinal;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // The code's sub-descriptions, or the description's parts split at ";".
    void SplitDiagnosis(const QString& description, const QString& code);
    // The one description, trimmed.
    void SetDiagnosis(const QString& description);
    void Form_Activate();
    void flxDiagnoses_DblClick(int row);
    void cmdOk_Click();
    void cmdCancel_Click();
    // Escape and the close box are Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpList();
    void EnableFinal(bool on);
};

// The nurse edits the final description of a procedure, with the procedure's own description as reference.
class frmSpecificProcedure : public QDialog {
public:
    explicit frmSpecificProcedure(QWidget* parent = nullptr);

    QLineEdit* txtRVS;
    QPlainTextEdit* txtOriginalProcedure;
    QPlainTextEdit* txtProcedure;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    void cmdOk_Click();
    void cmdCancel_Click();
    // Escape and the close box are Cancel.
    void reject() override;
};

// The insurer's active procedures, searched by code or description; the nurse selects one.
class frmPHICRVS : public QDialog {
public:
    explicit frmPHICRVS(QWidget* parent = nullptr);

    QLineEdit* txtKey;
    QPushButton* cmdSearch;
    ui::FlexGrid* mshflexEntry;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

    // Keeps the key, shows it and searches with it.
    void SetKey(const QString& key);
    const QString& PHICCode() const { return code_; }
    const QString& PHICDescription() const { return description_; }
    const QString& Unit() const { return unit_; }

    void cmdSearch_Click();
    void cmdSelect_Click();
    void cmdClose_Click();
    void Search();

private:
    void ResetList();
    QString key_;
    QString code_;
    QString description_;
    QString unit_;
};
