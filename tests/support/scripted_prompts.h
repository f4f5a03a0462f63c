#pragma once

#include "ui/prompts.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>

namespace tovra::test {

/// A shown message or question, as the user would have seen it.
struct ShownPrompt {
    enum Kind { Information, Warning, Question, AskText, OpenFile, SaveFile, ChooseFolder };
    Kind kind;
    QString title;
    QString text;
    bool underWriteLock = false;  ///< shown while a write transaction was open
};

/// Prompts for tests: records everything shown and answers from scripts. A question or
/// chooser with no scripted answer fails the running test and answers No / cancel.
class ScriptedPrompts : public Prompts {
public:
    /// Answers the next question; `meanwhile` runs while it is on screen, as another
    /// computer's work would.
    void answerQuestion(bool yes, std::function<void()> meanwhile = {})
    {
        questions_.push_back({yes, std::move(meanwhile)});
    }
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
    struct Answer {
        bool yes;
        std::function<void()> meanwhile;
    };
    std::deque<Answer> questions_;
    std::deque<std::optional<QString>> texts_;
    std::deque<QString> paths_;
};

}  // namespace tovra::test
