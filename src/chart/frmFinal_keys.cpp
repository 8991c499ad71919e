// The chart's function keys F5 to F11 and its key to the laboratory's results; every other key keeps its editing
// and navigation meaning.
#include "chart/frmFinal.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "shell/ReportWrapper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

using namespace modGlobals;

namespace {

// A header date box as the ledger's date or time parameter; an empty box gives an empty text.
QString LedgerDatePart(const QLineEdit* box, bool time) {
    const auto when = text::ParseDateTime(box->text());
    if (!when) return QString();
    return time ? text::FormatTime(*when) : text::FormatDate(*when);
}

// The tab pages the keyboard is in: the innermost tab widget holding the focus.
QTabWidget* TabsHoldingTheKeyboard(QWidget* focus, QWidget* chart) {
    for (QWidget* w = focus; w && w != chart; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs;
    return nullptr;
}

// The next page that can be shown, round the tabs.
void StepPage(QTabWidget* tabs, int step) {
    const int count = tabs->count();
    for (int i = 1; i < count; ++i) {
        const int page = ((tabs->currentIndex() + step * i) % count + count) % count;
        if (tabs->isTabEnabled(page) && tabs->isTabVisible(page)) {
            tabs->setCurrentIndex(page);
            return;
        }
    }
}

} // namespace

void frmFinal::OrderTabStops() {
    QList<QWidget*> header, bar, pages, commands, others;
    QWidget* tabBar = tabSSTab1->tabBar();
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        if (header_->isAncestorOf(w)) header << w;
        else if (w == tabBar) bar << w;
        else if (tabSSTab1->isAncestorOf(w)) pages << w;
        else if (frmCommand->isAncestorOf(w)) commands << w;
        else others << w;
    }
    // The command bar as it stands: its buttons down their column, the way back to the list below them.
    const auto place = [this](QWidget* w) {
        const bool below = w->parentWidget() == frmCommand;
        const QLayout* layout = w->parentWidget()->layout();
        return std::pair{below, layout ? layout->indexOf(w) : 0};
    };
    std::stable_sort(commands.begin(), commands.end(),
                     [&place](QWidget* a, QWidget* b) { return place(a) < place(b); });
    const QList<QWidget*> order = header + bar + pages + commands + others;
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

bool frmFinal::focusNextPrevChild(bool next) {
    // The chart's own order of stops (OrderTabStops), those the nurse can reach now.
    QList<QWidget*> stops;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() &&
            w->isEnabled())
            stops << w;
    qsizetype at = -1;
    for (QWidget* w = QApplication::focusWidget(); at < 0 && w && w != this; w = w->parentWidget())
        at = stops.indexOf(w);
    if (at < 0) return QWidget::focusNextPrevChild(next);
    QWidget* to = stops[(at + (next ? 1 : stops.size() - 1)) % stops.size()];
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // A command reached from the page comes into sight in the bar's own scrolling column.
    if (frmCommand->isAncestorOf(to))
        for (QWidget* w = to->parentWidget(); w && w != frmCommand; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(to);
    return true;
}

void frmFinal::KeyboardToPageShown(QTabWidget* tabs) {
    QWidget* page = tabs->currentWidget();
    QWidget* focus = QApplication::focusWidget();
    // Walking the bar by its arrows, or already on the page (its loader chose the box): the keyboard stays.
    if (!page || !page->isVisible() || (focus && (focus == tabs->tabBar() || page->isAncestorOf(focus)))) return;
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() &&
            w->isEnabled() && !qobject_cast<QTabBar*>(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void frmFinal::KeyboardToFirstEntry() {
    const QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && (focus->focusPolicy() & Qt::TabFocus)) return;
    KeyboardToPageShown(tabSSTab1);
}

void frmFinal::ReachLaboratoryResults() {
    constexpr int kResultsPage = 2;
    constexpr int kLaboratory = 3;
    // The page's right is asked as a click on its tab asks it; refused, the chart is back on its first page.
    tabSSTab1->setCurrentIndex(kResultsPage);
    if (tabSSTab1->currentIndex() != kResultsPage || !tabSSTab2->isTabEnabled(kLaboratory)) return;
    tabSSTab2->setCurrentIndex(kLaboratory);
    // The page's list, made as the page is first shown, is on the screen once its layout has shown it.
    QTimer::singleShot(0, this, [this, page = QPointer<QWidget>(tabSSTab2->widget(kLaboratory))] {
        if (!page || !page->isVisible()) return;
        for (QAbstractItemView* list : page->findChildren<QAbstractItemView*>()) {
            if (qobject_cast<QHeaderView*>(list) || !list->isVisible() || !list->isEnabled() ||
                !(list->focusPolicy() & Qt::TabFocus))
                continue;
            list->setFocus(Qt::ShortcutFocusReason);
            for (QWidget* w = list->parentWidget(); w && w != this; w = w->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(list);
            return;
        }
    });
}

void frmFinal::Form_KeyDown(int& KeyCode, Qt::KeyboardModifiers Shift) {
    try {
        switch (KeyCode) {
        case Qt::Key_PageDown:
        case Qt::Key_PageUp: {
            // Ctrl+PgDn and Ctrl+PgUp turn the pages of the tabs the keyboard is in, the chart's own elsewhere.
            if (Shift != Qt::ControlModifier) return;
            QTabWidget* tabs = TabsHoldingTheKeyboard(QApplication::focusWidget(), this);
            StepPage(tabs ? tabs : tabSSTab1, KeyCode == Qt::Key_PageDown ? 1 : -1);
            break;
        }
        case Qt::Key_L:
            if (Shift != (Qt::ControlModifier | Qt::ShiftModifier)) return;
            ReachLaboratoryResults();
            break;
        case Qt::Key_F5:
            Timer1->start();
            break;
        case Qt::Key_F6:
            if (!ui::IsWindowAvailable(QStringLiteral("frmPHEntry"))) break;
            if (!CheckUserRight(rights::RequestMedicinesKey)) return;
            OpenPharmacyRequest();
            break;
        case Qt::Key_F7:
            if (!ui::IsWindowAvailable(QStringLiteral("frmCSREntry"))) break;
            if (!CheckUserRight(rights::RequestCentralSuppliesKey)) return;
            CSR();
            break;
        case Qt::Key_F8:
            // The nurse's way past the command bar: no right, pending-request or unit test; the transfer and
            // discharge window's own saves check what they write.
            OpenTransferWindow();
            break;
        case Qt::Key_F9:
            // The plain discharge order, without the command bar's checks or its choice of the case-rate window.
            if (ui::IsWindowAvailable(QStringLiteral("frmHBPS"))) {
                ui::OpenWindow(QStringLiteral("frmHBPS"));
                PatientRecord().Admission().Refresh();
            }
            break;
        case Qt::Key_F10:
            if (ui::IsWindowAvailable(QStringLiteral("ValidateICDCode"))) ui::OpenWindow(QStringLiteral("ValidateICDCode"));
            break;
        case Qt::Key_Escape:
            // Escape leaves the chart as "Back to Patient list" does; an open drop-down takes it first.
            if (QApplication::activePopupWidget()) return;
            cmdExit_Click();
            break;
        case Qt::Key_F11:
            if (SiteCode == QStringLiteral("BRAV") && !ui::IsWindowAvailable(QStringLiteral("StatementOfAccount")))
                break;
            if (!CheckUserRight(rights::ViewStatementOfAccount)) return;
            PrintPatientsLedger();
            break;
        default:
            return;
        }
        KeyCode = 0;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmFinal::PrintPatientsLedger() {
    // The viewer takes the print switch when it opens, so setting it back afterwards does not lift the restriction.
    ReportPrintEnabled = HasUserRight(QString(rights::PrintStatementOfAccount.code.toString()));
    if (SiteCode == QStringLiteral("BRAV")) {
        ui::OpenWindow(QStringLiteral("StatementOfAccount"),
                       {{QStringLiteral("AdmissionNumber"), txtId->text()},
                        {QStringLiteral("HospitalNumber"), txtPno->text()},
                        {QStringLiteral("UserID"), CurrentUser ? CurrentUser->EmployeeCode : QString()},
                        {QStringLiteral("UserName"), CurrentUser ? CurrentUser->EmployeeName : QString()}});
        return;
    }
    auto& record = PatientRecord();
    const auto& admission = record.Admission();
    const QString account = text::Trim(admission.Account.AccountNumber);
    const QString company =
        text::Trim(txtPno->text()) == account ? QStringLiteral("PERSONAL") : text::Trim(admission.Account.Company);
    OpenReportFile(ReportFilePath(QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT")),
                   {txtId->text(), HospitalAddress, txtPatient->text(),
                    text::Trim(record.PatientMaster().Address.CompleteAddress), account, company, txtPno->text(),
                    LedgerDatePart(txtDateAdmitted, false), LedgerDatePart(txtDateDischarged, false), txtRoom->text(),
                    CurrentRoomRate, LedgerDatePart(txtDateAdmitted, true), LedgerDatePart(txtDateDischarged, true), QString(),
                    QString(), CurrentUser ? CurrentUser->EmployeeName : QString(), txtDoctor2->text()});
    OpenSubreportFile(QStringLiteral("HospitalBill"), {txtId->text()});
    OpenSubreportFile(QStringLiteral("MedicalFee"), {txtId->text()});
    ShowReport(false, QStringLiteral("Statement Of Accounts"), false, false);
    ReportPrintEnabled = true;
}
