-- The delivered control database.
CREATE TABLE DataProviders (ID INTEGER PRIMARY KEY);
