/*
 * Stands in for message and input boxes while it lives. It records each box shown and answers from
 * queued replies, falling back to defaults when none are left.
 */
#include "scriptedmessages.h"

namespace zorvaks::test {

ScriptedMessages::ScriptedMessages()
{
    setMessages(this);
}

ScriptedMessages::~ScriptedMessages()
{
    setMessages(nullptr);
}

QStringList ScriptedMessages::texts() const
{
    QStringList shown;
    for (const ShownBox &box : boxes)
        shown << box.text;
    return shown;
}

void ScriptedMessages::clear()
{
    boxes.clear();
    inputBoxes.clear();
    m_answers.clear();
    m_inputs.clear();
    beeps = 0;
    yields = 0;
}

int ScriptedMessages::msgBox(const QString &text, int style, const QString &title)
{
    boxes.append({title, text, style});
    // Queued answers are used in order; after they run out, each box gets the default answer for
    // its style.
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    return defaultAnswerOfStyle(style);
}

std::optional<QString> ScriptedMessages::inputBox(const QString &prompt, const QString &title,
                                                  const QString &defaultText)
{
    inputBoxes.append({title, prompt, 0});
    if (!m_inputs.isEmpty())
        return m_inputs.dequeue();
    // With nothing queued, the default text comes back as the answer.
    return defaultText;
}

} // namespace zorvaks::test
