#pragma once

class QLayout;
class QWidget;

namespace tovra {

/// Lays a module screen out with `layout`. This is the one place that decides how big a
/// screen is: today it keeps the size its layout asks for and cannot be resized.
void SetScreenLayout(QWidget* screen, QLayout* layout);

}  // namespace tovra
