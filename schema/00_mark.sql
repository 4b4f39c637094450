-- The application identifier in the file header marks the template, and every book copied from
-- it, as this program's: the upgrade touches no SQLite file without it (or, for books made before
-- the mark, without the version store of 10_control.sql). 0x5461726E, "Tarn".
PRAGMA application_id = 1415672430;
