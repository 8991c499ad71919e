#include "platform/ui/Forms.h"
#include "platform/ui/KeptEntries.h"
#include "platform/ui/KeptWindowRegistrations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <stdexcept>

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
    WatchEveryWindow();
    Prune();
    for (const auto& p : List())
        if (p == window) return;
    List().emplace_back(window);
}

void Unload(QWidget* window) {
    if (!window) return;
    auto& l = List();
    const auto loaded = std::remove(l.begin(), l.end(), QPointer<QWidget>(window));
    const bool ours = loaded != l.end();
    l.erase(loaded, l.end());
    window->hide();
    // A window Forms did not load belongs to its caller (a dialog on the caller's stack, a window with a parent):
    // destroying it later would free what its owner frees again.
    if (ours) window->deleteLater();
}

std::vector<QWidget*> Loaded() {
    Prune();
    std::vector<QWidget*> out;
    for (const auto& p : List())
        out.push_back(p.data());
    return out;
}

int Count() {
    return static_cast<int>(Loaded().size());
}

void DestroyAll() {
    auto windows = List();
    List().clear();
    // Last loaded first; a window destroyed with its parent is skipped.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        delete it->data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ui::Forms

namespace ui {

// Named outside the file's own namespace: a kept copy of the registry holds them too.
namespace window_registry {
struct Registered {
    QString name;
    WindowLauncher launcher;
    Closing closing = Closing::AsksAboutUnsavedEntries;
};
} // namespace window_registry

namespace {
using window_registry::Registered;

QHash<QString, Registered>& Launchers() {
    static QHash<QString, Registered> launchers;
    return launchers;
}

// Windows are registered and asked for by name, whatever the letter case. Their names are plain ASCII, made small
// in one pass into `key`; another name takes the full case mapping.
const QString& Key(const QString& name, QString& key) {
    key.resize(name.size());
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80) return key = name.toLower();
        out[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    }
    return key;
}

QString Key(const QString& name) {
    QString key;
    return Key(name, key);
}
} // namespace

void RegisterWindow(const QString& name, WindowLauncher launcher, Closing closing) {
    Launchers().insert(Key(name), Registered{name, std::move(launcher), closing});
}

Closing ClosingOf(const QString& name) {
    const auto it = Launchers().constFind(Key(name));
    return it == Launchers().constEnd() ? Closing::AsksAboutUnsavedEntries : it->closing;
}

QStringList RegisteredWindows() {
    QStringList names;
    for (const Registered& r : std::as_const(Launchers())) names << r.name;
    return names;
}

void UnregisterWindow(const QString& name) {
    Launchers().remove(Key(name));
}

bool IsWindowAvailable(const QString& name) {
    // The chart's commands ask at every opening: the look-up's name is written into one text kept for it.
    thread_local QString key;
    return Launchers().contains(Key(name, key));
}

QVariantMap OpenWindow(const QString& name, const QVariantMap& inputs) {
    const auto it = Launchers().constFind(Key(name));
    if (it == Launchers().constEnd())
        throw std::logic_error("The window " + name.toStdString() + " is not part of this program yet");
    // A copy: the launcher may re-register windows while it runs.
    const WindowLauncher launcher = it->launcher;
    const OpeningWindow opening(it->closing);
    OpeningWith(inputs);
    return launcher(inputs);
}

struct KeptWindowRegistrations::Kept {
    QHash<QString, window_registry::Registered> launchers;
};

KeptWindowRegistrations::KeptWindowRegistrations() : kept_(std::make_unique<Kept>(Kept{Launchers()})) {}

KeptWindowRegistrations::~KeptWindowRegistrations() { Launchers() = std::move(kept_->launchers); }

} // namespace ui
