// The chart's "Nurses Activity Request" tab: the patient's cancelled, pending and processed requests, the
// withdrawal of a pending request, the assessments entered, and the enlarging of one list over the tab.
#include "chart/frmFinal.h"
#include "components/FamilyComponents.h"
#include "core/Charging.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "shell/ReportWrapper.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVector>
#include <array>
#include <cmath>
#include <vector>

using namespace modGlobals;

namespace {

// Design places, in twips, of what the arrangement leaves alone.
constexpr int kMargin = 90;
constexpr int kPictureTop = 60;
constexpr int kGridTop = 400;
constexpr int kPicture = 300;
constexpr int kListInFrameLeft = 75;
constexpr int kListInFrameTop = 240;

const char* const kPendingReport = "List_Of_All_PendingRequest_ByAll_Station.Rpt";

// The request grids' columns 1 to 11: heading and the service's field shown there.
struct RequestColumn {
    const char* heading;
    const char* field;
};
constexpr RequestColumn kRequestColumns[11] = {{"ITEM DESCRIPTION", "ITEM DESCRIPTION"},
                                               {"QTY", "QTY"},
                                               {"DEPT", "Dept"},
                                               {"REQUEST DATE/TIME", "Request Date/Time"},
                                               {"Code", "Code"},
                                               {"REQUESTED BY", "REQUESTED BY"},
                                               {"PROCESS DATE/TIME", "PROCESS DATE/TIME"},
                                               {"PROCESSED BY", "PROCESSED BY"},
                                               {"RESULT DATE/TIME", "RESULT DATE/TIME"},
                                               {"RESULT BY", "RESULT BY"},
                                               {"REMARKS", "Remarks"}};

int Twips(int pixels) {
    return ui::PixelsToTwips(pixels);
}

// A share of the grid's width, as the widths were always computed: in single precision, halves to even.
int Share(int width, int parts) {
    return static_cast<int>(std::nearbyint(static_cast<float>(width) / static_cast<float>(parts)));
}

// Places a control by twips; a tab too small for its margins gives empty controls rather than negative ones.
void Place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(ui::TwipsToPixels(left), ui::TwipsToPixels(top), std::max(0, ui::TwipsToPixels(width)),
                   std::max(0, ui::TwipsToPixels(height)));
}
void Move(QWidget* w, double left, double top) {
    w->move(ui::TwipsToPixels(left), ui::TwipsToPixels(top));
}
void Resize(QWidget* w, double width, double height) {
    w->resize(std::max(0, ui::TwipsToPixels(width)), std::max(0, ui::TwipsToPixels(height)));
}

// The rows of a recordset shown as they come: its columns from column 1 on under its own field names.
void BindRecordset(ui::FlexGrid& grid, const db::Recordset& rs) {
    const int fields = rs.FieldCount();
    const auto rows = static_cast<int>(rs.RecordCount());
    // The fixed column's new cells are made quietly as well: the view hears of the whole grid once.
    const ui::FlexGrid::BulkFill filling(grid);
    grid.SetCols(fields + 1);
    grid.SetRows(std::max(rows, 1) + 1);
    const QStringList& names = rs.FieldNames();
    grid.SetRowTexts(0, 1, fields, [&names](int c) -> const QString& { return names[c]; });
    for (int r = 0; r < rows; ++r) {
        const auto& values = rs.RowAt(r);
        grid.SetRowTexts(r + 1, 1, fields,
                         [&values](int c) { return db::VariantText(values[static_cast<size_t>(c)]); });
    }
}

// A format string read into its columns: "|" separates the headings and "<" aligns a column left.
struct FormatColumn {
    QString heading;
    Qt::Alignment alignment;
};
std::vector<FormatColumn> ReadFormatString(const QString& format) {
    std::vector<FormatColumn> columns;
    for (QString heading : format.split(u'|')) {
        const bool left = heading.startsWith(u'<');
        if (left) heading.remove(0, 1);
        columns.push_back({heading, (left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter});
    }
    return columns;
}

// A grid's layout replaced by a format string's, each column as wide as its heading.
void ApplyFormatString(ui::FlexGrid& grid, const std::vector<FormatColumn>& format) {
    grid.ClearCells();
    grid.SetCols(static_cast<int>(format.size()));
    grid.SetRows(2);
    for (int c = 0; c < static_cast<int>(format.size()); ++c) {
        const FormatColumn& column = format[static_cast<size_t>(c)];
        grid.SetTextMatrix(0, c, column.heading);
        if (auto* item = grid.item(0, c)) item->setTextAlignment(column.alignment);
        grid.SetColWidth(c, Twips(grid.TextWidth(column.heading) + 8));
    }
}

// The frame reacts to a click anywhere on it, as the grids' pictures do.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> click) : QObject(parent), click_(std::move(click)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) click_();
        return false;
    }

