#pragma once
// Internal to the bank compiler: the effect lines ("= ...") that set up the
// screen a question starts from and change what each step leaves behind.

#include "screen.h"

#include <QString>

namespace cadbank::detail {

// "x,y" -> x and y; false when the text is not two numbers.
bool parsePoint(const QString &t, double &x, double &y);
// Applies one effect line to the state.
bool applyEffect(ScreenState &s, const QString &line, QString *why);

} // namespace cadbank::detail
