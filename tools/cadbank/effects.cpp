// Screen-state effects: takes one effect line and the state it applies to and
// gives the changed state (objects drawn, erased, moved or selected, the dialog,
// the prompt, field values, status buttons), or the reason the line cannot apply.
#include "effects.h"

#include "sourcereader.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace cadbank::detail {

bool parsePoint(const QString &t, double &x, double &y) {
    const QStringList xy = t.split(u',');
    if (xy.size() != 2)
        return false;
    bool a = false, b = false;
    x = xy.at(0).toDouble(&a);
    y = xy.at(1).toDouble(&b);
    return a && b;
}

bool applyEffect(ScreenState &s, const QString &line, QString *why) {
    QString rest;
    const QString key = word(line, &rest);
    static const QSet<QString> shapes = {
        QStringLiteral("line"),  QStringLiteral("circle"),  QStringLiteral("arc"),
        QStringLiteral("rect"),  QStringLiteral("ellipse"), QStringLiteral("polygon"),
        QStringLiteral("text"),  QStringLiteral("dim"),     QStringLiteral("dimr"),
        QStringLiteral("hatch"), QStringLiteral("point"),   QStringLiteral("insert")};
    if (shapes.contains(key)) {
        Entity e;
        e.kind = key;
        QStringList toks = rest.split(u' ', Qt::SkipEmptyParts);
        QStringList textParts;
        for (int i = 0; i < toks.size(); ++i) {
            const QString &t = toks.at(i);
            if (t.startsWith(QLatin1String("color="))) {
                e.color = t.mid(6);
                continue;
            }
            if (t == u"dashed") {
                e.dashed = true;
                continue;
            }
            if (key == u"text" && e.v.size() >= 3) {
                textParts << t;
                continue;
            }
            double x = 0, y = 0;
            if (parsePoint(t, x, y)) {
                e.v << x << y;
                continue;
            }
            bool ok = false;
            const double d = t.toDouble(&ok);
            if (!ok) {
                *why = QStringLiteral("“%1” is not a number or x,y point").arg(t);
                return false;
            }
            e.v << d;
        }
        e.text = textParts.join(u' ');
        static const QHash<QString, int> need = {
            {QStringLiteral("line"), 4},  {QStringLiteral("circle"), 3},  {QStringLiteral("arc"), 5},
            {QStringLiteral("rect"), 4},  {QStringLiteral("ellipse"), 4}, {QStringLiteral("polygon"), 4},
            {QStringLiteral("text"), 3},  {QStringLiteral("dim"), 5},     {QStringLiteral("dimr"), 4},
            {QStringLiteral("hatch"), 4}, {QStringLiteral("point"), 2},   {QStringLiteral("insert"), 3}};
        if (e.v.size() < need.value(key)) {
            *why = QStringLiteral("“%1” needs %2 numbers").arg(key).arg(need.value(key));
            return false;
        }
        s.entities.push_back(e);
        return true;
    }
    auto entityNo = [&](const QString &t, int *n) {
        bool ok = false;
        *n = t == u"last" ? int(s.entities.size()) : t.toInt(&ok);
        if (t == u"last")
            ok = true;
        if (!ok || *n < 1 || *n > s.entities.size()) {
            *why = QStringLiteral("the drawing has no object “%1”").arg(t);
            return false;
        }
        return true;
    };
    if (key == u"erase") {
        QVector<int> ns;
        for (const QString &t : rest.split(u' ', Qt::SkipEmptyParts)) {
            int n = 0;
            if (!entityNo(t, &n))
                return false;
            ns << n;
        }
        std::sort(ns.begin(), ns.end(), std::greater<int>());
        for (int n : ns)
            s.entities.remove(n - 1);
        s.selected.clear();
        return true;
    }
    if (key == u"clear") {
        s.entities.clear();
        s.selected.clear();
        return true;
    }
    if (key == u"move" || key == u"recolor" || key == u"restyle") {
        QString arg;
        const QString t = word(rest, &arg);
        int n = 0;
        if (!entityNo(t, &n))
            return false;
        Entity &e = s.entities[n - 1];
        if (key == u"recolor") {
            e.color = arg == u"white" ? QString() : arg;
            return true;
        }
        if (key == u"restyle") {
            e.dashed = arg == u"dashed";
            return true;
        }
        double dx = 0, dy = 0;
        if (!parsePoint(arg, dx, dy)) {
            *why = QStringLiteral("move needs an offset dx,dy");
            return false;
        }
        const int pairs = e.kind == u"line" || e.kind == u"rect" || e.kind == u"hatch" ? int(e.v.size()) / 2
                          : e.kind == u"dim"                                           ? 2
                                                                                       : 1;
        for (int i = 0; i < pairs; ++i) {
            e.v[2 * i] += dx;
            e.v[2 * i + 1] += dy;
        }
        return true;
    }
    if (key == u"select") {
        s.selected.clear();
        if (rest == u"none")
            return true;
        for (const QString &t : rest.split(u' ', Qt::SkipEmptyParts)) {
            int n = 0;
            if (!entityNo(t, &n))
                return false;
            s.selected << n;
        }
        return true;
    }
    if (key == u"prompt") {
        s.prompt = rest;
        return true;
    }
    if (key == u"echo") {
        s.history << rest;
        return true;
    }
    if (key == u"dialog") {
        if (rest == u"none") {
            s.dialog.clear();
            return true;
        }
        if (!dialogKnown(rest)) {
            *why = QStringLiteral("no dialog named “%1”").arg(rest);
            return false;
        }
        s.dialog = rest;
        return true;
    }
    if (key == u"set") {
        QString value;
        const QString k = word(rest, &value);
        if (value == u"-")
            s.values.remove(k);
        else
            s.values.insert(k, value);
        return true;
    }
    if (key == u"drop") {
        QString rows;
        const QString el = word(rest, &rows);
        if (el == u"none") {
            s.dropdown.clear();
            s.dropRows.clear();
            return true;
        }
        s.dropdown = el;
        s.dropRows = rows.split(u';');
        if (!element(s, el, why).ok)
            return false;
        return true;
    }
    if (key == u"status") {
        QString onOff;
        const QString name = word(rest, &onOff);
        s.statusOn.removeAll(name);
        if (onOff == u"on")
            s.statusOn << name;
        s.statusOn.sort();
        return true;
    }
    if (key == u"layer") {
        s.layer = rest;
        return true;
    }
    if (key == u"title") {
        s.title = rest;
        return true;
    }
    if (key == u"float") {
        QString pos;
        const QString name = word(rest, &pos);
        if (name == u"none") {
            s.floating.clear();
            s.floatPos = QPoint();
            return true;
        }
        double x = 0, y = 0;
        if (!pieceKnown(name) || !parsePoint(pos, x, y)) {
            *why = QStringLiteral("float needs a known picture and x,y");
            return false;
        }
        s.floating = name;
        s.floatPos = QPoint(int(x), int(y));
        return true;
    }
    if (key == u"tab") {
        s.tab = rest;
        return true;
    }
    *why = QStringLiteral("unknown effect “%1”").arg(key);
    return false;
}

} // namespace cadbank::detail
