// cadshots steps: the simulated window grabbed at every step of every question of a
// module, each step completed by the solver's actions, for comparing two builds
// picture by picture (the window's own rendering, so no X server is needed:
// QT_QPA_PLATFORM=offscreen will do).
//   cadshots steps PROGRAM_FOLDER OUTPUT_FOLDER
// writes uUU-qQQ-sSS.png for each unit, question and step, guided and not, and
// prints the number of pictures.
#include "shots.h"
#include "simulator/bankreader.h"
#include "simulator/simulatedwindow.h"
#include "simulator/solver.h"
#include "simulator/stepengine.h"
#include "start/moddata.h"
#include "start/setfiles.h"
#include "start/verfile.h"

#include <QApplication>
#include <QDir>
#include <QStyleHints>
#include <cstdio>

int stepShots(const QStringList &args) {
    if (args.size() != 3) {
        std::fputs("usage: cadshots steps PROGRAM_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QString out = args.at(2);
    QDir().mkpath(out);
    // a caret that does not blink, so that two runs give the same pictures
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    int pictures = 0;
    for (const bool guided : {true, false}) {
        for (int unit = 1; unit <= 21; ++unit) {
            ModData data;
            data.AppPath = QDir(args.at(1)).absolutePath();
            QString error;
            if (!start::verfile::readInfo(data, &error)) {
                std::fprintf(stderr, "cadshots: %s\n", qPrintable(error));
                return 1;
            }
            data.CurSet = Integer(unit - 1);
            data.SetBase = SetBaseUnit;
            data.WorkMode = guided ? WorkGuided : WorkPractice;
            start::setfiles::nameSetFiles(data);
            const int count = start::setfiles::readQuestionOffsets(data, &error);
            if (count <= 0)
                break;
            data.QuestionCount = Integer(count);
            for (int q = 1; q <= MaxQuestions; ++q)
                data.QuestionMark[q] = QStringLiteral("F");
            sim::bank::BankReader texts(data);
            sim::SimulatedWindow w(data);
            w.showForm();
            sim::StepEngine &e = w.engine();
            for (int q = 1; q <= count; ++q) {
                data.CurQuestion = Integer(q);
                w.restoreQuestion(q);
                data.CurStep = 1;
                w.setData();
                for (int guard = 0; guard < 100; ++guard) {
                    QApplication::processEvents();
                    const int step = data.CurStep;
                    w.grab().save(out + QStringLiteral("/%1u%2-q%3-s%4.png")
                                            .arg(guided ? QStringLiteral("g-") : QString())
                                            .arg(unit, 2, 10, QLatin1Char('0'))
                                            .arg(q, 2, 10, QLatin1Char('0'))
                                            .arg(step, 2, 10, QLatin1Char('0')));
                    ++pictures;
                    if (e.record().isClosing())
                        break;
                    const sim::Solution s = sim::solveStep(
                        sim::situationOf(e, [&] { return texts.text(e.record().answerLine()); }));
                    if (!s.solvable() || !sim::playSolution(e, s) || data.CurStep == step) {
                        data.CurStep = Integer(step + 1); // the checker reports it; the pictures go on
                        e.setData();
                    }
                }
            }
            w.hide();
        }
    }
    std::printf("%d pictures\n", pictures);
    return 0;
}
