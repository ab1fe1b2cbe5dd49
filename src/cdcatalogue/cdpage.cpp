/*
 * Builds the CD page of the main window: the album's boxes, the cover and the track markers inside
 * one group box. It shows an album row read through ReadAlbumFields, and on a save it turns the
 * boxes back into a row through AlbumRow. As a record page it works on slot FormIndexCD and
 * recordset rsZorvaks, with showRecord, write, deleteRecord and findSavedRow as its steps. As a
 * UPC entry page it sends UPC typing and leaving out through the window seams. The pointers that
 * the import and look-up use are set only by setLookupServices.
 */
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/albumdisplay.h"
#include "cdcatalogue/albumview.h"
#include "cdcatalogue/albumwriter.h"
#include "cdcatalogue/mainmenufields.h"
#include "cdcatalogue/tracklist.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "framework/albumrecord.h"
#include "framework/artworkdisplay.h"
#include "framework/cdlookups.h"
#include "framework/dialogresults.h"
#include "framework/fieldevents.h"
#include "framework/fieldkeys.h"
#include "framework/fieldrulelogic.h"
#include "framework/fieldrules.h"
#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/mp3folderrecord.h"
#include "framework/pagecontrols.h"
#include "framework/recordkeys.h"
#include "framework/toolbar.h"
#include "framework/upccodes.h"
#include "framework/windowseams.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace zorvaks {

namespace {

// The cover's side in twips, turned into pixels for the fixed square of fraCover.
constexpr int CoverSideTwips = 3495;
// A UPC-A code has 12 digits; a longer entry is refused, and reaching the 12th character starts
// the look-up.
constexpr int UPCALength = 12;

bool cdPageEdited()
{
    const int mode = RecordModeOf(FormIndexCD);
    // Only New, Modify and cancel-only mode count as editing; in any other mode, UPC typing opens
    // no look-up.
    return mode == RecordModeNew || mode == RecordModeModify || mode == RecordModeCancelOnly;
}

// Turns a mouse click on a label into a call.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject *parent, std::function<void()> onClick) : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The release of the mouse button counts as the click, and the event is still passed on to
        // the label.
        if (event->type() == QEvent::MouseButtonRelease)
            m_onClick();
        // Reached by Tab, the words answer Enter and Space as a click.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                m_onClick();
                // Consumed, so the key goes no further than the click.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

QLineEdit *textBox(QWidget *parent, const QString &name, int designWidth = 0)
{
    auto *box = NamedControl<QLineEdit>(parent, name);
    // Only a positive width is set; 0 leaves the box's width to the layout.
    if (designWidth > 0)
        SetDesignWidth(box, designWidth);
    return box;
}

QComboBox *dropDownList(QWidget *parent, const QString &name)
{
    auto *combo = NamedControl<QComboBox>(parent, name);
    // A plain drop-down: the user picks one of the loaded items and cannot type a new one.
    combo->setEditable(false);
    return combo;
}

} // namespace

CDPage::CDPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageCD"));
    fraCDInformation = NamedControl<QGroupBox>(this, QStringLiteral("fraCDInformation"));
    fraCDInformation->setFlat(true);
    // The fields must exist before layOut places them and before the connects below use chkMP3 and
    // cmdMP3Directories.
    buildFields();
    buildCover();
    layOut();
    connect(chkMP3, &QCheckBox::toggled, this, &CDPage::chkMP3_Click);
    connect(cmdMP3Directories, &QPushButton::clicked, this, &CDPage::mp3DirectoriesWanted);
}

CDPage::~CDPage()
{
    // The host is cleared only while it is still this page, so a host set later by someone else is
    // left in place.
    if (discLookupHost() == this)
        SetDiscLookupHost(nullptr);
}

