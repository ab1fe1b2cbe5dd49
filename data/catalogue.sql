-- The delivered catalogue database: the collection's twenty tables and the rows a new user starts
-- with. The build runs this script through SQLite (zv-makedb); the same text is the schema of a
-- MariaDB catalogue after SchemaForMariaDb (src/platform/schemadialect.h).
--
-- Storage forms:
--   yes/no     YESNO NOT NULL DEFAULT 0, holding -1 (true) and 0 (false); the older back end's
--              yes/no columns could not be Null either
--   date       DATE, ISO text 'YYYY-MM-DD'
--   time       TIME, ISO text 'HH:MM:SS'; a TrackTime keeps minutes in the hour field and seconds
--              in the minute field ('04:35:00' is 4:35), NewTrackTime the true length
--   date+time  DATETIME, ISO text 'YYYY-MM-DD HH:MM:SS'
--   currency   CURRENCY (numeric affinity: amounts are stored as numbers)
--   text       TEXT(n) COLLATE NOCASE: text compares and sorts without regard to case, unique
--              indexes included; long text (a review) is TEXT COLLATE NOCASE
--   integers   SMALLINT for 16-bit values, INTEGER for long ones
--   counters   INTEGER PRIMARY KEY AUTOINCREMENT
--
-- Every key but a counter is a named table constraint "PrimaryKey" (the DVD key is
-- "Primary Key"); the windows keep the references between tables, the file does not enforce them.
--
-- The MariaDB translation rewrites YESNO, CURRENCY, TEXT(n), AUTOINCREMENT and COLLATE NOCASE
-- wherever they stand outside quotes, brackets and comments, and turns [name] into `name`: write
-- the odd names in brackets (a column named like a type word too), and end statements with ";".

