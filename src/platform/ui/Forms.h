#pragma once
#include <QPointer>
#include <QWidget>
#include <vector>

// The loaded windows, in load order. Code reaches another window through here
// (never through a pointer of its own), and shutdown unloads them in reverse.
namespace ui::Forms {

void Add(QWidget* window);
// Removes the window from the list and destroys it once control returns to the event loop.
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
