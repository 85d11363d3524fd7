// The step verbs: each takes one step line (its verb, the rest, its options)
// with the screen it is shown on and fills the draft of its record: the step
// code, the zones, the input box, the hint.
#include "effects.h"
#include "menupacking.h"
#include "sourcereader.h"
#include "stepcompiler.h"

#include "simulator/bankreader.h"
#include "simulator/stepcode.h"

namespace cadbank::detail {

namespace {

int keyNumber(const QString &k) {
    static const QHash<QString, int> named = {
        {QStringLiteral("Enter"), 2}, {QStringLiteral("F2"), 3},     {QStringLiteral("F4"), 15},
        {QStringLiteral("F9"), 20},   {QStringLiteral("/"), 91},     {QStringLiteral("."), 99},
        {QStringLiteral("Esc"), 27},  {QStringLiteral("Space"), 32}, {QStringLiteral("Delete"), 46}};
    if (named.contains(k))
        return named.value(k);
    if (k.size() == 1 && ((k.at(0) >= u'A' && k.at(0) <= u'Z') || (k.at(0) >= u'0' && k.at(0) <= u'9')))
        return k.at(0).unicode();
    return -1;
}

QString keyLabel(const QString &k) {
    return k == u"Enter" ? QStringLiteral("回车") : k == u"Space" ? QStringLiteral("空格") : k;
}

// "Shift+Ctrl+X" -> modifier sum and the rest.
int modifiers(const QString &combo, QString *rest) {
    int k = 0;
    QStringList parts = combo.split(u'+');
    // a lone "+" key is not used; keep the last part as the key
    *rest = parts.takeLast();
    for (const QString &p : parts) {
        if (p == u"Shift")
            k += 1;
        else if (p == u"Ctrl")
            k += 2;
        else if (p == u"Alt")
            k += 4;
        else
            return -1;
    }
    return k;
}

QString modLabel(int k) {
    QStringList m;
    if (k & 2)
        m << QStringLiteral("Ctrl");
    if (k & 1)
        m << QStringLiteral("Shift");
    if (k & 4)
        m << QStringLiteral("Alt");
    return m.join(u'+');
}

} // namespace

const QHash<QString, Compiler::Verb> &Compiler::verbs() {
    static const QHash<QString, Verb> table = {
        {QStringLiteral("click"), &Compiler::zone1Verb},
        {QStringLiteral("dblclick"), &Compiler::zone1Verb},
        {QStringLiteral("rclick"), &Compiler::zone1Verb},
        {QStringLiteral("rclick-enter"), &Compiler::zone1Verb},
        {QStringLiteral("hover"), &Compiler::zone1Verb},
        {QStringLiteral("press"), &Compiler::pressVerb},
        {QStringLiteral("key"), &Compiler::keyVerb},
        {QStringLiteral("type"), &Compiler::typeVerb},
        {QStringLiteral("typenow"), &Compiler::typeVerb},
        {QStringLiteral("edit"), &Compiler::typeVerb},
        {QStringLiteral("menu"), &Compiler::menuVerb},
        {QStringLiteral("menu2"), &Compiler::menuVerb},
        {QStringLiteral("window"), &Compiler::dragVerb},
        {QStringLiteral("drag"), &Compiler::dragVerb},
        {QStringLiteral("slide"), &Compiler::slideVerb},
        {QStringLiteral("wait"), &Compiler::waitVerb},
    };
    return table;
}

// click, dblclick, rclick, rclick-enter, hover ELEMENT; rclick ELEMENT -> MENU > ITEM
bool Compiler::zone1Verb(Draft &d) {
    const QString &v = d.st.verb;
    const QString &rest = d.st.rest;
    const int arrow = rest.indexOf(QStringLiteral("->"));
    if (v == u"rclick" && arrow >= 0) {
        // context menu
        const Element e = need(d.shown, rest.left(arrow).trimmed(), d.st.at, &d.ok);
        d.zone1 = e.rect;
        const QString path = rest.mid(arrow + 2).trimmed();
        const QString name = path.section(u'>', 0, 0).trimmed();
        const QString item = path.section(u'>', 1).trimmed();
        const int n = menus.contextByName.value(name);
        const int slot = n ? menus.slot(QStringLiteral("context:%1").arg(n), item) : -1;
        if (!n)
            fail(d.st.at, QStringLiteral("no context menu named “%1”").arg(name));
        else if (slot < 0)
            fail(d.st.at, QStringLiteral("the context menu “%1” has no entry “%2”").arg(name, item));
        if (!n || slot < 0)
            return false;
        d.code = (d.st.opts.value(QStringLiteral("as")) == u"4" ? QStringLiteral("4") : QStringLiteral("3")) +
                 QString::number(n) + QString::number(slot / 10) + QString::number(slot % 10);
        d.barHidden = true; // "00000": the demonstration opens it at the pointer
        d.hint = QStringLiteral("右击%1，在快捷菜单中选择“%2”").arg(e.label, plain(item.section(u'>', -1)));
        return true;
    }
    const Element e = need(d.shown, rest, d.st.at, &d.ok);
    d.zone1 = e.rect;
    if (e.inDrawing)
        d.pointer = QStringLiteral("M0001");
    d.code = v == u"click"      ? QStringLiteral("0001")
             : v == u"dblclick" ? QStringLiteral("0002")
             : v == u"rclick"   ? QStringLiteral("0003")
             : v == u"hover"    ? QStringLiteral("0030")
                                : QStringLiteral("2000");
    d.hint = (v == u"click"      ? QStringLiteral("单击")
              : v == u"dblclick" ? QStringLiteral("双击")
              : v == u"rclick"   ? QStringLiteral("右击")
              : v == u"hover"    ? QStringLiteral("将鼠标指向")
                                 : QStringLiteral("按回车键或右击")) +
             e.label;
    return true;
}

// press [Shift+|Ctrl+|Alt+]left|right|middle ELEMENT
bool Compiler::pressVerb(Draft &d) {
    QString rest2;
    const QString combo = word(d.st.rest, &rest2);
    QString button;
    const int k = modifiers(combo, &button);
    const int b = button == u"left" ? 1 : button == u"right" ? 2 : button == u"middle" ? 4 : -1;
    if (k < 0 || b < 0) {
        fail(d.st.at, QStringLiteral("press needs [Shift+|Ctrl+|Alt+]left|right|middle and an element"));
        return false;
    }
    const Element e = need(d.shown, rest2, d.st.at, &d.ok);
    d.zone1 = e.rect;
    d.pointer = e.inDrawing ? QStringLiteral("M0001") : QString();
    d.code = QStringLiteral("9%1%2").arg(k).arg(b, 2, 10, QLatin1Char('0'));
    d.hint = QStringLiteral("%1%2键单击%3")
                 .arg(k ? modLabel(k) + u'+' : QString(),
                      b == 1   ? QStringLiteral("左")
                      : b == 2 ? QStringLiteral("右")
                               : QStringLiteral("中"),
                      e.label);
    return true;
}

// key [Shift+|Ctrl+|Alt+]KEY
bool Compiler::keyVerb(Draft &d) {
    QString keyName;
    const int k = modifiers(d.st.rest, &keyName);
    const int n = keyNumber(keyName);
    if (k < 0 || n < 0 || n > 99) {
        fail(d.st.at, QStringLiteral("“%1” is not a key the trainer can expect").arg(d.st.rest));
        return false;
    }
    d.code = QStringLiteral("6%1%2").arg(k).arg(n, 2, 10, QLatin1Char('0'));
    d.hint = QStringLiteral("按 %1 键").arg(k ? modLabel(k) + u'+' + keyLabel(keyName) : keyLabel(keyName));
    return true;
}

// type, typenow, edit TEXT [in ELEMENT] [then ELEMENT]
bool Compiler::typeVerb(Draft &d) {
    const QString &v = d.st.verb;
    const QString where = d.in.isEmpty() ? QStringLiteral("命令行") : d.in;
    d.box = need(d.shown, where, d.st.at, &d.ok).rect;
    d.answer = d.text;
    d.boxInit = d.st.opts.value(QStringLiteral("init"));
    if (v == u"typenow")
        d.code = QStringLiteral("0020");
    else if (v == u"edit")
        d.code = QStringLiteral("0021");
    else if (d.answer.isEmpty())
        d.code = d.st.opts.value(QStringLiteral("code"), QStringLiteral("0023"));
    else
        d.code = d.st.opts.value(QStringLiteral("code"), d.in.isEmpty() || d.in == u"命令行"
                                                             ? QStringLiteral("A111")
                                                             : QStringLiteral("0022"));
    d.hint = d.answer.isEmpty() ? QStringLiteral("直接按回车键") : d.answer;
    if (!d.answer.isEmpty() && d.code != u"A111" && d.code != u"0020" && d.code != u"0021")
        d.hint = QStringLiteral("输入“%1”并按回车键").arg(sim::bank::splitAnswer(d.answer).first);
    if (!d.then.isEmpty())
        d.zone1 = need(d.shown, d.then, d.st.at, &d.ok).rect;
    else if (d.code == u"0022" || d.code == u"0026")
        d.zone1 = d.box;
    return true;
}

// menu, menu2 TITLE > ENTRY [> ENTRY]
bool Compiler::menuVerb(Draft &d) {
    const QString &v = d.st.verb;
    const QString &rest = d.st.rest;
    const QString title = rest.section(u'>', 0, 0).trimmed();
    const QString path = rest.section(u'>', 1).trimmed();
    const int n = barTitles().indexOf(title) + 1;
    const QString bank = v == u"menu" ? QStringLiteral("bar") : QStringLiteral("bar2");
    const int slot = n ? menus.slot(bank + u':' + QString::number(n), path) : -1;
    if (!n || slot < 0) {
        fail(d.st.at, !n ? QStringLiteral("“%1” is not a menu-bar title").arg(title)
                         : QStringLiteral("the menu “%1” has no entry “%2”").arg(title, path));
        return false;
    }
    const QString letter = v == u"menu2" ? QStringLiteral("C")
                           : n > 9       ? QStringLiteral("B")
                                         : QStringLiteral("A");
    d.code =
        letter + QString::number(n > 9 ? n - 9 : n) + QString::number(slot / 10) + QString::number(slot % 10);
    if (sim::decodeStepCode(d.code).commandLineTyping(true)) {
        fail(d.st.at,
             QStringLiteral("the first entry of the first group of 文件 cannot be expected as a menu step "
                            "(its code reads as command-line typing)"));
        return false;
    }
    QStringList shownPath;
    for (const QString &p : rest.split(u'>'))
        shownPath << QStringLiteral("“%1”").arg(plain(p));
    d.hint = QStringLiteral("选择菜单 %1").arg(shownPath.join(QStringLiteral(" → ")));
    if (d.st.opts.contains(QStringLiteral("or")))
        d.zone1 = need(d.shown, d.st.opts.value(QStringLiteral("or")), d.st.at, &d.ok).rect;
    return true;
}

// window, drag FROM -> TO [mod=Shift|Ctrl|Alt...]
bool Compiler::dragVerb(Draft &d) {
    const QString &v = d.st.verb;
    const QString &rest = d.st.rest;
    const int arrow = rest.indexOf(QStringLiteral("->"));
    if (arrow < 0) {
        fail(d.st.at, QStringLiteral("%1 needs FROM -> TO").arg(v));
        return false;
    }
    QString from = rest.left(arrow).trimmed();
    int k = 0;
    if (d.st.opts.contains(QStringLiteral("mod"))) {
        QString dummy;
        k = modifiers(d.st.opts.value(QStringLiteral("mod")) + QStringLiteral("+x"), &dummy);
    }
    const Element a = need(d.shown, from, d.st.at, &d.ok);
    const Element b = need(d.shown, rest.mid(arrow + 2).trimmed(), d.st.at, &d.ok);
    d.zone2 = a.rect;
    d.zone1 = b.rect;
    d.zone2Click = false;
    d.code = (v == u"window" ? QStringLiteral("004") : QStringLiteral("005")) + QString::number(k);
    d.pointer = v == u"window" ? QStringLiteral("M0002") : QStringLiteral("M0005");
    d.hint = v == u"window"
                 ? QStringLiteral("%1从%2拖动到%3，框选对象")
                       .arg(k ? QStringLiteral("按住 ") + modLabel(k) + QStringLiteral(" 键") : QString(),
                            a.label, b.label)
                 : QStringLiteral("将%1拖动到%2").arg(a.label, b.label);
    return true;
}

// slide PIECE x,y -> x,y (pixels)
bool Compiler::slideVerb(Draft &d) {
    QString rest2;
    const QString piece = word(d.st.rest, &rest2);
    const int arrow = rest2.indexOf(QStringLiteral("->"));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!pieceKnown(piece) || arrow < 0 || !parsePoint(rest2.left(arrow).trimmed(), x1, y1) ||
        !parsePoint(rest2.mid(arrow + 2).trimmed(), x2, y2)) {
        fail(d.st.at, QStringLiteral("slide needs a known picture and x,y -> x,y"));
        return false;
    }
    d.slideHome = QPoint(int(x1), int(y1));
    d.slideTo = QPoint(int(x2), int(y2));
    const int dx = d.slideTo.x() - d.slideHome.x(), dy = d.slideTo.y() - d.slideHome.y();
    int c = 0;
    if (dy == 0)
        c = dx < 0 ? 8001 : 8002;
    else if (dx == 0)
        c = dy < 0 ? 8003 : 8004;
    else if (dy > 0)
        c = dx < 0 ? 8006 : 8007;
    else
        c = dx < 0 ? 8008 : 8009;
    d.code = QString::number(c);
    d.slideTarget = c;
    d.pieceId = pics.want(QStringLiteral("6"), piece, [piece] { return renderPiece(piece); });
    static const QHash<int, QString> dirs = {{8001, QStringLiteral("左")},   {8002, QStringLiteral("右")},
                                             {8003, QStringLiteral("上")},   {8004, QStringLiteral("下")},
                                             {8006, QStringLiteral("左下")}, {8007, QStringLiteral("右下")},
                                             {8008, QStringLiteral("左上")}, {8009, QStringLiteral("右上")}};
    d.hint = QStringLiteral("将%1向%2拖动到指定位置")
                 .arg(piece == u"滑块" ? QStringLiteral("滑块") : QStringLiteral("“%1”").arg(piece),
                      dirs.value(c));
    return true;
}

// wait [HINT]
bool Compiler::waitVerb(Draft &d) {
    d.code = QStringLiteral("8888");
    d.hint = d.st.rest.isEmpty() ? QStringLiteral("请稍候……") : d.st.rest;
    return true;
}

} // namespace cadbank::detail