-- CD albums.
CREATE TABLE ZORVAK (
    CDNumber TEXT(20) COLLATE NOCASE NOT NULL,
    UPCCode TEXT(20) COLLATE NOCASE,
    DiskID TEXT(10) COLLATE NOCASE,
    ArticleTitle SMALLINT,
    Title TEXT(255) COLLATE NOCASE,
    [Artist/Composer] TEXT(255) COLLATE NOCASE,
    Conductor TEXT(255) COLLATE NOCASE,
    Label TEXT(255) COLLATE NOCASE,
    Type INTEGER,
    SPAR INTEGER,
    [#Disks] SMALLINT,
    ReleaseDate TEXT(20) COLLATE NOCASE,
    MP3File YESNO NOT NULL DEFAULT 0,
    HasArtwork YESNO NOT NULL DEFAULT 0,
    MP3Directory1 TEXT(255) COLLATE NOCASE,
    MP3Directory2 TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY (CDNumber)
);

-- Tracks, one row per track of a disc of an album.
CREATE TABLE CDTitles (
    CDNumber TEXT(20) COLLATE NOCASE NOT NULL,
    DiscNumber SMALLINT NOT NULL,
    TrackNumber SMALLINT NOT NULL,
    SelectionName TEXT(255) COLLATE NOCASE,
    SelectionArtist TEXT(255) COLLATE NOCASE,
    TrackTime TIME,
    NewTrackTime TIME,
    UPCCode TEXT(20) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY (CDNumber, DiscNumber, TrackNumber)
);

-- The columns whose distinct values fill the main window's type-ahead lists: an index lets the
-- back end read them in order instead of sorting every album and track. Title and
-- Artist/Composer are indexed on a server only (serverindexes.sql): the file would walk such an
-- index to list the albums in their order and fetch every album row by row, much slower than it
-- sorts them. An older catalogue gets them when the program opens it
-- (src/core/catalogueupgrade.cpp keeps the same list).
CREATE INDEX ZORVAK_Label ON ZORVAK (Label);
CREATE INDEX ZORVAK_Conductor ON ZORVAK (Conductor);
CREATE INDEX CDTitles_SelectionArtist ON CDTitles (SelectionArtist);

-- Purchase data: at most one row per album.
CREATE TABLE MyCDs (
    CDNumber TEXT(20) COLLATE NOCASE NOT NULL,
    UPCCode TEXT(20) COLLATE NOCASE,
    Price CURRENCY,
    PurchaseDate DATE,
    StoreID INTEGER,
    Review TEXT COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY (CDNumber)
);

-- Music categories.
CREATE TABLE CDTYPE (
    Type INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT(50) COLLATE NOCASE,
    IsInactive YESNO NOT NULL DEFAULT 0
);

-- SPAR codes of the recording, mixing and mastering.
CREATE TABLE CDSPAR (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    [SPAR Code] TEXT(10) COLLATE NOCASE
);

-- Stores and vendors; a new store gets the highest ID plus 1 from the program.
CREATE TABLE CDSTORE (
    ID INTEGER NOT NULL,
    Description TEXT(100) COLLATE NOCASE,
    UpdateDate DATETIME,
    CONSTRAINT PrimaryKey PRIMARY KEY (ID)
);
CREATE UNIQUE INDEX CDSTORE_Description ON CDSTORE (Description);

-- UPC manufacturer prefixes and the label stored for each.
CREATE TABLE UPCCodes (
    MFGCode TEXT(10) COLLATE NOCASE NOT NULL,
    Manufacturer TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY (MFGCode)
);

-- MP3 folder of one disc of an album, relative to the MP3 root folder.
CREATE TABLE MP3Directories (
    CDNumber TEXT(20) COLLATE NOCASE NOT NULL,
    DiscNo SMALLINT NOT NULL,
    MP3Directory TEXT(255) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY (CDNumber, DiscNo)
);

-- DVDs.
CREATE TABLE DVDs (
    UPCCode TEXT(20) COLLATE NOCASE NOT NULL,
    ArticleTitle SMALLINT,
    Title TEXT(255) COLLATE NOCASE,
    Stars TEXT(255) COLLATE NOCASE,
    Label TEXT(255) COLLATE NOCASE,
    Type INTEGER,
    Discs SMALLINT,
    Time TIME,
    ReleaseYear SMALLINT,
    RatingID INTEGER,
    WideScreen YESNO NOT NULL DEFAULT 0,
    [B&W] YESNO NOT NULL DEFAULT 0,
    BlueRay YESNO NOT NULL DEFAULT 0,
    Mono YESNO NOT NULL DEFAULT 0,
    PurchaseDate DATE,
    Price CURRENCY,
    StoreID INTEGER,
    CONSTRAINT [Primary Key] PRIMARY KEY (UPCCode)
);

-- Dates a DVD was watched, many per DVD; no key.
CREATE TABLE LastViewed (
    UPCCode TEXT(20) COLLATE NOCASE,
    LastViewed DATE
);
CREATE INDEX LastViewed_UPCCode ON LastViewed (UPCCode);

-- Movie classifications.
CREATE TABLE DVDTypes (
    Type INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT(50) COLLATE NOCASE
);

-- Film ratings.
CREATE TABLE Ratings (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Rating TEXT(20) COLLATE NOCASE
);

-- Sides of cassette tapes; the first side of each tape number comes with the database.
CREATE TABLE Tapes (
    TapeNumber TEXT(20) COLLATE NOCASE NOT NULL,
    Side SMALLINT NOT NULL,
    TapeManufacturer INTEGER,
    SideTitle TEXT(255) COLLATE NOCASE,
    DateRecorded DATE,
    NoiseReduction INTEGER,
    UseSongwriter YESNO NOT NULL DEFAULT 0,
    CONSTRAINT PrimaryKey PRIMARY KEY (TapeNumber, Side)
);

-- Play list of a tape side; "Blank Tape" rows hold the unrecorded rest of a side.
CREATE TABLE TapeTitles (
    TapeNumber TEXT(20) COLLATE NOCASE NOT NULL,
    Side SMALLINT NOT NULL,
    TrackNumber SMALLINT NOT NULL,
    SelectionName TEXT(255) COLLATE NOCASE,
    SelectionArtist TEXT(255) COLLATE NOCASE,
    TrackTime TIME,
    TapeIndex SMALLINT,
    CONSTRAINT PrimaryKey PRIMARY KEY (TapeNumber, Side, TrackNumber)
);

-- Makes of tape with their deck counter readings after 10 and 20 minutes of playing (Null: none).
-- A pair of readings c10, c20 must satisfy c10 < c20 < 2 * c10 for the counter curve to exist.
CREATE TABLE TapeManufacturers (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Description TEXT(50) COLLATE NOCASE,
    TapeSize TEXT(10) COLLATE NOCASE,
    Counter10MinReading SMALLINT,
    Counter20MinReading SMALLINT
);

-- Cassette lengths.
CREATE TABLE TapeSize (
    TapeSize TEXT(10) COLLATE NOCASE NOT NULL,
    MinutesSide SMALLINT,
    CONSTRAINT PrimaryKey PRIMARY KEY (TapeSize)
);

-- Noise-reduction methods.
CREATE TABLE NoiseReduction (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Method TEXT(50) COLLATE NOCASE
);

-- LP records waiting to be copied into the CD catalogue.
CREATE TABLE [LP's] (
    LPNumber TEXT(20) COLLATE NOCASE NOT NULL,
    Title TEXT(255) COLLATE NOCASE,
    [Artist/Composer] TEXT(255) COLLATE NOCASE,
    Label TEXT(255) COLLATE NOCASE,
    [#Disks] SMALLINT,
    Conductor TEXT(255) COLLATE NOCASE,
    Type INTEGER,
    ReleaseDate TEXT(20) COLLATE NOCASE,
    Mono YESNO NOT NULL DEFAULT 0,
    OnCD YESNO NOT NULL DEFAULT 0,
    CDNumber TEXT(20) COLLATE NOCASE,
    CONSTRAINT PrimaryKey PRIMARY KEY (LPNumber)
);

-- Tracks of the LPs; RecordNumber is the LP's LPNumber.
CREATE TABLE LPTitles (
    RecordNumber TEXT(20) COLLATE NOCASE NOT NULL,
    Disc SMALLINT NOT NULL,
    Side SMALLINT NOT NULL,
    TrackNumber SMALLINT NOT NULL,
    SelectionName TEXT(255) COLLATE NOCASE,
    SelectionArtist TEXT(255) COLLATE NOCASE,
    TrackTime TIME,
    CONSTRAINT PrimaryKey PRIMARY KEY (RecordNumber, Disc, Side, TrackNumber)
);

-- The catalogue's own version row: the program version the database was last prepared for.
CREATE TABLE INIFile (
    ProgramName TEXT(50) COLLATE NOCASE NOT NULL,
    Version TEXT(20) COLLATE NOCASE,
    UpdateAppDir TEXT(255) COLLATE NOCASE,
    FYStartMonth SMALLINT,
    -- -1 once the album table's MP3 folders have moved to MP3Directories (nothing to move here).
    MP3Migrated YESNO NOT NULL DEFAULT 0,
    CONSTRAINT PrimaryKey PRIMARY KEY (ProgramName)
);

-- Version of this program (kept equal to the project version in CMakeLists.txt); the fiscal year
-- starts in January.
INSERT INTO INIFile (ProgramName, Version, UpdateAppDir, FYStartMonth, MP3Migrated) VALUES
    ('zorvaks', '2.03.0003', '', 1, -1);

-- Music categories. The first eleven are the freedb categories, named so that each freedb name
-- ("newage" read as "new age") begins exactly one description.
INSERT INTO CDTYPE (Type, Description, IsInactive) VALUES
    (1, 'Blues', 0),
    (2, 'Classical', 0),
    (3, 'Country', 0),
    (4, 'Data', 0),
    (5, 'Folk', 0),
    (6, 'Jazz', 0),
    (7, 'Miscellaneous', 0),
    (8, 'New Age', 0),
    (9, 'Reggae', 0),
    (10, 'Rock', 0),
    (11, 'Soundtrack', 0),
    (12, 'Pop', 0),
    (13, 'Easy Listening', 0),
    (14, 'Electronic', 0),
    (15, 'Gospel', 0),
    (16, 'Latin', 0),
    (17, 'Opera', 0),
    (18, 'R&B', 0),
    (19, 'Rap', 0),
    (20, 'World', 0),
    (21, 'Big Band', 0),
    (22, 'Christmas', 0),
    (23, 'Children''s', 0),
    (24, 'Comedy', 0),
    (25, 'Spoken Word', 0),
    (26, 'Show Tunes', 0);

-- SPAR codes; an album copied from an LP gets ID 1 (analogue recording and mixing).
INSERT INTO CDSPAR (ID, [SPAR Code]) VALUES
    (1, 'AAD'),
    (2, 'ADD'),
    (3, 'DDD');

INSERT INTO Ratings (ID, Rating) VALUES
    (1, 'G'),
    (2, 'PG'),
    (3, 'PG-13'),
    (4, 'R'),
    (5, 'NC-17'),
    (6, 'Not Rated');

INSERT INTO DVDTypes (Type, Description) VALUES
    (1, 'Action'),
    (2, 'Adventure'),
    (3, 'Animation'),
    (4, 'Comedy'),
    (5, 'Documentary'),
    (6, 'Drama'),
    (7, 'Family'),
    (8, 'Fantasy'),
    (9, 'Horror'),
    (10, 'Music and Concerts'),
    (11, 'Musical'),
    (12, 'Mystery'),
    (13, 'Romance'),
    (14, 'Science Fiction'),
    (15, 'Television'),
    (16, 'Thriller'),
    (17, 'War'),
    (18, 'Western');

INSERT INTO TapeSize (TapeSize, MinutesSide) VALUES
    ('C-46', 23),
    ('C-60', 30),
    ('C-90', 45),
    ('C-100', 50),
    ('C-120', 60);

INSERT INTO NoiseReduction (ID, Method) VALUES
    (1, 'None'),
    (2, 'Dolby B'),
    (3, 'Dolby C'),
    (4, 'Dolby S'),
    (5, 'dbx');

INSERT INTO TapeManufacturers (ID, Description, TapeSize, Counter10MinReading, Counter20MinReading) VALUES
    (1, 'Normal bias (Type I), 60 minutes', 'C-60', 120, 220),
    (2, 'Normal bias (Type I), 90 minutes', 'C-90', 100, 180),
    (3, 'Normal bias (Type I), 120 minutes', 'C-120', 80, 145),
    (4, 'High bias (Type II), 60 minutes', 'C-60', 120, 220),
    (5, 'High bias (Type II), 90 minutes', 'C-90', 100, 180),
    (6, 'High bias (Type II), 100 minutes', 'C-100', 95, 172),
    (7, 'Metal (Type IV), 90 minutes', 'C-90', 100, 180),
    (8, 'Normal bias (Type I), 46 minutes', 'C-46', 130, 240),
    (9, 'Unknown make, 90 minutes (no counter readings)', 'C-90', NULL, NULL);

-- Blank tapes ready to be recorded: side 1 of each tape number, of the 90-minute normal make.
INSERT INTO Tapes (TapeNumber, Side, TapeManufacturer, UseSongwriter) VALUES
    ('T001', 1, 2, 0),
    ('T002', 1, 2, 0),
    ('T003', 1, 2, 0),
    ('T004', 1, 2, 0),
    ('T005', 1, 2, 0),
    ('T006', 1, 2, 0),
    ('T007', 1, 2, 0),
    ('T008', 1, 2, 0),
    ('T009', 1, 2, 0),
    ('T010', 1, 2, 0);
