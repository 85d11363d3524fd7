// Module writing: takes the compiled module and gives the files of the program
// folder in the trainer's formats (ver.txt, the menu file, the cursors, the set
// table, the step, index and text files, the pictures), each rewritten
// atomically; the queued pictures are drawn here.
#include "modulewriter.h"

#include "cursors.h"
#include "stepcompiler.h"

#include "platform/textfile.h"
#include "start/verfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace cadbank::detail {

namespace {

QByteArray png(const QImage &img) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG", 80); // light compression: much faster, files a little larger
    return out;
}

} // namespace

bool writeModule(const Module &m, const Compiler &c, const QString &programFolder, QVector<Problem> &problems,
                 const BuildOptions &options) {
    const QString data = QDir(programFolder).filePath(m.folder);
    if (!QDir().mkpath(data) || !QDir().mkpath(QDir(programFolder).filePath(QStringLiteral("ksdata")))) {
        problems.push_back({programFolder, 0, QString(), QStringLiteral("cannot create the program folder")});
        return false;
    }
    auto put = [&](const QString &path, const QStringList &lines) {
        QString err;
        if (!platform::textfile::writeLinesAtomic(path, lines, &err))
            problems.push_back({path, 0, QString(), err});
    };
    auto putBytes = [&](const QString &path, const QByteArray &b) {
        QString err;
        if (!platform::textfile::writeBytesAtomic(path, b, &err))
            problems.push_back({path, 0, QString(), err});
    };
    auto d = [&](const QString &name) { return QDir(data).filePath(name + QStringLiteral(".rar")); };
    auto p = [&](const QString &name) { return QDir(programFolder).filePath(name); };

    // ver.txt
    QStringList ver = {m.name, m.subtitle, m.folder, QString::number(m.number)};
    for (const SrcUnit &u : m.units)
        ver << u.title;
    for (QString &l : ver)
        l = start::verfile::encodeLine(l);
    put(p(QStringLiteral("ver.txt")), ver);
    put(p(QStringLiteral("sMenu.sys")), c.menus.menuFile);
    if (!QFileInfo::exists(p(QStringLiteral("refresher.txt"))))
        put(p(QStringLiteral("refresher.txt")), {QStringLiteral("0")});
    for (const CursorDef &cur : cursorDefs())
        putBytes(p(QStringLiteral("ico%1.CUR").arg(cur.number, 2, 10, QLatin1Char('0'))), cursorFile(cur));

    // set table
    QStringList table;
    table << QStringLiteral("%1%2")
                 .arg(m.papers.size(), 2, 10, QLatin1Char('0'))
                 .arg(m.units.size(), 2, 10, QLatin1Char('0'));
    QString counts;
    for (const SrcUnit &u : m.units)
        counts += QStringLiteral("%1").arg(u.questions.size(), 2, 10, QLatin1Char('0'));
    table << counts;
    for (const QVector<int> &paper : m.papers) {
        QString line;
        for (int code : paper)
            line += QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
        table << line;
    }
    put(d(QStringLiteral("288891")), table);
    for (int u = 0; u < m.units.size(); ++u) {
        put(d(QStringLiteral("2888%1").arg(20 + u, 2, 10, QLatin1Char('0'))), c.stepFiles.at(u));
        put(d(QStringLiteral("2888%1").arg(70 + u, 2, 10, QLatin1Char('0'))), c.indexFiles.at(u));
    }
    QStringList textTable;
    for (int i = 0; i < c.texts.lines.size(); ++i)
        textTable << QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')) + c.texts.lines.at(i);
    if (textTable.isEmpty())
        textTable << QStringLiteral("001");
    put(d(QStringLiteral("288890")), textTable);
    put(d(QStringLiteral("288892")), {QStringLiteral("0")});
    put(d(QStringLiteral("288895")), {m.version});
    put(d(QStringLiteral("288897")), {QStringLiteral("0")});
    put(d(QStringLiteral("288899")), {QString::number(m.number)});

    // pictures
    const int total = c.pics.jobs.size() + m.pages.size();
    int done = 0;
    QSet<QString> written;
    for (const Pictures::Job &job : c.pics.jobs) {
        putBytes(d(job.id), png(job.draw()));
        written.insert(job.id + QStringLiteral(".rar"));
        if (options.progress)
            options.progress(++done, total);
    }
    for (int i = 0; i < m.pages.size(); ++i) {
        const SrcPage &pg = m.pages.at(i);
        putBytes(d(QStringLiteral("9l00%1").arg(i + 1, 2, 10, QLatin1Char('0'))),
                 png(renderPage(i + 1, pg.title, pg.paragraphs, pg.modules)));
        if (options.progress)
            options.progress(++done, total);
    }
    // pictures of earlier builds that nothing names any more
    static const QRegularExpression ours(QStringLiteral("^[13456]\\d{5}\\.rar$"));
    for (const QString &f : QDir(data).entryList(QDir::Files))
        if (ours.match(f).hasMatch() && !written.contains(f))
            QFile::remove(QDir(data).filePath(f));
    return problems.isEmpty();
}

} // namespace cadbank::detail
