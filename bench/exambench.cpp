// exambench: a mock exam on the sample module, from the login to the report.
//   exambench PROGRAM_FOLDER         all figures (runs the two children below)
//   exambench exam PROGRAM_FOLDER    child: one whole exam, prints its peak memory
//   exambench bare                   child: a bare 800 x 600 window, prints its peak memory
//
// login_ms: the login's "登录" to question 1 of the paper laid out: the paper
// assembled and written with the assembly log, the candidate stored, the
// first-step table, the carried marks, the login closed, the question panel and
// the simulated window created and shown, showQuestion, the first setData, and both
// painted; the bar's seven 100 ms ticks are called directly, not waited for.
// handin_report_ms: "交卷" on the second hand-in dialog to the score report
// painted (the report's records written), median of 21 hand-ins after one
// warm-up. exam_peak_rss_mib: peak resident memory of a fresh process that sits
// a whole exam: paper 1 opened, all 40 questions shown and laid out, the hand-in
// dialogs, the report, the wrong-question review's first question; printed
// beside the same figure of a bare window. The one-shot timer waits (TimerREDO,
// Timer2) are not counted: their ticks are called directly. The program folder
// is copied to a temporary folder first, so its records stay as they are.
#include "app/trainer.h"
#include "cover/entries.h"
#include "panel/examrules.h"
#include "panel/handindialog.h"
#include "panel/loginpage.h"
#include "panel/logonrules.h"
#include "panel/progress.h"
#include "panel/questionpanel.h"
#include "panel/scorereport.h"
#include "platform/fonts.h"
#include "platform/textfile.h"
#include "simulator/simulatedwindow.h"
#include "start/setfiles.h"
#include "start/vb.h"
#include "start/verfile.h"

#include "childtiming.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class NoLock : public platform::InstanceLock {
  public:
    bool acquire() override { return true; }
};
class SilentPrompter : public platform::Prompter {
  public:
    Answer ask(const QString &, Buttons, Icon, const QString &, Answer) override { return AnswerNo; }
};

// Peak resident memory of this process, in KiB (0 where /proc does not say).
long peakRssKib() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