void CDPage::buildFields()
{
    QWidget *f = fraCDInformation;
    txtUPCCode = textBox(f, QStringLiteral("txtUPCCode"), 1695);
    lblUPCCode = FieldCaption(f, QStringLiteral("lblUPCCode"), QStringLiteral("&UPC Code:"), txtUPCCode);
    txtCDNumber = textBox(f, QStringLiteral("txtCDNumber"), 1695);
    lblCDNumber = FieldCaption(f, QStringLiteral("lblCDNumber"), QStringLiteral("&CD Number:"), txtCDNumber);
    chkMyList = NamedControl<QCheckBox>(f, QStringLiteral("chkMyList"));
    chkMyList->setText(QStringLiteral("In My Library"));
    // Disabled, so it changes only through showInMyLibrary.
    chkMyList->setEnabled(false);
    txtTitle = textBox(f, QStringLiteral("txtTitle"));
    lblTitle = FieldCaption(f, QStringLiteral("lblTitle"), QStringLiteral("T&itle:"), txtTitle);
    txtCompSort = textBox(f, QStringLiteral("txtCompSort"));
    lblCompSort = FieldCaption(f, QStringLiteral("lblCompSort"), QStringLiteral("&Artist/Composer:"), txtCompSort);
    txtConductor = textBox(f, QStringLiteral("txtConductor"));
    lblConductor = FieldCaption(f, QStringLiteral("lblConductor"), QStringLiteral("C&onductor:"), txtConductor);
    txtLabelName = textBox(f, QStringLiteral("txtLabelName"));
    lblLabelName = FieldCaption(f, QStringLiteral("lblLabelName"), QStringLiteral("CD &Label:"), txtLabelName);
    cboType = dropDownList(f, QStringLiteral("cboType"));
    lblType = FieldCaption(f, QStringLiteral("lblType"), QStringLiteral("Cate&gory:"), cboType);
    txtDiscs = textBox(f, QStringLiteral("txtDiscs"), 495);
    lblDiscs = FieldCaption(f, QStringLiteral("lblDiscs"), QStringLiteral("&Number of Discs:"), txtDiscs);
    txtTotalTime = textBox(f, QStringLiteral("txtTotalTime_0"), 975);
    // The total time comes from the tracks through showTracks and is not typed.
    txtTotalTime->setReadOnly(true);
    lblTotalTime = FieldCaption(f, QStringLiteral("lblTotalTime_0"), QStringLiteral("Total Tim&e:"), txtTotalTime);
    txtReleaseDate = textBox(f, QStringLiteral("txtReleaseDate"), 975);
    lblReleaseDate =
        FieldCaption(f, QStringLiteral("lblReleaseDate"), QStringLiteral("&Release Date:"), txtReleaseDate);
    txtTracks = textBox(f, QStringLiteral("txtTracks"), 495);
    lblTracks = FieldCaption(f, QStringLiteral("lblTracks"), QStringLiteral("Trac&ks:"), txtTracks);
    cboSPAR = dropDownList(f, QStringLiteral("cboSPAR"));
    lblSPAR = FieldCaption(f, QStringLiteral("lblSPAR"), QStringLiteral("&SPAR:"), cboSPAR);
    chkMP3 = NamedControl<QCheckBox>(f, QStringLiteral("chkMP3"));
    chkMP3->setText(QStringLiteral("MP3 Ripped?"));
    lblMP3 = FieldCaption(f, QStringLiteral("lblMP3"), QStringLiteral("Ripped to &MP3?:"), chkMP3);
    txtMP3Directory[0] = textBox(f, QStringLiteral("txtMP3Directory_0"));
    lblMP3Directory[0] =
        FieldCaption(f, QStringLiteral("lblMP3Directory_0"), QStringLiteral("Disc &1 MP3 Dir:"), txtMP3Directory[0]);
    // Hidden until the album is marked as ripped; SetMP3DirectoryFields shows it.
    lblMP3Directory[0]->hide();
    txtMP3Directory[0]->hide();
    // The folder row keeps its room while hidden: ticking "MP3 Ripped?" shows it without
    // squeezing the page's other rows.
    KeepRoomWhenHidden(lblMP3Directory[0]);
    KeepRoomWhenHidden(txtMP3Directory[0]);
    txtDiscID = textBox(f, QStringLiteral("txtDiscID"));
    txtDiscID->setText(QStringLiteral("DiscID"));
    txtDiscID->setStyleSheet(QStringLiteral("color: red"));
    // Kept hidden; showAlbum and setAlbumBoxes fill it, and write reads it.
    txtDiscID->hide();
    cmdMP3Directories = NamedControl<QPushButton>(f, QStringLiteral("cmdMP3Directories"));
    KeepRoomWhenHidden(cmdMP3Directories);
    cmdMP3Directories->setText(QStringLiteral("View/Add/Edit MP3 &Directories"));
    cmdMP3Directories->setAutoDefault(false);
    cmdImport = NamedControl<QPushButton>(f, QStringLiteral("cmdImport"));
    cmdImport->setText(QStringLiteral("Import Titles From &Web"));
    cmdImport->setToolTip(QStringLiteral(
        "Using the CD located in the CDROM Drive, Import CD information and Track information from the Web"));
    cmdImport->setAutoDefault(false);
    // Shown by showTracks only for an album that has no tracks.
    cmdImport->hide();
    lblMoreMP3Directories = NamedControl<QLabel>(f, QStringLiteral("lblMoreMP3Directories"));
    lblMoreMP3Directories->setStyleSheet(QStringLiteral("color: blue"));
    lblView = NamedControl<QLabel>(f, QStringLiteral("lblView"));
    lblView->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));

    // The order Tab walks, from the UPC code to Import; Qt gives no focus to the hidden ones.
    SetTabSequence({txtUPCCode, txtCDNumber, chkMyList, txtTitle, txtCompSort, txtConductor, txtLabelName, cboType,
                    txtDiscs, txtTotalTime, txtReleaseDate, txtTracks, cboSPAR, chkMP3, txtMP3Directory[0],
                    cmdMP3Directories, cmdImport});
}

