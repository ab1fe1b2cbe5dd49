#include "framework/wholecharacters.h"

namespace zorvaks {

bool EndsInHalfCharacter(QStringView text)
{
    return !text.isEmpty() && text.back().isHighSurrogate();
}

QString LeftWholeCharacters(const QString &text, qsizetype length)
{
    QString head = text.left(length);
    if (head.size() < text.size() && EndsInHalfCharacter(head))
        head.chop(1);
    return head;
}

bool DropHalfCharacterCut(QString &text, int &cursor, int limit)
{
    // Only a full box was cut; the second half of what it cut is gone, so the half taken stands
    // just before the cursor with no second half after it.
    if (text.size() < limit || cursor < 1 || cursor > text.size() ||
        !EndsInHalfCharacter(QStringView(text).first(cursor)) ||
        (cursor < text.size() && text.at(cursor).isLowSurrogate()))
        return false;
    text.remove(--cursor, 1);
    return true;
}

} // namespace zorvaks
