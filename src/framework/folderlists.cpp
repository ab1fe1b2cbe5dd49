/*
 * Implements the drive list and the folder list. DriveListBox keeps the drive texts it was given
 * and maps a path to one of them through RootOfPath. DirListBox rebuilds all its rows on each
 * setPath and stores each row's absolute folder path as Qt::UserRole data. A double click or Enter
 * on any row calls setPath with that stored path.
 */
#include "framework/folderlists.h"
#include "framework/drives.h"

#include <QDir>
#include <QKeyEvent>

namespace zorvaks {

DriveListBox::DriveListBox(const QStringList &drives, QWidget *parent) : QComboBox(parent)
{
    addItems(drives);
}

bool DriveListBox::selectDriveOf(const QString &path)
{
    QStringList drives;
    for (int i = 0; i < count(); ++i)
        drives << itemText(i);
    const QString root = RootOfPath(path, drives);
    if (root.isEmpty())
        return false;
    setCurrentIndex(findText(root));
    return true;
}

DirListBox::DirListBox(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, &DirListBox::openItem);
    setPath(QDir::rootPath());
}

void DirListBox::setPath(const QString &path)
{
    const QDir folder(path);
    if (!folder.exists())
        return;
    // The path is cleaned so that the parent walk starts from a plain form; for example, /a/b/../c
    // becomes /a/c.
    m_path = QDir::cleanPath(folder.absolutePath());
    clear();
    // The open folder's parents from the root down, the open folder, then its subfolders.
    QStringList chain;
    // Walks up with cdUp, prepending each folder so the root comes first; /home/u gives /, /home,
    // /home/u. The walk stops at the root, or when cdUp fails.
    for (QDir up(m_path);;) {
        chain.prepend(up.absolutePath());
        if (up.isRoot() || !up.cdUp())
            break;
    }
    int depth = 0;
    for (const QString &step : chain) {
        // The root is shown by its full path, and every other folder by its last name only.
        const QString name = step == QDir::rootPath() ? step : QDir(step).dirName();
        // Each level is indented two spaces more than its parent, and depth ends one past the open
        // folder, so subfolders sit a level below it.
        auto *item = new QListWidgetItem(QString(depth * 2, u' ') + name, this);
        item->setData(Qt::UserRole, step);
        ++depth;
    }
    // Selects the open folder, the last row of the chain, before the subfolders are appended after
    // it.
    setCurrentRow(count() - 1);
    for (const QString &sub : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto *item = new QListWidgetItem(QString(depth * 2, u' ') + sub, this);
        item->setData(Qt::UserRole, folder.absoluteFilePath(sub));
    }
}

void DirListBox::openItem(QListWidgetItem *item)
{
    if (item)
        setPath(item->data(Qt::UserRole).toString());
}

void DirListBox::keyPressEvent(QKeyEvent *event)
{
    // Enter opens the current row instead of being handled by the list; every other key goes to
    // QListWidget.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        openItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace zorvaks
