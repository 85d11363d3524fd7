// Source reading: takes a module's source folder (module.txt and the unit, menu
// and page files it names) and gives the Module the compiler works from, with
// a problem for every line it cannot take.
#include "sourcereader.h"

#include "compiler.h"
#include "start/verfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace cadbank {

namespace detail {

QString word(const QString &t, QString *rest) {
    const QString s = t.trimmed();
    const int sp = s.indexOf(u' ');
    if (sp < 0) {
        *rest = QString();
        return s;
    }
    *rest = s.mid(sp + 1).trimmed();
    return s.left(sp);
}

} // namespace detail

namespace {

using detail::word;

struct Reader {
    QVector<Problem> &problems;
    void fail(const SrcLine &at, const QString &reason) {
        problems.push_back({at.file, at.line, QString(), reason});
    }
    void fail(const QString &file, int line, const QString &reason) {
        problems.push_back({file, line, QString(), reason});
    }

    bool lines(const QString &folder, const QString &rel, QVector<SrcLine> &out) {
        if (rel.isEmpty() || QDir::isAbsolutePath(rel) || rel.split(u'/').contains(QStringLiteral(".."))) {
            fail(QStringLiteral("module.txt"), 0,
                 QStringLiteral("“%1” must be a path inside the source folder").arg(rel));
            return false;
        }
        QFile f(QDir(folder).filePath(rel));
        if (!f.open(QIODevice::ReadOnly)) {
            fail(rel, 0, QStringLiteral("cannot be read"));
            return false;
        }
        const QStringList all = QString::fromUtf8(f.readAll()).split(u'\n');
        for (int i = 0; i < all.size(); ++i) {
            QString t = all.at(i);
            if (t.endsWith(u'\r'))
                t.chop(1);
            if (t.trimmed().isEmpty() || t.trimmed().startsWith(u'#'))
                continue;
            out.push_back({rel, i + 1, t});
        }
        return true;
    }
};

// Takes "[key=value]" and "[key]" options out of a step line (anywhere in it).
QString takeOptions(QString rest, QMap<QString, QString> &opts) {
    static const QRegularExpression opt(QStringLiteral("\\s*\\[([a-z0-9]+)(?:=([^\\]]*))?\\]"));
    auto it = opt.globalMatch(rest);
    while (it.hasNext()) {
        const auto m = it.next();
        opts.insert(m.captured(1), m.captured(2));
    }
    rest.remove(opt);
    return rest.trimmed();
}

bool parseCodes(const QString &list, QVector<int> &codes, int unitCount, const QVector<int> &counts,
                QString *why) {
    for (const QString &tok : list.split(u' ', Qt::SkipEmptyParts)) {
        static const QRegularExpression re(QStringLiteral("^(\\d+)\\.(\\d+)(?:-(\\d+))?$"));
        const auto m = re.match(tok);
        if (!m.hasMatch()) {
            *why = QStringLiteral("“%1” is not a unit.question or unit.first-last reference").arg(tok);
            return false;
        }
        const int u = m.captured(1).toInt();
        const int a = m.captured(2).toInt();
        const int b = m.captured(3).isEmpty() ? a : m.captured(3).toInt();
        if (u < 1 || u > unitCount) {
            *why = QStringLiteral("unit %1 does not exist").arg(u);
            return false;
        }
        for (int q = a; q <= b; ++q) {
            if (q < 1 || q > counts.at(u - 1)) {
                *why = QStringLiteral("unit %1 has no question %2").arg(u).arg(q);
                return false;
            }
            codes << (u - 1) * 100 + q;
        }
    }
    return true;
}

} // namespace

