#pragma once
// The charge slip of a save. The station has one slip print table, holding one slip at a time: the save that empties
// it, hands it the slip's lines and reads the slip back does all three in its own transaction, so a save at another
// workstation waits for the commit and never meets this slip's lines, nor this slip the other's.
#include <QString>
#include <QVariantList>
#include <exception>
#include <map>
#include <memory>

namespace report {
class Report;
}

namespace billing {

class SlipInSave {
public:
    // Inside the save's transaction, once the lines are in the print table: lays the slip out on `layout` with its
    // parameters (read now, shown after the commit). A slip that cannot be laid out keeps its failure and lets the
    // save go on: the charges are kept whether the slip prints or not.
    void Lay(const QString& layout, const QVariantList& parameters);
    // After the commit: the slip in the viewer on `layout`, one of those laid out. A slip that could not be laid out
    // is said as not printed (`notPrinted` first), the save it belongs to kept.
    void Show(const QString& layout, const QString& caption, const QString& notPrinted) const;
    bool Empty() const { return laid_.empty() && !failure_; }

private:
    std::map<QString, std::shared_ptr<report::Report>> laid_;
    std::exception_ptr failure_;
};

} // namespace billing
