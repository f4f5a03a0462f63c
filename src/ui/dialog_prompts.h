/*
 * Declares the Prompts implementation that shows real Qt dialogs; each override stands for one
 * Prompts call.
 */
#pragma once

#include "ui/prompts.h"

namespace tovra {

/// The real dialogs, parented to the active window.
class DialogPrompts : public Prompts {
public:
    void information(const QString& text, const QString& title) override;
    void warning(const QString& text, const QString& title) override;
    bool question(const QString& text, const QString& title) override;
    // Gives nullopt on cancel; with `password` set, the typed characters are hidden.
    std::optional<QString> askText(const QString& title, const QString& label, bool password) override;
    QString openFile(const QString& caption, const QString& startPath, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& startPath, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& startFolder) override;
};

}  // namespace tovra
