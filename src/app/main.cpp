#include "chart/ChartWindows.h"
#include "components/ComponentRegistry.h"
#include "platform/ui/Forms.h"
#include "shell/mdiICUMenu.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quellmar"));
    QApplication::setApplicationName(QStringLiteral("Quellmar"));
    QApplication::setApplicationVersion(QStringLiteral(QUELLMAR_VERSION));
    components::RegisterAll();
    chart::RegisterWindows();

    auto* menu = ui::Forms::Load<mdiICUMenu>();
    if (!menu->MDIForm_Load()) {
        ui::Forms::DestroyAll();
        return 0;
    }
    menu->show();
    const int rc = QApplication::exec();
    ui::Forms::DestroyAll();
    return rc;
}
