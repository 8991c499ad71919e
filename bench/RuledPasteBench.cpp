// A long paste into a box with key rules: every character passes the box's rules as if typed, and the box shows the
// text once at the end. The time per pasted character stays flat as the paste grows (the complexity fit reads "N").
#include "HospitalScale.h"
#include "platform/ui/KeyAdapter.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

void BM_RuledBoxLongPaste(benchmark::State& state) {
    const auto letters = static_cast<qsizetype>(state.range(0));
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setMaxLength(1 << 20);
    // An upper-case code box that drops the apostrophe, as the station's search and code boxes are.
    ui::KeyAdapter::Of(box).UpperCase().DropApostrophe();
    int edits = 0;
    QObject::connect(box, &QLineEdit::textEdited, box, [&edits] { ++edits; });
    window.show();
    QApplication::processEvents();
    const QString kept = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->setText(QString(letters, u'a'));
    for (auto _ : state) {
        box->clear();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QCoreApplication::sendEvent(box, &paste);
    }
    if (box->text() != QString(letters, u'A')) state.SkipWithError("the paste did not come in whole");
    // The box's watchers hear of the paste once, not once a character.
    if (edits != static_cast<int>(state.iterations())) state.SkipWithError("the box told its watchers per character");
    QGuiApplication::clipboard()->setText(kept);
    state.SetComplexityN(state.range(0));
}
QUELLMAR_BENCHMARK(BM_RuledBoxLongPaste)->RangeMultiplier(2)->Range(4000, 32000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
