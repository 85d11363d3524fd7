// Step compiling: takes each question's start effects and steps and gives its
// step records (one per step, then the closing record with the finished screen)
// and its index line; every picture a record names is queued, once, for drawing.
#include "stepcompiler.h"

#include "effects.h"

#include "simulator/bankreader.h"
#include "simulator/stepcode.h"

namespace cadbank::detail {

QRect Compiler::tw(const QRect &px) {
    return QRect(px.x() * Tw, px.y() * Tw, px.width() * Tw, px.height() * Tw);
}

void Compiler::setZone1(sim::bank::StepRecord &r, const QRect &px) {
    const QRect t = tw(px);
    r.setZone1(t.x(), t.y(), t.width(), t.height());
}
void Compiler::setZone2(sim::bank::StepRecord &r, const QRect &px, bool clickCompletes) {
    const QRect t = tw(px);
    r.setZone2(t.x(), t.y(), t.width(), t.height(),
               clickCompletes ? QStringLiteral("0") : QStringLiteral("1"));
}
void Compiler::setPic(sim::bank::StepRecord &r, int k, const QPoint &px, const QString &id) {
    r.setPicture(k, qMax(1, px.x() * Tw), qMax(1, px.y() * Tw), id);
}

Element Compiler::need(const ScreenState &s, const QString &name, const SrcLine &at, bool *ok) {
    QString why;
    Element e = element(s, name.trimmed(), &why);
    if (!e.ok) {
        fail(at, why);
        *ok = false;
    }
    return e;
}

bool Compiler::step(const SrcStep &st, const ScreenState &shown, int stepNo, const QString &prefix,
                    sim::bank::StepRecord &r, ScreenState &after) {
    r = sim::bank::StepRecord::blank();
    r.setPrefix(prefix);
    after = shown;
    Draft d(st, shown);
    // "TEXT in EL then EL2"
    {
        QString text = st.rest;
        const int t = text.lastIndexOf(QStringLiteral(" then "));
        if (t >= 0) {
            d.then = text.mid(t + 6).trimmed();
            text = text.left(t);
        }
        const int i = text.lastIndexOf(QStringLiteral(" in "));
        if (i >= 0) {
            d.in = text.mid(i + 4).trimmed();
            text = text.left(i);
        }
        text = text.trimmed();
        if (text == u"\"\"")
            text.clear();
        d.text = text;
    }
    const Verb verb = verbs().value(st.verb);
    if (!verb) {
        fail(st.at, QStringLiteral("unknown action “%1”").arg(st.verb));
        return false;
    }
    if (!(this->*verb)(d))
        return false;
    bool &ok = d.ok;
    const QString &v = st.verb;
    const QString &in = d.in;
    QString &code = d.code;
    QString &hint = d.hint;
    const QString &answer = d.answer;
    const QRect &zone1 = d.zone1, &zone2 = d.zone2, &box = d.box;
    bool &barHidden = d.barHidden;
    const int slideTarget = d.slideTarget;
    const QPoint &slideHome = d.slideHome, &slideTo = d.slideTo;
    const QString &boxInit = d.boxInit, &pointer = d.pointer, &pieceId = d.pieceId;
    const bool zone2Click = d.zone2Click;
    if (!ok)
        return false;
    if (st.opts.contains(QStringLiteral("hint")))
        hint = st.opts.value(QStringLiteral("hint"));
    if (st.opts.contains(QStringLiteral("code")) && v != u"type") {
        code = st.opts.value(QStringLiteral("code"));
    }
    r.setStepCode(code);
    if (st.opts.contains(QStringLiteral("lock")))
        r.setLocked(true);

    // back button and demonstration markers
    QString menuX = QStringLiteral("%1").arg(lay::MenuBarXTwips, 5, 10, QLatin1Char('0'));
    QString menuY = QStringLiteral("%1").arg(lay::MenuBarYTwips, 5, 10, QLatin1Char('0'));
    // The trainer's own menu titles carry the CAD captions only on menu steps;
    // elsewhere the bar is hidden and the picture shows the titles itself.
    const bool menuStep = sim::decodeStepCode(code).showsMenuBar(!box.isNull());
    if (!menuStep)
        barHidden = true;
    if (barHidden)
        menuX = menuY = QStringLiteral("00000");
    if (st.opts.contains(QStringLiteral("two"))) {
        menuX = QStringLiteral("00000");
        menuY = QStringLiteral("X0100");
        barHidden = true;
    }
    if (st.opts.contains(QStringLiteral("back"))) {
        const QString backTo = st.opts.value(QStringLiteral("back"));
        const int d = backTo.section(u'@', 0, 0).toInt();
        const Element e = need(shown, backTo.section(u'@', 1), st.at, &ok);
        if (!ok)
            return false;
        if (d < 1 || d > 9 || d >= stepNo) {
            fail(st.at, QStringLiteral("the back button may go back 1 to 9 steps and not before step 1"));
            return false;
        }
        if (slideTarget > 0) {
            fail(st.at, QStringLiteral("a picture drag and a back button cannot share a step"));
            return false;
        }
        menuX = QStringLiteral("Q000") + QString::number(d);
        r.setTarget(e.rect.x() * Tw, e.rect.y() * Tw);
        barHidden = true;
    }
    r.setMenuBarText(menuX, menuY);

    // the screen and its overlays as shown at this step
    ScreenState view = shown;
    view.menuTitles = barHidden;
    if (slideTarget > 0 && view.floating == st.rest.section(u' ', 0, 0)) {
        view.floating.clear();
        view.floatPos = QPoint();
    }
    r.setScreenPicture(
        pics.want(QStringLiteral("1"), view.screenKey(), [view] { return renderScreen(view); }));
    if (!shown.dialog.isEmpty()) {
        const ScreenState d = shown;
        setPic(r, 1, dialogRect(shown).topLeft(),
               pics.want(QStringLiteral("3"), d.dialog + u'|' + d.key(), [d] { return renderDialog(d); }));
    }
    if (!shown.dropdown.isEmpty()) {
        const ScreenState d = shown;
        setPic(r, 2, dropdownRect(shown).topLeft(),
               pics.want(QStringLiteral("4"), d.dropdown + u'|' + d.dropRows.join(u';'),
                         [d] { return renderDropdown(d); }));
    }
    if (slideTarget > 0) {
        setPic(r, 5, slideHome, pieceId);
        r.setTarget(slideTo.x() * Tw, slideTo.y() * Tw);
    }
    if (!zone1.isNull())
        setZone1(r, zone1);
    if (!zone2.isNull())
        setZone2(r, zone2, zone2Click);
    if (!box.isNull()) {
        const QRect t = tw(box);
        r.setBox(t.x(), t.y(), t.width(), t.height());
        const int initLine = texts.add(boxInit);
        r.setBoxTexts(initLine, texts.add(answer));
    } else {
        r.setPointerSpec(
            st.opts.value(QStringLiteral("pointer"), pointer.isEmpty() ? QStringLiteral("00000") : pointer));
    }
    // hint beside the zone, the input box or the middle of the screen
    // keys and automatic steps: just above the command line
    const QRect anchor = !zone1.isNull() && box.isNull() ? zone1
                         : !box.isNull()                 ? box
                                                         : QRect(240, 440, 10, 10);
    const int hintW = qMin(780, int(hint.size()) * 14 + 10);
    int hx = qBound(2, anchor.left(), ScreenW - hintW - 2);
    int hy = anchor.bottom() + 6;
    if (hy + 22 > ScreenH - 4)
        hy = anchor.top() - 26;
    r.setHint(hx * Tw, qMax(1, hy) * Tw, texts.add(hint));

    // what the step leaves behind
    if (!box.isNull()) {
        const QString first = sim::bank::splitAnswer(answer).first;
        if (in.isEmpty() || in == u"命令行") {
            after.history << QString(shown.prompt + u' ' + first).trimmed();
            after.prompt = QStringLiteral("命令:");
        } else {
            after.values.insert(in, first);
        }
    }
    if (slideTarget > 0 && st.rest.section(u' ', 0, 0) != u"滑块") {
        after.floating = st.rest.section(u' ', 0, 0);
        after.floatPos = slideTo;
    }
    for (const SrcLine &e : st.effects) {
        QString why;
        if (!applyEffect(after, e.text, &why)) {
            fail(e, why);
            ok = false;
        }
    }
    return ok;
}

bool Compiler::compile() {
    menus.pack(mod.menus, problems);
    for (int u = 0; u < mod.units.size(); ++u) {
        const SrcUnit &unit = mod.units.at(u);
        QStringList stepsOut, indexOut;
        for (int q = 0; q < unit.questions.size(); ++q) {
            const SrcQuestion &qu = unit.questions.at(q);
            ScreenState s;
            s.statusOn = {QStringLiteral("栅格")};
            for (const SrcLine &e : qu.start) {
                QString why;
                if (!applyEffect(s, e.text, &why))
                    fail(e, why);
            }
            if (qu.steps.isEmpty())
                fail(qu.at, QStringLiteral("a question needs at least one step"));
            if (qu.steps.size() > 98)
                fail(qu.at, QStringLiteral("a question has at most 98 steps before its closing record"));
            const QString prefix =
                QStringLiteral("%1%2").arg(u, 2, 10, QLatin1Char('0')).arg(q + 1, 2, 10, QLatin1Char('0'));
            int n = 0;
            for (const SrcStep &st : qu.steps) {
                ++n;
                sim::bank::StepRecord r;
                ScreenState after;
                if (step(st, s, n, prefix + QString::number(n % 10), r, after))
                    stepsOut << r.line;
                s = after;
            }
            // closing record: the finished screen
            sim::bank::StepRecord done = sim::bank::StepRecord::blank();
            done.setPrefix(prefix + u'E');
            done.setStepCode(QStringLiteral("9999"));
            ScreenState fin = s;
            fin.menuTitles = true;
            done.setScreenPicture(
                pics.want(QStringLiteral("1"), fin.screenKey(), [fin] { return renderScreen(fin); }));
            if (!fin.dialog.isEmpty())
                setPic(done, 1, dialogRect(fin).topLeft(),
                       pics.want(QStringLiteral("3"), fin.dialog + u'|' + fin.key(),
                                 [fin] { return renderDialog(fin); }));
            stepsOut << done.line;
            QString text = qu.text;
            if (qu.picture) {
                const QVector<Entity> ents = s.entities;
                QStringList k;
                ScreenState tmp;
                tmp.entities = ents;
                text = QStringLiteral("picture") + pics.want(QStringLiteral("5"), tmp.key(), [ents] {
                    return renderDrawing(ents);
                }) + text;
            }
            indexOut << prefix + QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0')) + text;
        }
        stepFiles << stepsOut;
        indexFiles << indexOut;
    }
    if (texts.lines.size() > 999)
        problems.push_back(
            {QStringLiteral("module.txt"), 0, QString(),
             QStringLiteral("more than 999 distinct texts: the text table cannot number them")});
    return problems.isEmpty();
}

} // namespace cadbank::detail