void CDPage::buildCover()
{
    QWidget *f = fraCDInformation;
    coverBox = NamedControl<QWidget>(f, QStringLiteral("fraCover"));
    coverBox->setFixedSize(twipsToPixels(CoverSideTwips), twipsToPixels(CoverSideTwips));
    imgFrontCover = NamedControl<QLabel>(coverBox, QStringLiteral("imgFrontCover"));
    imgFrontCover->setGeometry(0, 0, coverBox->width(), coverBox->height());
    // The picture is stretched to fill the whole square, whatever its own size.
    imgFrontCover->setScaledContents(true);
    imgFrontCover->setAccessibleName(QStringLiteral("Cover"));
    // Each imgMore picture has an lblMore caption at the same index, and every pair starts hidden.
    for (std::size_t i = 0; i < imgMore.size(); ++i) {
        imgMore[i] = NamedControl<QLabel>(f, QStringLiteral("imgMore_%1").arg(i));
        lblMore[i] = NamedControl<QLabel>(f, QStringLiteral("lblMore_%1").arg(i));
        lblMore[i]->setText(QStringLiteral("...."));
        imgMore[i]->hide();
        lblMore[i]->hide();
    }
}

void CDPage::layOut()
{
    // Four columns of caption and box pairs; a span of 3 lets a long box run across the second
    // pair, and columns 1 and 3 share the spare width.
    auto *grid = new QGridLayout;
    AddFieldRow(grid, 0, 0, lblUPCCode, txtUPCCode);
    AddFieldRow(grid, 0, 2, lblCDNumber, txtCDNumber);
    grid->addWidget(chkMyList, 1, 3);
    AddFieldRow(grid, 2, 0, lblTitle, txtTitle, 3);
    AddFieldRow(grid, 3, 0, lblCompSort, txtCompSort, 3);
    AddFieldRow(grid, 4, 0, lblConductor, txtConductor, 3);
    AddFieldRow(grid, 5, 0, lblLabelName, txtLabelName, 3);
    AddFieldRow(grid, 6, 0, lblType, cboType);
    AddFieldRow(grid, 6, 2, lblDiscs, txtDiscs);
    AddFieldRow(grid, 7, 0, lblTotalTime, txtTotalTime);
    AddFieldRow(grid, 7, 2, lblReleaseDate, txtReleaseDate);
    AddFieldRow(grid, 8, 0, lblTracks, txtTracks);
    AddFieldRow(grid, 8, 2, lblSPAR, cboSPAR);
    AddFieldRow(grid, 9, 0, lblMP3, chkMP3);
    AddFieldRow(grid, 10, 0, lblMP3Directory[0], txtMP3Directory[0], 3);
    grid->addWidget(lblMoreMP3Directories, 11, 0, 1, 4);
    grid->addWidget(txtDiscID, 12, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdMP3Directories);
    buttons->addWidget(cmdImport);
    buttons->addStretch();

    auto *markers = new QHBoxLayout;
    for (std::size_t i = 0; i < imgMore.size(); ++i) {
        markers->addWidget(imgMore[i]);
        markers->addWidget(lblMore[i]);
    }
    markers->addStretch();
    auto *cover = new QVBoxLayout;
    cover->addWidget(coverBox);
    cover->addLayout(markers);
    cover->addStretch();

    auto *columns = new QHBoxLayout;
    auto *fields = new QVBoxLayout;
    fields->addLayout(grid);
    fields->addLayout(buttons);
    fields->addStretch();
    // The fields take the spare width, while the cover column keeps the cover's fixed size.
    columns->addLayout(fields, 1);
    columns->addLayout(cover);

    auto *frame = new QVBoxLayout(fraCDInformation);
    frame->addLayout(columns, 1);
    frame->addWidget(lblView);
    auto *page = new QVBoxLayout(this);
    // No margins, so the group box fills the whole page.
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(fraCDInformation);
}

