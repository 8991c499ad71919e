#pragma once
#include <memory>

namespace ui {

// The windows registered to be opened by name as they stand when it is made, put back whole when it ends: whatever
// was registered, replaced or unregistered meanwhile (a test's own launchers, a library's windows) is undone.
class KeptWindowRegistrations {
public:
    KeptWindowRegistrations();
    ~KeptWindowRegistrations();
    KeptWindowRegistrations(const KeptWindowRegistrations&) = delete;
    KeptWindowRegistrations& operator=(const KeptWindowRegistrations&) = delete;

private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

} // namespace ui
