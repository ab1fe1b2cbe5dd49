/*
 * Builds the modal window where the MP3 folder of each disc of one CD album is entered.
 * ShowMP3DirectoriesWindow fills the album number, title and disc-count boxes, reads the stored
 * rows and shows the window modally. LoadFields shows one folder row per disc, up to
 * MaxMP3DirectoryRows, and DisplayFields copies the stored folders into them. Save validates and
 * writes the shown rows in a transaction through rsMP3Directories, then returns; Cancel abandons
 * changes and redisplays. While the window is up the main window is hidden and the CD form's
 * record mode is kept in mSavedRecordMode; returnStep restores both.
 */
#include "recordings/frmmp3directories.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/tellask.h"
#include "corewindows/corewindows.h"
#include "framework/dialogresults.h"
#include "framework/duplicaterecord.h"
#include "framework/fieldevents.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/mp3folderrecord.h"
#include "framework/navigation.h"
#include "framework/toolbar.h"
#include "framework/validation.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"
#include "recordings/mp3directories.h"
#include "recordings/mp3directorieswindow.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvaks {

namespace {

// Also the message title, set on construction and on each activation.
const QString WindowTitle = QStringLiteral("Enter CD MP3 Directory Locations");
constexpr int MP3DirectoriesToolbarMask = 0xC08; // save, cancel, return
// Each folder box accepts at most 255 characters.
constexpr int FolderColumnLength = 255;

// A plain line edit under the given object name.
QLineEdit *box(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

// Right-aligned caption whose buddy is the field, so its Alt letter moves focus to that field.
QLabel *caption(QWidget *parent, const QString &name, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(field);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A step of Return: whatever fails, the next one runs.
template <typename Step> void returnStepPart(Step step)
{
    // ProgramEnded passes on so an ending program is never swallowed; every other failure is
    // dropped.
    try {
        step();
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
    }
}

} // namespace

frmMP3Directories::frmMP3Directories(QWidget *parent) : DataWindow(parent)
{
    setObjectName(QStringLiteral("frmMP3Directories"));
    setWindowTitle(QStringLiteral("Enter MP3 Directory Information"));
    // A fixed-size window with only a title and a close button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Unsaved changes are asked about, and the close box keeps the window rather than closing it.
    frame().setAsksAboutChanges(true);
    frame().setCloseBox(WindowFrame::CloseBox::KeepsWindow);
    resize(twipsToPixels(6690), twipsToPixels(5760));
    buildFields();
    addToolbar();
    StatusBar1 = addStatusBar();
    buildMenus();

    try {
        SetHourglass(true);
        gMessageTitle = WindowTitle;
        LoadFieldsDisabled(this);
        frame().setUp(1, MP3DirectoriesToolbarMask);
        connectToolbarCommands();
        // Saved before anything changes it, so returnStep can restore the CD form's record mode.
        mSavedRecordMode = RecordModeOf(FormIndexCD);
        LoadFields();
        SetHourglass(false);
        // The main window is hidden while this one is up; returnStep shows it again.
        if (MainWindowLoaded())
            MainWindow().widget()->hide();
    } catch (...) {
        // A control file that refuses the window's rules keeps it from opening; the main window
        // tells why.
        SetHourglass(false);
        PassRefusalOrFatal(WindowLocation(this, QStringLiteral("Form_Load")));
    }
}

frmMP3Directories::~frmMP3Directories() = default;

void frmMP3Directories::buildFields()
{
    auto *central = new QWidget(this);
    fraMP3Directories = new QGroupBox(QStringLiteral("Enter MP3 Directory Information"), central);
    fraMP3Directories->setObjectName(QStringLiteral("fraMP3Directories"));
    fraMP3Directories->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    QWidget *f = fraMP3Directories;
    auto *grid = new QGridLayout(f);
    txtCDNumber = box(f, QStringLiteral("txtCDNumber"));
    txtTitle = box(f, QStringLiteral("txtTitle"));
    txtDiscs = box(f, QStringLiteral("txtDiscs"));
    txtDiscs->setAlignment(Qt::AlignRight);
    const std::array<std::pair<QLineEdit *, const char *>, 3> album{
        {{txtCDNumber, "CD &Number:"}, {txtTitle, "CD &Title:"}, {txtDiscs, "Number of &Discs:"}}};
    int row = 0;
    for (const auto &[field, text] : album) {
        // The caption's name swaps the first three characters for "lbl", e.g. txtCDNumber becomes
        // lblCDNumber.
        grid->addWidget(
            caption(f, field->objectName().replace(0, 3, QStringLiteral("lbl")), QString::fromLatin1(text), field), row,
            0);
        grid->addWidget(field, row, 1, 1, 2);
        ++row;
    }
    auto *line = new QFrame(f);
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, row++, 0, 1, 3);

    m_fields = new FieldEventRouter(this);
    m_fields->setStatusText(txtCDNumber, QStringLiteral("CD Album Number"));
    m_fields->setStatusText(txtTitle, QStringLiteral("CD Album Title"));
    m_fields->setStatusText(txtDiscs, QStringLiteral("Number of CDs in Collection"));
    // Tab order runs through the three album boxes, then each folder box followed by its Browse
    // button.
    QWidget *previous = txtDiscs;
    setTabOrder(txtCDNumber, txtTitle);
    setTabOrder(txtTitle, txtDiscs);
    for (std::size_t i = 0; i < txtMP3Directory.size(); ++i) {
        txtMP3Directory[i] = box(f, QStringLiteral("txtMP3Directory_%1").arg(i));
        LimitTextLength(txtMP3Directory[i], FolderColumnLength);
        lblMP3Directory[i] = caption(f, QStringLiteral("lblMP3Directory_%1").arg(i),
                                     QStringLiteral("Disc &%1 MP3 Dir:").arg(i + 1), txtMP3Directory[i]);
        cmdBrowse[i] = new QPushButton(QStringLiteral("Browse"), f);
        cmdBrowse[i]->setObjectName(QStringLiteral("cmdBrowse_%1").arg(i));
        cmdBrowse[i]->setAccessibleName(QStringLiteral("Browse for the folder of disc %1").arg(i + 1));
        cmdBrowse[i]->setAutoDefault(false);
        // i is captured by value, so each button browses for its own row.
        connect(cmdBrowse[i], &QPushButton::clicked, this, [this, i] { cmdBrowse_Click(int(i)); });
        grid->addWidget(lblMP3Directory[i], row, 0);
        grid->addWidget(txtMP3Directory[i], row, 1);
        grid->addWidget(cmdBrowse[i], row, 2);
        ++row;
        m_fields->setStatusText(txtMP3Directory[i], QStringLiteral("Enter Full Path to MP3 Files"));
        setTabOrder(previous, txtMP3Directory[i]);
        setTabOrder(txtMP3Directory[i], cmdBrowse[i]);
        previous = cmdBrowse[i];
        // Rows show for the discs of the album only.
        for (QWidget *part : {static_cast<QWidget *>(lblMP3Directory[i]), static_cast<QWidget *>(txtMP3Directory[i]),
                              static_cast<QWidget *>(cmdBrowse[i])})
            part->hide();
    }
    grid->setColumnStretch(1, 1);
    // The stretch below the last row keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    for (QLineEdit *field : {txtCDNumber, txtTitle, txtDiscs}) {
        m_fields->routeFieldKeys(field);
        connect(field, &QLineEdit::textChanged, this, [this] { markChanged(); });
        // Installs eventFilter on the box, where a mouse press counts as a change.
        field->installEventFilter(this);
    }
    for (QLineEdit *field : txtMP3Directory) {
        m_fields->routeFieldKeys(field);
        connect(field, &QLineEdit::textChanged, this, [this] { markChanged(); });
        field->installEventFilter(this);
    }
    auto *page = new QVBoxLayout(central);
    page->addWidget(fraMP3Directories);
    setCentralWidget(central);
}