void CDPage::showAlbum(const AlbumFields &album, int &slot)
{
    txtCDNumber->setText(album.cdNumber);
    txtUPCCode->setText(album.upcCode);
    txtLabelName->setText(album.label);
    txtDiscID->setText(album.discId);
    txtTitle->setText(album.title);
    // When the box kept fewer characters than the stored title, what it shows is remembered, so
    // AlbumRow can tell an untouched title apart and leave the stored one; for any other title
    // m_shownTitle is empty.
    m_shownTitle = txtTitle->text().size() < album.title.size() ? txtTitle->text() : QString();
    txtCompSort->setText(album.composer);
    txtConductor->setText(album.conductor);
    SetComboElement(cboType, album.type, slot);
    txtDiscs->setText(album.discs);
    txtReleaseDate->setText(album.releaseDate);
    SetComboElement(cboSPAR, album.spar, slot);
    SetMP3DirectoryFields();
    // toggled fires only when the value changes, and only then does chkMP3_Click also run.
    chkMP3->setChecked(album.mp3);
    // The row follows the box even when the box kept its value from the album before.
    SetMP3DirectoryFields();
}

void CDPage::showMP3Directories(int folderCount, const QString &firstFolder)
{
    if (folderCount >= 1)
        txtMP3Directory[0]->setText(firstFolder);
    // The button's & mnemonic is taken out, so the note quotes the caption as it appears on
    // screen.
    lblMoreMP3Directories->setText(
        MoreMP3DirectoriesText(folderCount, QString(cmdMP3Directories->text()).remove(u'&')));
}

void CDPage::SetMP3DirectoryFields()
{
    const bool ripped = chkMP3->isChecked();
    // The label names a single directory only when Val gives exactly 1; "2", an empty box or text
    // gives the per-disc label.
    if (ripped)
        lblMP3Directory[0]->setText(Val(txtDiscs->text()) == 1 ? QStringLiteral("MP3 Di&rectory:")
                                                               : QStringLiteral("Disc &1 MP3 Dir:"));
    lblMP3Directory[0]->setVisible(ripped);
    txtMP3Directory[0]->setVisible(ripped);
    // The directories button comes and goes with the folder row, so it shows only for a ripped
    // album.
    cmdMP3Directories->setVisible(ripped);
}

void CDPage::chkMP3_Click()
{
    QWidget *main = window();
    const int mode = RecordModeOf(gFormIndex);
    // The toolbar is updated only while the window is visible and the record is neither viewed nor
    // empty, so ticks made by showAlbum in View mode leave it alone.
    if (main->isVisible() && mode != RecordModeView && mode != RecordModeEmpty)
        SetToolbarState(main, true, gFormIndex);
    SetMP3DirectoryFields();
}

QString CDPage::cdNumber() const
{
    return txtCDNumber->text();
}

QString CDPage::upcCode() const
{
    return txtUPCCode->text();
}

QString CDPage::title() const
{
    return txtTitle->text();
}

QString CDPage::composer() const
{
    return txtCompSort->text();
}

QString CDPage::discCount() const
{
    return txtDiscs->text();
}

QString CDPage::mp3Folder() const
{
    return txtMP3Directory[0]->text();
}

bool CDPage::ripped() const
{
    return chkMP3->isChecked();
}

void CDPage::showAlbumFolders(const AlbumFields &album)
{
    // Loads the album's folders into rsMP3Directories, then shows the first one along with the
    // folder count.
    const int folders = LoadMP3Directories(*rsMP3Directories, CatalogueConnection(), album.cdNumber);
    showMP3Directories(folders, FirstMP3Directory(*rsMP3Directories));
}

void CDPage::showAlbumCover(const AlbumFields &album)
{
    // The artwork stem is the UPC code, or the CD number when there is none; the CD number is also
    // passed on as the alternative name.
    m_pictureName = PictureName(album.upcCode, album.cdNumber);
    showCover(album.cdNumber);
}

void CDPage::showInMyLibrary(bool inLibrary)
{
    chkMyList->setChecked(inLibrary);
}

void CDPage::showView(const QString &label)
{
    lblView->setText(label);
}