private:
    std::function<void()> click_;
};

// The tab keeps its arrangement when the chart is resized, unless a list is enlarged over it.
class ResizeFilter : public QObject {
public:
    ResizeFilter(QObject* parent, std::function<void()> resized) : QObject(parent), resized_(std::move(resized)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) resized_();
        return false;
    }

private:
    std::function<void()> resized_;
};

// The tab's room in twips. A page not shown yet has not been given its size: it will have the tab's, less the
// tab strip.
QSize ActivityRoom(QTabWidget* tab) {
    QWidget* page = tab->widget(1);
    const QSize px = page->isVisible()
                         ? page->size()
                         : QSize(tab->width() - 4, tab->height() - tab->tabBar()->sizeHint().height() - 4);
    return {Twips(px.width()), Twips(px.height())};
}

// Where the shown columns stand among a list's fields. Every list of the service comes with the same fields: their
// places are looked up again only for fields that differ from the last list's.
const std::array<int, 11>& RequestFieldPlaces(const db::Recordset& rs) {
    static const auto fields = text::LatinTexts(kRequestColumns, &RequestColumn::field);
    static QStringList namesOfPlaces;
    static std::array<int, 11> places;
    if (namesOfPlaces.isEmpty() || namesOfPlaces != rs.FieldNames()) {
        std::array<int, 11> found;
        for (size_t c = 0; c < found.size(); ++c) {
            found[c] = rs.IndexOf(fields[c]);
            if (found[c] < 0) rs.Fields(fields[c]); // a missing field fails here, as it would on the first row
        }
        places = found;
        namesOfPlaces = rs.FieldNames();
    }
    return places;
}

components::clsRequest& RequestService() {
    if (!NurseRequestService)
        throw db::Error(QStringLiteral("Cannot create object Fennomar.clsRequest. Register this DLL."));
    return *NurseRequestService;
}

void CancellationWarning(const std::exception& error) {
    ui::MsgBox(ErrorMessageText(QStringLiteral("Error while cancelling request. "), error), ui::Buttons::OKOnly,
               QStringLiteral("Warning"), ui::Icon::Information);
}

} // namespace

