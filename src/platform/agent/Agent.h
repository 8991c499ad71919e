#pragma once
#include <QObject>
#include <QString>
#include <QWidget>

namespace agent {

class Character : public QWidget {
public:
    explicit Character(const QString& name, QWidget* parent = nullptr);
    QString Name() const { return name_; }
    void Show();
    void Hide();
    void Stop();
    void Play(const QString& animation);
    void Speak(const QString& text);
    int LanguageID = 1033;
    bool IsShown() const { return isVisible(); }
    QString Balloon() const { return balloon_; }
    QString Animation() const { return animation_; }

private:
    QString name_;
    QString balloon_;
    QString animation_;
};

class AgentControl : public QObject {
    Q_OBJECT
public:
    explicit AgentControl(QObject* parent = nullptr);
    ~AgentControl() override;
    bool Load(const QString& name, const QString& path);
    void Unload(const QString& name);
    Character* Characters(const QString& name) const;
Q_SIGNALS:
    void DblClick(const QString& characterName);

private:
    QList<Character*> characters_;
};

QString ProgramFile(const QString& fileName);

} // namespace agent
