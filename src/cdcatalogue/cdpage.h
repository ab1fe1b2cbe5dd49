#pragma once
// The main window's first page, "CD Information": the album's own fields, the cover picture and
// the label that names the view. The page serves the UPC entry and the disc look-up itself: it is
// the album the look-up fills and the UPC box the entry reads.
#include "cdcatalogue/albumdisplay.h"
#include "cdcatalogue/recordpage.h"
#include "framework/lookuppages.h"

#include <QWidget>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;

namespace zorvaks {

class MainMenuFields;

class CDPage : public QWidget, public RecordPage, public DiscLookupHost, public UPCEntryPage {
    Q_OBJECT
public:
    explicit CDPage(QWidget *parent = nullptr);
    ~CDPage() override;

    // Shows the MP3 folder row and its button for a ripped album, hides them otherwise.
    void SetMP3DirectoryFields();
    // The album's number and UPC code as the boxes hold them.
    QString cdNumber() const override;
    QString upcCode() const override;
    // The album's title, artist and number of discs, and its first MP3 folder, as the boxes hold them.
    QString title() const;
    QString composer() const;
    QString discCount() const;
    QString mp3Folder() const;
    // Whether "MP3 Ripped?" is ticked.
    bool ripped() const;
    // The album's total play time and number of tracks, with the marker that leads to them or,
    // without tracks, the import button (disabled until a UPC code is entered).
    void showTracks(int tracks, const QString &totalTime);
    // The album's MP3 folders and its cover, as an album shown reads them.
    void showAlbumFolders(const AlbumFields &album);
    void showAlbumCover(const AlbumFields &album);
    // The "In My Library" box, ticked when the album has a purchase row.
    void showInMyLibrary(bool inLibrary);
    // The label naming the view.
    void showView(const QString &label);
    // Fills the category and SPAR combos; each returns its filler's answer.
    int loadCategories();
    int loadSPARCodes();
    // The keyboard to the CD number box.
    void focusCDNumber();
    // The album's UPC code, which holds for a save on any page: false once the user is told that
    // it is too long.
    bool acceptsUPCCode();
    // The maker of the UPC code was not known when the code was entered: the save records the
    // label entered as its maker. New and Modify forget it.
    void setUnknownManufacturer() override { m_unknownManufacturer = true; }
    bool unknownManufacturer() const { return m_unknownManufacturer; }

    // The cover: its size and place taken as the window's load leaves the picture box; the name of
    // the picture shown; the picture of that name (alternative: the name tried when there is none).
    void measureCover();
    void setCoverPictureName(const QString &name) { m_pictureName = name; }
    QString coverPictureName() const { return m_pictureName; }
    void showCover(const QString &alternative);
    bool coverShown() const;
    // The marker's picture; the marker and its words both lead to the tracks.
    void setTracksMarker(const QPixmap &picture);

    // The window's parts of the look-up: its transfer control, "Auto Lookup CD on UPC Entry" and
    // "Import Song Titles from Web". The page registers with the look-up until it goes.
    void setLookupServices(Inet &inet, QAction *autoLookup, QAction *import);
    // The look-up of Modify, for an album with a full UPC code and without tracks.
    void ModifyDiscLookup();

    // The focus and field rules of the page's fields.
    void wireFields(MainMenuFields &fields);

    // DiscLookupHost
    Inet &lookupInet() override;
    void setAlbumBoxes(const AlbumBoxes &boxes) override;
    int selectCategory(int typeId) override;

    // UPCEntryPage
    void setUPCCode(const QString &text) override;
    bool upcCodeLocked() const override;
    void focusUPCCode() override;
    int refusalsToldOnEntry() const override;
    void setCDNumber(const QString &text) override;
    void lockCDNumber() override;
    void focusTitle() override;
    QString labelName() const override;
    void setLabelName(const QString &text) override;
    QString discID() const override;
    bool autoLookup() const override;
    void setImportButton(bool visible, bool enabled) override;
    void enableImport() override;
    void runImport() override;
    void showStatus(const QString &text) override;

