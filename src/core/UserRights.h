#pragma once
#include <QString>

namespace modGlobals {

// True when the employee holds the right. An empty employee means the signed-in
// nurse, except for right "20", which is always tested for the given user. A
// failure shows the common error message and answers False.
bool HasUserRight(const QString& RightCode, const QString& EmployeeID = QString());

} // namespace modGlobals