void frmFinal::BuildActivityTab(QWidget* page) {
    const auto grid = [page](const QString& name) {
        auto* g = new ui::FlexGrid(page);
        g->setObjectName(name);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        return g;
    };
    const auto picture = [page](const QString& name, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(page);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setIcon(page->style()->standardIcon(icon));
        b->setFixedSize(ui::TwipsToPixels(kPicture), ui::TwipsToPixels(kPicture));
        return b;
    };
    for (int i = 0; i < 3; ++i) {
        mshflexProcessed[i] = grid(QStringLiteral("mshflexProcessed_%1").arg(i));
        connect(mshflexProcessed[i], &QTableWidget::cellDoubleClicked, this,
                [this, i] { mshflexProcessed_DblClick(i); });
    }
    mshflexProcessed[0]->setToolTip(QStringLiteral("Cancelled Requests"));
    mshflexProcessed[1]->setToolTip(QStringLiteral("Pending Requests (double-click to cancel)"));
    mshflexProcessed[2]->setToolTip(QStringLiteral("Processed Requests"));
    for (int i = 0; i < 4; ++i) {
        imgRequest[i] = picture(QStringLiteral("imgRequest_%1").arg(i),
                                i == 0 ? QStyle::SP_FileDialogDetailedView : QStyle::SP_TitleBarMaxButton);
        connect(imgRequest[i], &QToolButton::clicked, this, [this, i] { imgRequest_Click(i); });
    }
    imgRequest[1]->setToolTip(QStringLiteral("Cancelled Requests"));
    imgRequest[2]->setToolTip(QStringLiteral("Pending Requests"));
    imgRequest[3]->setToolTip(QStringLiteral("Processed Requests"));
    const QString pendingTips[2] = {QStringLiteral("View All Pending Request in current Station"),
                                    QStringLiteral("View All Pending Request in All Station")};
    const QString pendingLabels[2] = {QStringLiteral("Pending Requests Current Station"),
                                      QStringLiteral("Pending Requests All Station")};
    // The report of pending requests is offered only once its layout is installed.
    const bool reportInstalled =
        !report::ResolveLayoutPath(ReportFilePath(QString::fromLatin1(kPendingReport))).isEmpty();
    for (int i = 0; i < 2; ++i) {
        imgPendingRequest[i] =
            picture(QStringLiteral("imgPendingRequest_%1").arg(i), QStyle::SP_FileDialogContentsView);
        imgPendingRequest[i]->setToolTip(pendingTips[i]);
        imgPendingRequest[i]->setEnabled(reportInstalled);
        connect(imgPendingRequest[i], &QToolButton::clicked, this, [this, i] { imgPendingRequest_Click(i); });
        lblPendingRequest[i] = new QLabel(pendingLabels[i], page);
        lblPendingRequest[i]->setObjectName(QStringLiteral("lblPendingRequest_%1").arg(i));
        lblPendingRequest[i]->adjustSize();
    }
    // The two captions are drawn alike, as wide as the longer one: the second picture is placed by that width.
    const int captionWidth = std::max(lblPendingRequest[0]->width(), lblPendingRequest[1]->width());
    for (QLabel* label : lblPendingRequest)
        label->setFixedWidth(captionWidth);

    fraList = new QGroupBox(QStringLiteral("List of Assessment Entered"), page);
    fraList->setObjectName(QStringLiteral("fraList"));
    fraList->installEventFilter(new ClickFilter(fraList, [this] { fraList_Click(); }));
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexList->move(ui::TwipsToPixels(kListInFrameLeft), ui::TwipsToPixels(kListInFrameTop));
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->move(ui::TwipsToPixels(kListInFrameLeft), ui::TwipsToPixels(kListInFrameTop));
    txtMessage->resize(ui::TwipsToPixels(3000), txtMessage->sizeHint().height());
    txtMessage->hide();

    cmdView[0] = new QPushButton(QStringLiteral("Refresh"), page);
    cmdView[0]->setObjectName(QStringLiteral("cmdView_0"));
    cmdView[0]->resize(ui::TwipsToPixels(1200), ui::TwipsToPixels(400));
    connect(cmdView[0], &QPushButton::clicked, this, [this] { cmdView_Click(0); });

    ProgressBarMeter = new QProgressBar(pctMeter);
    ProgressBarMeter->setObjectName(QStringLiteral("ProgressBarMeter"));
    ProgressBarMeter->setRange(0, 100);
    ProgressBarMeter->setValue(0);
    pctMeter->layout()->addWidget(ProgressBarMeter);

    // Design places of what the arrangement does not move.
    Move(imgRequest[1], kMargin, kPictureTop);
    Move(imgRequest[2], kMargin, kPictureTop);
    Move(mshflexProcessed[0], kMargin, kGridTop);
    Move(mshflexProcessed[1], kMargin, kGridTop);
    Move(mshflexProcessed[2], kMargin, kGridTop);
    Move(imgRequest[3], kMargin, kGridTop);
    Move(fraList, kMargin, kGridTop);
    page->installEventFilter(new ResizeFilter(page, [this] {
        if (!ActivityGridEnlarged) ArrangeActivityGrids();
    }));
    for (int i = 0; i < 3; ++i)
        LayOutRequestGrid(i, 0);
}

// ---- loading -----------------------------------------------------------------------------------------------

