#pragma once
// Album and DVD artwork: picture files in the Graphics folder beside the program, named after the
// item's UPC code or CD number, shown fitted into a box with their aspect ratio kept. Files and
// the folder are found without regard to letter case, and a name is only ever matched against the
// folder's own entries, so no name can reach outside it.
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace zorvaks {

// An image control as the artwork routines see it, measured in twips.
class ImageControl {
public:
    virtual ~ImageControl() = default;
    virtual QRectF geometryTwips() const = 0;
    virtual void setGeometryTwips(const QRectF &box) = 0;
    // False when the file is no readable picture; the control then holds none.
    virtual bool loadPicture(const QString &file) = 0;
    virtual QSizeF pictureSizeTwips() const = 0;
    virtual void setStretch(bool on) = 0;
    virtual void setVisible(bool visible) = 0;
    // Report image controls fit (zoom) their picture themselves and align it by code.
    virtual bool zoomsItself() const { return false; }
    virtual void setPictureAlignment(int /*alignment*/) {}
};

// Placement of a fitted picture in its box.
enum PictureAlignment { AlignTopLeft = 0, AlignBottomRight = 1, AlignCentre = 2 };

// The largest rectangle of the picture's aspect ratio that fits the box, placed by alignment (any
// other code leaves it at the box's top left corner, where the control already is).
QRectF FitPictureInBox(const QSizeF &picture, const QRectF &box, int alignment);

// The file of folder whose name equals fileName ignoring case, "" when there is none.
QString FindFileNoCase(const QString &folder, const QString &fileName);
// The artwork folder as it exists (any letter case), "" when it does not.
QString ArtworkFolder();
// The first of name, then alternative, with .GIF, .BMP or .JPG in that order; "" when none.
QString FindArtworkFile(const QString &name, const QString &alternative);
// The company logo beside the program (.GIF, .BMP or .JPG), "" when none.
QString FindCompanyLogo();

// Makes sure the Graphics folder exists (start-up); one that cannot be made is told, and the
// program goes on without artwork.
void LoadGraphicFiles();

// Which names have an artwork file of any extension in the folder's entries.
class ArtworkIndex {
public:
    explicit ArtworkIndex(const QStringList &fileNames);
    bool has(const QString &name) const;

private:
    QSet<QString> m_prefixes;
};

// Sets ZORVAK.HasArtwork of every album from the files in the Graphics folder.
void UpdateArtworkFlags();

// Shows the artwork of name (else alternative) fitted and centred in the box (twips). False, with
// the control hidden, when there is no readable file.
bool DisplayGraphicFile(ImageControl &image, int height, int width, int left, int top, const QString &name,
                        const QString &alternative);

// Puts the company logo into a report image control, fitted in its box by alignment; without a
// logo file the control stays as designed.
void LoadCompanyLogo(ImageControl &image, int alignment);
void LoadFittedPicture(const QString &file, ImageControl &image, int alignment, int height, int width);

// Hides the small picture and label beside the cover (imgMore_1, lblMore_1) of the active window.
void HideMoreArtworkOfActiveWindow();

} // namespace zorvaks
