/*
 * Keeps one table for the whole program from a component's name to the factory that builds it, and
 * builds components from it on request. RegisterAll has to run before the first Create, because a
 * name without an entry is answered with CreateError. Create calls the factory anew each time and
 * keeps no instance, so sharing one is left to the caller.
 */
#include "components/ComponentRegistry.h"
#include "components/FamilyComponents.h"
#include "components/KeyPress.h"
#include "components/clsCodeSearch.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "components/clsSOA.h"

#include <QHash>

namespace components {

namespace {
QHash<QString, Factory>& Registry() {
    static QHash<QString, Factory> r;
    return r;
}
// Case and outer blanks do not count: " Zembrach.clsSOA" and "zembrach.clssoa" give the same key.
QString Key(const QString& progId) { return progId.trimmed().toLower(); }
} // namespace

// Registering a key again replaces its earlier factory.
void Register(const QString& progId, Factory factory) { Registry().insert(Key(progId), std::move(factory)); }
void Unregister(const QString& progId) { Registry().remove(Key(progId)); }
bool IsRegistered(const QString& progId) { return Registry().contains(Key(progId)); }

std::shared_ptr<Component> Create(const QString& progId) {
    auto it = Registry().constFind(Key(progId));
    if (it == Registry().constEnd()) throw CreateError(progId);
    try {
        auto c = (*it)();
        if (!c) throw CreateError(progId);
        return c;
    } catch (const CreateError&) {
        // CreateError is itself a std::exception, so it is caught first; a factory that creates
        // another component thus reports the inner name that failed.
        throw;
    } catch (const std::exception&) {
        throw CreateError(progId);
    }
}

void RegisterAll() {
    Register(QStringLiteral("Tavrel_User.clsCurrentuser"), [] { return std::make_shared<clsCurrentuser>(); });
    clsCurrentuser::RegisterDatabaseFunctions();
    // One line per component below, each with the include of its own header above.
    Register(QStringLiteral("Brisnel.clsCodeSearch"), [] { return std::make_shared<clsCodeSearch>(); });
    Register(QStringLiteral("Kelvoran.KeyPress"), [] { return std::make_shared<KeyPress>(); });
    Register(QStringLiteral("Quorvel.clsPatientSearch"), [] { return std::make_shared<clsPatientSearch>(); });
    Register(QStringLiteral("Zembrach.clsOpenConnection"), [] { return std::make_shared<clsOpenConnection>(); });
    Register(QStringLiteral("Zembrach.clsSOA"), [] { return std::make_shared<clsSOA>(); });
    RegisterFamilyComponents();
}

} // namespace components
