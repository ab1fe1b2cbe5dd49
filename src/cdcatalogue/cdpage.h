#pragma once
// The main window's first page, "CD Information": the album's own fields, the cover picture and
// the label that names the view.
#include "cdcatalogue/recordpage.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvaks {

struct AlbumFields;

class CDPage : public QWidget, public RecordPage {
    Q_OBJECT
public:
    explicit CDPage(QWidget *parent = nullptr);

    // Fills the fields from an album row; the combos are selected without marking a change.
    void showAlbum(const AlbumFields &album, int &slot);
    // The first MP3 folder and the note on further ones.
    void showMP3Directories(int folderCount, const QString &firstFolder);
    // Shows the MP3 folder row and its button for a ripped album, hides them otherwise.
    void SetMP3DirectoryFields();
    // The album's number and UPC code as the boxes hold them.
    QString cdNumber() const;
    QString upcCode() const;
    // The album's number of tracks, with the marker that leads to them or, without tracks, the
    // import button (disabled until a UPC code is entered).
    void showTrackCount(int tracks);
    // The maker of the UPC code was not known when the code was entered: the save records the
    // label entered as its maker. New and Modify forget it.
    void setUnknownManufacturer() { m_unknownManufacturer = true; }
    bool unknownManufacturer() const { return m_unknownManufacturer; }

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

private:
    void buildFields();
    void buildCover();
    void layOut();
    void chkMP3_Click();

    bool m_unknownManufacturer = false;
    // What the title box showed of a stored title longer than the box holds; "" for any other.
    QString m_shownTitle;
};

} // namespace zorvaks