int CDPage::loadCategories()
{
    return LoadCDTypeCombo(cboType);
}

int CDPage::loadSPARCodes()
{
    return LoadSPARCombo(cboSPAR);
}

void CDPage::focusCDNumber()
{
    txtCDNumber->setFocus(Qt::OtherFocusReason);
}

bool CDPage::acceptsUPCCode()
{
    // More than 12 characters is refused with a message and the focus goes back to the box;
    // gReturnCode then holds the answer, and it is 0 when the code is accepted.
    if (upcCode().size() > UPCALength) {
        gReturnCode = Ask(QStringLiteral("Invalid UPC Code entered.  UPC Code is limited to 12 digits."),
                          vbOKOnly | vbExclamation);
        focusUPCCode();
        return false;
    }
    gReturnCode = 0;
    return true;
}

void CDPage::measureCover()
{
    const QRect cover = imgFrontCover->geometry();
    // Taken from the label's geometry at the moment of the call, so a later resize is seen only
    // after measureCover runs again.
    m_coverHeight = pixelsToTwips(cover.height());
    m_coverWidth = pixelsToTwips(cover.width());
    m_coverLeft = pixelsToTwips(cover.x());
    m_coverTop = pixelsToTwips(cover.y());
}

void CDPage::showCover(const QString &alternative)
{
    // The VB convention for True and False: -1 when DisplayGraphicFile succeeds, 0 when it does
    // not.
    gReturnCode = DisplayGraphicFile(imgFrontCover, m_coverHeight, m_coverWidth, m_coverLeft, m_coverTop, m_pictureName,
                                     alternative)
                      ? -1
                      : 0;
}

bool CDPage::coverShown() const
{
    // Tests the label's own hidden flag, so a cover on a page that is not on screen still counts
    // as shown.
    return !imgFrontCover->isHidden();
}

void CDPage::setTracksMarker(const QPixmap &picture)
{
    for (std::size_t i = 0; i < imgMore.size(); ++i) {
        QLabel *marker = imgMore[i];
        marker->setPixmap(picture);
        // The picture and its caption both act as the link, and each filter is a child of its
        // label.
        for (QLabel *clickable : {marker, lblMore[i]}) {
            clickable->setCursor(Qt::PointingHandCursor);
            clickable->installEventFilter(new ClickFilter(clickable, [this] { emit tracksWanted(); }));
        }
        // Only the caption takes keyboard focus, so Tab stops once at each pair.
        lblMore[i]->setFocusPolicy(Qt::StrongFocus);
    }
}

void CDPage::wireFields(MainMenuFields &fields)
{
    using TypeAhead = MainMenuFields::TypeAhead;
    fields.markingField(txtUPCCode, QStringLiteral("Please enter the UPC Code"));
    // The refusals told while the user is in the box count as told before its leave. Its leave's
    // handler runs once the keyboard has arrived where it went, as it may move it again.
    fields.onEntering(txtUPCCode, [this] { m_refusalsToldOnEntry = CatalogueRefusalsTold(); });
    fields.onLeaving(txtUPCCode, [this](Qt::FocusReason) {
        // The entry count is taken and reset to -1 in one step, so a leave with no matching entry
        // sees -1.
        const int toldOnEntry = std::exchange(m_refusalsToldOnEntry, -1);
        QMetaObject::invokeMethod(
            this, [this, toldOnEntry] { txtUPCCode_LostFocus(toldOnEntry); }, Qt::QueuedConnection);
    });
    fields.markingField(txtCDNumber, QStringLiteral("Please enter the CD Number"));
    fields.onLeaving(txtCDNumber, [this](Qt::FocusReason) {
        // Blanks around the CD number are dropped on leave; the text is set only when trimming
        // changed it, so an unchanged box raises no textChanged.
        const QString trimmed = txtCDNumber->text().trimmed();
        if (trimmed != txtCDNumber->text())
            txtCDNumber->setText(trimmed);
    });
    fields.completingField(txtTitle, TypeAhead::Titles, QStringLiteral("Please enter the CD Title"));
    fields.completingField(txtCompSort, TypeAhead::Composers, QStringLiteral("Please enter the Composer or Artist"));
    fields.completingField(txtConductor, TypeAhead::Conductors, QStringLiteral("Please enter the Conductor"));
    fields.labelField(txtLabelName, QStringLiteral("Please enter the CD Label Name"));
    fields.choiceField(cboType, QStringLiteral("Please select a Music Category"));
    fields.markingField(txtDiscs, QStringLiteral("Please enter the Number of Discs"));
    fields.markingField(txtReleaseDate, QStringLiteral("Please enter the Date Released (MM/YY or YYYY)"));
    fields.choiceField(cboSPAR, QStringLiteral("Please select a SPAR Code"));
    fields.promptOnly(txtTracks, QStringLiteral("Number of Tracks"));
    fields.promptOnly(txtTotalTime, QStringLiteral("Total Disc Play Time"));
    fields.promptOnly(chkMP3, QStringLiteral("Has Disc been ripped to MP3?"));
    // Each folder box gets its own prompt, numbered from 1: Disc 1, Disc 2, and so on.
    for (std::size_t i = 0; i < txtMP3Directory.size(); ++i)
        fields.markingField(txtMP3Directory[i],
                            QStringLiteral("Please enter the MP3 Directory Path for Disc ") + QString::number(i + 1));
    fields.promptOnly(chkMyList, QStringLiteral("In My CD Library"));
}

