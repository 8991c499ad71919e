#include "platform/agent/Agent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

namespace agent {

Character::Character(const QString& name, QWidget* parent) : QWidget(parent), name_(name) {}
void Character::Show() { show(); }
void Character::Hide() { hide(); }
void Character::Stop() { animation_.clear(); }
void Character::Play(const QString& animation) { animation_ = animation; }
void Character::Speak(const QString& text) { balloon_ = text; }

AgentControl::AgentControl(QObject* parent) : QObject(parent) {}
AgentControl::~AgentControl() { qDeleteAll(characters_); }

bool AgentControl::Load(const QString& name, const QString& path) {
    if (!QFileInfo::exists(path)) {
        qWarning() << "agent character file missing:" << path;
        return false;
    }
    if (Characters(name)) return true;
    characters_ << new Character(name.toLower());
    return true;
}

void AgentControl::Unload(const QString& name) {
    if (Character* c = Characters(name)) {
        characters_.removeOne(c);
        delete c;
    }
}

Character* AgentControl::Characters(const QString& name) const {
    for (Character* c : characters_)
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

QString ProgramFile(const QString& fileName) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

} // namespace agent
