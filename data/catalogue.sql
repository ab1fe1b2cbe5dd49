-- The delivered catalogue database.
CREATE TABLE INIFile (Version TEXT COLLATE NOCASE);