void CDPage::setLookupServices(Inet &inet, QAction *autoLookup, QAction *import)
{
    // autoLookup, enableImport and lookupInet use these pointers, so they depend on this call
    // having been made.
    m_inet = &inet;
    m_autoLookup = autoLookup;
    m_import = import;
    SetDiscLookupHost(this);
    // UPC typing reaches txtUPCCode_Change only after this connect.
    connect(txtUPCCode, &QLineEdit::textChanged, this, &CDPage::txtUPCCode_Change);
    connect(cmdImport, &QPushButton::clicked, this, &CDPage::importWanted);
}

Inet &CDPage::lookupInet()
{
    // m_inet is set only by setLookupServices.
    return *m_inet;
}

void CDPage::setAlbumBoxes(const AlbumBoxes &boxes)
{
    txtTitle->setText(boxes.title);
    txtCompSort->setText(boxes.artist);
    txtTracks->setText(boxes.tracks);
    txtTotalTime->setText(boxes.totalTime);
    txtReleaseDate->setText(boxes.releaseDate);
    txtDiscID->setText(boxes.discId);
}

int CDPage::selectCategory(int typeId)
{
    // A local slot, since SetComboElement takes the slot by reference.
    int slot = FormIndexCD;
    return SetComboElement(cboType, typeId, slot);
}

void CDPage::setUPCCode(const QString &text)
{
    txtUPCCode->setText(text);
}

bool CDPage::upcCodeLocked() const
{
    return txtUPCCode->isReadOnly();
}

int CDPage::refusalsToldOnEntry() const
{
    // Returns the count booked at the last leave of the UPC box.
    return m_refusalsToldBeforeLeave;
}

void CDPage::focusUPCCode()
{
    txtUPCCode->setFocus();
}

void CDPage::setCDNumber(const QString &text)
{
    txtCDNumber->setText(text);
}

void CDPage::lockCDNumber()
{
    rtnEnableDisableField(host().form(), txtCDNumber, FieldStateLocked);
}

void CDPage::focusTitle()
{
    txtTitle->setFocus();
}

QString CDPage::labelName() const
{
    return txtLabelName->text();
}

void CDPage::setLabelName(const QString &text)
{
    txtLabelName->setText(text);
}

QString CDPage::discID() const
{
    return txtDiscID->text();
}

bool CDPage::autoLookup() const
{
    return m_autoLookup->isChecked();
}

void CDPage::setImportButton(bool visible, bool enabled)
{
    cmdImport->setVisible(visible);
    cmdImport->setEnabled(enabled);
}

void CDPage::enableImport()
{
    cmdImport->setEnabled(true);
    // The button and the menu action are enabled together.
    m_import->setEnabled(true);
}

void CDPage::runImport()
{
    emit importWanted();
}

void CDPage::showStatus(const QString &text)
{
    ShowStatus(host().form(), text);
}

// Fires on every change, also on setUPCCode and showAlbum; only a text of exactly 12 characters
// opens the look-up, so a 13th character or a pasted 13-character code does not.
void CDPage::txtUPCCode_Change(const QString &text)
{
    // The twelfth character of a UPC is checked against the catalogue at once, before the box
    // is left.
    if (text.size() == UPCALength && cdPageEdited())
        OpenSeam(windowSeams().upcTyped, QStringLiteral("UPC look-up"), static_cast<UPCEntryPage &>(*this), text);
}

