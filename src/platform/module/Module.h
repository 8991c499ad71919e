#pragma once
#include <QString>
#include <QStringList>
#include <stdexcept>

// The parts of the program that bring heavy libraries with them (sound and speech, report charts, the workbook
// export, the server's driver) are loadable modules beside the program, opened the first time they are needed, so
// that a start loads only what the sign-in needs.
namespace module {

// A module that is not beside the program or cannot be opened; the text says in plain words which one and why.
class Missing : public std::runtime_error {
public:
    explicit Missing(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& Description() const { return description_; }

private:
    QString description_;
};

// The function `symbol` of the module `name` (libquellmar_<name>.so beside the program, or one folder above a
// test or benchmark program); `purpose` names what it is for in the nurse's words ("the alert sounds"). The module
// is opened once and kept for the run. Throws Missing.
void* Resolve(const char* name, const char* symbol, const QString& purpose);

template <class F> F* Function(const char* name, const char* symbol, const QString& purpose) {
    return reinterpret_cast<F*>(Resolve(name, symbol, purpose));
}

// The same, a missing module thrown as the caller's own error (`E` made from the description).
template <class F, class E> F* FunctionOr(const char* name, const char* symbol, const QString& purpose) {
    try {
        return Function<F>(name, symbol, purpose);
    } catch (const Missing& e) {
        throw E(e.Description());
    }
}

// The folders searched, in order; a test gives others to see a missing module said, then an empty list restores
// the usual ones.
void SetSearchFolders(const QStringList& folders);

} // namespace module

// A module's functions are plain C names, seen from outside the module.
#define QUELLMAR_MODULE_FUNCTION extern "C" __attribute__((visibility("default")))
