#pragma once
// The albums (ZORVAK), one row per CD album keyed by its CD number: the list the main window
// browses, whether a number is taken,
// the album the LP copy adds, the albums that carry a UPC code, the disc identifier recorded for
// an album and the albums that lack one, and the artwork flags.
#include <QString>
#include <QVariant>

namespace zorvaks {

class Connection;
class Recordset;

// The orders the main window browses the albums in.
enum class AlbumOrder { None, ByTitle, ByArtist };

// The statement (Jet dialect) of every album, or of the albums of one type (type below 1: every
// type), in the order given: "SELECT * FROM ZORVAK WHERE Type = 5 ORDER BY Title, [Artist/Composer]".
QString AlbumListQuery(int type, AlbumOrder order);

// True when an album has this CD number.
bool AlbumExists(Connection &connection, const QString &cdNumber);

// The columns an album is added with; a column left Null is written as Null.
struct AlbumRecord {
    QString cdNumber;
    QVariant title;
    QVariant artistComposer;
    QVariant label;
    QVariant discs; // #Disks
    QVariant conductor;
    QVariant type;
    QVariant spar;
    QVariant releaseDate;
    QVariant upcCode;
};

// Adds the album row, every value bound. A CD number taken already raises the duplicate-key error.
void InsertAlbum(Connection &connection, const AlbumRecord &album);

// How many albums carry the UPC code, leaving out the album otherThan ("": none left out).
int CountAlbumsWithUPC(Connection &connection, const QString &upcCode, const QString &otherThan);

// Stores the disc identifier of the album.
void SetAlbumDiscId(Connection &connection, const QString &cdNumber, const QString &discId);

// Opens, to read, the albums whose disc identifier is to be recorded (CDNumber, Description,
// Artist/Composer, Title, Label, UPCCode, DiskID) by type, artist and title: those with the UPC
// code upcCode (oneUPC), or every album with a UPC code that lacks its identifier.
void OpenDiscIdAlbums(Recordset &albums, Connection &connection, bool oneUPC, const QString &upcCode);

// Opens every album's CDNumber, UPCCode and HasArtwork by CD number, for writing the flag.
void OpenArtworkFlags(Recordset &albums, Connection &connection);

} // namespace zorvaks
