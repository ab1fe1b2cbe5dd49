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

-- The track import window: the drive list, the time-out box and the import button stay usable
-- whatever record mode the main window is in; the time-out takes at most three digits.
INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, FieldSequence, Description, HelpContextID, ToolTipText) VALUES
    ('frmImportTracks', 0, 'cboDrv', 8, NULL, 1, 'Audio CDROM Location', NULL, 'Select the drive that holds the Audio CD'),
    ('frmImportTracks', 0, 'txtTimeout', 8, 3, 2, 'Timeout', NULL, 'Seconds to wait for the Audio CD to be read'),
    ('frmImportTracks', 0, 'cmdImport', 8, NULL, 3, 'Import Track Data', NULL, 'Read the Audio CD and import its track information');
