#include "ScriptedPrompter.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace {
QString Describe(ui::Buttons b) {
    switch (b) {
    case ui::Buttons::OKOnly: return QStringLiteral("OK");
    case ui::Buttons::OKCancel: return QStringLiteral("OK/Cancel");
    case ui::Buttons::AbortRetryIgnore: return QStringLiteral("Abort/Retry/Ignore");
    case ui::Buttons::YesNoCancel: return QStringLiteral("Yes/No/Cancel");
    case ui::Buttons::YesNo: return QStringLiteral("Yes/No");
    case ui::Buttons::RetryCancel: return QStringLiteral("Retry/Cancel");
    }
    return {};
}

ui::Answer Dismissal(ui::Buttons b) {
    switch (b) {
    case ui::Buttons::OKOnly: return ui::Answer::OK;
    case ui::Buttons::YesNo: return ui::Answer::No;
    default: return ui::Answer::Cancel;
    }
}
} // namespace

ScriptedPrompter& ScriptedPrompter::ExpectMessage(const QString& text, ui::Answer answer) {
    steps_.push_back({Step::Kind::Message, text, true, answer, {}, {}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectMessageContaining(const QString& fragment, ui::Answer answer) {
    steps_.push_back({Step::Kind::Message, fragment, false, answer, {}, {}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectSaveFile(const QString& fileName) {
    steps_.push_back({Step::Kind::SaveFile, QStringLiteral("save-file dialog"), true, ui::Answer::OK, {}, fileName});
    return *this;
}

QStringList ScriptedPrompter::MessageTexts() const {
    QStringList out;
    for (const auto& s : shown_) out << s.text;
    return out;
}

void ScriptedPrompter::VerifyDone() {
    for (const auto& s : steps_)
        ADD_FAILURE() << "Expected but never shown: " << s.what.toStdString();
    steps_.clear();
}

ui::Answer ScriptedPrompter::MsgBox(const QString& text, ui::Buttons buttons, const QString& title, ui::Icon icon,
                                    int) {
    shown_.push_back({text, title, buttons, icon});
    if (steps_.empty() || steps_.front().kind != Step::Kind::Message) {
        ADD_FAILURE() << "Unexpected message [" << title.toStdString() << "] (" << Describe(buttons).toStdString()
                      << "): " << text.toStdString()
                      << (steps_.empty() ? std::string() : " while expecting " + steps_.front().what.toStdString());
        return Dismissal(buttons);
    }
    Step s = steps_.front();
    const bool match = s.exact ? text == s.what : text.contains(s.what);
    if (!match) {
        ADD_FAILURE() << "Message shown: \"" << text.toStdString() << "\"\n      expected: \"" << s.what.toStdString()
                      << "\"";
        return Dismissal(buttons);
    }
    steps_.pop_front();
    if (s.whileShown) s.whileShown();
    return s.answer;
}

ScriptedPrompter& ScriptedPrompter::WhileShown(std::function<void()> act) {
    if (!steps_.empty()) steps_.back().whileShown = std::move(act);
    return *this;
}

int ScriptedPrompter::ShowModal(QDialog& dialog) {
    const QString name = dialog.objectName().isEmpty() ? QString::fromLatin1(typeid(dialog).name()) : dialog.objectName();
    if (steps_.empty() || steps_.front().kind != Step::Kind::Modal) {
        ADD_FAILURE() << "Unexpected modal window " << name.toStdString()
                      << (steps_.empty() ? std::string() : " while expecting " + steps_.front().what.toStdString());
        return QDialog::Rejected;
    }
    Step s = steps_.front();
    steps_.pop_front();
    // A real modal show runs its own event loop, which destroys the windows unloaded before it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bool closed = false;
    dialog.setResult(QDialog::Rejected);
    auto connection = QObject::connect(&dialog, &QDialog::finished, [&closed] { closed = true; });
    dialog.show();
    if (!s.modal(dialog)) {
        QObject::disconnect(connection);
        ADD_FAILURE() << "Modal window " << name.toStdString() << " shown while expecting " << s.what.toStdString();
        dialog.hide();
        return QDialog::Rejected;
    }
    QObject::disconnect(connection);
    if (!closed && dialog.isVisible()) {
        ADD_FAILURE() << "Modal window " << name.toStdString() << " was left open by the test's answer";
        dialog.hide();
        return QDialog::Rejected;
    }
    return dialog.result();
}

QString ScriptedPrompter::SaveFileName(const QString&, const QString&, const QString&) {
    if (steps_.empty() || steps_.front().kind != Step::Kind::SaveFile) {
        ADD_FAILURE() << "Unexpected save-file dialog";
        return {};
    }
    const QString name = steps_.front().fileName;
    steps_.pop_front();
    return name;
}