void frmMP3Directories::buildMenus()
{
    // The toolbar set-up shows Save and Cancel; the other record commands stay hidden.
    const FileHelpMenuOptions options{QStringLiteral("mnuD10"), QKeySequence(), QKeySequence()};
    // Exit runs Return; after the About box, Form_Activate runs again to restore the message title
    // and fields.
    buildFileHelpMenus(
        menuBar(), options, this, [this] { Return(); },
        [this] {
            ShowAboutBox();
            Form_Activate();
        });
    connect(mnuSave, &QAction::triggered, this, &frmMP3Directories::mnuSave_Click);
    connect(mnuCancel, &QAction::triggered, this, &frmMP3Directories::mnuCancel_Click);
}

bool frmMP3Directories::eventFilter(QObject *watched, QEvent *event)
{
    // A click into a box counts as a change, as typing does.
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QLineEdit *>(watched))
        markChanged();
    // The event still goes on to DataWindow's filter; the mark does not consume it.
    return DataWindow::eventFilter(watched, event);
}

void frmMP3Directories::Form_Activate()
{
    gMessageTitle = WindowTitle;
    // A failure in the disabled load is reported inside guarded, and LoadFields still runs.
    guarded(this, QStringLiteral("Form_Activate"), [&] {
        LoadFieldsDisabled(this);
    });
    LoadFields();
    SetHourglass(false);
}

