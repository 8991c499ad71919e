#pragma once
// The exam catalogues the chart offers and the items of its exam lists. An item keeps the fixed-width text the
// nurse sees, and carries its department, section, code and description as item data, which every consumer reads.
#include <QListWidgetItem>
#include <QSet>
#include <QString>

#include <memory>
#include <string>

class QListWidget;
class QWidget;

namespace chart {

enum ExamItemRole { DeptRole = Qt::UserRole + 1, SectionRole, CodeRole, DescriptionRole };

struct ExamItem {
    QString dept;
    QString section;
    QString code;
    QString description;
};

// The catalogue's description as listed: capital first letter, the rest small, at most 45 characters, trimmed.
QString DisplayDescription(const QString& description);
// "description…(50) LB SEC CODE" for the laboratory, "description…(50) XR CODE" for the others.
QString LabItemText(const QString& description, const QString& section, const QString& code);
QString ExamItemText(const QString& description, const QString& tag, const QString& code);
// The department's name, 100 blanks, then its code, so the name alone shows.
QString DepartmentItemText(const QString& name, const QString& revenueId);

// The place of a text in an exam list: alphabetical whatever the letter case, as QString's case-insensitive
// comparison orders texts. Worked out once per text, since a catalogue of thousands is sorted at each sign-in.
class ListedOrder {
public:
    explicit ListedOrder(const QString& text);
    bool operator<(const ListedOrder& other) const;

private:
    QString text_;
    std::string folded_; // the small letters of a plain ASCII text; empty otherwise
    bool plain_ = false;
};

ExamItem ItemOf(const QListWidgetItem* item);
// The items of one filled list that carry a tick, so that the next patient's list is cleared of them without
// visiting every exam of the catalogue.
using TickedItems = std::shared_ptr<QSet<QListWidgetItem*>>;

// Lists keep their items in the alphabetical order of their texts, whatever the letter case. An item keeps its
// list's set of ticked items up to date, however it is ticked or unticked (by the nurse, by code, signals blocked).
class ExamListItem : public QListWidgetItem {
public:
    ExamListItem(const QString& text, TickedItems ticked);
    ~ExamListItem() override;
    bool operator<(const QListWidgetItem& other) const override;
    void setData(int role, const QVariant& value) override;

private:
    TickedItems ticked_;
};

// The seven checklist catalogues the other departments' windows show; until those windows exist their lists
// live hidden under `holder`, named as the windows name them.
struct ChecklistCatalogue {
    const char* procedure;
    const char* list;
    const char* tag;
};
const ChecklistCatalogue (&ChecklistCatalogues())[7];

// Empties and refills the chart's four lists and the seven checklists from the station's catalogues. A catalogue
// that cannot be read leaves its list empty and the others are still read.
void FillExamCatalogues(QListWidget* laboratory, QListWidget* xray, QListWidget* ultra, QListWidget* others,
                        QWidget* checklistHolder);

} // namespace chart
