#pragma once
#include "../chart/ChartFixture.h"
#include "ValidationScript.h"
#include "components/FamilyComponents.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "pharmacy/PharmacyWindows.h"
#include "pharmacy/RequestEntry.h"
#include "pharmacy/frmPharmacyRequest.h"
#include "pharmacy/frmRequestReprint.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/frmMessage.h"
#include "shell/frmReportMedicationsheet.h"

#include <QLineEdit>
#include <memory>

// The patient in bed ICU-13, with medicines and supplies issued to return.
inline const QString kIssuedPatient = QStringLiteral("2612013");

// The chart of a demo patient open, the medicine request windows registered, a nurse typing into the request
// window's entry grid.
class PharmacyTest : public ChartTest {
public:
    using QuellmarTest::prompter;

protected:
    void SetUp() override {
        ChartTest::SetUp();
        pharmacy::RegisterWindows();
        report::SetLayoutFolder(TestsPath("/../Reports"));
        // The demo's room-transfer notice is settled: the list would ask about it before the chart opens.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        // The plain catalogue route unless a case lists by generic name; no form unless a case prints one.
        Hospital(QStringLiteral("Bygeneric"), 0);
        Hospital(QStringLiteral("HighAlert"), 0);
        Nursing(QStringLiteral("PrintPHCSRequest"), 0);
        Switch(QStringLiteral("CheckPNF"), false);
        Switch(QStringLiteral("NurseShowDosage"), false);
        chart = OpenChart(OpenList(), QStringLiteral("2612001"));
        ASSERT_NE(chart, nullptr);
    }
    void TearDown() override {
        for (const char* name : {"frmPharmacyRequest", "frmPHEntry", "frmPHEntrywithDosage", "frmPHEntrywithRouting",
                                 "frmCSREntry", "frmRequestReprint"})
            ui::UnregisterWindow(QString::fromLatin1(name));
        report::SetLayoutFolder(QString());
        ChartTest::TearDown();
    }

    // Items are refused without stock (the station's switch decides over the hospital's).
    void StockChecked(bool on) { Switch(QStringLiteral("NurseAllowZeroOnHand"), on); }

    std::unique_ptr<pharmacy::frmPHEntry> OpenEntry() {
        auto w = std::make_unique<pharmacy::frmPHEntry>();
        w->Form_Load();
        return w;
    }

    // The nurse types into the box over the current cell and presses Enter.
    static void Type(pharmacy::RequestEntry* w, const QString& text) {
        w->txtEntry->setText(text);
        int key = Qt::Key_Return;
        w->entry->txtEntry_KeyDown(key, Qt::NoModifier);
    }
    static void Key(pharmacy::RequestEntry* w, int key) { w->entry->txtEntry_KeyDown(key, Qt::NoModifier); }
    static QString Cell(pharmacy::RequestEntry* w, int row, pharmacy::Role role) { return w->Cell(row, role); }
    static int CurrentCol(pharmacy::RequestEntry* w) { return w->mshflexEntry->Col(); }
    static int CurrentRow(pharmacy::RequestEntry* w) { return w->mshflexEntry->Row(); }

    // The notice a high-alert item shows, answered with OK.
    void ExpectAlert(const QString& text) {
        prompter().ExpectModal<frmMessage>([text](frmMessage& m) {
            EXPECT_EQ(m.lblMessage->text(), text);
            m.cmdOption[1]->click();
        });
    }
    // The request form in the modal viewer: its parameters and first page.
    struct Printed {
        QString caption;
        QVariantList parameters;
        QStringList firstPage;
    };
    Printed* ExpectForm() {
        printed_ = Printed{};
        prompter().ExpectModal<frmReportMedicationsheet>([this](frmReportMedicationsheet& d) {
            printed_.caption = d.windowTitle();
            auto report = d.CRViewer1->ReportSource();
            for (const auto& p : report->ParameterFields())
                printed_.parameters << p.CurrentValue();
            for (const QString& line : report->PageText()) {
                if (!printed_.firstPage.isEmpty() && line.startsWith(QStringLiteral("--- page "))) break;
                printed_.firstPage << line;
            }
            d.reject();
        });
        return &printed_;
    }

    // A two-item request typed into a fresh window: furosemide three times a day, omeprazole once a day.
    std::unique_ptr<pharmacy::frmPHEntry> TwoItems() {
        auto w = OpenEntry();
        Type(w.get(), QStringLiteral("10014"));
        Type(w.get(), QStringLiteral("TID"));
        Type(w.get(), QStringLiteral("3"));
        Type(w.get(), QStringLiteral("AFTER MEALS"));
        Type(w.get(), QStringLiteral("N"));
        Type(w.get(), QStringLiteral("10011"));
        Type(w.get(), QStringLiteral("OD"));
        Type(w.get(), QStringLiteral("1"));
        Type(w.get(), QString());
        Type(w.get(), QStringLiteral("Y"));
        return w;
    }
    void AnswerSave() {
        AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    }

    frmFinal* chart = nullptr;
    Printed printed_;
};
