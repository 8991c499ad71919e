#include "platform/ui/Forms.h"

#include <QCoreApplication>
#include <QEvent>

namespace ui::Forms {

namespace {
std::vector<QPointer<QWidget>>& List() {
    static std::vector<QPointer<QWidget>> list;
    return list;
}
void Prune() {
    auto& l = List();
    l.erase(std::remove_if(l.begin(), l.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }), l.end());
}
} // namespace

void Add(QWidget* window) {
    Prune();
    for (const auto& p : List())
        if (p == window) return;
    List().emplace_back(window);
}

void Unload(QWidget* window) {
    if (!window) return;
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), QPointer<QWidget>(window)), l.end());
    window->hide();
    window->deleteLater();
}

std::vector<QWidget*> Loaded() {
    Prune();
    std::vector<QWidget*> out;
    for (const auto& p : List()) out.push_back(p.data());
    return out;
}

int Count() { return static_cast<int>(Loaded().size()); }

void DestroyAll() {
    auto windows = List();
    List().clear();
    // Last loaded first; a window destroyed with its parent is skipped.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) delete it->data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ui::Forms
