/*
 * Replaces the program's prompts with a recorder and script player. Every prompt shown is appended
 * to one list; questions, text prompts and file or folder choosers each take the next answer from
 * their own queue, first in first out. A prompt with an empty queue fails the test and answers No,
 * cancel or an empty path.
 */
#include "support/scripted_prompts.h"

#include "data/transaction.h"

#include <gtest/gtest.h>
#include <utility>

namespace tovra::test {

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    for (const ShownPrompt& prompt : shown_) {
        if (prompt.kind == ShownPrompt::Information || prompt.kind == ShownPrompt::Warning)
            texts << prompt.text;
    }
    return texts;
}

QString ScriptedPrompts::lastMessage() const
{
    const QStringList texts = messages();
    return texts.isEmpty() ? QString() : texts.last();
}

void ScriptedPrompts::information(const QString& text, const QString& title)
{
    // The message records whether a write transaction was open while it was shown.
    shown_.append({ShownPrompt::Information, title, text, Transaction::active()});
}

void ScriptedPrompts::warning(const QString& text, const QString& title)
{
    shown_.append({ShownPrompt::Warning, title, text, Transaction::active()});
}

bool ScriptedPrompts::question(const QString& text, const QString& title)
{
    shown_.append({ShownPrompt::Question, title, text, Transaction::active()});
    if (questions_.empty()) {
        ADD_FAILURE() << "Unexpected question: " << text.toStdString();
        return false;
    }
    const Answer answer = questions_.front();
    questions_.pop_front();
    // The meanwhile hook runs after the question is recorded and before its answer returns, as
    // work done while the box is open.
    if (answer.meanwhile)
        answer.meanwhile();
    return answer.yes;
}

std::optional<QString> ScriptedPrompts::askText(const QString& title, const QString& label, bool)
{
    // Text prompts record no transaction state, and the password flag is ignored.
    shown_.append({ShownPrompt::AskText, title, label});
    if (texts_.empty()) {
        ADD_FAILURE() << "Unexpected text prompt: " << label.toStdString();
        return std::nullopt;
    }
    // The answer is moved out of the queue's front before it is popped.
    const std::optional<QString> typed = std::exchange(texts_.front(), std::nullopt);
    texts_.pop_front();
    if (!typed)
        return std::nullopt;
    return *typed;
}

QString ScriptedPrompts::nextPath(ShownPrompt::Kind kind, const QString& caption)
{
    // Choosers record their caption as the text and leave the title empty.
    shown_.append({kind, QString(), caption});
    if (paths_.empty()) {
        ADD_FAILURE() << "Unexpected file or folder dialog: " << caption.toStdString();
        return QString();
    }
    const QString path = paths_.front();
    paths_.pop_front();
    return path;
}

QString ScriptedPrompts::openFile(const QString& caption, const QString&, const QString&)
{
    return nextPath(ShownPrompt::OpenFile, caption);
}

QString ScriptedPrompts::saveFile(const QString& caption, const QString&, const QString&)
{
    return nextPath(ShownPrompt::SaveFile, caption);
}

QString ScriptedPrompts::chooseFolder(const QString& caption, const QString&)
{
    return nextPath(ShownPrompt::ChooseFolder, caption);
}

}  // namespace tovra::test
