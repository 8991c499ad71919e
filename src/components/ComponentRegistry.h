#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

// The product family's components, created by name as the original created them
// from the machine's registry. A name nobody registered cannot be created.
namespace components {

class Component {
public:
    virtual ~Component() = default;
};

class CreateError : public std::runtime_error {
public:
    explicit CreateError(const QString& progId)
        : std::runtime_error(progId.toStdString()), progId_(progId) {}
    const QString& ProgID() const { return progId_; }

private:
    QString progId_;
};

using Factory = std::function<std::shared_ptr<Component>()>;

void Register(const QString& progId, Factory factory);
void Unregister(const QString& progId);
bool IsRegistered(const QString& progId);

// Throws CreateError when the name is not registered or its factory fails.
std::shared_ptr<Component> Create(const QString& progId);

template <class T> std::shared_ptr<T> CreateAs(const QString& progId) {
    auto c = std::dynamic_pointer_cast<T>(Create(progId));
    if (!c) throw CreateError(progId);
    return c;
}

// Registers every component this program carries (start-up and the test fixture call it).
void RegisterAll();

} // namespace components
