#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace tovra {

/// Shows a failure's description in the "Tovra" information box.
void ShowError(const QString& description);
void ShowError(const std::exception& failure);

/// Runs a handler's body; any failure is shown with ShowError and the handler returns
/// false. Every event handler that touches data runs through this.
bool Guarded(const std::function<void()>& body);

/// After an Edit or Delete that found its row deleted on another PC meanwhile (see
/// data/stored_row.h): says that nothing was changed.
void SayDeletedMeanwhile();

}  // namespace tovra
