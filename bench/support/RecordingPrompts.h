// The prompt service of the benchmarks: every message box answered at once with "Ok" and its
// text remembered, so that a run reports what the program said rather than waiting for a
// click that never comes. A password question is declined and its prompt remembered apart, so a
// run that should have known the password can tell. Every other question is declined.
#pragma once

#include "platform/Prompts.h"

#include <QStringList>

namespace orv::bench {

class RecordingPrompts : public orv::PromptService
{
public:
    QStringList messages;
    QStringList passwordQuestions;

    // The text of the last message, "" before any.
    QString Last() const { return messages.isEmpty() ? QString() : messages.last(); }

    int MessageBox(const QString &text, int, const QString &) override
    {
        messages += text;
        return orv::MsgBox::Ok;
    }
    std::optional<QString> InputBox(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> PasswordBox(const QString &prompt, const QString &) override
    {
        passwordQuestions += prompt;
        return {};
    }
    QString OpenFileName(const orv::FileRequest &) override { return {}; }
    QString SaveFileName(const orv::FileRequest &) override { return {}; }
    std::optional<QColor> ChooseColor(const QColor &) override { return {}; }
    std::optional<QFont> ChooseFont(const QFont &) override { return {}; }
};

} // namespace orv::bench
