/*
 * Opens the package list on the charge window's own two grids, then refreshes the row colours, the
 * total and the cursor. A patient without a tagged package is refused when the parameter demands
 * one.
 */
#include "billing/frmCharge.h"
#include "core/PatientInfo.h"
#include "core/clsParameters.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QLineEdit>

void frmCharge::ViewPackages() {
    // The tag is looked up only when the parameter is on, because && stops at a false left side.
    if (clsParameters::Shared().DisablePackageIfNotTagged && !modGlobals::HasPatientPackage(text::Trim(txtId->text()))) {
        ui::MsgBox(QStringLiteral("Sorry, no package was tagged for this patient.\r\n\r\nPlease call the Admitting "
                                  "Department."),
                   ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
    } else {
        ui::OpenWindow(QStringLiteral("frmListPackage"),
                       {{QStringLiteral("SourceGrid"), QVariant::fromValue<QObject*>(mshflexEntry)},
                        {QStringLiteral("PackageGrid"), QVariant::fromValue<QObject*>(mshflexPackageItems)}});
        ColorPackageRows();
        ShowTotal();
        mshflexEntry->setCurrentCell(mshflexEntry->Rows() - 1, colDept);
        entry->mshflexEntry_EnterCell();
    }
    // Runs on both paths, after a refusal too.
    txtEntry->hide();
}