void frmMP3Directories::LoadFields()
{
    guarded(this, QStringLiteral("LoadFields"), [&] {
        // For example 3 discs shows rows 0 to 2; above MaxMP3DirectoryRows the status bar says so
        // and only that many rows show.
        const int discs = DiscCountOf(txtDiscs->text());
        if (discs > MaxMP3DirectoryRows)
            ShowStatus(this, QStringLiteral("This album has %1 discs: MP3 folders are kept for the first %2 of them.")
                                 .arg(txtDiscs->text().trimmed())
                                 .arg(MaxMP3DirectoryRows));
        for (int i = 0; i < std::min(discs, MaxMP3DirectoryRows); ++i) {
            const auto index = std::size_t(i);
            txtMP3Directory[index]->show();
            cmdBrowse[index]->show();
            lblMP3Directory[index]->show();
        }
        DisplayFields();
        // This runs after DisplayFields, whose view mode and disabled fields it overrides, so the
        // window ends up in new mode open for entry.
        frame().slot().setMode(RecordModeNew);
        EnableDisableFormFields(this, true, slot(), true);
    });
}

// The first read, made before the window shows; with an empty CD number nothing is read.
void frmMP3Directories::readStoredFolders()
{
    try {
        if (!txtCDNumber->text().isEmpty())
            OpenMP3Directories(*rsMP3Directories, CatalogueConnection(), txtCDNumber->text());
    } catch (...) {
        // The window goes as it came, unopened.
        returnStep();
        unloadWindow();
        PassRefusalOrFatal(WindowLocation(this, QStringLiteral("Form_Load")));
    }
}

void frmMP3Directories::DisplayFields()
{
    // The slot is read once and used both for the guard and inside it.
    const int slotIndex = slot();
    // A refusal of the catalogue is told; the boxes keep what they show.
    guardedWithRefusals(this, slotIndex, QStringLiteral("DisplayFields"), [&] {
        const QString cdNumber = txtCDNumber->text();
        if (!cdNumber.isEmpty()) {
            OpenMP3Directories(*rsMP3Directories, CatalogueConnection(), cdNumber);
            for (; !rsMP3Directories->Eof(); rsMP3Directories->MoveNext()) {
                const int disc = rsMP3Directories->Fields(QStringLiteral("DiscNo")).toInt();
                const QVariant folder = rsMP3Directories->Fields(QStringLiteral("MP3Directory"));
                // Rows whose disc lies outside 1 to MaxMP3DirectoryRows, or whose folder is null,
                // are skipped; disc 2 fills box index 1.
                if (disc >= 1 && disc <= MaxMP3DirectoryRows && !folder.isNull())
                    txtMP3Directory[std::size_t(disc - 1)]->setText(folder.toString());
            }
        }
        // After the read the window is in view mode, with its toolbar reset and fields disabled.
        frame().slot().setMode(RecordModeView);
        SetToolbarState(this, false, slotIndex);
        EnableDisableFormFields(this, false, slotIndex, false);
        SetHourglass(false);
    });
}

int frmMP3Directories::shownRows() const
{
    int rows = 0;
    // Counts visible boxes from the first and stops at the first hidden one, e.g. 3 when
    // LoadFields showed three rows.
    while (rows < MaxMP3DirectoryRows && !txtMP3Directory[std::size_t(rows)]->isHidden())
        ++rows;
    return rows;
}

bool frmMP3Directories::UpdateFields()
{
    int discReached = 0;
    try {
        const QString cdNumber = txtCDNumber->text();
        // Rows need the album they belong to.
        if (cdNumber.isEmpty()) {
            DisplayFields();
            return true;
        }
        QStringList folders;
        // Only the shown rows are written, in disc order.
        for (int i = 0; i < shownRows(); ++i)
            folders << txtMP3Directory[std::size_t(i)]->text();
        // Rows that could not be read again after a refused save are read now.
        if (rsMP3Directories->State() != adStateOpen)
            OpenMP3Directories(*rsMP3Directories, CatalogueConnection(), cdNumber);
        try {
            ScopedTransaction transaction(CatalogueConnection());
            WriteMP3Directories(*rsMP3Directories, cdNumber, folders, &discReached);
            // Reached only when every row was written.
            transaction.commit();
        } catch (const VbError &error) {
            // Nothing of this save stays: the rows are read again, the boxes keep what was typed.
            rereadRows(cdNumber);
            // A duplicate key is told and keeps the window open; any other VbError goes to the
            // outer handler with discReached.
            if (!IsDuplicateKey(error))
                throw;
            DuplicateRecordMessage();
            return false;
        }
        DisplayFields();
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
        // What the catalogue refuses is told (a folder on its disc's box), and the window stays
        // with the folders as typed.
        TypedFields typed{this, {}};
        // For example discReached 2 points an MP3Directory refusal at txtMP3Directory_1.
        if (discReached > 0)
            typed.controls.insert(QStringLiteral("MP3Directory"),
                                  txtMP3Directory[std::size_t(discReached - 1)]->objectName());
        ReportRefusalOrFatal(slot(), WindowLocation(this, QStringLiteral("UpdateFields")), typed);
        return false;
    }
    return true;
}

