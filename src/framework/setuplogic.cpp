/*
 * Holds the window set-up choices that need no window. These are a size for each preset, a status
 * text folded onto one line, a help file found without regard to letter case, and the fixed texts
 * of the shared questions.
 */
#include "framework/setuplogic.h"

#include <QDir>
#include <QFileInfo>

namespace zorvaks {

QSize PresetSizeTwips(int preset, QSize currentTwips)
{
    switch (preset) {
    case 1:
        return {9630, 7260};
    case 2:
        return {12030, 9060};
    case 3:
        return {15390, 11580};
    // Any preset other than 1 to 3, including 0 and negative numbers, returns the current size
    // unchanged.
    default:
        return currentTwips;
    }
}

QString FoldStatusText(const QString &text)
{
    QString folded = text;
    // CR LF is replaced first so that the pair becomes one blank rather than two; "a\r\nb" gives
    // "a b".
    folded.replace(QLatin1String("\r\n"), QLatin1String(" "));
    folded.replace(u'\n', u' ');
    folded.replace(u'\r', u' ');
    // The replacement scans once, left to right, without rescanning its output, so four blanks
    // also become two.
    folded.replace(QLatin1String("  "), QLatin1String(" "));
    return folded;
}

QString FindFileIgnoringCase(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (!dir.exists())
        return QString();
    // An exact name is tried first, so the folder is listed only when the name's case differs from
    // the file on disk.
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    // When several entries differ only in case, the first one in the listing order wins.
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

QString FindHelpFile(const QString &appDir, const QString &programName)
{
    QString helpFolder;
    const QStringList folders = QDir(appDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // If more than one folder matches HelpFiles without regard to case, the last one listed is
    // used.
    for (const QString &folder : folders)
        if (folder.compare(QLatin1String("HelpFiles"), Qt::CaseInsensitive) == 0)
            helpFolder = QDir(appDir).filePath(folder);
    // The extension loop is the outer one, so a .chm in HelpFiles is chosen over a .hlp beside the
    // program.
    for (const QString &extension : {QStringLiteral(".chm"), QStringLiteral(".hlp")}) {
        for (const QString &folder : {appDir, helpFolder}) {
            // helpFolder stays empty when there is no HelpFiles folder; without this skip, the
            // empty path would search the working directory.
            if (folder.isEmpty())
                continue;
            const QString found = FindFileIgnoringCase(folder, programName + extension);
            if (!found.isEmpty())
                return found;
        }
    }
    return QString();
}

QString NoRecordsText()
{
    return QStringLiteral("There are no matching records in the Database\rBegin by adding new records");
}

QString AbandonChangesText()
{
    return QStringLiteral("The changes that you are currently working on have not been saved\r\n"
                          "Do you want to abandon the changes that you have made?");
}

QString DefaultHelpStatusText()
{
    // F1 opens the help file at its contents: there is no help on a window or a field of its own.
    return QStringLiteral("Press 'F1' for help");
}

} // namespace zorvaks
