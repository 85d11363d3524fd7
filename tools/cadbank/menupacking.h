#pragma once
// Internal to the bank compiler: the packed menus of a module. Takes the menu
// definitions; gives the menu file's 465 lines and, for a step that names a menu
// entry by its path, the entry's code digits.

#include "compiler.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace cadbank::detail {

// A menu text as steps may name it: without "&" and a trailing "...".
QString plain(QString t);

struct MenuTables {
    QMap<QString, MenuBlock> blocks; // "bar:7", "bar2:1", "context:3"
    QHash<QString, int> contextByName;
    QStringList menuFile;

    // Lays every menu into its block of the menu file; a menu that does not fit
    // is a problem and leaves its block as it was.
    void pack(const QVector<MenuDef> &menus, QVector<Problem> &problems);
    // Menu code digits for a path in a block: group*10+item, or -1.
    int slot(const QString &blockKey, const QString &path) const;
};

} // namespace cadbank::detail
