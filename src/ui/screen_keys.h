#pragma once

class QWidget;

namespace tovra {

// The keyboard on a screen. Drop-downs (lists, calendars, the patient drop-down) close on
// Esc by themselves; these helpers give the screen its tab order and its Enter key.

/// Orders Tab through the screen as its layout reads: the blocks of a box or form layout in
/// their order, with everything inside a frame together, and the fields of a grid layout in
/// the order the screen made them (a grid may be filled row by row or column by column).
/// Fields outside every layout follow.
void SetReadingTabOrder(QWidget* screen);

/// Enter in the last field of a form (the frame that holds the default button, or the whole
/// screen) presses its default button (QPushButton::isDefault()), when that is enabled.
/// Does nothing on a screen without a default button.
void PressDefaultOnEnter(QWidget* screen);

}  // namespace tovra
