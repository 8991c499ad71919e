#pragma once
#include "ChargeFixture.h"
#include "billing/assessments/frmAssessmentClinical.h"
#include "billing/assessments/frmAssessmentEntry.h"
#include "billing/assessments/frmCashAssessment.h"
#include "core/Validation.h"
#include "platform/report/ReportViewer.h"
#include "shell/frmReportViewer.h"

// The question before an assessment's charges are saved.
inline const QString kConfirmAssessment =
    QStringLiteral("Please verify that the item(s) entered are true and correct.\n\rDo you want to proceed in saving "
                   "these charge(s)?");

// The cash assessment window opened for the demo patient on cash basis, as the chart opens it.
class AssessmentTest : public ChargeTest {
protected:
    void TearDown() override {
        ui::UnregisterWindow(QStringLiteral("frmCashAssessment"));
        ChargeTest::TearDown();
    }

    QVariantList Departments() {
        QVariantList departments;
        for (db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_ICU_ChargingCodes")); !rs.Eof(); rs.MoveNext())
            departments.append(QVariant(QVariantList{rs.Fields(QStringLiteral("RevenueID")).Text(),
                                                     rs.Fields(QStringLiteral("ItemName")).Text()}));
        return departments;
    }
    void FillDepartments(AssessmentFrame* w) {
        for (const QVariant& d : Departments()) {
            const QVariantList cells = d.toList();
            w->lvwDepartments->addTopLevelItem(
                new QTreeWidgetItem(QStringList{cells.value(0).toString(), cells.value(1).toString()}));
        }
    }

    frmCashAssessment* OpenCash(const QString& IdNum = QStringLiteral("2612004")) {
        QVariantMap inputs;
        inputs.insert(QStringLiteral("txtId"), IdNum);
        inputs.insert(QStringLiteral("txtPno"),
                      Scalar(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {IdNum}));
        inputs.insert(QStringLiteral("txtRoom"),
                      Scalar(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {IdNum}));
        inputs.insert(QStringLiteral("txtPatient"), QStringLiteral("MENDOZA, LILIA RAMOS"));
        inputs.insert(QStringLiteral("txtAge"), QStringLiteral("58"));
        inputs.insert(QStringLiteral("txtSex"), QStringLiteral("F"));
        inputs.insert(QStringLiteral("txtDoctor2"), QStringLiteral("DR. REYES"));
        inputs.insert(QStringLiteral("lblDeptCode"), QStringLiteral("ICU"));
        inputs.insert(QStringLiteral("Caption"), QStringLiteral("Cash Assessment Entry"));
        inputs.insert(QStringLiteral("lvwDepartments"), Departments());
        AddChartPatient(inputs);
        ui::OpenWindow(QStringLiteral("frmCashAssessment"), inputs);
        return ui::Forms::Find<frmCashAssessment>();
    }

    // The clinical window loaded for the demo patient of the cash window, its departments listed.
    frmAssessmentClinical* Clinical() {
        auto* w = ui::Forms::Load<frmAssessmentClinical>();
        FillDepartments(w);
        w->txtId->setText(QStringLiteral("2612004"));
        w->txtPno->setText(QStringLiteral("00100004"));
        w->txtRoom->setText(QStringLiteral("ICU-04"));
        w->txtPatient->setText(QStringLiteral("MENDOZA, LILIA RAMOS"));
        return w;
    }
    // Amounts shown, no slip printed, the next numbers 4521 (charge slip), 70 and 880 (assessment).
    void AmountsShownWithoutSlips() {
        Hospital(QStringLiteral("IsShowAmount"), 1);
        Hospital(QStringLiteral("IsPrintChargeSlip"), 0);
        SetCounter(4521, 70, 880);
        Setting(QStringLiteral("CSlipFormat"), QString());
    }

    // The walk-in window opened as the menu opens it.
    frmAssessmentEntry* OpenWalkIn() {
        ui::OpenWindow(QStringLiteral("frmAssessmentEntry"),
                       {{QStringLiteral("lvwDepartments"), Departments()},
                        {QStringLiteral("lblDeptCode"), QStringLiteral("ICU")},
                        {QStringLiteral("Caption"), QStringLiteral("ASSESSMENT ENTRY")}});
        return ui::Forms::Find<frmAssessmentEntry>();
    }
    // The walk-in window shown, the customer's name typed and the entry box clicked.
    frmAssessmentEntry* ShowWalkIn(const QString& name) {
        frmAssessmentEntry* w = OpenWalkIn();
        if (!w) return nullptr;
        gesture::Show(w);
        gesture::Click(w->txtName);
        gesture::Type(name);
        gesture::Click(w->txtEntry);
        return w;
    }

    // One item of one unit sold to the customer by keys on the shown window and saved; the number it took.
    QString Sell(frmAssessmentEntry* w, const QString& customer, const QString& dept, const QString& item) {
        gesture::Click(w->txtName);
        gesture::Type(customer);
        gesture::Click(w->txtEntry);
        billing_gesture::EnterValue(dept);
        billing_gesture::PickIfListed(prompter(), dept, item);
        billing_gesture::EnterValue(item);
        billing_gesture::EnterValue(QStringLiteral("1"));
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        gesture::Click(w->Command1[0]);
        prompter().VerifyDone();
        return w->AssessmentNumber;
    }

    static void Type(AssessmentFrame* w, const QString& text) {
        w->txtEntry->setText(text);
        int key = Qt::Key_Return;
        w->entry->txtEntry_KeyDown(key, Qt::NoModifier);
    }
    // A department and an item typed into the current row. In a department that keeps stock a code with letters
    // first opens the list of items, where the nurse picks it.
    void Item(AssessmentFrame* w, const QString& dept, const QString& code) {
        Type(w, dept);
        billing_gesture::PickIfListed(prompter(), dept, code);
        Type(w, code);
    }
    static QString Cell(AssessmentFrame* w, int row, int col) { return w->mshflexEntry->TextMatrix(row, col); }
    // The nurse clicks, or double-clicks, a line of the saved items' list on the shown window.
    static void ClickListLine(AssessmentFrame* w, int row) {
        gesture::Show(w);
        gesture::ClickCell(w->mshflexList, row, AssessmentFrame::listName);
    }
    static void DoubleClickListLine(AssessmentFrame* w, int row) {
        gesture::Show(w);
        gesture::DoubleClickCell(w->mshflexList, row, AssessmentFrame::listName);
    }

    // Priced rows written straight into a grid, for the windows whose item entry is tried elsewhere.
    static void FillRows(AssessmentFrame* w, const QList<QStringList>& rows) {
        w->mshflexEntry->SetRows(int(rows.size()) + 2);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                w->mshflexEntry->SetTextMatrix(r + 1, c, rows[r][c]);
    }

    void SetCounter(qint64 chargeSlip, qint64 second, qint64 assess) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbICUChargeSlip"));
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbICUChargeSlip (ChargeSlip, IChargeslip, AssessNum) VALUES "
                                    "(?, ?, ?)"),
                     {chargeSlip, second, assess});
    }
    void Setting(const QString& field, const QString& value) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, Description, status) "
                                    "VALUES (?, ?, '', '1')"),
                     {field, value});
        modGlobals::LoadHospitalSettings();
    }
    // The modeless slip the last save or reprint opened.
    static report::Report* OpenSlip() {
        auto* viewer = ui::Forms::Find<frmReportViewer>();
        return viewer ? viewer->CRViewer1->ReportSource().get() : nullptr;
    }
    static QStringList Values(report::Report& r) {
        QStringList out;
        for (const auto& p : r.ParameterFields())
            out << p.CurrentValue().toString();
        return out;
    }
};
