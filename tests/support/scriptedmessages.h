#pragma once
// Answers message and input boxes from a script and records everything shown.
#include "platform/messages.h"
#include "platform/typedkeys.h"

#include <QCoreApplication>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

namespace zorvaks::test {

struct ShownBox {
    QString title;
    QString text;
    int style = 0;
    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0x70; }
    int defaultAnswer() const { return defaultAnswerOfStyle(style); }
};

class ScriptedMessages : public Messages {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    // Answers for the next boxes, in order; a box with no scripted answer takes its default button.
    void answer(int vbAnswer) { m_answers.enqueue(vbAnswer); }
    // Texts for the next input boxes; std::nullopt stands for Cancel.
    void answerInput(std::optional<QString> text) { m_inputs.enqueue(std::move(text)); }

    QList<ShownBox> boxes;
    QList<ShownBox> inputBoxes;
    int beeps = 0;
    bool hourglass = false;
    int yields = 0;

    const ShownBox &last() const { return boxes.last(); }
    // The texts of the boxes shown, in order.
    QStringList texts() const;
    void clear();

    int msgBox(const QString &text, int style, const QString &title) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    void beep() override { ++beeps; }
    void setHourglass(bool on) override { hourglass = on; }
    // Set by a test that needs the yields to let waiting events run, as the program's own do.
    bool yieldsRunEvents = false;
    void yield() override
    {
        ++yields;
        if (yieldsRunEvents)
            YieldToEvents();
    }

private:
    QQueue<int> m_answers;
    QQueue<std::optional<QString>> m_inputs;
};

} // namespace zorvaks::test
