#pragma once
// The report engine: a layout per file in Reports/ (our own JSON, described in Reports/README.md), its parameter
// fields filled by position, its data read on the run's shared connection, printed through QTextDocument to the
// preview, the default printer (or a spooled PDF), a PDF file or an Excel workbook.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QJsonObject;
class QPagedPaintDevice;
class QTextDocument;

namespace report {

// A layout that cannot be found, read or printed, or a name it does not hold.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description) : std::runtime_error(description.toStdString()) {}
};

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

// The log-on of one table; the engine reads every table on the run's shared connection.
struct LogOnInfo {
    QString serverName;
    QString database;
    QString userId;
    QString password;
};

// One data source of a layout: its SQL with "?" bound in order to the named values.
class Table {
public:
    Table(QString name, QString sql, QStringList bind)
        : name_(std::move(name)), sql_(std::move(sql)), bind_(std::move(bind)) {}
    const QString& Name() const { return name_; }
    const QString& Sql() const { return sql_; }
    const QStringList& Bind() const { return bind_; }
    void SetLogOnInfo(const QString& server, const QString& database, const QString& user, const QString& password) {
        logOn_ = LogOnInfo{server, database, user, password};
    }
    const std::optional<LogOnInfo>& LogOn() const { return logOn_; }

private:
    QString name_;
    QString sql_;
    QStringList bind_;
    std::optional<LogOnInfo> logOn_;
};

// One printed line of a report: its cells as printed text, with the raw values of detail and total cells.
struct PrintedRow {
    enum class Kind { Title, Header, ColumnHeader, GroupHeader, Detail, GroupFooter, Total, Footer };
    Kind kind = Kind::Detail;
    QString subreport; // empty in the main report
    int level = 0;     // the group level of group headers and footers
    QStringList cells;
    QVariantList values;
    QString Text() const { return cells.join(QStringLiteral(" | ")); }
};

struct Layout;

class Report : public std::enable_shared_from_this<Report> {
public:
    ~Report();
    // Opens the layout of a file; the name is found without regard to case or to "\" versus "/".
    static std::shared_ptr<Report> Open(const QString& path);
    // A layout given as JSON text (tests, subreports).
    static std::shared_ptr<Report> FromJson(const QByteArray& json, const QString& name = QString());

    const QString& Name() const { return name_; }
    const QString& FilePath() const { return filePath_; }

    // The two texts that carry the hospital's name and address into the layout.
    void SetHospitalName(const QString& value) { hospitalName_ = value; }
    void SetHospitalAddress(const QString& value) { hospitalAddress_ = value; }
    const QString& HospitalName() const { return hospitalName_; }
    const QString& HospitalAddress() const { return hospitalAddress_; }

    std::vector<Table>& Tables() { return tables_; }
    std::vector<ParameterField>& ParameterFields() { return parameters_; }
    const ParameterField& Parameter(const QString& name) const;
    QStringList SubreportNames() const;
    // The subreport of that name (case-insensitive); throws when the layout holds none.
    std::shared_ptr<Report> OpenSubreport(const QString& name);

    // The progress window of a print; a direct print switches it off.
    bool DisplayProgressDialog = true;

    // Reads the data (once; Refresh reads again) and lays out every printed row, subreports after the details.
    const std::vector<PrintedRow>& PrintedRows();
    // The printed rows as "cell | cell" texts, for reading a report in a test.
    QStringList PrintedLines();
    void Refresh();
    // Group header texts with their levels, in print order: the outline of the viewer's group tree.
    std::vector<std::pair<int, QString>> GroupOutline();
    bool Landscape() const;

    // The printed rows as a rich-text document (owned by the caller).
    std::unique_ptr<QTextDocument> Document();
    void PrintTo(QPagedPaintDevice& device);
    // To the default printer without a dialog; with no printer, to a PDF in the spool folder. Returns where it went:
    // the printer's name or the spooled file's path.
    QString PrintOut();
    void ExportPdf(const QString& path);
    void ExportXlsx(const QString& path);

private:
    Report();
    void Read(const QJsonObject& object);
    void Render();

    QString name_;
    bool isSubreport_ = false;
    QString filePath_;
    QString hospitalName_;
    QString hospitalAddress_;
    std::unique_ptr<Layout> layout_;
    std::vector<Table> tables_;
    std::vector<ParameterField> parameters_;
    std::vector<std::shared_ptr<Report>> subreports_;
    std::optional<std::vector<PrintedRow>> printed_;
};

// Where a layout path leads: the same file found without regard to case or slashes; the test folder first when
// one is set. Empty when no such file exists.
QString ResolveLayoutPath(const QString& path);
// Tests point the engine at a folder of their own: a layout's file name is looked up there first. Empty: none.
void SetLayoutFolder(const QString& folder);
// Where direct prints go when the workstation has no printer.
QString SpoolFolder();

} // namespace report