void frmMP3Directories::rereadRows(const QString &cdNumber)
{
    try {
        OpenMP3Directories(*rsMP3Directories, CatalogueConnection(), cdNumber);
    } catch (const VbError &) {
        // The catalogue that refused the save may refuse the read too: the rows stay closed, and
        // the next save reads them first.
    }
}

void frmMP3Directories::mnuSave_Click()
{
    // Return runs only when validation passes and the save succeeds.
    if (!ValidFields(this, slot()))
        return;
    if (UpdateFields())
        Return();
}

void frmMP3Directories::mnuCancel_Click()
{
    guarded(this, QStringLiteral("mnuCancel_Click"), [&] {
        // If the user keeps the changes, nothing is redisplayed.
        if (!frame().abandonChanges())
            return;
        DisplayFields();
        ShowRecordPosition(this, slot());
    });
}

bool frmMP3Directories::returnStep()
{
    // Each step runs through returnStepPart, so one failing step never skips the restore of the
    // main window; the result is always true.
    returnStepPart([this] { SetHourglass(false); });
    returnStepPart([this] { SetToolbarState(this, false, slot()); });
    returnStepPart([this] { RecordModeOf(FormIndexCD) = mSavedRecordMode; });
    returnStepPart([] {
        if (MainWindowLoaded())
            MainWindow().widget()->show();
    });
    return true;
}

void frmMP3Directories::cmdBrowse_Click(int index)
{
    // at() checks the index; GetDirectory gives an empty result when nothing was taken.
    ShowChosenIn(txtMP3Directory.at(std::size_t(index)), GetDirectory());
}

// The chosen cover file's folder relative to the music folder; "" when none was chosen (the dialog
// cancelled, or a file outside the music folder refused).
QString frmMP3Directories::GetDirectory()
{
    // The working folder is restored after the dialog, on both the failure path and the normal
    // path.
    const QString currentDir = QDir::currentPath();
    QString result;
    try {
        const QString file = ChooseExistingFile(
            this, {QStringLiteral("Open a Ripped MP3 Graphics File"),
                   gMP3RootDirectory,
                   {QStringLiteral("Album/CD Cover Files (Folder.jpg)"), QStringLiteral("All Files (*)")},
                   QString(),
                   QStringLiteral("jpg")});
        if (!file.isEmpty()) {
            // RelativeMP3Folder gives no value for a file outside the music folder.
            const std::optional<QString> folder = RelativeMP3Folder(gMP3RootDirectory, file);
            if (folder) {
                result = *folder;
            } else {
                // A folder elsewhere has no place relative to the music folder: the row stays.
                Tell(QStringLiteral("The folder of '") + file +
                         QStringLiteral("' does not lie below the music folder '") + gMP3RootDirectory +
                         QStringLiteral("'.") + CrLf +
                         QStringLiteral("Please choose the cover file of an album folder below it."),
                     vbExclamation);
            }
        }
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
        QDir::setCurrent(currentDir);
        ReportFatalError(WindowLocation(this, QStringLiteral("GetDirectory")));
    }
    QDir::setCurrent(currentDir);
    return result;
}

void ShowMP3DirectoriesWindow(const QString &cdNumber, const QString &title, const QString &discs)
{
    // The QPointer turns null if the window is deleted during the modal loop, so the check below
    // never touches a freed window.
    QPointer<frmMP3Directories> window = new frmMP3Directories;
    // The boxes are filled before readStoredFolders, which reads by txtCDNumber's text.
    window->txtCDNumber->setText(cdNumber);
    window->txtTitle->setText(title);
    window->txtDiscs->setText(discs);
    // A catalogue that refuses the album's folders keeps the window from opening, and the main
    // window tells why: it would show no folders, and a save would write over those stored.
    window->readStoredFolders();
    windows().showModal(window);
    // A window the modal loop left without its Return goes all the same.
    if (window && !window->frame().unloaded())
        delete window;
}

} // namespace zorvaks
