#pragma once
// Internal to the bank compiler: the compiler proper. Takes the module read from
// its source; gives the step and index lines of every unit, the text table, the
// menu file and the pictures to draw, each picture named once by what it shows.

#include "compiler.h"
#include "menupacking.h"
#include "screen.h"
#include "simulator/steprecord.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace cadbank::detail {

constexpr int Tw = 15; // twips per pixel

struct Pictures {
    // id -> PNG bytes, in order of first use
    QStringList order;
    QHash<QString, QByteArray> bytes;
    QHash<QString, QString> byKey; // state key -> id
    QHash<QString, int> next;      // prefix -> counter
    struct Job {
        QString id;
        std::function<QImage()> draw;
    };
    QVector<Job> jobs;

    QString want(const QString &prefix, const QString &key, std::function<QImage()> draw) {
        const QString k = prefix + u'|' + key;
        auto it = byKey.constFind(k);
        if (it != byKey.cend())
            return *it;
        const int n = ++next[prefix];
        const QString id = prefix + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        byKey.insert(k, id);
        order << id;
        jobs.push_back({id, std::move(draw)});
        return id;
    }
};

struct Texts {
    QStringList lines; // text n at index n-1
    QHash<QString, int> index;
    int add(const QString &t) {
        if (t.isEmpty())
            return 0;
        auto it = index.constFind(t);
        if (it != index.cend())
            return *it;
        lines << t;
        index.insert(t, lines.size());
        return lines.size();
    }
};

class Compiler {
  public:
    Compiler(Module &m, QVector<Problem> &p) : mod(m), problems(p) {}

    Module &mod;
    QVector<Problem> &problems;
    Pictures pics;
    Texts texts;
    MenuTables menus;
    QVector<QStringList> stepFiles, indexFiles;

    void fail(const SrcLine &at, const QString &reason) {
        problems.push_back({at.file, at.line, QString(), reason});
    }

    static QRect tw(const QRect &px);
    static void setZone1(sim::bank::StepRecord &r, const QRect &px);
    static void setZone2(sim::bank::StepRecord &r, const QRect &px, bool clickCompletes);
    static void setPic(sim::bank::StepRecord &r, int k, const QPoint &px, const QString &id);

    Element need(const ScreenState &s, const QString &name, const SrcLine &at, bool *ok);

    // What a step's verb asks for, before it is written into the record.
    struct Draft {
        Draft(const SrcStep &s, const ScreenState &sh) : st(s), shown(sh) {}
        const SrcStep &st;
        const ScreenState &shown;
        bool ok = true;         // false once an element could not be found
        QString text, in, then; // "TEXT in EL then EL2"
        QString code;
        QString hint;
        QString answer;
        QString boxInit;
        QRect zone1, zone2, box;
        bool zone2Click = false;
        bool barHidden = false;
        QString pointer;
        int slideTarget = -1;
        QPoint slideHome, slideTo;
        QString pieceId;
    };
    using Verb = bool (Compiler::*)(Draft &);

    // The verbs of a step line; each fills the draft or fails with a reason.
    static const QHash<QString, Verb> &verbs();
    bool zone1Verb(Draft &d);
    bool pressVerb(Draft &d);
    bool keyVerb(Draft &d);
    bool typeVerb(Draft &d);
    bool menuVerb(Draft &d);
    bool dragVerb(Draft &d);
    bool slideVerb(Draft &d);
    bool waitVerb(Draft &d);

    // Compiles one step against the state it is shown in.
    bool step(const SrcStep &st, const ScreenState &shown, int stepNo, const QString &prefix,
              sim::bank::StepRecord &r, ScreenState &after);
    // Compiles every question of every unit; false when any problem was found.
    bool compile();
};

} // namespace cadbank::detail
