#pragma once

#include <QString>
#include <stdexcept>

namespace tovra {

/// A failure of the database or of an operation on stored data. Handlers catch it
/// (with every other std::exception) and show its text through ShowError.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

}  // namespace tovra
