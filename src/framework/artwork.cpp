/*
 * Finds artwork pictures in a Graphics folder under the program folder, matching names without
 * regard to case, and shows them fitted into a control's box. A lookup first finds the folder,
 * then lists its files, then tries a name with .GIF, .BMP and .JPG in that order.
 * DisplayGraphicFile and LoadFittedPicture load the file found into an ImageControl and resize it
 * with FitPictureInBox, which keeps the picture's proportions inside the box. UpdateArtworkFlags
 * builds one ArtworkIndex from the folder listing and sets each album's HasArtwork flag from it.
 * LoadGraphicFiles makes the folder when it is missing and tells the user when it cannot.
 */
#include "framework/artwork.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/debugstop.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "framework/albumrecord.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace zorvaks {

namespace {

const QStringList pictureExtensions = {QStringLiteral(".GIF"), QStringLiteral(".BMP"), QStringLiteral(".JPG")};

// The extension order wins over the listing order. With both x.jpg and X.GIF present, the name "x"
// finds X.GIF.
QString firstMatch(const QString &folder, const QStringList &entries, const QString &name)
{
    for (const QString &extension : pictureExtensions) {
        for (const QString &entry : entries) {
            if (entry.compare(name + extension, Qt::CaseInsensitive) == 0)
                return QDir(folder).filePath(entry);
        }
    }
    return QString();
}

QStringList filesOf(const QString &folder)
{
    // Hidden files are listed too, so hidden artwork still matches.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

QRectF FitPictureInBox(const QSizeF &picture, const QRectF &box, int alignment)
{
    QSizeF size = box.size();
    // An empty picture or box keeps the box size unchanged. Otherwise one side shrinks to keep the
    // picture's ratio. For a 200x100 picture in a 1000x1000 box, the ratio 0.5 is below 1, so the
    // height becomes 100*1000/200 = 500 and the width stays 1000.
    if (!picture.isEmpty() && !box.isEmpty()) {
        const double pictureRatio = picture.height() / picture.width();
        const double boxRatio = box.height() / box.width();
        if (pictureRatio < boxRatio)
            size.setHeight(picture.height() * box.width() / picture.width());
        else if (pictureRatio > boxRatio)
            size.setWidth(picture.width() * box.height() / picture.height());
    }
    QPointF topLeft = box.topLeft();
    // Centring that 1000x500 result moves it down by (1000-500)/2 = 250. Any alignment other than
    // bottom-right or centre keeps the box's top-left corner.
    if (alignment == AlignBottomRight)
        topLeft += QPointF(box.width() - size.width(), box.height() - size.height());
    else if (alignment == AlignCentre)
        topLeft += QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2);
    return QRectF(topLeft, size);
}

QString FindFileNoCase(const QString &folder, const QString &fileName)
{
    for (const QString &entry : filesOf(folder)) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(entry);
    }
    return QString();
}

QString ArtworkFolder()
{
    const QDir programFolder(gAppDir);
    const QStringList folders = programFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // An exact "Graphics" is preferred; otherwise the first folder matching it in any case is
    // used. The result is empty when there is none.
    if (folders.contains(QStringLiteral("Graphics")))
        return programFolder.filePath(QStringLiteral("Graphics"));
    for (const QString &folder : folders) {
        if (folder.compare(QStringLiteral("Graphics"), Qt::CaseInsensitive) == 0)
            return programFolder.filePath(folder);
    }
    return QString();
}

QString FindArtworkFile(const QString &name, const QString &alternative)
{
    const QString folder = ArtworkFolder();
    if (folder.isEmpty())
        return QString();
    const QStringList entries = filesOf(folder);
    QStringList names = {name};
    // The alternative is tried only when it differs from the name ignoring case. Each candidate
    // tries all three extensions before the next candidate, so a match for the name always wins.
    if (!alternative.isEmpty() && alternative.compare(name, Qt::CaseInsensitive) != 0)
        names << alternative;
    for (const QString &candidate : names) {
        if (candidate.isEmpty())
            continue;
        const QString file = firstMatch(folder, entries, candidate);
        if (!file.isEmpty())
            return file;
    }
    return QString();
}

QString FindCompanyLogo()
{
    return firstMatch(gAppDir, filesOf(gAppDir), QStringLiteral("CompanyLogo"));
}

