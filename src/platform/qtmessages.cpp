#include "platform/qtmessages.h"
#include "platform/typedkeys.h"
#include "platform/windowservice.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

namespace zorvaks {

namespace {

QMessageBox::StandardButton standardButton(int answer)
{
    switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOfStyle(int style)
{
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int QtMessages::msgBox(const QString &text, int style, const QString &title)
{
    const KeyboardReturn keyboardBack;
    // On the heap: should the window it belongs to be unloaded while it is up, the box goes with it.
    const QPointer<QMessageBox> box =
        new QMessageBox(iconOfStyle(style), title, text, QMessageBox::NoButton, keyboardBack.window());
    const auto release = qScopeGuard([&box] { delete box; });
    const QList<int> answers = buttonsOfStyle(style);
    for (int answer : answers)
        box->addButton(standardButton(answer));
    box->setDefaultButton(standardButton(defaultAnswerOfStyle(style)));
    // Escape and the box's close box answer as a box closed unanswered does.
    box->setEscapeButton(standardButton(escapeAnswerOfStyle(style)));
    // The hourglass must not stay over a question the user has to answer.
    const bool busy = m_hourglassDepth > 0;
    if (busy)
        QApplication::restoreOverrideCursor();
    {
        const KeysThroughBox keysThrough(box, keyboardBack.window());
        box->exec();
    }
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // A box gone with its window was closed unanswered.
    const auto clicked = box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
    for (int answer : answers)
        if (standardButton(answer) == clicked)
            return answer;
    return escapeAnswerOfStyle(style);
}

std::optional<QString> QtMessages::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    const KeyboardReturn keyboardBack;
    bool ok = false;
    const QString text =
        QInputDialog::getText(keyboardBack.window(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void QtMessages::beep()
{
    QApplication::beep();
}

void QtMessages::setHourglass(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_hourglassDepth;
    } else {
        // Turning the hourglass off is not counted: one call ends every wait cursor still pending.
        while (m_hourglassDepth > 0) {
            QApplication::restoreOverrideCursor();
            --m_hourglassDepth;
        }
    }
}

void QtMessages::yield()
{
    YieldToEvents();
}

} // namespace zorvaks
