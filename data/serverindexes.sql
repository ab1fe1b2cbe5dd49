-- The indexes a server catalogue carries beyond the file's (catalogue.sql): those of the type-ahead
-- lists' columns that the album list is sorted by. The server sorts the album list as it did and
-- reads the lists' distinct values from these.
CREATE INDEX ZORVAK_Title ON ZORVAK (Title);
CREATE INDEX ZORVAK_ArtistComposer ON ZORVAK ([Artist/Composer]);
