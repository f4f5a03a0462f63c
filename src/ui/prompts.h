#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace tovra {

inline const QString kMessageTitle = QStringLiteral("Tovra");

/// Every message box, question and file or folder dialog of the program goes through the
/// installed Prompts. The program shows real dialogs; tests install a scripted fake.
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual void information(const QString& text, const QString& title = kMessageTitle) = 0;
    virtual void warning(const QString& text, const QString& title = kMessageTitle) = 0;
    /// Yes/No question; true for Yes.
    virtual bool question(const QString& text, const QString& title = kMessageTitle) = 0;
    /// A line of text (hidden while typed when `password`); nullopt when cancelled.
    virtual std::optional<QString> askText(const QString& title, const QString& label,
                                           bool password) = 0;
    /// File and folder choosers; empty text when cancelled. `filter` as QFileDialog takes it.
    virtual QString openFile(const QString& caption, const QString& startPath,
                             const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& startPath,
                             const QString& filter) = 0;
    virtual QString chooseFolder(const QString& caption, const QString& startFolder) = 0;

    static Prompts& current();
    /// Replaces the installed prompts (tests); returns the previous ones.
    static std::unique_ptr<Prompts> install(std::unique_ptr<Prompts> prompts);
};

/// Shorthand for Prompts::current().
inline Prompts& prompts() { return Prompts::current(); }

}  // namespace tovra