bool copyFolder(const QString &from, const QString &to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// The shared variables as the login leaves them for paper 1, its files
// assembled: the cover page's choice of the paper, then the login's own steps.
bool preparePaper(ModData &d, const QString &folder) {
    d = ModData();
    d.AppPath = folder;
    if (!start::verfile::readInfo(d, nullptr))
        return false;
    QStringList table;
    platform::textfile::readLines(d.dataFile(QStringLiteral("288891.rar")), table);
    d.PaperCount = start::vb::ValInt(start::vb::Left(table.value(0), 2));
    d.CandidateName = QStringLiteral("柏川1");
    cover::entries::enterExam(d, 0);
    panel::logon::prepare(d);
    const QDateTime now = QDateTime::currentDateTime();
    return panel::logon::logIn(d, QStringLiteral("18"), QStringLiteral("110101198001011234"), now) &&
           panel::logon::startExam(d, now);
}

// A new exam on the prepared paper: question 1 laid out.
void startExam(Trainer &trainer, ModData &d, const QDateTime &now) {
    d.CurSet = 0;
    d.SetBase = SetBaseExamPaper;
    d.WorkMode = WorkExam;
    d.QuestionCount = 40;
    start::setfiles::nameSetFiles(d);
    start::setfiles::readQuestionOffsets(d);
    d.CurQuestion = 1;
    d.CurStep = 1;
    d.ExamMinutesLeft = 50;
    d.PanelMayClose = False;
    d.QuestionScore.fill(0);
    d.SavedStep.fill(0);
    d.ExamStartTime = panel::progress::timeText(now);
    trainer.openRun({panel::RunKind::Exam, QString(), std::nullopt});
    trainer.panel()->redoTick();
    trainer.simulatedWindow()->Timer2.stop();
    trainer.simulatedWindow()->setData();
}

void click(QWidget *w) {
    if (auto *b = qobject_cast<QPushButton *>(w))
        b->click();
}

// "结束考试", then "交卷" on the first dialog: the second dialog is up.
panel::HandInDialog *toSecondDialog(Trainer &trainer) {
    trainer.panel()->endRun();
    auto *first = qobject_cast<panel::HandInDialog *>(trainer.handInDialog());
    if (!first)
        return nullptr;
    click(first->Command1);
    return qobject_cast<panel::HandInDialog *>(trainer.handInDialog());
}

int wholeExam(const QString &program) {
    QTemporaryDir dir;
    ModData d;
    if (!copyFolder(program, dir.path()) || !preparePaper(d, dir.path())) {
        std::fputs("exambench: the sample module's paper 1 could not be assembled\n", stderr);
        return 1;
    }
    SilentPrompter prompter;
    platform::SystemClock clock;
    NoLock lock;
    Trainer trainer(d, {&prompter, nullptr, nullptr, &clock, &lock}, QStringLiteral("caddrill"));
    startExam(trainer, d, clock.now());
    panel::QuestionPanel *tm = trainer.panel();
    sim::SimulatedWindow *main = trainer.simulatedWindow();
    for (int q = 1; q <= MaxQuestions; ++q) {
        tm->chooseQuestion(q);
        main->Timer2.stop();
        main->setData();
        tm->repaint();
        main->repaint();
        QCoreApplication::processEvents();
    }
    panel::HandInDialog *second = toSecondDialog(trainer);
    if (!second)
        return 1;
    click(second->Command1);
    auto *report = qobject_cast<panel::ScoreReport *>(trainer.report());
    if (!report)
        return 1;
    report->repaint();
    click(report->Command3); // the wrong-question review: 40 questions
    QCoreApplication::processEvents();
    trainer.panel()->redoTick();
    trainer.simulatedWindow()->Timer2.stop();
    trainer.simulatedWindow()->setData();
    trainer.panel()->repaint();
    trainer.simulatedWindow()->repaint();
    QCoreApplication::processEvents();
    std::printf("peak_rss_kib %ld\n", peakRssKib());
    return 0;
}

class BareWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xee, 0xf3, 0xf8));
    }
};

int bareWindow() {
    BareWindow w;
    w.setFixedSize(800, 600);
    w.show();
    w.repaint();
    QCoreApplication::processEvents();
    std::printf("peak_rss_kib %ld\n", peakRssKib());
    return 0;
}

// Runs this program with args and returns the KiB it reports, or -1.
double childPeakMib(const QStringList &args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(120000))
        return -1;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("peak_rss_kib "))
            return line.mid(13).toDouble() / 1024.0;
    return -1;
}

