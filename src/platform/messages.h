#pragma once
// Message boxes, input boxes, the beep, the hourglass and yielding to the event queue, behind one
// service so that tests can answer every box from a script and see what was shown.
#include <QList>
#include <QString>
#include <optional>

namespace zorvaks {

// Buttons, icons and default button as the VB flags combine them.
enum VbMsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Answers of a message box.
enum VbMsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The answer codes of the buttons a style shows, in their order on the box.
QList<int> buttonsOfStyle(int style);
// The answer a box gives when the user takes its default button (or presses Enter).
int defaultAnswerOfStyle(int style);
// The answer a box gives when it is closed without a button: Escape, its close box, or the box
// gone with its window. Never the answer that goes ahead: Cancel where the box has it, No of a
// Yes/No question, Abort of Abort/Retry/Ignore, OK of a box with OK alone.
int escapeAnswerOfStyle(int style);

class Messages {
public:
    virtual ~Messages() = default;
    virtual int msgBox(const QString &text, int style, const QString &title) = 0;
    // Empty optional when the user cancels the input box.
    virtual std::optional<QString> inputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
    virtual void beep() = 0;
    virtual void setHourglass(bool on) = 0;
    virtual void yield() = 0;
};

// The program's message service; the Qt one unless a test or the program installs another.
Messages &messages();
// Installs a service (not owned); nullptr restores the Qt one.
void setMessages(Messages *service);

int MsgBox(const QString &text, int style, const QString &title);
QString InputBox(const QString &prompt, const QString &title, const QString &defaultText = QString());
void Beep();
void SetHourglass(bool on);
void DoEvents();

} // namespace zorvaks
