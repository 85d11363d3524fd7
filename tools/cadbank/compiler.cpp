// The bank compiler's entry. Each stage has a file of its own:
//   sourcereader   the source folder -> the Module
//   menupacking    the menu definitions -> the menu file and each entry's code digits
//   effects        one effect line -> the screen state it changes
//   stepverbs      one step line -> the draft of its record
//   stepcompiler   every question -> its step records, its index line, the pictures to draw
//   modulewriter   the compiled module -> the files of the program folder
#include "compiler.h"

#include "modulewriter.h"
#include "stepcompiler.h"

namespace cadbank {

QString Problem::text() const {
    QString s = file;
    if (line > 0)
        s += u':' + QString::number(line);
    s += QStringLiteral(": ");
    if (!field.isEmpty())
        s += field + QStringLiteral(": ");
    return s + reason;
}

bool buildModule(const QString &sourceFolder, const QString &programFolder, QVector<Problem> &problems,
                 const BuildOptions &options) {
    Module m;
    // compile even after source problems, so one run reports all of them
    readSource(sourceFolder, m, problems);
    detail::Compiler c(m, problems);
    if (!c.compile())
        return false;
    return detail::writeModule(m, c, programFolder, problems, options);
}

} // namespace cadbank
