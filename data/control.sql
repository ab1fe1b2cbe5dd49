-- The delivered control database: the settings row, the catalogue back ends and the report menu.
-- The program reads these tables and writes only the settings row.

-- The settings row. Values are read and written by position (0 to 34), scrambled with table 1 of
-- the program's scrambler; the column names carry no meaning. Unused positions stay Null.
CREATE TABLE INI (
  Reserved0 TEXT,
  Reserved1 TEXT,
  Reserved2 TEXT,
  Version TEXT,
  Reserved4 TEXT,
  Reserved5 TEXT,
  ProviderIndex TEXT,
  dbConnect TEXT,
  Opt0 TEXT,
  Opt1 TEXT,
  Opt2 TEXT,
  Opt3 TEXT,
  Reserved12 TEXT,
  Website TEXT,
  WebName TEXT,
  TechSupportEmail TEXT,
  MDACVersion TEXT,
  Interval TEXT,
  LastDate TEXT,
  IsServerProduct TEXT,
  Reserved20 TEXT,
  UOpt0 TEXT,
  UOpt1 TEXT,
  UOpt2 TEXT,
  UOpt3 TEXT,
  UField0 TEXT,
  UField1 TEXT,
  UField2 TEXT,
  UField3 TEXT,
  Reserved29 TEXT,
  Reserved30 TEXT,
  Reserved31 TEXT,
  WebSite2 TEXT,
  WebName2 TEXT,
  ProductFamily TEXT
);
-- Plain values: Version 2.03.0003; no stored connection (the first start finds the bundled
-- catalogue); automatic update checks off; every 30 days; never checked; not a server
-- installation; the support address; empty user fields; the maker's own web link; the product
-- family "Zorvaks Collection".
INSERT INTO INI VALUES (NULL, NULL, NULL, 'jsGasGGGa', NULL, NULL, NULL, NULL, 'G', NULL, NULL, 'G', NULL, NULL, NULL, ':m77Z]%g%ZcFvOZ]1:s=U[y7c=', NULL, 'aG', NULL, 'G', NULL, 'G', 'G', 'G', 'G', '', '', '', '', NULL, NULL, NULL, '', '', 'TZ]F[1: PZcc=W%vZ@');

-- Catalogue back ends. Only the local database file is supported out of the box, so a first start
-- opens the bundled catalogue without asking; set IsSupported = -1 on a server row to offer it.
CREATE TABLE DataProviders (
  ID INTEGER PRIMARY KEY,
  Description TEXT COLLATE NOCASE,
  ProviderName TEXT COLLATE NOCASE,
  IsSupported INTEGER NOT NULL DEFAULT 0
);
INSERT INTO DataProviders VALUES (1, 'Local Database File (Jet 3.51)', NULL, 0);
INSERT INTO DataProviders VALUES (2, 'Local Database File (Jet 4.0)', NULL, -1);
INSERT INTO DataProviders VALUES (3, 'SQL Server (ODBC)', NULL, 0);
INSERT INTO DataProviders VALUES (4, 'Oracle (MSDAORA)', NULL, 0);
INSERT INTO DataProviders VALUES (5, 'MySQL / MariaDB (ODBC)', 'MariaDB Unicode', 0);

-- Report menu entries per window: the window's Name (ReportForm), the report number of the
-- thirteen the program knows, the name the menu lists it by, and the calendars it asks for.
CREATE TABLE Reports (
  ReportNumber INTEGER NOT NULL,
  ReportName TEXT COLLATE NOCASE,
  ReportForm TEXT COLLATE NOCASE,
  IsActive INTEGER NOT NULL DEFAULT 0,
  UserLevel INTEGER,
  DateRange INTEGER,
  UseStartDate INTEGER,
  UseEndDate INTEGER
);

-- No report limits its rows by dates, so none asks for any; every user may run every report.
INSERT INTO Reports (ReportNumber, ReportName, ReportForm, IsActive, UserLevel, DateRange, UseStartDate, UseEndDate) VALUES
    (1, 'CD Play Lists - All CDs', 'MainMenu', -1, 0, 0, 0, 0),
    (9, 'CD Play List - Current CD', 'MainMenu', -1, 0, 0, 0, 0),
    (2, 'CD Library by Category', 'MainMenu', -1, 0, 0, 0, 0),
    (7, 'CD Library by Title', 'MainMenu', -1, 0, 0, 0, 0),
    (4, 'CD Tray Liner', 'MainMenu', -1, 0, 0, 0, 0),
    (5, 'CD Cover', 'MainMenu', -1, 0, 0, 0, 0),
    (12, 'CD Label', 'MainMenu', -1, 0, 0, 0, 0),
    (3, 'Cassette Tape Liner', 'MainMenu', -1, 0, 0, 0, 0),
    (10, 'CDs without Artwork', 'MainMenu', -1, 0, 0, 0, 0),
    (11, 'CDs without Track Titles', 'MainMenu', -1, 0, 0, 0, 0),
    (13, 'CDs without Recorded DiscID', 'MainMenu', -1, 0, 0, 0, 0),
    (6, 'DVD Library', 'frmDVDFile', -1, 0, 0, 0, 0),
    (8, 'DVD Cover', 'frmDVDFile', -1, 0, 0, 0, 0),
    (2, 'CD Library by Category', 'frmVendors', -1, 0, 0, 0, 0),
    (7, 'CD Library by Title', 'frmVendors', -1, 0, 0, 0, 0),
    (3, 'Cassette Tape Liner', 'frmCreateTape', -1, 0, 0, 0, 0),
    (7, 'CD Library by Title', 'frmCreateCD', -1, 0, 0, 0, 0),
    (10, 'CDs without Artwork', 'frmCreateCD', -1, 0, 0, 0, 0),
    (9, 'CD Play List - Current CD', 'frmMP3Directories', -1, 0, 0, 0, 0),
    (13, 'CDs without Recorded DiscID', 'frmImportDiscID', -1, 0, 0, 0, 0);
