#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/albumdisplay.h"
#include "cdcatalogue/albumview.h"
#include "cdcatalogue/albumwriter.h"
#include "cdcatalogue/tracklist.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "framework/dialogresults.h"
#include "framework/fieldkeys.h"
#include "framework/fieldrulelogic.h"
#include "framework/fieldrules.h"
#include "framework/recordkeys.h"
#include "framework/upccodes.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "framework/pagecontrols.h"
#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "platform/vbformat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvaks {

namespace {

constexpr int CoverSideTwips = 3495;

QLineEdit *textBox(QWidget *parent, const QString &name, int designWidth = 0)
{
    auto *box = NamedControl<QLineEdit>(parent, name);
    if (designWidth > 0)
        SetDesignWidth(box, designWidth);
    return box;
}

QComboBox *dropDownList(QWidget *parent, const QString &name)
{
    auto *combo = NamedControl<QComboBox>(parent, name);
    combo->setEditable(false);
    return combo;
}

} // namespace

CDPage::CDPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageCD"));
    fraCDInformation = NamedControl<QGroupBox>(this, QStringLiteral("fraCDInformation"));
    fraCDInformation->setFlat(true);
    buildFields();
    buildCover();
    layOut();
    connect(chkMP3, &QCheckBox::toggled, this, &CDPage::chkMP3_Click);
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
    lblMP3Directory[0]->hide();
    txtMP3Directory[0]->hide();
    // The folder row keeps its room while hidden: ticking "MP3 Ripped?" shows it without
    // squeezing the page's other rows.
    KeepRoomWhenHidden(lblMP3Directory[0]);
    KeepRoomWhenHidden(txtMP3Directory[0]);
    txtDiscID = textBox(f, QStringLiteral("txtDiscID"));
    txtDiscID->setText(QStringLiteral("DiscID"));
    txtDiscID->setStyleSheet(QStringLiteral("color: red"));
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
    cmdImport->hide();
    lblMoreMP3Directories = NamedControl<QLabel>(f, QStringLiteral("lblMoreMP3Directories"));
    lblMoreMP3Directories->setStyleSheet(QStringLiteral("color: blue"));
    lblView = NamedControl<QLabel>(f, QStringLiteral("lblView"));
    lblView->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));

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
    imgFrontCover->setScaledContents(true);
    imgFrontCover->setAccessibleName(QStringLiteral("Cover"));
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
    columns->addLayout(fields, 1);
    columns->addLayout(cover);

    auto *frame = new QVBoxLayout(fraCDInformation);
    frame->addLayout(columns, 1);
    frame->addWidget(lblView);
    auto *page = new QVBoxLayout(this);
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
    m_shownTitle = txtTitle->text().size() < album.title.size() ? txtTitle->text() : QString();
    txtCompSort->setText(album.composer);
    txtConductor->setText(album.conductor);
    SetComboElement(cboType, album.type, slot);
    txtDiscs->setText(album.discs);
    txtReleaseDate->setText(album.releaseDate);
    SetComboElement(cboSPAR, album.spar, slot);
    SetMP3DirectoryFields();
    chkMP3->setChecked(album.mp3);
    // The row follows the box even when the box kept its value from the album before.
    SetMP3DirectoryFields();
}

void CDPage::showMP3Directories(int folderCount, const QString &firstFolder)
{
    if (folderCount >= 1)
        txtMP3Directory[0]->setText(firstFolder);
    lblMoreMP3Directories->setText(
        MoreMP3DirectoriesText(folderCount, QString(cmdMP3Directories->text()).remove(u'&')));
}

void CDPage::SetMP3DirectoryFields()
{
    const bool ripped = chkMP3->isChecked();
    if (ripped)
        lblMP3Directory[0]->setText(Val(txtDiscs->text()) == 1 ? QStringLiteral("MP3 Di&rectory:")
                                                               : QStringLiteral("Disc &1 MP3 Dir:"));
    lblMP3Directory[0]->setVisible(ripped);
    txtMP3Directory[0]->setVisible(ripped);
    cmdMP3Directories->setVisible(ripped);
}

void CDPage::chkMP3_Click()
{
    QWidget *main = window();
    const int mode = RecordModeOf(gFormIndex);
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

void CDPage::showTrackCount(int tracks)
{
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
    if (isNew || txtUPCCode->text().isEmpty()) {
        txtUPCCode->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The album's UPC code is its identity on line: it is not changed here.
    rtnEnableDisableField(host().form(), txtUPCCode, FieldStateLocked);
    txtTitle->setFocus(Qt::OtherFocusReason);
    host().modifyLookup();
}

void CDPage::showRecord(Recordset &rows)
{
    int shownSlot = FormIndexCD;
    const AlbumFields album = ReadAlbumFields(rows);
    showAlbum(album, shownSlot);
    host().albumShown(album);
}

void CDPage::rowMissing()
{
    imgFrontCover->hide();
}

void CDPage::shownInView()
{
    host().albumOffers();
}

bool CDPage::write()
{
    const bool isNew = adding();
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
    if (host().refused(AlbumRow(entry(), isNew)))
        return false;
    if (isNew && AlbumExists(CatalogueConnection(), txtCDNumber->text())) {
        duplicateRefused();
        return false;
    }
    if (txtDiscID->text().isEmpty()) {
        gReturnCode =
            Ask(QStringLiteral("The DiscID from the actual CD is required in order to create a UPC Code to ") +
                    QStringLiteral("CD Audio Disc cross reference and to import CD Track information.") + CrLf +
                    QStringLiteral("Do you want to obtain the DiscID from the CD now?"),
                vbYesNo | vbQuestion | vbDefaultButton1);
        if (gReturnCode == vbYes)
            host().importFromDisc();
    }
    // The boxes as the import left them.
    const bool written = writePageRow(isNew, AlbumRow(entry(), isNew), [this] {
        if (!txtLabelName->text().isEmpty() && m_unknownManufacturer)
            SetManufacturer(txtLabelName->text(), txtUPCCode->text());
    });
    if (!written)
        return false;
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
        cdNumber = rsZorvaks->Fields(QStringLiteral("CDNumber")).toString();
    } catch (const VbError &error) {
        if (error.number() != VbErr::NoCurrentRecord)
            throw;
        Beep();
        return false;
    }
    // The album goes with its tracks, purchase data and MP3 folders, or nothing goes: an album
    // entered later under the same number must not inherit them.
    QString failure;
    {
        ScopedTransaction transaction(CatalogueConnection());
        int slot = FormIndexCD;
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
    if (!rsZorvaks->Eof())
        rsZorvaks->Find(CDNumberCriterion(cdNumber));
    if (rsZorvaks->Eof() && rsZorvaks->RecordCount() > 0)
        rsZorvaks->MoveFirst();
    RecordModeOf(FormIndexCD) = RecordModeView;
    return false;
}

void CDPage::findSavedRow(Recordset &rows, bool added)
{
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
