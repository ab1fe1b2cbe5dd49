#pragma once
// The folder chooser: shows gSelectedDirectory first (when it names a folder) and leaves the
// chosen folder in gSelectedDirectory when it closes ("" on Cancel or the title bar's close).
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

    DriveListBox *Drive1 = nullptr;
    DirListBox *Dir1 = nullptr;
    QLabel *lblLookIn = nullptr;
    QToolButton *cmdCreateFolder = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdCancel = nullptr;

    void done(int result) override;

private:
    void cmdCreateFolder_Click();

    QString m_result;
};

} // namespace zorvaks
