/*
 * Shows a modal save dialog for a PDF or text output file, owned by the window keyboardBack gives,
 * and returns the chosen path, or "" when cancelled.
 */
#include "reports/reportwindows.h"
#include "framework/windowsetup.h"
#include "platform/windowservice.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QScopeGuard>

namespace zorvaks {

namespace {

QString chooseOutputFileName(const QString &filter, const QString &suffix, const QString &folder,
                             const QString &proposedName)
{
    const KeyboardReturn keyboardBack;
    // On the heap: should the window it belongs to be unloaded while it is up, it goes with it.
    const QPointer<QFileDialog> dialog =
        new QFileDialog(keyboardBack.window(), QStringLiteral("Select Output File Name"), folder, filter);
    // Deletes the dialog on every return. The QPointer is null if the owner already took it, and
    // deleting null does nothing.
    const auto release = qScopeGuard([&dialog] { delete dialog; });
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets this suffix from the dialog.
    dialog->setDefaultSuffix(suffix);
    // The proposed name appears in the start folder.
    dialog->selectFile(QDir(folder).filePath(proposedName));
    dialog->adjustSize();
    CenterOnOwner(dialog);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

} // namespace

QString ChoosePdfFileName(const QString &folder, const QString &proposedName)
{
    // Both letter cases are listed so that files named either way show in the list.
    return chooseOutputFileName(QStringLiteral("Adobe Acrobat Files (*.pdf *.PDF);;All Files (*)"),
                                QStringLiteral("pdf"), folder, proposedName);
}

QString ChooseTextFileName(const QString &folder, const QString &proposedName)
{
    return chooseOutputFileName(QStringLiteral("Text Files (*.txt *.TXT);;All Files (*)"), QStringLiteral("txt"),
                                folder, proposedName);
}

} // namespace zorvaks