bool readSource(const QString &folder, Module &m, QVector<Problem> &problems) {
    Reader rd{problems};
    const int before = problems.size();
    QVector<SrcLine> lines;
    if (!rd.lines(folder, QStringLiteral("module.txt"), lines))
        return false;
    QVector<SrcLine> paperLines;
    for (const SrcLine &l : lines) {
        QString rest;
        const QString key = word(l.text, &rest);
        if (key == u"name")
            m.name = rest;
        else if (key == u"title")
            m.subtitle = rest;
        else if (key == u"folder") {
            if (!start::verfile::isSafeName(rest) ||
                rest.contains(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]"))))
                rd.fail(l, QStringLiteral("the data folder name must be plain ASCII letters and digits"));
            m.folder = rest;
        } else if (key == u"number")
            m.number = rest.toInt();
        else if (key == u"version")
            m.version = rest;
        else if (key == u"unit") {
            SrcUnit u;
            u.file = rest;
            m.units.push_back(u);
        } else if (key == u"paper")
            paperLines.push_back({l.file, l.line, rest});
        else if (key == u"menus" || key == u"pages") {
            QVector<SrcLine> sub;
            if (!rd.lines(folder, rest, sub))
                continue;
            if (key == u"pages") {
                for (const SrcLine &s : sub) {
                    QString r;
                    const QString k = word(s.text, &r);
                    if (k == u"page")
                        m.pages.push_back({r, {}, {}});
                    else if (m.pages.isEmpty())
                        rd.fail(s, QStringLiteral("text before the first page"));
                    else if (k == u"modules")
                        m.pages.last().modules = r.split(u'|');
                    else
                        m.pages.last().paragraphs << s.text.trimmed();
                }
                continue;
            }
            for (const SrcLine &s : sub) {
                const int indent =
                    s.text.size() - QString(s.text).remove(QRegularExpression(QStringLiteral("^ +"))).size();
                const QString t = s.text.trimmed();
                if (indent == 0) {
                    QString r;
                    const QString k = word(t, &r);
                    MenuDef def;
                    if (k == u"menu" || k == u"menu2") {
                        def.bank = k == u"menu" ? QStringLiteral("bar") : QStringLiteral("bar2");
                        def.number = barTitles().indexOf(r) + 1;
                        def.name = r;
                        if (def.number == 0)
                            rd.fail(s,
                                    QStringLiteral("“%1” is not one of the eleven menu-bar titles").arg(r));
                    } else if (k == u"context") {
                        QString name;
                        def.bank = QStringLiteral("context");
                        def.number = word(r, &name).toInt();
                        def.name = name;
                        if (def.number < 1 || def.number > 9)
                            rd.fail(s, QStringLiteral("context menus are numbered 1 to 9"));
                    } else {
                        rd.fail(s, QStringLiteral("expected “menu”, “menu2” or “context”"));
                        continue;
                    }
                    m.menus.push_back(def);
                } else if (m.menus.isEmpty()) {
                    rd.fail(s, QStringLiteral("entry before the first menu"));
                } else if (indent <= 2) {
                    MenuItem it;
                    if (t.startsWith(QLatin1String("> "))) {
                        it.submenu = true;
                        it.text = t.mid(2).trimmed();
                    } else {
                        it.text = t;
                    }
                    m.menus.last().items.push_back(it);
                } else {
                    if (m.menus.last().items.isEmpty() || !m.menus.last().items.last().submenu)
                        rd.fail(s, QStringLiteral("submenu entry without a submenu"));
                    else
                        m.menus.last().items.last().entries << t;
                }
            }
        } else
            rd.fail(l, QStringLiteral("unknown key “%1”").arg(key));
    }
    if (m.name.isEmpty() || m.folder.isEmpty() || m.number <= 0)
        rd.fail(QStringLiteral("module.txt"), 0, QStringLiteral("name, folder and number are required"));
    if (m.units.size() > 20)
        rd.fail(QStringLiteral("module.txt"), 0, QStringLiteral("a module has at most 20 units"));
    // units
    for (SrcUnit &u : m.units) {
        QVector<SrcLine> ul;
        if (!rd.lines(folder, u.file, ul))
            continue;
        for (const SrcLine &l : ul) {
            const QString t = l.text.trimmed();
            QString rest;
            const QString key = word(t, &rest);
            if (key == u"title") {
                u.title = rest;
            } else if (key == u"q") {
                SrcQuestion q;
                q.at = l;
                q.text = rest;
                u.questions.push_back(q);
            } else if (u.questions.isEmpty()) {
                rd.fail(l, QStringLiteral("step before the first question (“q ...”)"));
            } else if (key == u"pic") {
                u.questions.last().picture = true;
            } else if (t.startsWith(u'=')) {
                SrcQuestion &q = u.questions.last();
                const SrcLine eff{l.file, l.line, t.mid(1).trimmed()};
                if (q.steps.isEmpty())
                    q.start.push_back(eff);
                else
                    q.steps.last().effects.push_back(eff);
            } else {
                SrcStep st;
                st.at = l;
                st.verb = key;
                st.rest = takeOptions(rest, st.opts);
                u.questions.last().steps.push_back(st);
            }
        }
        if (u.questions.size() > 40)
            rd.fail(u.file, 0,
                    QStringLiteral("a unit has at most 40 questions (it has %1)").arg(u.questions.size()));
    }
    QVector<int> counts;
    for (const SrcUnit &u : m.units)
        counts << u.questions.size();
    for (const SrcLine &l : paperLines) {
        QVector<int> codes;
        QString why;
        if (!parseCodes(l.text, codes, m.units.size(), counts, &why))
            rd.fail(l, why);
        else if (codes.size() != 40)
            rd.fail(
                l,
                QStringLiteral("an exam paper has exactly 40 questions (this one has %1)").arg(codes.size()));
        m.papers.push_back(codes);
    }
    if (m.papers.size() > 14)
        rd.fail(QStringLiteral("module.txt"), 0, QStringLiteral("a module has at most 14 exam papers"));
    if (m.pages.size() != 17)
        rd.fail(QStringLiteral("pages"), 0,
                QStringLiteral("there must be exactly 17 information pages (found %1)").arg(m.pages.size()));
    return problems.size() == before;
}

} // namespace cadbank
