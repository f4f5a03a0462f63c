#pragma once

#include "ui/prompts.h"

#include <QList>
#include <QString>
#include <deque>

namespace tovra::test {

/// A shown message or question, as the user would have seen it.
struct ShownPrompt {
    enum Kind { Information, Warning, Question, AskText, OpenFile, SaveFile, ChooseFolder };
    Kind kind;
    QString title;
    QString text;
};

/// Prompts for tests: records everything shown and answers from scripts. A question or
/// chooser with no scripted answer fails the running test and answers No / cancel.
class ScriptedPrompts : public Prompts {
public:
    void answerQuestion(bool yes) { questions_.push_back(yes); }
    void answerText(std::optional<QString> text) { texts_.push_back(std::move(text)); }
    /// Next file or folder chooser returns this path (empty = cancelled).
    void answerPath(const QString& path) { paths_.push_back(path); }

    const QList<ShownPrompt>& shown() const { return shown_; }
    /// Texts of the information and warning boxes shown, in order.
    QStringList messages() const;
    QString lastMessage() const;
    bool hasUnusedAnswers() const { return !questions_.empty() || !texts_.empty() || !paths_.empty(); }
    void clear() { shown_.clear(); }

    void information(const QString& text, const QString& title) override;
    void warning(const QString& text, const QString& title) override;
    bool question(const QString& text, const QString& title) override;
    std::optional<QString> askText(const QString& title, const QString& label, bool password) override;
    QString openFile(const QString& caption, const QString& startPath, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& startPath, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& startFolder) override;

private:
    QString nextPath(ShownPrompt::Kind kind, const QString& caption);

    QList<ShownPrompt> shown_;
    std::deque<bool> questions_;
    std::deque<std::optional<QString>> texts_;
    std::deque<QString> paths_;
};

}  // namespace tovra::test
