#include "reports/reportwindows.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace zorvaks {

QString ChoosePdfFileName(const QString &folder, const QString &proposedName)
{
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Select Output File Name"), folder,
                       QStringLiteral("Adobe Acrobat Files (*.pdf *.PDF);;All Files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(QDir(folder).filePath(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace zorvaks
