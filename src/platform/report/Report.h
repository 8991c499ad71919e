#pragma once
// The report engine: a layout per file in Reports/ (our own JSON, described in Reports/README.md), its parameter
// fields filled by position, its named data sources read on the connection the caller gives it, laid out once as
// real pages that the preview, the printer and PDF files all paint alike; Excel workbooks get real cells.
#include "platform/report/Error.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QJsonObject;
class QPageLayout;
class QPainter;

namespace db {
class Connection;
}

namespace report {

struct Layout;
struct Pages;
struct OutlineEntry;

// A parameter field of a layout. It has no value until one is added.
class ParameterField {
public:
    explicit ParameterField(QString name) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    void AddCurrentValue(const QVariant& value) { value_ = value; }
    bool HasCurrentValue() const { return value_.has_value(); }
    // Null while the field has no value.
    QVariant CurrentValue() const { return value_.value_or(QVariant()); }

private:
    QString name_;
    std::optional<QVariant> value_;
};

// The log-on of one table; the engine reads every table on the connection its report was given.
struct LogOnInfo {
    QString serverName;
    QString database;
    QString userId;
    QString password;
};

// One named data source of a layout: SQL whose @Names are bound by name.
class Table {
public:
    Table(QString name, QString sql) : name_(std::move(name)), sql_(std::move(sql)) {}
    const QString& Name() const { return name_; }
    const QString& Sql() const { return sql_; }
    void SetLogOnInfo(const QString& server, const QString& database, const QString& user, const QString& password) {
        logOn_ = LogOnInfo{server, database, user, password};
    }
    const std::optional<LogOnInfo>& LogOn() const { return logOn_; }

private:
    QString name_;
    QString sql_;
    std::optional<LogOnInfo> logOn_;
};

class Report : public std::enable_shared_from_this<Report> {
public:
    ~Report();
    // Opens the layout of a file; the name is found without regard to case or to "\" versus "/".
    static std::shared_ptr<Report> Open(const QString& path);
    // A layout given as JSON text; pictures are looked for in `folder`.
    static std::shared_ptr<Report> FromJson(const QByteArray& json, const QString& name = QString(),
                                            const QString& folder = QString());

    const QString& Name() const { return name_; }
    const QString& FilePath() const { return filePath_; }
    // The report's name for people: the layout's caption, or else its file's name without the extension.
    QString Title() const;

    // The two texts that carry the hospital's name and address into the layout.
    void SetHospitalName(const QString& value) { hospitalName_ = value; }
    void SetHospitalAddress(const QString& value) { hospitalAddress_ = value; }
    const QString& HospitalName() const { return hospitalName_; }
    const QString& HospitalAddress() const { return hospitalAddress_; }

    // The connection the data sources are read on; a subreport without one reads on its report's, a report
    // without one on the run's connection.
    void SetConnection(db::Connection* connection) { connection_ = connection; }
    // A report of a period that has not come yet: its statements and its subreports' give no rows, so the pages
    // list and count nobody and say there are no records.
    void SetNothingToRead(bool nothing) { nothingToRead_ = nothing; }

    std::vector<Table>& Tables() { return tables_; }
    std::vector<ParameterField>& ParameterFields() { return parameters_; }
    const ParameterField& Parameter(const QString& name) const;
    QStringList SubreportNames() const;
    // The subreport of that name (case-insensitive); throws when the layout holds none.
    std::shared_ptr<Report> OpenSubreport(const QString& name);

    // The progress window of a print; a direct print switches it off.
    bool DisplayProgressDialog = true;

    // Reads the data and lays the pages out (once; Refresh does it again).
    const Pages& Laid();
    // The pages are there already: showing or printing them reads nothing more.
    bool IsLaid() const { return pages_ != nullptr; }
    int PageCount();
    // Every text line of the pages, without the page marks: for reading a report in a test.
    QStringList PrintedLines();
    // The pages as text with their page marks: what golden files hold.
    QStringList PageText();
    void Refresh();
    // What does not fit on the laid-out pages: a text wider than its box or broken inside a word, a field cut at
    // its height, anything off the paper. Empty when every text stands whole inside its box.
    QStringList Misfits();
    // Group headers with their levels and pages, in print order: the viewer's group tree.
    const std::vector<OutlineEntry>& GroupOutline();
    bool Landscape() const;
    QPageLayout PageLayout() const;

    void PaintPage(QPainter& painter, int page, double scale);
    // To the default printer without a dialog. With no printer the report is saved as a PDF in the spool folder
    // and the nurse is told where. Returns the printer's name or the saved file's path.
    QString PrintOut();
    void ExportPdf(const QString& path);
    void ExportXlsx(const QString& path);

private:
    friend class Run;
    Report();
    void Read(const QJsonObject& object, const QString& folder);
    // A fresh report of the same layout, sharing the layout as read: no values, no pages.
    std::shared_ptr<Report> Copy(Report* parent) const;

    QString name_;
    QString caption_;
    bool isSubreport_ = false;
    bool embedded_ = false; // printed from a band of its report, not after it
    QString filePath_;
    QString hospitalName_;
    QString hospitalAddress_;
    db::Connection* connection_ = nullptr;
    bool nothingToRead_ = false;
    Report* parent_ = nullptr;
    std::shared_ptr<const Layout> layout_; // as read from the file; never changed after, so copies share it
    std::vector<Table> tables_;
    std::vector<ParameterField> parameters_;
    std::vector<std::shared_ptr<Report>> subreports_;
    std::unique_ptr<Pages> pages_;
};

// Where a layout path leads: the same file found without regard to case or slashes; the test folder first when
// one is set. Empty when no such file exists.
QString ResolveLayoutPath(const QString& path);
// Tests point the engine at a folder of their own: a layout's file name is looked up there first. Empty: none.
void SetLayoutFolder(const QString& folder);
// Where direct prints go when the workstation has no printer.
QString SpoolFolder();
// The clock of the print date on the pages (the machine's clock unless set; tests fix it). Empty: the machine's.
void SetPrintClock(std::function<QDateTime()> clock);
// The printer direct prints go to: the system's default unless set. An empty name means there is none.
void SetPrinterChoice(std::function<QString()> choice);

} // namespace report
