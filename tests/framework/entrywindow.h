#pragma once
#include "framework/fieldevents.h"
#include "framework/statusbar.h"
#include "framework/windowsetup.h"
#include "platform/qtmessages.h"
#include "platform/typedkeys.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace zorvaks::test {

// Fields wired as the data windows wire them, with the pauses of the delivered program: each
// selects its text and shows its prompt on entry (a pause, then waiting events run), and the
// first checks its entry when left, with a status text of its own. Ctrl+S notes what it saves.
// The pauses are those the tests' reset leaves, the delivered ones.
struct EntryWindow {
    QWidget window;
    QLineEdit *conductor = new QLineEdit(QStringLiteral("Old Conductor"), &window);
    QLineEdit *label = new QLineEdit(QStringLiteral("Old Label"), &window);
    QLineEdit *discs = new QLineEdit(QStringLiteral("1"), &window);
    FieldEventRouter *router = new FieldEventRouter(&window);
    QStringList saved;

    EntryWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QLineEdit *box : {conductor, label, discs}) {
            layout->addWidget(box);
            router->selectTextOnEntry(box);
            router->setStatusText(box, QStringLiteral("Please enter it"));
            router->routeFieldKeys(box);
        }
        layout->addWidget(new StatusBar(&window));
        router->onLostFocus(conductor, [this] { ShowStatus(&window, QStringLiteral("Conductor checked")); });
        auto *save = new QAction(&window);
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        window.addAction(save);
        QObject::connect(save, &QAction::triggered, &window, [this] { saved << label->text() << discs->text(); });
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        conductor->setFocus();
    }

    // Ctrl+Q asks whether to abandon the changes (Yes/No), and with `questions` of 2 whether that
    // is meant, straight after; the answers go to *answers. Returns the command.
    QAction *askOnCtrlQ(QList<int> *answers, int questions = 1)
    {
        auto *quit = new QAction(&window);
        quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        window.addAction(quit);
        QObject::connect(quit, &QAction::triggered, &window, [answers, questions] {
            for (const QString &question : QStringList{"Abandon the changes?", "Are you sure?"}.mid(0, questions))
                *answers << QtMessages().msgBox(question, vbYesNo | vbQuestion, {});
        });
        return quit;
    }

    // Leaving the conductor asks twice, as a look-up that finds nothing does: a question, then, once
    // `between` has run (the program busy), a refusal; the answers go to *answers.
    void askTwiceOnLeavingConductor(QList<int> *answers, std::function<void()> between)
    {
        router->onLostFocus(conductor, [this, answers, between] {
            QMetaObject::invokeMethod(
                &window,
                [answers, between] {
                    *answers << QtMessages().msgBox(QStringLiteral("Look it up?"), vbOKCancel | vbQuestion, {});
                    between();
                    *answers << QtMessages().msgBox(QStringLiteral("Not found."), vbOKOnly, {});
                },
                Qt::QueuedConnection);
        });
    }

    // Leaving the conductor asks a question once the focus has moved on, after `busyMs` of status
    // pauses (the real look-up question shows about 0.6 s after the field change); its answer goes
    // to *answer.
    void askOnLeavingConductor(int *answer, int busyMs = 0)
    {
        router->onLostFocus(conductor, [this, answer, busyMs] {
            QMetaObject::invokeMethod(
                &window,
                [answer, busyMs] {
                    QElapsedTimer busy;
                    busy.start();
                    while (busy.elapsed() < busyMs)
                        YieldToEvents();
                    *answer = QtMessages().msgBox(QStringLiteral("Look it up?"), vbOKCancel | vbQuestion, {});
                },
                Qt::QueuedConnection);
        });
    }
};

} // namespace zorvaks::test
