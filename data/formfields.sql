-- Field rules of the program's windows (control database): one row per governed control of a
-- window page. The program only reads this table.
--
--   FormName       the window's name; compared without regard to case
--   TabNumber      the page (the window's record slot, as a rule 0); negative: every page for
--                  the field states; Null: every page for the validation only
--   FieldName      the control's name, exact (a control array shares one row)
--   DisableOn      rule code, read as bits: 1 locked while adding, 2 locked while modifying,
--                  3 always locked, 4 highlighted when editable (4 alone follows the window),
--                  8 editable even while browsing, 32 read-only but reached by Tab
--   FieldSize      longest text the field takes; a value also marks the row for validation
--   FieldSequence  order of validation
--   Description    the field's label in validation messages
--   HelpContextID  help topic of the control ("<FORM>": of the window itself)
--   ToolTipText    tool tip, for a control designed without one
CREATE TABLE FormFieldsDisabled (
    FormName TEXT(64) COLLATE NOCASE NOT NULL,
    TabNumber SMALLINT,
    FieldName TEXT(64) NOT NULL,
    DisableOn SMALLINT NOT NULL,
    FieldSize SMALLINT,
    FieldSequence SMALLINT,
    Description TEXT(64) COLLATE NOCASE,
    HelpContextID SMALLINT,
    ToolTipText TEXT(255) COLLATE NOCASE
);
CREATE INDEX FormName ON FormFieldsDisabled (FormName);

-- The database window: every field stays editable whatever record mode the program is in; the
-- login and password boxes keep the highlight colour they are designed with.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES
    ('frmDatabase', 0, 'cboDataProvider', 8, NULL, 1, 'Database Driver', NULL, 'Select a Provider Name from the List'),
    ('frmDatabase', 0, 'txtDataSource', 8, 255, 2, 'Database Name/Location', NULL, 'Enter the Database Name (and location as necessary)'),
    ('frmDatabase', 0, 'txtServer', 8, 128, 3, 'Server Name', NULL, 'Enter the Server Name'),
    ('frmDatabase', 0, 'txtLoginID', 12, 128, 4, 'Login ID', NULL, 'Enter the User Login ID, if any'),
    ('frmDatabase', 0, 'txtPassword', 12, 128, 5, 'Password', NULL, 'Enter the User Password, if any'),
    ('frmDatabase', 0, 'cmdBrowse', 8, NULL, 6, 'Browse', NULL, 'Select a Database'),
    ('frmDatabase', 0, 'cmdBuildConnection', 8, NULL, 7, 'Make Connection', NULL, 'Connect to the selected database'),
    ('frmDatabase', 0, 'cmdReturn', 8, NULL, 8, 'Cancel', NULL, 'Return without changing Database Location');

-- The main window, one group of rows per page (0 the album, 1 its tracks, 2 its purchase data).
-- What a user types is editable while adding or changing and locked while browsing; the keys and
-- the titles are required, the other boxes only limited (code 4: editable with the window, in the
-- highlight colour). A limit is never below what the box shows of its column's widest value, so
-- no value is shown cut: a title with its article ("The " and 255 characters), a number over the
-- whole small-integer range ("-32768"), a price in the money format ("($922,337,203,685,477.58)");
-- the purchase date box takes a date written out in words ("September 30, 2012"). The header boxes, the counts and the MP3 folder are
-- only ever shown; clearing a page blanks every box listed for it.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES
    ('MainMenu', 0, 'txtUPCCode', 4, 20, 1, 'UPC Code', NULL, NULL),
    ('MainMenu', 0, 'txtCDNumber', 2, 20, 2, 'CD Number', NULL, NULL),
    ('MainMenu', 0, 'chkMyList', 3, NULL, 3, 'In My Library', NULL, NULL),
    ('MainMenu', 0, 'txtTitle', 0, 259, 4, 'Title', NULL, NULL),
    ('MainMenu', 0, 'txtCompSort', 4, 255, 5, 'Artist/Composer', NULL, NULL),
    ('MainMenu', 0, 'txtConductor', 4, 255, 6, 'Conductor', NULL, NULL),
    ('MainMenu', 0, 'txtLabelName', 4, 255, 7, 'CD Label', NULL, NULL),
    ('MainMenu', 0, 'cboType', 4, NULL, 8, 'Category', NULL, NULL),
    ('MainMenu', 0, 'txtDiscs', 4, 6, 9, 'Number of Discs', NULL, NULL),
    ('MainMenu', 0, 'txtTotalTime', 3, NULL, 10, 'Total Time', NULL, NULL),
    ('MainMenu', 0, 'txtReleaseDate', 4, 20, 11, 'Release Date', NULL, NULL),
    ('MainMenu', 0, 'txtTracks', 3, NULL, 12, 'Tracks', NULL, NULL),
    ('MainMenu', 0, 'cboSPAR', 4, NULL, 13, 'SPAR', NULL, NULL),
    ('MainMenu', 0, 'chkMP3', 4, NULL, 14, 'Ripped to MP3', NULL, NULL),
    ('MainMenu', 0, 'txtMP3Directory', 3, NULL, 15, 'MP3 Directory', NULL, NULL),
    ('MainMenu', 0, 'txtDiscID', 3, NULL, 16, 'DiscID', NULL, NULL),
    ('MainMenu', 0, 'txtTitleHdr', 3, NULL, 17, 'Title', NULL, NULL),
    ('MainMenu', 0, 'txtCompSortHdr', 3, NULL, 18, 'Artist/Composer', NULL, NULL),
    ('MainMenu', 1, 'txtDisc', 2, 6, 1, 'Disc Number', NULL, NULL),
    ('MainMenu', 1, 'txtTrack', 2, 6, 2, 'Track Number', NULL, NULL),
    ('MainMenu', 1, 'txtSelection', 0, 255, 3, 'Selection Name', NULL, NULL),
    ('MainMenu', 1, 'txtTime', 4, 8, 4, 'Time', NULL, NULL),
    ('MainMenu', 1, 'txtArtist', 4, 255, 5, 'Artist Name', NULL, NULL),
    ('MainMenu', 2, 'txtPurchaseDate', 4, 40, 1, 'Purchase Date', NULL, NULL),
    ('MainMenu', 2, 'txtPrice', 4, 25, 2, 'Purchase Price', NULL, NULL),
    ('MainMenu', 2, 'cboStore', 4, NULL, 3, 'Purchased From', NULL, NULL),
    ('MainMenu', 2, 'txtReview', 4, NULL, 4, 'Review', NULL, NULL);

-- The DVD window: every field opens while adding or changing a DVD; the UPC code and the title
-- are required. The title box shows the article in front of the stored title ("The " and 255). The window applies its page-0 rules in whichever page slot of the main window it
-- borrows. The viewing-date list can be scrolled while browsing.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES
    ('frmDVDFile', 0, 'txtUPCCode', 0, 20, 1, 'UPC Code', NULL, 'UPC Code of the DVD'),
    ('frmDVDFile', 0, 'chkBlueRay', 0, NULL, 2, 'Blue Ray Disc', NULL, 'Is this a Blue Ray Disc?'),
    ('frmDVDFile', 0, 'txtTitle', 0, 259, 3, 'Title', NULL, 'Title of the DVD'),
    ('frmDVDFile', 0, 'txtStars', 0, NULL, 4, 'Stars', NULL, 'Actors and Actresses'),
    ('frmDVDFile', 0, 'txtLabel', 0, NULL, 5, 'DVD Label', NULL, 'Studio or Label of the DVD'),
    ('frmDVDFile', 0, 'cboType', 0, NULL, 6, 'Type', NULL, 'Movie Classification'),
    ('frmDVDFile', 0, 'txtDiscs', 0, NULL, 7, 'Number of Discs', NULL, 'Number of Discs in the Case'),
    ('frmDVDFile', 0, 'txtTime', 0, NULL, 8, 'Total Time', NULL, 'Running Time (HH:MM)'),
    ('frmDVDFile', 0, 'txtReleaseYear', 0, NULL, 9, 'Release Year', NULL, 'Year Released (YYYY)'),
    ('frmDVDFile', 0, 'cboRating', 0, NULL, 10, 'Rating', NULL, 'MPAA Rating'),
    ('frmDVDFile', 0, 'chkWideScreen', 0, NULL, 11, 'Wide Screen', NULL, 'Wide Screen Format'),
    ('frmDVDFile', 0, 'chkBW', 0, NULL, 12, 'Black and White', NULL, 'Black and White Film'),
    ('frmDVDFile', 0, 'txtPurchaseDate', 0, NULL, 13, 'Purchase Date', NULL, 'Date Purchased (MM/DD/YYYY)'),
    ('frmDVDFile', 0, 'txtPrice', 0, NULL, 14, 'Purchase Price', NULL, 'Price Paid'),
    ('frmDVDFile', 0, 'cboStore', 0, NULL, 15, 'Purchased From', NULL, 'Where Purchased'),
    ('frmDVDFile', 0, 'lstViewDate', 8, NULL, 16, 'Last Viewed', NULL, 'Dates the DVD was Viewed'),
    ('frmDVDFile', 0, 'txtViewDate', 0, NULL, 17, 'Last Viewed', NULL, 'Date the DVD was Viewed (MM/DD/YYYY)'),
    ('frmDVDFile', 0, 'chkMono', 0, NULL, 18, 'Monaural Recording', NULL, 'Is this a Monaural Recording?');

-- The stores window: only the name is ever written; the number and the date of the last change
-- are the program's.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES
    ('frmVendors', 0, 'txtID', 3, NULL, 1, 'ID', NULL, 'Vendor ID'),
    ('frmVendors', 0, 'txtSource', 0, 100, 2, 'Vendor Name', NULL, 'Vendor Description'),
    ('frmVendors', 0, 'txtUpdateDate', 3, NULL, 3, 'Update Date', NULL, 'Date of Last Update');

-- The track import window: the drive list, the time-out box and the import button stay usable
-- whatever record mode the main window is in; the time-out takes at most three digits.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES
    ('frmImportTracks', 0, 'cboDrv', 8, NULL, 1, 'Audio CDROM Location', NULL, 'Select the drive that holds the Audio CD'),
    ('frmImportTracks', 0, 'txtTimeout', 8, 3, 2, 'Timeout', NULL, 'Seconds to wait for the Audio CD to be read'),
    ('frmImportTracks', 0, 'cmdImport', 8, NULL, 3, 'Import Track Data', NULL, 'Read the Audio CD and import its track information');

-- The MP3 folders window (opened from the album page, slot 0): the album's number, title and
-- disc count come from the main window and stay locked; the folder boxes and their Browse buttons
-- are editable while folders are entered and locked once the stored folders are shown again. A
-- folder may be left empty, so no box is required.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES
    ('frmMP3Directories', 0, 'txtCDNumber', 3, NULL, 1, 'CD Number', NULL, NULL),
    ('frmMP3Directories', 0, 'txtTitle', 3, NULL, 2, 'CD Title', NULL, NULL),
    ('frmMP3Directories', 0, 'txtDiscs', 3, NULL, 3, 'Number of Discs', NULL, NULL),
    ('frmMP3Directories', 0, 'txtMP3Directory', 0, NULL, 4, 'MP3 Directory', NULL, 'The folder of this disc''s MP3 files, below the music folder'),
    ('frmMP3Directories', 0, 'cmdBrowse', 0, NULL, 5, 'Browse', NULL, 'Choose the folder through the cover file (Folder.jpg) in it');

-- The disc-ID recording window: the same drive list, time-out box and button, usable whatever
-- record mode the main window is in.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES
    ('frmImportDiscID', 0, 'cboDrv', 8, NULL, 1, 'Audio CDROM Location', NULL, 'Select the drive that holds the Audio CD'),
    ('frmImportDiscID', 0, 'txtTimeout', 8, 3, 2, 'Timeout', NULL, 'Seconds to wait for the Audio CD to be read'),
    ('frmImportDiscID', 0, 'cmdImport', 8, NULL, 3, 'Record DiscIDs', NULL, 'Read each Audio CD in turn and record its DiscID');

-- The report menu: the report list and the two calendars are always usable.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES
    ('frmReports', 0, 'cboReportNames', 8, NULL, 1, 'Report Name', NULL, 'Select a Report Name from List'),
    ('frmReports', 0, 'calStartDate', 8, NULL, 2, 'Report Start Date', NULL, 'Report Start Date'),
    ('frmReports', 0, 'calEndDate', 8, NULL, 3, 'Report End Date', NULL, 'Report End Date');

-- The tape window works in the CD page's slot 0 while the user fills it in (new-record mode). A
-- side title holds at most what the Tapes column takes; side 1 needs one, side 2 (shown in the
-- highlight colour) may stay empty and is then written as "Blank Tape". The tape-number list has
-- no rule: the window itself unlocks it once a mode is chosen.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES
    ('frmCreateTape', 0, 'txtTitle', 0, 255, 1, 'Side Title', NULL, 'Title of this side of the tape'),
    ('frmCreateTape', 0, 'txtDateRecorded', 0, NULL, 2, 'Date Recorded', NULL, 'Date this side was recorded'),
    ('frmCreateTape', 0, 'cboNoiseReduction', 0, NULL, 3, 'Noise Reduction', NULL, 'Noise reduction used to record this side');

-- The LP copy window, also in slot 0: the CD number and the LP are required; the recording date
-- is checked as a date when it is left, and not stored.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES
    ('frmCreateCD', 0, 'txtCDRNumber', 0, 20, 1, 'CDR Number', NULL, 'Number under which the new CD is filed'),
    ('frmCreateCD', 0, 'cboLPNames', 0, 255, 2, 'LP Name', NULL, 'LP that was recorded onto the CD'),
    ('frmCreateCD', 0, 'txtDateRecorded', 0, NULL, 3, 'Date Recorded', NULL, 'Date the CD was recorded');