// Median of 21 logins to paper 1 after one warm-up; -1 when the login fails.
double loginMs(Trainer &trainer, ModData &d) {
    QList<double> ms;
    for (int run = 0; run < 22; ++run) {
        // the cover page's exam entry for paper 1
        d.QuestionCount = 40;
        d.SetBase = SetBaseExamPaper;
        d.WorkMode = WorkExam;
        d.CurSet = 0;
        trainer.openLogon();
        QPointer<panel::LoginPage> logon = trainer.logon();
        if (!logon)
            return -1;
        logon->Timer1_Timer();
        bool started = false;
        QObject::connect(logon, &panel::LoginPage::examStarted, logon, [&started] { started = true; });
        QElapsedTimer t;
        t.start();
        logon->logIn();
        logon->Timer2.stop();
        for (int tick = 0; tick < 50 && logon && !started; ++tick)
            logon->Timer2_Timer();
        if (!started)
            return -1;
        panel::QuestionPanel *tm = trainer.panel();
        sim::SimulatedWindow *main = trainer.simulatedWindow();
        tm->redoTick();
        main->Timer2.stop();
        main->setData();
        tm->repaint();
        main->repaint();
        const double elapsed = t.nsecsElapsed() / 1e6;
        if (run > 0) // the first login also loads fonts and styles
            ms << elapsed;
        tm->TimeKS.stop();
        d.PanelMayClose = True;
        tm->close();
        main->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return bench::median(ms);
}

int allFigures(const QString &program) {
    QTemporaryDir dir;
    ModData d;
    if (!copyFolder(program, dir.path()) || !preparePaper(d, dir.path())) {
        std::fputs("exambench: the sample module's paper 1 could not be assembled\n", stderr);
        return 1;
    }
    SilentPrompter prompter;
    platform::SystemClock clock;
    NoLock lock;
    Trainer trainer(d, {&prompter, nullptr, nullptr, &clock, &lock}, QStringLiteral("caddrill"));

    const double login = loginMs(trainer, d);
    if (login < 0) {
        std::fputs("exambench: the login did not reach question 1\n", stderr);
        return 1;
    }

    QList<double> handIn;
    for (int run = 0; run < 22; ++run) {
        startExam(trainer, d, clock.now());
        for (int q = 2; q <= 3; ++q) // a few questions seen, as in a short exam
            trainer.panel()->chooseQuestion(q);
        panel::HandInDialog *second = toSecondDialog(trainer);
        if (!second) {
            std::fputs("exambench: the hand-in dialogs did not open\n", stderr);
            return 1;
        }
        QElapsedTimer t;
        t.start();
        click(second->Command1);
        auto *report = qobject_cast<panel::ScoreReport *>(trainer.report());
        if (!report) {
            std::fputs("exambench: the score report did not open\n", stderr);
            return 1;
        }
        report->repaint();
        const double ms = t.nsecsElapsed() / 1e6;
        if (run > 0) // the first also loads fonts and styles
            handIn << ms;
        // away without the cover page: only the report goes
        QObject::disconnect(report, nullptr, &trainer, nullptr);
        report->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // of which the three records (each written whole, synced, renamed)
    QList<double> store;
    for (int run = 0; run < 21; ++run) {
        ModData copy = d;
        copy.CurSet = 0;
        copy.SetBase = SetBaseExamPaper;
        copy.ExamStartTime = panel::progress::timeText(clock.now());
        const QString composition = panel::exam::compositionLine(copy);
        QElapsedTimer t;
        t.start();
        panel::exam::storeRecords(copy, composition, panel::progress::examScore(copy), clock.now());
        store << t.nsecsElapsed() / 1e6;
    }

    const double exam = childPeakMib({QStringLiteral("exam"), program});
    const double bare = childPeakMib({QStringLiteral("bare")});
    std::sort(handIn.begin(), handIn.end());
    std::printf("hand-in to the report painted: median %.2f ms (min %.2f, max %.2f, %lld runs)\n",
                bench::median(handIn), handIn.first(), handIn.last(), static_cast<long long>(handIn.size()));
    std::printf("  of which the three records stored: median %.2f ms\n", bench::median(store));
    std::printf("login to question 1 of the paper laid out: median %.1f ms\n", login);
    std::printf("peak memory: whole exam %.1f MiB, bare 800x600 window %.1f MiB\n", exam, bare);
    // headline figures, last, one per line
    std::printf("figure: login_ms %.1f ms (goal <= 30)\n", login);
    std::printf("figure: handin_report_ms %.2f ms (goal <= 50)\n", bench::median(handIn));
    std::printf("figure: exam_peak_rss_mib %.1f MiB (goal <= 90)\n", exam);
    return exam < 0 ? 1 : 0;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setFont(platform::fonts::ui(9));
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("bare"))
        return bareWindow();
    if (args.value(1) == QLatin1String("exam") && args.size() > 2)
        return wholeExam(args.at(2));
    if (args.size() == 2)
        return allFigures(args.at(1));
    std::fputs("usage: exambench PROGRAM_FOLDER\n", stderr);
    return 2;
}
