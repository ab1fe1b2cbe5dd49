#pragma once
// A drive list and a folder list in the manner of the classic file controls: the drive list
// offers the drives it is given; the folder list shows the open folder under its parents, then
// its subfolders, and opens a folder on a double click or Enter.
#include <QComboBox>
#include <QListWidget>

namespace zorvaks {

class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(const QStringList &drives, QWidget *parent = nullptr);
    QString drive() const { return currentText(); }
    // Selects the drive that holds path; false (selection unchanged) when none does.
    bool selectDriveOf(const QString &path);
};

class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget *parent = nullptr);
    // The open folder.
    QString path() const { return m_path; }
    // Opens a folder; one that does not exist leaves the list as it is.
    void setPath(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openItem(QListWidgetItem *item);
    QString m_path;
};

} // namespace zorvaks
