#include "ChartFixture.h"

namespace {

QList<QLineEdit*> HeaderBoxes(frmFinal* chart) {
    return {chart->txtPatient,     chart->txtPno,           chart->txtId,           chart->txtDob,
            chart->txtAge,         chart->txtSex,           chart->txtStatus,       chart->txtRoom,
            chart->txtDateAdmitted, chart->txtDateDischarged, chart->txtBloodType,  chart->txtDoctor2,
            chart->txtDoctor1,     chart->txtDoctor3,       chart->txtAdiet,        chart->txtPatientType,
            chart->txtPxAccount,   chart->txtHt,            chart->txtWt,           chart->txtDiagnosis,
            chart->txtADMDiagnosis, chart->txtChiefComplaints, chart->txtImpression, chart->txtMannerOfAdmission};
}

// Between the double-click on the next patient and the load of its header, the header shows that patient's numbers
// and nothing else: no box keeps the last patient's text, nor anything Ctrl+Z could bring back. The load then fills
// the boxes as typed afresh would never leave them: nothing to undo, nothing modified, and the caret at the start,
// so a text longer than its box shows where it begins.
TEST_F(ChartTest, TheHeaderHoldsOnlyTheNextPatientsNumbersUntilItsHeaderLoads) {
    frmSearch* list = OpenList();
    frmFinal* chart = OpenChart(list, QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->txtPatient->text(), QStringLiteral("Santos, Ramon Cruz"));
    Click(list, QStringLiteral("2612002"));
    list->mshflexList_DblClick();
    ASSERT_EQ(Chart(), chart);
    ASSERT_TRUE(chart->Timer1->isActive());
    for (QLineEdit* box : HeaderBoxes(chart)) {
        SCOPED_TRACE(box->objectName().toStdString());
        if (box == chart->txtPno) EXPECT_EQ(box->text(), QStringLiteral("00100002"));
        else if (box == chart->txtId) EXPECT_EQ(box->text(), QStringLiteral("2612002"));
        else EXPECT_TRUE(box->text().isEmpty()) << box->text().toStdString();
        EXPECT_FALSE(box->isUndoAvailable());
        EXPECT_EQ(box->cursorPosition(), 0);
    }
    EXPECT_EQ(chart->lblPhilhealth[1]->text(), QStringLiteral(" "));

    chart->Timer1_Timer();
    EXPECT_EQ(chart->txtPatient->text(), QStringLiteral("Reyes, Ana Lopez"));
    int filled = 0;
    for (QLineEdit* box : HeaderBoxes(chart)) {
        SCOPED_TRACE(box->objectName().toStdString());
        filled += box->text().isEmpty() ? 0 : 1;
        EXPECT_FALSE(box->isUndoAvailable());
        EXPECT_FALSE(box->isRedoAvailable());
        EXPECT_FALSE(box->isModified());
        EXPECT_FALSE(box->hasSelectedText());
        EXPECT_EQ(box->cursorPosition(), 0);
    }
    EXPECT_GT(filled, 12);
}

} // namespace