void frmFinal::LayOutRequestGrid(int Index, int codeWidthExtra) {
    ui::FlexGrid& grid = *mshflexProcessed[Index];
    const bool pending = Index == 1;
    grid.ClearCells();
    grid.SetRows(2);
    grid.SetCols(pending ? 13 : 12);
    const int W = Twips(grid.width());
    const int widths[12] = {1,           3000, Share(W, 13), Share(W, 13), 2000,        Share(W, 13) + codeWidthExtra,
                            Share(W, 5), 2000, Share(W, 5),  2000,         Share(W, 5), 3000};
    for (int c = 0; c < 12; ++c) {
        // The process and result columns mean nothing for a request nobody has taken up.
        if (pending && c >= 7 && c <= 10)
            grid.HideCol(c, widths[c]);
        else
            grid.SetColWidth(c, widths[c]);
    }
    if (pending) grid.SetColWidth(12, 1000);
    static const auto headings = text::LatinTexts(kRequestColumns, &RequestColumn::heading);
    grid.SetRowTexts(0, 1, 11, [](int c) -> const QString& { return headings[static_cast<size_t>(c)]; });
}

void frmFinal::LoadPendingGrid(const db::Recordset& rs) {
    ui::FlexGrid& grid = *mshflexProcessed[1];
    if (rs.Eof()) {
        grid.SetRows(2);
        grid.setEnabled(false);
        return;
    }
    // The widths given before the rows arrive stay, and the rows keep them: only a column given no width at all is
    // hidden now, as giving each column its width again does.
    const int laidOut = grid.Cols();
    BindRecordset(grid, rs);
    for (int c = 0; c < std::min(grid.Cols(), laidOut); ++c)
        if (grid.columnWidth(c) == 0) grid.SetColWidth(c, 0);
    grid.setEnabled(true);
}

// An empty list takes its short layout straight away.
void frmFinal::LoadRequestGrid(int Index, db::Recordset rs) {
    ui::FlexGrid& grid = *mshflexProcessed[Index];
    const ui::FlexGrid::Refill refilling(grid);
    // The view hears of the list once, laid out and filled, not of every heading on the way.
    const ui::FlexGrid::BulkFill filling(grid);
    if (rs.Eof()) {
        static const std::vector<FormatColumn> emptyList =
            ReadFormatString(QStringLiteral(" |<ITEM DESCRIPTION                                     |QTY|DEPT|"
                                            "<DATE/TIME                     |<Code"));
        ApplyFormatString(grid, emptyList);
        grid.setEnabled(false);
        return;
    }
    LayOutRequestGrid(Index, 0);
    const auto count = rs.RecordCount();
    const std::array<int, 11>& columns = RequestFieldPlaces(rs);
    int shown = -1;
    grid.SetRows(static_cast<int>(count) + 1);
    for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
        // The meter moves in tenths: each step repaints it.
        const int percent = static_cast<int>((rs.AbsolutePosition() + 1) * 100 / count);
        if (percent / 10 != shown / 10 || percent == 100) ProgressBarMeter->setValue(shown = percent);
        const auto& values = rs.RowAt(rs.AbsolutePosition());
        grid.SetRowTexts(row, 1, 11, [&values, &columns](int c) {
            return db::TextOf(values[static_cast<size_t>(columns[static_cast<size_t>(c)])]);
        });
    }
    // A grid that came back empty before is usable again once it has rows.
    grid.setEnabled(true);
}

void frmFinal::LoadAssessmentList(const db::Recordset* read) {
    const ui::FlexGrid::Refill refilling(*mshflexList);
    const ui::FlexGrid::BulkFill filling(*mshflexList);
    mshflexList->ClearCells();
    mshflexList->SetRows(2);
    mshflexList->SetCols(12);
    // A list that could not be read stays empty.
    if (!read) return;
    const db::Recordset& rs = *read;
    const int widths[12] = {1, 0, 0, 1000, 0, ShowAmounts ? 3000 : 0, 0, 0, 2500, 1000, -1, 1000};
    BindRecordset(*mshflexList, rs);
    for (int c = 0; c < std::min(12, mshflexList->Cols()); ++c)
        if (widths[c] >= 0) mshflexList->SetColWidth(c, widths[c]);
    if (rs.Eof()) {
        txtMessage->show();
        txtMessage->raise();
    } else {
        txtMessage->hide();
        mshflexList->SetRow(1);
    }
}

struct frmFinal::ActivityLists {
    std::array<db::Recordset, 3> requests;
    db::Recordset assessments;
};

