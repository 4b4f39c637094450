-- Version store and the list of tables whose rows the template owns.
-- The program never writes `system`; the upgrade adds the rows of newer versions.
-- Current version = row with the latest last_modified_date, ties by update_date.

CREATE TABLE system (
    db_version          INTEGER PRIMARY KEY,
    last_modified_date  DATETIME,
    update_date         DATETIME
);

-- converted_reports is false while reports brought into that version still need rebuilding.
CREATE TABLE system_conversion (
    db_version          INTEGER PRIMARY KEY,
    converted_reports   BOOLEAN DEFAULT 0
);

INSERT INTO system (db_version, last_modified_date, update_date) VALUES
    (42, '2019-06-03', '2019-06-03'),
    (43, '2021-02-15', '2021-02-15'),
    (44, '2024-01-08', '2024-01-08');

-- Older versions have nothing left to convert; a file reaching 44 starts unconverted.
INSERT INTO system_conversion (db_version, converted_reports) VALUES
    (42, 1),
    (43, 1),
    (44, 0);

-- The upgrade refreshes the rows of these tables in an old data file:
--   replace      agency data: delete the file's rows, copy the template's;
--   add_missing  version rows: add rows whose key is missing, never overwrite a flag.
-- User tables must never appear here: their rows would be wiped.
CREATE TABLE tw_template_tables (
    name    TEXT PRIMARY KEY COLLATE NOCASE,
    policy  TEXT NOT NULL
);

INSERT INTO tw_template_tables (name, policy) VALUES
    ('system',            'add_missing'),
    ('system_conversion', 'add_missing');
