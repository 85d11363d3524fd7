#pragma once
// Internal to the bank compiler: how a source line splits into its leading word
// and the rest, shared by the source reader, the effects and the step verbs.

#include <QString>

namespace cadbank::detail {

// The first word of a line; the rest, trimmed, goes to *rest.
QString word(const QString &t, QString *rest);

} // namespace cadbank::detail
