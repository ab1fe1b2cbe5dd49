/*
 * Times each step of a user's work with the track player. CheckAnswersAtOnce runs one step and
 * fails when it takes the bound or longer. CheckPlayerAnswersAtOnce walks the window through a
 * fixed list of presses and page changes and stops at the first failed step.
 */
#include "playerchecks.h"
#include "editchecks.h"
#include "hungsoundserver.h"
#include "platform/mcibuttons.h"
#include "windowcontrols.h"

#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>

namespace zorvaks::test {

void CheckAnswersAtOnce(const QString &name, const std::function<void()> &step)
{
    QElapsedTimer taken;
    taken.start();
    step();
    QVERIFY2(taken.elapsed() < StepBoundMs, qPrintable(QStringLiteral("%1: %2 ms").arg(name).arg(taken.elapsed())));
}

void CheckPlayerAnswersAtOnce(MainMenu &w, const HungSoundServer *hungOutput)
{
    MciButtons *player = NamedChild<MciButtons>(w, "MMControl1");
    // Each button gives a step that clicks it. The player pointer is copied into the step, while
    // the window is held by reference.
    auto press = [player](MciButtons::Button button) {
        return [player, button] { QTest::mouseClick(player->button(button), Qt::LeftButton); };
    };
    auto show = [&w](int page) { return [&w, page] { showPage(w, page); }; };
    CheckAnswersAtOnce(QStringLiteral("tracks page shown"), show(PageTracks));
    QVERIFY(!player->isHidden());
    // The output meets the server as soon as the page opens the first track.
    if (hungOutput)
        QTRY_VERIFY_WITH_TIMEOUT(hungOutput->connections() > 0, 10000);
    const QList<std::pair<const char *, std::function<void()>>> steps{
        {"Play", press(MciButtons::Play)},  {"Next", press(MciButtons::Next)},
        {"Stop", press(MciButtons::Stop)},  {"Play", press(MciButtons::Play)},
        {"tracks page left", show(PageCD)}, {"tracks page shown again", show(PageTracks)},
        {"Play", press(MciButtons::Play)},
    };
    for (const auto &[name, step] : steps) {
        CheckAnswersAtOnce(QString::fromLatin1(name), step);
        // A failed QVERIFY2 returns only from CheckAnswersAtOnce, so the loop checks the test's
        // state itself and goes no further.
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace zorvaks::test