void CDPage::txtUPCCode_LostFocus(int refusalsToldOnEntry)
{
    // A box left that was not seen entered (the keyboard put there while the window was not the
    // active one) counts from its leave.
    m_refusalsToldBeforeLeave = refusalsToldOnEntry < 0 ? CatalogueRefusalsTold() : refusalsToldOnEntry;
    // The seam runs after the count is booked, so refusalsToldOnEntry already holds the count for
    // this leave.
    OpenSeam(windowSeams().upcLeft, QStringLiteral("UPC look-up"), static_cast<UPCEntryPage &>(*this));
}

void CDPage::ModifyDiscLookup()
{
    // A catalogue that refuses the disc's tracks is told; the album stays in Modify.
    guardedWithRefusals(host().form(), FormIndexCD, QStringLiteral("mnuModify_Click"), [&] {
        const QString upc = upcCode();
        // Offered only for a full 12-character code, with the first track marker hidden and Auto
        // Lookup ticked.
        if (upc.size() == UPCALength && imgMore[0]->isHidden() && autoLookup())
            OpenSeam(windowSeams().offerDiscLookup, QStringLiteral("Auto Lookup CD on UPC Entry"),
                     static_cast<UPCEntryPage &>(*this), upc, DiscLookupOffer::Modify);
    });
}

void CDPage::showTracks(int tracks, const QString &totalTime)
{
    txtTotalTime->setText(totalTime);
    // An album with tracks shows the "see tracks" link and hides Import; one without shows Import,
    // disabled until enableImport.
    const bool hasTracks = tracks > 0;
    imgMore[0]->setVisible(hasTracks);
    lblMore[0]->setVisible(hasTracks);
    lblMore[0]->setText(hasTracks ? QStringLiteral("(see tracks...)") : QString());
    cmdImport->setVisible(!hasTracks);
    if (!hasTracks)
        cmdImport->setEnabled(false);
    txtTracks->setText(TrackCountText(tracks));
}

int CDPage::slot() const
{
    return FormIndexCD;
}

Recordset *CDPage::records()
{
    return rsZorvaks.get();
}

bool CDPage::clearForNew()
{
    m_unknownManufacturer = false;
    chkMyList->setChecked(false);
    imgMore[0]->hide();
    lblMore[0]->setText(QString());
    imgFrontCover->hide();
    lblMore[1]->setText(QString());
    imgMore[1]->hide();
    // Only the flag, the tick, the markers and the cover are reset here; the boxes are not
    // touched.
    return false;
}

bool CDPage::beginModify()
{
    m_unknownManufacturer = false;
    SetMP3DirectoryFields();
    return true;
}

