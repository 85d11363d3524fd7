#pragma once
// Internal to the bank compiler: writing the program folder.

#include "compiler.h"

namespace cadbank::detail {

class Compiler;

// Writes every file of the compiled module into the program folder and removes
// pictures of earlier builds that nothing names any more. False with problems
// when a file could not be written.
bool writeModule(const Module &m, const Compiler &c, const QString &programFolder, QVector<Problem> &problems,
                 const BuildOptions &options);

} // namespace cadbank::detail