namespace {

// The admission's requests of all three lists, in one reading.
std::array<db::Recordset, 3> ReadRequests(const QString& IdNum) {
    Db().SetCursorLocation(3);
    return RequestService().GetRequestsOfEveryKind(Db().ConnectionString(), IdNum);
}

db::Recordset ReadAssessments(const QString& IdNum) {
    return Db().Open(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus ?"), {IdNum});
}

} // namespace

void frmFinal::Get_CanPenProc() {
    activityListsRead_.reset();
    try {
        const db::ReadTransaction reads(Db());
        std::array<db::Recordset, 3> lists;
        try {
            lists = ReadRequests(txtId->text());
        } catch (...) {
            // The lists are left empty for this patient, as their loads would have left them.
            if (!ActivityGridEnlarged) ArrangeActivityGrids();
            for (int i : {1, 0, 2})
                LayOutRequestGrid(i, 0);
            throw;
        }
        std::optional<db::Recordset> assessments;
        try {
            assessments = ReadAssessments(txtId->text());
        } catch (...) {
            // The requests are shown all the same; the assessments' list is left empty.
            FillActivityGrids(std::move(lists), nullptr);
            throw;
        }
        FillActivityGrids(std::move(lists), &*assessments);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmFinal::FillActivityGrids(std::array<db::Recordset, 3> requests, const db::Recordset* assessments) {
    // A tab not shown yet has its size but has not been arranged to it: the column widths follow the grids.
    if (!ActivityGridEnlarged) ArrangeActivityGrids();
    {
        const ui::FlexGrid::Refill pending(*mshflexProcessed[1]);
        // The view hears of the pending list once, laid out and filled.
        const ui::FlexGrid::BulkFill filling(*mshflexProcessed[1]);
        LayOutRequestGrid(1, 0);
        LoadPendingGrid(requests[1]);
    }
    LoadRequestGrid(0, std::move(requests[0]));
    LoadRequestGrid(2, std::move(requests[2]));
    LoadAssessmentList(assessments);
}

void frmFinal::ReadActivityLists() {
    activityListsRead_.reset();
    if (tabSSTab1->currentIndex() == 1) {
        ShowMeter();
        Get_CanPenProc();
        pctMeter->hide();
        return;
    }
    // Behind another tab the grids are not filled for nothing: the patient may never be looked at there. A reading
    // that fails is left to the usual load, which tells the nurse.
    try {
        const db::ReadTransaction reads(Db());
        auto read = std::make_shared<ActivityLists>();
        read->requests = ReadRequests(txtId->text());
        read->assessments = ReadAssessments(txtId->text());
        activityListsRead_ = std::move(read);
    } catch (const std::exception&) {
        Get_CanPenProc();
    }
}

void frmFinal::ShowActivityListsRead() {
    if (!activityListsRead_) return;
    const std::shared_ptr<ActivityLists> read = std::exchange(activityListsRead_, nullptr);
    ShowMeter();
    FillActivityGrids(std::move(read->requests), &read->assessments);
    pctMeter->hide();
}

void frmFinal::Reload_PendingRequests() {
    // The header's reading, not shown yet, goes to the grids first: it must not come over this newer pending list.
    ShowActivityListsRead();
    if (!ActivityGridEnlarged) ArrangeActivityGrids();
    const ui::FlexGrid::Refill refilling(*mshflexProcessed[1]);
    const ui::FlexGrid::BulkFill filling(*mshflexProcessed[1]);
    LayOutRequestGrid(1, 200);
    Db().SetCursorLocation(3);
    LoadPendingGrid(RequestService().GetRequests(Db().ConnectionString(), txtId->text(), QStringLiteral("2")));
}

void frmFinal::cmdView_Click(int Index) {
    if (Index == 0) Get_CanPenProc();
}

// ---- withdrawing a pending request -------------------------------------------------------------------------

void frmFinal::mshflexProcessed_DblClick(int Index) {
    if (Index != 1) {
        Get_CanPenProc();
        return;
    }
    ui::FlexGrid& grid = *mshflexProcessed[1];
    const int row = grid.Row();
    if (row < 1 || row >= grid.Rows() || text::Trim(grid.TextMatrix(row, 1)).isEmpty()) return;
    const QString item = grid.TextMatrix(row, 1);
    const QString key = text::Trim(grid.TextMatrix(row, grid.Cols() - 1));
    // What the list showed of the request her question is about: it is cancelled only while it still reads so.
    QStringList shown;
    for (int c = 1; c < grid.Cols(); ++c)
        shown << grid.TextMatrix(row, c);
    try {
        const db::SaveNotice notice(QStringLiteral("The request ") + text::Trim(item) +
                                    QStringLiteral(" was not cancelled."));
        if (clsParameters::Shared().DisableLBCancellation &&
            text::Trim(grid.TextMatrix(row, 3)) == QStringLiteral("LB")) {
            ui::MsgBox(
                QStringLiteral("Sorry, cancellation of laboratory requests was disabled by your administrator."
                               "\r\n\r\nPlease notify the laboratory department to do the cancellation instead."),
                ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
            return;
        }
        if (!CheckUserRight(rights::CancelRequestedExams)) return;
        if (!CheckRequestRevocable(key) &&
            ui::MsgBox(QStringLiteral("Are you sure you want to cancel ") + item + QStringLiteral("?"),
                       ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) == ui::Answer::Yes &&
            validation::AskUserUntilAccepted(
                QStringLiteral("Request was not cancelled! \r\nAre you sure you want to cancel ") + item +
                    QStringLiteral("?"),
                validation::ValidationMode::Cancellation))
            RevokeRequest(key, shown);
    } catch (const std::exception& e) {
        CancellationWarning(e);
        return;
    }
    Get_CanPenProc();
}

bool frmFinal::RevokeRequest(const QString& requestKey, const QStringList& shown) {
    // The request is read again through the lock and compared with the row her question was about; the procedure
    // then withdraws it only while it is still pending. A department that took it up since the check keeps it, and
    // the nurse learns who did.
    qint64 changed = 0;
    bool changedElsewhere = false;
    {
        db::Transaction cancel(Db());
        const QStringList now = RequestService().PendingRequestAsListed(Db(), txtId->text(), requestKey);
        changedElsewhere = !now.isEmpty() && now != shown;
        if (!changedElsewhere)
            changed = Db().Execute(QStringLiteral("STATION..sp_Nurse_Revoke_Request ?, ?, ?"),
                                   {requestKey, ValidatedUserID, ValidationRemarks});
        if (changed != 0) cancel.Commit();
    }
    if (changedElsewhere) {
        ui::TellChangedBeforeItWent(QStringLiteral("this request"), ui::Gone::Cancelled);
        return false;
    }
    if (changed != 0) return true;
    if (!CheckRequestRevocable(requestKey))
        ui::MsgBox(QStringLiteral("Request was not cancelled!"), ui::Buttons::OKOnly, QStringLiteral("Notification"),
                   ui::Icon::Information);
    return false;
}

// ---- the pending-requests report -----------------------------------------------------------------------------

void frmFinal::imgPendingRequest_Click(int Index) {
    try {
        OpenReportFile(ReportFilePath(QString::fromLatin1(kPendingReport)), {Index == 0 ? StationCode : QString()});
        ShowReport(false,
                   Index == 0 ? QStringLiteral("List of All Pending Requests By Station")
                              : QStringLiteral("List of All Pending Requests By All Station"),
                   false, false);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// ---- arrangement -------------------------------------------------------------------------------------------

void frmFinal::ArrangeActivityGrids() {
    const QSize room = ActivityRoom(tabSSTab1);
    const double H = room.height();
    const double W = room.width();
    const double picture = Twips(imgRequest[2]->height());
    const auto height = [](QWidget* w) { return static_cast<double>(Twips(w->height())); };
    const auto width = [](QWidget* w) { return static_cast<double>(Twips(w->width())); };

    Move(cmdView[0], W - width(cmdView[0]) - 200, H - height(cmdView[0]) - 200);

    const double halfWidth = (W - 1300) / 2;
    const double pendingLeft = W - halfWidth - 1300;
    Place(mshflexProcessed[1], pendingLeft, kGridTop, halfWidth, (H - 800) / 2 - picture - 500);
    Move(imgRequest[2], pendingLeft, kPictureTop);

    const double reportsHeight = (H - 800) / 2 - picture;
    const double reportsTop = H - 200 - reportsHeight;
    Place(fraReports, pendingLeft, reportsTop, halfWidth, reportsHeight);
    const double img0Top = reportsTop - height(imgRequest[0]) - 50;
    Move(imgRequest[0], pendingLeft, img0Top);
    const double pendingTop = img0Top - height(imgRequest[0]) - 50;
    Move(imgPendingRequest[0], pendingLeft, pendingTop);
    const double label0Left = pendingLeft + width(imgPendingRequest[0]) + 50;
    Move(lblPendingRequest[0], label0Left, pendingTop);
    const double img1Left = label0Left + width(lblPendingRequest[1]) + width(imgPendingRequest[1]);
    Move(imgPendingRequest[1], img1Left, pendingTop);
    Move(lblPendingRequest[1], img1Left + width(imgPendingRequest[1]) + 50, pendingTop);

    const double thirdHeight = (H - 800) / 3 - picture;
    const double leftWidth = halfWidth - 200;
    Resize(mshflexProcessed[0], leftWidth, thirdHeight);
    const double listTop = H - 200 - thirdHeight;
    Place(fraList, kMargin, listTop, leftWidth, thirdHeight);
    Resize(mshflexList, leftWidth - 150, thirdHeight - 300);
    const double processedTop = listTop - thirdHeight - 200;
    Place(mshflexProcessed[2], kMargin, processedTop, leftWidth, thirdHeight);
    Move(imgRequest[3], kMargin, processedTop - height(imgRequest[3]) - 100);
}

void frmFinal::imgRequest_Click(int Index) {
    if (Index < 1 || Index > 3) return;
    const QSize room = ActivityRoom(tabSSTab1);
    const double H = room.height();
    const double W = room.width();
    ui::FlexGrid* grid = mshflexProcessed[Index - 1];
    if (!ActivityGridEnlarged) {
        switch (Index) {
        case 1:
            Resize(grid, W - 1300, H - 800);
            imgRequest[2]->hide();
            break;
        case 2:
            Place(grid, kMargin, Twips(grid->y()), W - 1300, H - 800);
            Move(imgRequest[2], kMargin, Twips(imgRequest[2]->y()));
            imgRequest[1]->hide();
            mshflexProcessed[0]->hide();
            break;
        default:
            Place(grid, Twips(grid->x()), 660, W - 1300, H - 800);
            Move(imgRequest[3], Twips(imgRequest[3]->x()), 360);
            for (QWidget* w : {static_cast<QWidget*>(imgRequest[1]), static_cast<QWidget*>(imgRequest[2]),
                               static_cast<QWidget*>(mshflexProcessed[0]), static_cast<QWidget*>(mshflexProcessed[1]),
                               static_cast<QWidget*>(fraReports)})
                w->hide();
            break;
        }
        grid->raise();
        imgRequest[Index]->raise();
    } else {
        ArrangeActivityGrids();
        switch (Index) {
        case 1:
            imgRequest[2]->show();
            break;
        case 2:
            imgRequest[1]->show();
            mshflexProcessed[0]->show();
            break;
        default:
            for (QWidget* w : {static_cast<QWidget*>(imgRequest[1]), static_cast<QWidget*>(imgRequest[2]),
                               static_cast<QWidget*>(mshflexProcessed[0]), static_cast<QWidget*>(mshflexProcessed[1]),
                               static_cast<QWidget*>(fraReports)})
                w->show();
            break;
        }
    }
    ActivityGridEnlarged = !ActivityGridEnlarged;
}

void frmFinal::fraList_Click() {
    const QSize room = ActivityRoom(tabSSTab1);
    const double H = room.height();
    const double W = room.width();
    const QList<QWidget*> covered = {imgRequest[1],       imgRequest[2],       mshflexProcessed[0],
                                     mshflexProcessed[1], mshflexProcessed[2], fraReports};
    if (!ActivityGridEnlarged) {
        Place(fraList, Twips(fraList->x()), 0, W - 1300, H - 800);
        Resize(mshflexList, Twips(fraList->width()) - 250, Twips(fraList->height()) - 500);
        for (QWidget* w : covered)
            w->hide();
        fraList->raise();
    } else {
        ArrangeActivityGrids();
        for (QWidget* w : covered)
            w->show();
    }
    ActivityGridEnlarged = !ActivityGridEnlarged;
}
