#pragma once
// The MP3 folders window: for one album, the folder of the ripped files of each disc (at most
// eight), typed or chosen through the disc's cover file, kept relative to the music folder. The
// main window writes the album's number, title and disc count into it and shows it modally; it
// works in the main window's current slot and hands back nothing but the table's rows.
#include "framework/filehelpmenus.h"
#include "framework/datawindow.h"

#include <QStringList>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvaks {

class FieldEventRouter;
class StatusBar;

class frmMP3Directories : public DataWindow, public FileHelpMenus {
    Q_OBJECT
public:
    explicit frmMP3Directories(QWidget *parent = nullptr);
    ~frmMP3Directories() override;

    // Runs each time the window becomes the user's window again.
    void Form_Activate() override;
    // Reads the album's stored folders before the window is shown; a refusal of the catalogue
    // unloads the window (the main window shown again, its slot as it was) and goes on to the
    // caller.
    void readStoredFolders();
    void mnuSave_Click() override;
    void mnuCancel_Click() override;
    void cmdBrowse_Click(int index);

    QGroupBox *fraMP3Directories = nullptr;
    QLineEdit *txtCDNumber = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtDiscs = nullptr;
    std::array<QLabel *, 8> lblMP3Directory{};
    std::array<QLineEdit *, 8> txtMP3Directory{};
    std::array<QPushButton *, 8> cmdBrowse{};
    StatusBar *StatusBar1 = nullptr;

protected:
    bool returnStep() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void DisplayFields() override;

private:
    void buildFields();
    void buildMenus();
    void LoadFields();
    // False when the rows were not written (a duplicate row, a refusal of the catalogue); nothing
    // is left half written.
    bool UpdateFields();
    void rereadRows(const QString &cdNumber);
    QString GetDirectory();
    int shownRows() const;

    FieldEventRouter *m_fields = nullptr;
    int mSavedRecordMode = 0;
};

} // namespace zorvaks
