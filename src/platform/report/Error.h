#pragma once
#include <QString>
#include <stdexcept>

namespace report {

// A layout that cannot be found, read or printed, or a name it does not hold.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description) : std::runtime_error(description.toStdString()) {}
};

} // namespace report
