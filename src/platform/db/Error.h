#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failed database call. Its text is the driver's own message, which the
// common error message shows to the nurse.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& Description() const { return description_; }

private:
    QString description_;
};

} // namespace db
