// The entry grid alone: a nurse types a code and presses Enter, the window's work being trivial, then Home takes
// the box back to the code. What remains is the grid's own cost per key: filters, moves, the box placed again.
#include "HospitalScale.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

// Delivers the key straight to the widget through sendEvent, which returns only once it has been
// handled, so the cost falls inside the timed pass. The event can live on the stack because
// sendEvent does not take ownership of it.
void press(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &event);
}

void BM_EntryGridCodeAndEnter(benchmark::State& state) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* entry = new ui::EntryGrid(&window);
    layout->addWidget(entry);
    ui::EntryGridConfig config;
    config.cols = 17;
    config.maxLength = {0, 10, 45, 2, 6, 3, 1, 100};
    config.numericCols = {3};
    config.exemptCols = {2, 4, 5, 0, 0, 0};
    config.requiredCols = {1, 2, 3, 4};
    config.guards = {{2, 1}};
    config.colWidths = {1, 900, 4000, 900, 1, 1100, 900, 3550};
    // Stands in for the window's lookup. Enter on column 1 keeps the typed code and fills columns
    // 2 to 4 with fixed values, so all four required columns hold text before Move is returned.
    entry->Configure(config, {.enter = [entry](int col, int row) {
                                  if (col == 1) {
                                      for (auto [c, text] : {std::pair{1, entry->txtEntry->text()},
                                                             {2, QStringLiteral("COMPLETE BLOOD COUNT")},
                                                             {3, QStringLiteral("1")},
                                                             {4, QStringLiteral("330")}})
                                          entry->mshflexEntry->SetTextMatrix(row, c, text);
                                  }
                                  return ui::EnterOutcome::Move;
                              }});
    entry->InstallWindowKeys(&window);
    entry->Load();
    window.resize(900, 400);
    window.show();
    // Handles the pending show and layout events here, so that the first timed pass does not pay
    // for them.
    QApplication::processEvents();
    for (auto _ : state) {
        // Qt's letter keys have the codes of the capitals, so "c" is sent as key 67 with the text
        // "c".
        for (const char* c : {"c", "b", "c"})
            press(entry->txtEntry, QChar(*c).toUpper().unicode(), QLatin1String(c));
        press(entry->txtEntry, Qt::Key_Return, QStringLiteral("\r"));
        press(entry->txtEntry, Qt::Key_Home);
    }
    // However many passes ran, the box must be back on column 1 and the grid must hold three rows.
    if (entry->mshflexEntry->Col() != 1 || entry->mshflexEntry->Rows() != 3) state.SkipWithError("box lost its way");
}
QUELLMAR_BENCHMARK(BM_EntryGridCodeAndEnter)->Unit(benchmark::kMicrosecond);

} // namespace
