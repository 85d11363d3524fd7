// Engine benchmark: from a matched action to the next step laid out, on a
// 40-question step file of 99 steps per question whose every step shows a new
// screen picture and overlay picture. Prints median and 99th percentile for the
// first and the last question, with the pictures of the next step fetched ahead
// in idle time (as the window does) and without.
#include "platform/textfile.h"
#include "simulator/simulatedwindow.h"
#include "simulator/stepengine.h"
#include "start/moddata.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// CPU time of this thread: what the step costs, without the time the shared
// machine spent running other processes in between.
qint64 cpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

constexpr int Questions = 40;
constexpr int StepsPerQuestion = 99;
constexpr int ScreenPool = 60; // more distinct screens than the cache holds
constexpr int OverlayPool = 40;

QString id(int base, int n) {
    return QString::number(base + n);
}

void writePictures(const QString &dir) {
    QFont f;
    f.setPixelSize(12);
    for (int i = 0; i < ScreenPool; ++i) {
        QImage img(800, 600, QImage::Format_RGB32);
        img.fill(QColor(212, 208, 200));
        QPainter p(&img);
        p.fillRect(34, 74, 760, 400, Qt::black);
        p.setFont(f);
        p.setPen(Qt::white);
        for (int l = 0; l < 40; ++l)
            p.drawLine(40 + (l * 37 + i * 11) % 700, 80 + (l * 13) % 380, 60 + (l * 53 + i) % 700,
                       90 + (l * 29 + i) % 370);
        p.setPen(Qt::black);
        for (int r = 0; r < 4; ++r)
            p.drawText(6, 496 + r * 18, QStringLiteral("命令: line 指定第一点: %1,%2").arg(i).arg(r));
        p.end();
        img.save(dir + id(100000, i) + QStringLiteral(".rar"), "PNG");
    }
    for (int i = 0; i < OverlayPool; ++i) {
        QImage img(240, 120, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        p.setPen(Qt::yellow);
        p.drawEllipse(10 + i, 10, 100, 90);
        p.end();
        img.save(dir + id(200000, i) + QStringLiteral(".rar"), "PNG");
    }
}

struct Figures {
    double median = 0, p99 = 0, max = 0;
};
struct Timing {
    Figures wall, cpu;
};

Figures figures(std::vector<qint64> ns) {
    std::sort(ns.begin(), ns.end());
    Figures f;
    f.median = ns[ns.size() / 2] / 1e6;
    f.p99 = ns[std::min(ns.size() - 1, size_t(std::ceil(ns.size() * 0.99)) - 1)] / 1e6;
    f.max = ns.back() / 1e6;
    return f;
}

Timing runQuestion(ModData &data, int q, bool prefetch, int rounds) {
    std::vector<qint64> ns, cpu;
    for (int round = 0; round < rounds; ++round) {
        sim::StepEngine engine(data); // a fresh window: nothing decoded yet
        data.CurQuestion = Integer(q);
        data.CurStep = 1;
        engine.setData();
        if (prefetch)
            engine.prefetchNext();
        QElapsedTimer t;
        for (int s = 1; s < StepsPerQuestion; ++s) {
            const qint64 c0 = cpuNs();
            t.start();
            engine.zone1MouseUp(1, 0);
            ns.push_back(t.nsecsElapsed());
            cpu.push_back(cpuNs() - c0);
            if (engine.blocked() || data.CurStep != s + 1) {
                std::fprintf(stderr, "step %d of question %d did not advance\n", s, q);
                return {};
            }
            if (prefetch)
                engine.prefetchNext(); // idle time before the learner's next action
        }
    }
    return {figures(ns), figures(cpu)};
}

// The same through the real window: the engine's step plus sim::SimulatedWindow applying it
// to its controls (painting follows later in the event loop and is not counted).
Timing runWindow(ModData &data, int q, int rounds) {
    std::vector<qint64> ns, cpu;
    for (int round = 0; round < rounds; ++round) {
        sim::SimulatedWindow w(data);
        w.show();
        data.CurQuestion = Integer(q);
        w.restoreQuestion(q);
        w.setData();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        for (int s = 1; s < StepsPerQuestion; ++s) {
            const qint64 c0 = cpuNs();
            t.start();
            w.engine().zone1MouseUp(1, 0);
            ns.push_back(t.nsecsElapsed());
            cpu.push_back(cpuNs() - c0);
            if (data.CurStep != s + 1) {
                std::fprintf(stderr, "window: step %d of question %d did not advance\n", s, q);
                return {};
            }
            QCoreApplication::processEvents(); // paint, fetch the next pictures ahead
        }
    }
    return {figures(ns), figures(cpu)};
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns at every raise of the window; the figures matter here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type != QtWarningMsg && type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    QApplication app(argc, argv);
    QTemporaryDir dir;
    ModData data;
    data.AppPath = dir.path();
    data.DataDir = dir.path() + QStringLiteral("/data/");
    QDir().mkpath(data.DataDir);
    data.StepFile = data.DataDir + QStringLiteral("288820.rar");
    data.TextFile = data.DataDir + QStringLiteral("288890.rar");
    data.SetBase = SetBaseUnit;
    data.WorkMode = WorkPractice;
    data.QuestionCount = Questions;

    writePictures(data.DataDir);
    QStringList texts;
    for (int i = 1; i <= 200; ++i)
        texts << QString::number(i).rightJustified(3, u'0') + QStringLiteral("提示文字 %1|第二").arg(i);
    platform::textfile::writeLinesAtomic(data.TextFile, texts);

    QStringList lines;
    data.QuestionFirstStep[1] = 1;
    for (int q = 1; q <= Questions; ++q) {
        for (int s = 1; s <= StepsPerQuestion; ++s) {
            sim::bank::StepRecord r = sim::bank::StepRecord::blank();
            r.setText(1, 5, QStringLiteral("Q%1").arg(q, 2, 10, QLatin1Char('0')));
            const bool last = s == StepsPerQuestion;
            r.setText(8, 4, last ? QStringLiteral("9999") : QStringLiteral("0001"));
            const int n = (q * 7 + s) % ScreenPool;
            r.setText(12, 6, id(100000, n));
            r.setNum(18, 5, 1500);
            r.setNum(23, 5, 1500);
            r.setText(28, 6, id(200000, (q + s) % OverlayPool));
            r.setNum(66, 5, 1500 + s * 15);
            r.setNum(71, 5, 1500);
            r.setNum(76, 5, 600);
            r.setNum(81, 5, 600);
            r.setNum(112, 5, 600);
            r.setNum(117, 5, 600);
            r.setNum(122, 3, 1 + s);
            r.setNum(125, 5, 120);
            r.setNum(130, 5, 360);
            lines << r.line;
        }
        data.QuestionFirstStep[q + 1] = Integer(data.QuestionFirstStep[q] + StepsPerQuestion);
    }
    platform::textfile::writeLinesAtomic(data.StepFile, lines);
    for (int q = 1; q <= Questions; ++q)
        data.QuestionMark[q] = QStringLiteral("F");

    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    double load[1] = {0};
    if (getloadavg(load, 1) == 1)
        std::printf("load average at start: %.2f\n", load[0]);
    std::printf(
        "step file: %d questions x %d steps (%lld lines); %d screens 800x600 PNG, %d overlays; %d rounds\n",
        Questions, StepsPerQuestion, qlonglong(lines.size()), ScreenPool, OverlayPool, rounds);
    std::printf("matched action -> next step laid out (ms)        wall: median    p99    max   cpu: median   "
                " p99    max\n");
    double stepMedian = 0, stepP99 = 0, windowMedian = 0, windowP99 = 0;
    for (bool prefetch : {true, false}) {
        for (int q : {1, Questions}) {
            const Timing t = runQuestion(data, q, prefetch, rounds);
            std::printf("question %2d, %-34s %7.3f %6.3f %6.3f     %7.3f %6.3f %6.3f\n", q,
                        prefetch ? "engine, pictures fetched ahead" : "engine, pictures decoded in step",
                        t.wall.median, t.wall.p99, t.wall.max, t.cpu.median, t.cpu.p99, t.cpu.max);
            if (prefetch) {
                stepMedian = std::max(stepMedian, t.cpu.median);
                stepP99 = std::max(stepP99, t.cpu.p99);
            }
        }
    }
    for (int q : {1, Questions}) {
        for (int k = 1; k <= MaxQuestions; ++k)
            data.SavedStep[k] = 1;
        const Timing t = runWindow(data, q, rounds);
        std::printf("question %2d, %-34s %7.3f %6.3f %6.3f     %7.3f %6.3f %6.3f\n", q,
                    "simulated window (engine + controls)", t.wall.median, t.wall.p99, t.wall.max,
                    t.cpu.median, t.cpu.p99, t.cpu.max);
        windowMedian = std::max(windowMedian, t.cpu.median);
        windowP99 = std::max(windowP99, t.cpu.p99);
    }
    // headline figures, last, one per line: CPU time of the step (the worse of the
    // first and the last question), which a busy machine does not inflate
    std::printf("figure: step_median %.3f ms (goal <= 1)\n", stepMedian);
    std::printf("figure: step_p99 %.3f ms (goal <= 2)\n", stepP99);
    std::printf("figure: window_step_median %.3f ms (goal <= 2)\n", windowMedian);
    std::printf("figure: window_step_p99 %.3f ms (goal <= 16)\n", windowP99);
    return 0;
}
