#pragma once
// The folder chooser: shows gSelectedDirectory first (when it names a folder) and leaves the
// chosen folder in gSelectedDirectory when it closes ("" on Cancel, Escape or the close box).
// No window of the program opens it; a caller runs it modally and reads the value afterwards.
#include "framework/windowbase.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace zorvaks {

class DirListBox;
class DriveListBox;

class frmDirectory : public CallerOwnedDialog {
    Q_OBJECT
public:
    explicit frmDirectory(QWidget *parent = nullptr);

    QLabel *lblLookIn = nullptr;
    DriveListBox *Drive1 = nullptr;
    DirListBox *Dir1 = nullptr;
    QToolButton *cmdCreateFolder = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Every way of closing hands the result over; only Open sets one.
    void done(int result) override;

private:
    void cmdCreateFolder_Click();

    QString m_result;
};

} // namespace zorvaks
