#pragma once
#include "platform/ui/UnsavedEntries.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <vector>

// The loaded windows, in load order. Code reaches another window through here
// (never through a pointer of its own), and shutdown unloads them in reverse.
namespace ui::Forms {

void Add(QWidget* window);
// Removes the window from the list and destroys it once control returns to the event loop. A window that was not
// loaded here (a dialog on its caller's stack) is only hidden: its owner destroys it.
void Unload(QWidget* window);
std::vector<QWidget*> Loaded();
int Count();

template <class T> T* Find() {
    for (QWidget* w : Loaded())
        if (auto* t = dynamic_cast<T*>(w)) return t;
    return nullptr;
}

// The loaded instance, or a new one when none is loaded.
template <class T> T* Load() {
    if (T* t = Find<T>()) return t;
    auto* t = new T();
    Add(t);
    return t;
}

// Unloads every window still loaded and destroys them now (tests, shutdown).
void DestroyAll();

} // namespace ui::Forms

// Windows opened by name. A lower layer (the main window opening the patient list, a chart button opening a
// charge window) cannot include the window's class; the library that owns the window registers a launcher that
// sets the window's inputs, shows it as its caller expects and hands back what the caller reads afterwards.
// A menu item or button is enabled only while its window is registered. The window shown by the launcher asks
// before Escape or its close box drop entries the nurse has not saved, unless it is registered closing otherwise.
namespace ui {

using WindowLauncher = std::function<QVariantMap(const QVariantMap& inputs)>;

void RegisterWindow(const QString& name, WindowLauncher launcher,
                    Closing closing = Closing::AsksAboutUnsavedEntries);
// How the registered window closes (asks about unsaved entries when nobody registered it).
Closing ClosingOf(const QString& name);
// The names of the registered windows, in no particular order.
QStringList RegisteredWindows();
void UnregisterWindow(const QString& name);
bool IsWindowAvailable(const QString& name);
// Throws std::logic_error when nobody registered the window: the control that opens it should have stayed greyed.
QVariantMap OpenWindow(const QString& name, const QVariantMap& inputs = {});

} // namespace ui
