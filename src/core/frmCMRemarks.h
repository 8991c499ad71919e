#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QToolButton;
namespace ui {
class FlexGrid;
}

// The picker of standard credit-memo remarks offered by the user validation's reason box.
class frmCMRemarks : public QDialog {
public:
    explicit frmCMRemarks(QWidget* parent = nullptr);

    // The remark picked in the last showing; empty when the picker was closed without a pick.
    const QString& SelectedRemarks() const { return selectedRemarks_; }

    QLabel* lblDoctor;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    ui::FlexGrid* mshFlexCMRemarks;
    QToolButton* imgLegend;

    void Form_Load();
    void mshFlexCMRemarks_DblClick();
    void mshFlexCMRemarks_KeyPress(int& KeyAscii);
    void imgLegend_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pickCurrentRow();
    QString selectedRemarks_;
};
