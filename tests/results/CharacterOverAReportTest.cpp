// What a report's page prints is what the nurse reads: a character announcing while a report is shown stands where
// its whole drawing, hat and balloon and all, hides none of the printed lines, and steps off them when she scrolls
// them under it.
#include "GenieOverTheStation.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReportViewer.h"

#include <QBitmap>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A bound far above any machine's pace for what the test waits for; a state that never comes fails there.
constexpr int kPageSettleMs = 30000;

class CharacterOverAReport : public GenieOverTheStation {
protected:
    void SetUp() override {
        GenieOverTheStation::SetUp();
        ASSERT_TRUE(layouts_.isValid());
        report::SetLayoutFolder(layouts_.path());
    }
    void TearDown() override {
        for (QWidget* w : ui::Forms::Loaded())
            if (auto* v = dynamic_cast<frmReportViewer*>(w)) ui::Forms::Unload(v);
        modGlobals::ResetReportState();
        report::SetLayoutFolder(QString());
        GenieOverTheStation::TearDown();
    }
    // A census page: its title, a blank stretch, then the day's figures line after line down to the foot of the
    // page, each as wide as the page, where a character would stand at the lower right of the window.
    void WriteCensus() {
        QStringList lines{QStringLiteral(R"({"text": "24 Hour Census Report", "spaceAfter": 60})")};
        for (int i = 0; i < 36; ++i)
            lines << QStringLiteral(
                         R"({"text": "In the unit at 12:00 AM: 11   In: 3   Out: 1   In the unit at 11:59 PM: 13)"
                         R"(   Room ICU-%1   Bed %1   Nurse on duty   Hand-over done"})")
                         .arg(i + 1, 2, 10, QChar(u'0'));
        QFile f(QDir(layouts_.path()).filePath(QStringLiteral("Census.rpt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral(R"({"paper": {"size": "Letter", "orientation": "portrait", "margins": [12, 12, 12, 12]},
                                   "font": {"family": "Arial", "size": 10}, "reportHeader": [%1]})")
                    .arg(lines.join(u','))
                    .toUtf8());
    }
    // Each printed line of the page in sight, on the screen, as far as the viewer shows it.
    std::vector<std::pair<QString, QRect>> PrintedLines(const frmReportViewer& viewer) const {
        std::vector<std::pair<QString, QRect>> out;
        const report::Viewer& v = *viewer.CRViewer1;
        const QWidget* page = v.Pages->widget();
        const report::Pages& laid = v.ReportSource()->Laid();
        const double scale = page->width() / laid.paper.width();
        const QRect shown(v.Pages->viewport()->mapToGlobal(QPoint(0, 0)), v.Pages->viewport()->size());
        for (const report::PageItem& item : laid.pages[v.CurrentPage() - 1].items) {
            if (item.kind != report::PageItem::Kind::Text || item.text.trimmed().isEmpty()) continue;
            const QRectF at(item.rect.topLeft() * scale, item.rect.size() * scale);
            const QRect r = QRect(page->mapToGlobal(at.topLeft().toPoint()), at.size().toSize()) & shown;
            if (!r.isEmpty()) out.emplace_back(item.text, r);
        }
        return out;
    }
    // The printed lines under a drawn pixel of the character (its window takes the drawing's shape).
    QStringList Covered(const frmReportViewer& viewer) const {
        QStringList out;
        const QRegion drawn = genie->mask().translated(genie->pos());
        for (const auto& [text, r] : PrintedLines(viewer))
            if (drawn.intersects(r)) out << text;
        return out;
    }
    // It settles, giving its notice with its words in the balloon, where its whole drawing hides no printed line,
    // however long the machine takes to get there while the words are up.
    void ExpectAllInSight(const frmReportViewer& viewer, const char* where) const {
        QStringList covered;
        bool speaking = false;
        QTest::qWaitFor(
            [&] {
                speaking = genie->isVisible() && !genie->Balloon().isEmpty();
                if (!speaking) return true; // nothing more will come
                covered = Covered(viewer);
                return covered.isEmpty() && menu->geometry().contains(genie->frameGeometry());
            },
            kPageSettleMs);
        for (const QString& line : covered)
            ADD_FAILURE() << where << ": the genie stands over the printed line \"" << line.toStdString() << "\"";
        EXPECT_TRUE(speaking) << where << ": its words went before it found its place";
        EXPECT_TRUE(menu->geometry().contains(genie->frameGeometry())) << where;
    }
    QTemporaryDir layouts_;
};

TEST_F(CharacterOverAReport, ThePrintedLinesStayInSightWhileItAnnounces) {
    WriteCensus();
    modGlobals::OpenReportFile(modGlobals::ReportFilePath(QStringLiteral("Census.rpt")), {});
    modGlobals::ShowReport(false, QStringLiteral("24 Hour Census Report"), false, false);
    frmReportViewer* viewer = ui::Forms::Find<frmReportViewer>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([viewer] { return viewer->CRViewer1->ViewReady() && viewer->isVisible(); }, kPageSettleMs));
    // The figures stand where the character would, at the lower right of the window.
    const std::vector<std::pair<QString, QRect>> lines = PrintedLines(*viewer);
    ASSERT_GT(lines.size(), 1u);
    ASSERT_GT(lines.back().second.bottom(), menu->geometry().bottom() - 200);

    const QString words = QStringLiteral("There are available patients ready to be discharged.");
    genie->Show();
    genie->Play(QStringLiteral("announce"));
    genie->Speak(words);
    genie->FinishCurrent(); // from the raised arm to its words in the balloon
    ExpectAllInSight(*viewer, "its words in the balloon");

    // She scrolls down a screenful, as a click below the scroll bar's handle does: the lines below come up under
    // where the character stood.
    genie->Stop();
    genie->Speak(words);
    QScrollBar* bar = viewer->CRViewer1->Pages->verticalScrollBar();
    const int before = bar->value();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_GT(bar->value(), before);
    ExpectAllInSight(*viewer, "the page scrolled");
}

} // namespace
