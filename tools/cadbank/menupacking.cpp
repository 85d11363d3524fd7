// Menu packing: takes the module's menu definitions and gives the menu file,
// each menu laid into its fixed block of 15 lines, and where every entry went,
// so that steps can name an entry by its path.
#include "menupacking.h"

#include "simulator/screenlayout.h"

namespace cadbank {

const QStringList &barTitles() {
    static const QStringList t(sim::cadMenuTitles().begin(), sim::cadMenuTitles().end());
    return t;
}

namespace detail {

QString plain(QString t) {
    t.remove(u'&');
    if (t.endsWith(QLatin1String("...")))
        t.chop(3);
    return t.trimmed();
}

} // namespace detail

namespace {

using detail::plain;

struct Slot {
    bool sub;
    int group;
    int titleLine; // 1-based within block (submenus), 0 for direct
    int entryLine;
};
const Slot slots[9] = {{true, 1, 2, 3},   {false, 2, 0, 4},  {true, 3, 5, 6},
                       {false, 4, 0, 7},  {true, 5, 8, 9},   {false, 6, 0, 10},
                       {true, 7, 11, 12}, {true, 8, 13, 14}, {false, 9, 0, 15}};

} // namespace

bool packMenu(const MenuDef &m, MenuBlock &out, QString *why) {
    out.lines = QStringList(15, QStringLiteral("0"));
    out.lines[0] = m.name;
    out.where.clear();
    int slot = 0;
    int i = 0;
    auto remember = [&](const QString &path, int code) {
        out.where.insert(path, code);
        out.where.insert(plain(path), code);
    };
    while (i < m.items.size()) {
        const MenuItem &it = m.items.at(i);
        if (it.submenu) {
            while (slot < 9 && !slots[slot].sub)
                ++slot;
            if (slot >= 9) {
                *why =
                    QStringLiteral("menu “%1” has more submenus than its pop-up can hold here (submenu “%2”)")
                        .arg(m.name, it.text);
                return false;
            }
            if (it.entries.size() > 10) {
                *why = QStringLiteral("submenu “%1” has more than 10 entries").arg(it.text);
                return false;
            }
            out.lines[slots[slot].titleLine - 1] = it.text;
            out.lines[slots[slot].entryLine - 1] = it.entries.join(u'|');
            for (int k = 0; k < it.entries.size(); ++k)
                if (it.entries.at(k) != u"-")
                    remember(it.text + QStringLiteral(" > ") + it.entries.at(k), slots[slot].group * 10 + k);
            remember(it.text, -1);
            ++slot;
            ++i;
            continue;
        }
        while (slot < 9 && slots[slot].sub)
            ++slot;
        if (slot >= 9) {
            *why = QStringLiteral("menu “%1” has more entry groups than its pop-up can hold (at “%2”)")
                       .arg(m.name, it.text);
            return false;
        }
        QStringList run;
        while (i < m.items.size() && !m.items.at(i).submenu && run.size() < 10)
            run << m.items.at(i++).text;
        out.lines[slots[slot].entryLine - 1] = run.join(u'|');
        for (int k = 0; k < run.size(); ++k)
            if (run.at(k) != u"-")
                remember(run.at(k), slots[slot].group * 10 + k);
        ++slot;
    }
    return true;
}

namespace detail {

void MenuTables::pack(const QVector<MenuDef> &menus, QVector<Problem> &problems) {
    menuFile = QStringList(465, QStringLiteral("0"));
    for (const MenuDef &m : menus) {
        MenuBlock b;
        QString why;
        if (!packMenu(m, b, &why)) {
            problems.push_back({QStringLiteral("menus"), 0, QString(), why});
            continue;
        }
        const int base = m.bank == u"bar" ? 0 : m.bank == u"context" ? 165 : 300;
        for (int i = 0; i < 15; ++i)
            menuFile[base + (m.number - 1) * 15 + i] = b.lines.at(i);
        blocks.insert(m.bank + u':' + QString::number(m.number), b);
        if (m.bank == u"context")
            contextByName.insert(m.name, m.number);
    }
}

int MenuTables::slot(const QString &blockKey, const QString &path) const {
    const MenuBlock b = blocks.value(blockKey);
    QStringList parts = path.split(u'>');
    for (QString &p : parts)
        p = p.trimmed();
    const QString joined = parts.join(QStringLiteral(" > "));
    if (b.where.contains(joined))
        return b.where.value(joined);
    QStringList plainParts;
    for (const QString &p : parts)
        plainParts << plain(p);
    return b.where.value(plainParts.join(QStringLiteral(" > ")), -1);
}

} // namespace detail

} // namespace cadbank