    // RecordPage
    int slot() const override;
    Recordset *records() override;
    void showRecord(Recordset &rows) override;
    void rowMissing() override;
    void shownInView() override;
    bool clearForNew() override;
    bool beginModify() override;
    void editBegun(bool isNew) override;
    bool write() override;
    void findSavedRow(Recordset &rows, bool added) override;
    bool deleteRecord() override;

signals:
    // An album row is shown on the page: the window's header, the album's MP3 folders, tracks,
    // purchase row and cover follow it.
    void albumShown(const AlbumFields &album);
    // The album is shown and its fields locked: the offers of a ripped album's files.
    void albumInView();
    // "Import Titles From Web", or the disc read that a save without a disc ID offers.
    void importWanted();
    // "View/Add/Edit MP3 Directories".
    void mp3DirectoriesWanted();
    // The marker of the album's tracks.
    void tracksWanted();

private:
    void buildFields();
    // Fills the fields from an album row; the combos are selected without marking a change.
    void showAlbum(const AlbumFields &album, int &slot);
    // The first MP3 folder and the note on further ones.
    void showMP3Directories(int folderCount, const QString &firstFolder);
    void buildCover();
    void layOut();
    void chkMP3_Click();
    void txtUPCCode_Change(const QString &text);
    void txtUPCCode_LostFocus(int refusalsToldOnEntry);

    QGroupBox *fraCDInformation = nullptr;
    QLabel *lblUPCCode = nullptr;
    QLineEdit *txtUPCCode = nullptr;
    QLabel *lblCDNumber = nullptr;
    QLineEdit *txtCDNumber = nullptr;
    QCheckBox *chkMyList = nullptr;
    QLabel *lblTitle = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLabel *lblCompSort = nullptr;
    QLineEdit *txtCompSort = nullptr;
    QLabel *lblConductor = nullptr;
    QLineEdit *txtConductor = nullptr;
    QLabel *lblLabelName = nullptr;
    QLineEdit *txtLabelName = nullptr;
    QLabel *lblType = nullptr;
    QComboBox *cboType = nullptr;
    QLabel *lblDiscs = nullptr;
    QLineEdit *txtDiscs = nullptr;
    QLabel *lblTotalTime = nullptr;
    QLineEdit *txtTotalTime = nullptr; // txtTotalTime(0)
    QLabel *lblReleaseDate = nullptr;
    QLineEdit *txtReleaseDate = nullptr;
    QLabel *lblTracks = nullptr;
    QLineEdit *txtTracks = nullptr;
    QLabel *lblSPAR = nullptr;
    QComboBox *cboSPAR = nullptr;
    QLabel *lblMP3 = nullptr;
    QCheckBox *chkMP3 = nullptr;
    std::array<QLabel *, 1> lblMP3Directory{};
    std::array<QLineEdit *, 1> txtMP3Directory{};
    QLineEdit *txtDiscID = nullptr;
    QPushButton *cmdMP3Directories = nullptr;
    QPushButton *cmdImport = nullptr;
    QLabel *lblMoreMP3Directories = nullptr;
    QLabel *lblView = nullptr;

    // The cover picture lies in a box of the design's size, where it is placed by hand.
    QWidget *coverBox = nullptr;
    QLabel *imgFrontCover = nullptr;
    std::array<QLabel *, 2> imgMore{};
    std::array<QLabel *, 2> lblMore{};

    bool m_unknownManufacturer = false;
    // What the title box showed of a stored title longer than the box holds; "" for any other.
    QString m_shownTitle;
    QString m_pictureName;
    int m_coverWidth = 0;
    int m_coverHeight = 0;
    int m_coverLeft = 0;
    int m_coverTop = 0;
    Inet *m_inet = nullptr;
    // CatalogueRefusalsTold() when the UPC box was entered (-1: not since it was last left), and
    // for the leave being handled.
    int m_refusalsToldOnEntry = -1;
    int m_refusalsToldBeforeLeave = 0;
    QAction *m_autoLookup = nullptr;
    QAction *m_import = nullptr;
};

} // namespace zorvaks