void LoadGraphicFiles()
{
    // An existing folder means nothing is done.
    if (!ArtworkFolder().isEmpty())
        return;
    WriteLog(QStringLiteral("Graphics Directory Does Not Exist"));
    const QString path = gAppDir + QStringLiteral("Graphics");
    // Something else by that name, or a disk without room for the folder, is the user's to sort
    // out; the albums show without pictures.
    const auto goOnWithout = [](const QString &why) {
        Tell(why + QStringLiteral("\r\nThe program goes on without artwork."), vbExclamation, AlsoLogged::Yes);
    };
    // QFileInfo::exists follows links, so a link that points nowhere is caught by isSymLink as
    // well.
    if (const QFileInfo entry(path); entry.exists() || entry.isSymLink()) {
        goOnWithout(u'\'' + path + QStringLiteral("' is not a folder, so the artwork folder cannot be made there."));
        return;
    }
    if (!QDir(gAppDir).mkdir(QStringLiteral("Graphics"))) {
        // errno is saved before the message is built.
        const int error = errno;
        goOnWithout(QStringLiteral("The artwork folder '%1' could not be made (%2).")
                        .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
}

ArtworkIndex::ArtworkIndex(const QStringList &fileNames)
{
    for (const QString &file : fileNames) {
        const QString lower = file.toLower();
        // Every prefix up to a dot is indexed, lowercased. "Abc.Front.jpg" gives "abc" and
        // "abc.front". The search starts at 1, so a leading dot gives no empty prefix.
        for (qsizetype dot = lower.indexOf(u'.', 1); dot > 0; dot = lower.indexOf(u'.', dot + 1))
            m_prefixes.insert(lower.left(dot));
    }
}

bool ArtworkIndex::has(const QString &name) const
{
    // An empty name never matches, even if some prefix were empty.
    return !name.isEmpty() && m_prefixes.contains(name.toLower());
}

void UpdateArtworkFlags()
{
    const QString folder = ArtworkFolder();
    // With no folder the index is empty, so every album's flag is set to 0.
    const ArtworkIndex index(folder.isEmpty() ? QStringList() : filesOf(folder));
    Recordset rs;
    try {
        OpenArtworkFlags(rs, CatalogueConnection());
    } catch (const VbError &) {
        // If the set cannot be opened, no flag is changed.
        if (DebugStopActive())
            DebugStop(QStringLiteral("UpdateArtworkFlags"));
        return;
    }
    while (!rs.Eof()) {
        // A row that cannot be read or written keeps its old flag.
        try {
            const QString upcCode = rs.Fields(QStringLiteral("UPCCode")).toString();
            const QString cdNumber = rs.Fields(QStringLiteral("CDNumber")).toString();
            // An album with a UPC matches by its UPC or its CD number; one without a UPC matches
            // by CD number alone. -1 is written for true.
            const bool found = upcCode.isEmpty() ? index.has(cdNumber) : index.has(upcCode) || index.has(cdNumber);
            rs.setField(QStringLiteral("HasArtwork"), found ? -1 : 0);
            rs.Update();
        } catch (const VbError &) {
            if (DebugStopActive())
                DebugStop(QStringLiteral("UpdateArtworkFlags"));
            try {
                rs.CancelUpdate();
            } catch (const VbError &) {
            }
        }
        try {
            // A failed move ends the loop, since the same row would otherwise be read again.
            rs.MoveNext();
        } catch (const VbError &) {
            break;
        }
    }
    try {
        rs.Close();
    } catch (const VbError &) {
    }
}

bool DisplayGraphicFile(ImageControl &image, int height, int width, int left, int top, const QString &name,
                        const QString &alternative)
{
    // The box is taken from the geometry the control actually applied, rounded to whole twips, not
    // from the arguments.
    image.setGeometryTwips(QRectF(left, top, width, height));
    const QRectF applied = image.geometryTwips();
    const QRectF box(std::round(applied.left()), std::round(applied.top()), std::round(applied.width()),
                     std::round(applied.height()));
    const QString file = FindArtworkFile(name, alternative);
    if (!file.isEmpty()) {
        // Stretch is off while loading and on afterwards, then the control is resized to the
        // fitted box.
        image.setStretch(false);
        if (image.loadPicture(file)) {
            image.setStretch(true);
            image.setGeometryTwips(FitPictureInBox(image.pictureSizeTwips(), box, AlignCentre));
            image.setVisible(true);
            return true;
        }
        // An unreadable file has emptied the control: the previous item's picture is not shown.
    }
    // With no file, or one that will not load, the extra artwork of the active window is hidden
    // along with this control, and false is returned.
    HideMoreArtworkOfActiveWindow();
    image.setVisible(false);
    return false;
}

void LoadCompanyLogo(ImageControl &image, int alignment)
{
    const QString logo = FindCompanyLogo();
    // Without a logo the control is left as it is.
    if (logo.isEmpty())
        return;
    const QRectF box = image.geometryTwips();
    LoadFittedPicture(logo, image, alignment, int(std::round(box.height())), int(std::round(box.width())));
}

void LoadFittedPicture(const QString &file, ImageControl &image, int alignment, int height, int width)
{
    image.setVisible(false);
    // The box keeps the control's top-left corner but takes the size it is given.
    const QRectF box(image.geometryTwips().topLeft(), QSizeF(width, height));
    // An empty file name shows the control again with its current contents.
    if (file.isEmpty()) {
        image.setVisible(true);
        return;
    }
    // A missing file is told to the user and the control stays hidden; a failed load also leaves
    // it hidden.
    if (!QFileInfo::exists(file)) {
        Tell(QStringLiteral("Image was not found at the specified location.  The file may ") +
                 QStringLiteral("have been renamed or moved.  Please select a new file name."),
             vbExclamation);
        return;
    }
    // A control that zooms itself is aligned, not resized.
    if (image.zoomsItself()) {
        if (!image.loadPicture(file))
            return;
        image.setPictureAlignment(alignment);
    } else {
        image.setStretch(false);
        if (!image.loadPicture(file))
            return;
        image.setStretch(true);
        image.setGeometryTwips(FitPictureInBox(image.pictureSizeTwips(), box, alignment));
    }
    image.setVisible(true);
}

} // namespace zorvaks
