#pragma once
#include <QObject>

class QWidget;

namespace discharge {

// Whether the nurse typed into a text box of a window since it was last loaded or saved, so that Escape, a key
// pressed as easily to leave a list as to leave the window, asks before it throws her entries away.
class TypedEntries : public QObject {
public:
    // Watches every text box the window holds now.
    explicit TypedEntries(QWidget* window);
    bool Any() const { return typed_; }
    void Forget() { typed_ = false; }
    // Escape with typed entries asks first (No preselected); true when the window may close.
    bool EscapeMayClose() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool typed_ = false;
};

} // namespace discharge
