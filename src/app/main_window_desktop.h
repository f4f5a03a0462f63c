#pragma once

namespace tovra {

// The desktop programs and files that the main window's Tools and Help menus open.

/// Starts the desktop's calculator, the first of a short list that starts; false when none.
bool StartCalculator();
/// Starts the desktop's text editor, the first of a short list that starts; false when none.
bool StartTextEditor();

/// Opens the user guide, which ships inside the program, with the desktop's viewer: it is
/// written to the home folder as Tovra.html first, so the guide is found in every database
/// location. Throws std::runtime_error when the file cannot be written.
void OpenUserGuide();

}  // namespace tovra
