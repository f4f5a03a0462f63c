#pragma once

class QWidget;

namespace tovra {

// How a screen uses the room it is given. Screens are laid out at the size their layout
// asks for; these helpers let the window around them (the main window's work area) decide.

/// Sizes a window to the free area of its screen, so that it covers the screen also when
/// un-maximised, or on a desktop without a window manager to maximise it.
void CoverScreen(QWidget* window);

/// Lets a screen that was laid out at a fixed size grow: what its layout needs becomes its
/// least size, and nothing caps it. Its rows of fields keep the width they ask for, at the
/// left: the spare width goes to its lists and grids.
void LetScreenGrow(QWidget* screen);

/// True when the screen holds something that can use more height (a grid, a list, a tree, a
/// text area): such a screen fills the room it is given.
bool ScreenTakesRoom(const QWidget* screen);

/// Makes every list box and tree of the screen wide enough for its longest entry (up to a
/// limit, beyond which it scrolls), now and whenever its entries change.
void KeepEntriesWhole(QWidget* screen);

}  // namespace tovra