void CDPage::editBegun(bool isNew)
{
    // A new album, or one stored without a UPC code, starts at the UPC box; otherwise the UPC box
    // is locked and the focus goes to the title.
    if (isNew || txtUPCCode->text().isEmpty()) {
        txtUPCCode->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The album's UPC code is its identity on line: it is not changed here.
    rtnEnableDisableField(host().form(), txtUPCCode, FieldStateLocked);
    txtTitle->setFocus(Qt::OtherFocusReason);
    // Runs after the lock and the focus move, and may offer the web look-up of the disc.
    ModifyDiscLookup();
}

void CDPage::showRecord(Recordset &rows)
{
    int shownSlot = FormIndexCD;
    const AlbumFields album = ReadAlbumFields(rows);
    showAlbum(album, shownSlot);
    // The fields are read once, then both shown and sent with albumShown, so receivers get the
    // values the boxes hold.
    emit albumShown(album);
}

void CDPage::rowMissing()
{
    imgFrontCover->hide();
}

void CDPage::shownInView()
{
    emit albumInView();
}

bool CDPage::write()
{
    const bool isNew = adding();
    // A lambda, because the boxes are read twice: once before the possible import and once after
    // it.
    const auto entry = [this] {
        AlbumEntry album;
        album.cdNumber = txtCDNumber->text();
        album.upcCode = txtUPCCode->text();
        album.discId = txtDiscID->text();
        album.label = txtLabelName->text();
        album.title = txtTitle->text();
        album.shownTitle = m_shownTitle;
        album.discs = txtDiscs->text();
        album.releaseDate = txtReleaseDate->text();
        album.conductor = txtConductor->text();
        album.composer = txtCompSort->text();
        album.spar = SelectedKey(cboSPAR);
        album.type = SelectedKey(cboType);
        album.mp3 = IsChecked(chkMP3);
        return album;
    };
    // Entries and number are checked before the disc can be read: what the reader imports goes
    // under this number.
    if (refused(AlbumRow(entry(), isNew)))
        return false;
    // Only a new album is checked for a duplicate number, since AlbumRow writes CDNumber only for
    // a new row.
    if (isNew && AlbumExists(CatalogueConnection(), txtCDNumber->text())) {
        duplicateRefused();
        return false;
    }
    // A No still goes on to save the album without a disc ID.
    if (txtDiscID->text().isEmpty()) {
        gReturnCode =
            Ask(QStringLiteral("The DiscID from the actual CD is required in order to create a UPC Code to ") +
                    QStringLiteral("CD Audio Disc cross reference and to import CD Track information.") + CrLf +
                    QStringLiteral("Do you want to obtain the DiscID from the CD now?"),
                vbYesNo | vbQuestion | vbDefaultButton1);
        if (gReturnCode == vbYes)
            emit importWanted();
    }
    // The boxes as the import left them.
    const bool written = writePageRow(isNew, AlbumRow(entry(), isNew), [this] {
        // The manufacturer is recorded only for a non-empty label while m_unknownManufacturer is
        // set; clearForNew and beginModify reset that flag.
        if (!txtLabelName->text().isEmpty() && m_unknownManufacturer)
            SetManufacturer(txtLabelName->text(), txtUPCCode->text());
    });
    if (!written)
        return false;
    // A new album is reminded to get its 'My CD' data; a modified one is told only when the In My
    // Library box is not ticked.
    if (isNew)
        Tell(QStringLiteral("Be sure to add 'My CD' information for your new CD"), vbInformation);
    else if (!IsChecked(chkMyList))
        Tell(QStringLiteral("This CD does not contain any 'My CD' information"), vbInformation);
    return true;
}

bool CDPage::deleteRecord()
{
    QString cdNumber;
    try {
        // Read before the delete, because the dependants' deletes and the log still need the
        // number once the row is gone.
        cdNumber = rsZorvaks->Fields(QStringLiteral("CDNumber")).toString();
    } catch (const VbError &error) {
        if (error.number() != VbErr::NoCurrentRecord)
            throw;
        // With no current album there is only a beep, and nothing is deleted.
        Beep();
        return false;
    }
    // The album goes with its tracks, purchase data and MP3 folders, or nothing goes: an album
    // entered later under the same number must not inherit them.
    QString failure;
    {
        // Opened before rtnDeleteRecord, so the album row and its dependants are deleted inside
        // the same transaction.
        ScopedTransaction transaction(CatalogueConnection());
        int slot = FormIndexCD;
        // A No from the user or a failed delete returns false at once, without commit.
        if (!rtnDeleteRecord(*rsZorvaks, slot,
                             QStringLiteral("Its tracks, purchase data and MP3 folders are deleted with it.") + CrLf +
                                 QStringLiteral("Are you sure you want to delete this record?")))
            return false;
        try {
            DeleteAlbumDependants(CatalogueConnection(), cdNumber);
            transaction.commit();
            return true;
        } catch (const VbError &error) {
            failure = error.description();
        }
    }
    WriteLog(QStringLiteral("MainMenu:Delete of ") + cdNumber + QStringLiteral(" undone: ") + failure);
    Tell(QStringLiteral("The record could not be deleted.") + CrLf + failure, vbExclamation);
    // The album is back in its table: the recordset reads it again and shows it.
    rsZorvaks->Requery();
    // Find runs only on a result that has rows; if the album is missing, the first album becomes
    // current, and an empty recordset stays at EOF.
    if (!rsZorvaks->Eof())
        rsZorvaks->Find(CDNumberCriterion(cdNumber));
    if (rsZorvaks->Eof() && rsZorvaks->RecordCount() > 0)
        rsZorvaks->MoveFirst();
    // Back to View mode, whatever mode the delete began in.
    RecordModeOf(FormIndexCD) = RecordModeView;
    return false;
}

void CDPage::findSavedRow(Recordset &rows, bool added)
{
    // A modified row is found by the base page's rule; a new one by its CD number, searched from
    // the first row, since ADO's Find looks forward from the current row.
    if (!added) {
        RecordPage::findSavedRow(rows, added);
        return;
    }
    // The new album, found by its number.
    gSearchCriteria = CDNumberCriterion(txtCDNumber->text());
    rows.MoveFirst();
    rows.Find(gSearchCriteria);
}

} // namespace zorvaks
