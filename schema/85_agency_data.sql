-- Other agency data shipped with the template and never written by the program: the default
-- election calendar, the extra holidays of the reporting calendar and the agency's settings. The
-- upgrade refreshes all three.

-- One row per election the agency schedules. org_level_code is an lk_govt_level code;
-- org_sub_level_code the municipality of a municipal election. Current by the lookup date rule.
-- The election window offers "Other Election" only while this table has a row.
CREATE TABLE default_elections (
    election_date       DATETIME,
    election_type_code  TEXT(10) COLLATE NOCASE,
    election_name       TEXT(100) COLLATE NOCASE,
    comm_type_code      TEXT(10) COLLATE NOCASE,
    org_level_code      TEXT(10) COLLATE NOCASE,
    org_sub_level_code  TEXT(10) COLLATE NOCASE,
    effective_date      DATETIME,
    expire_date         DATETIME
);

-- sample agency data: state elections fall on the Tuesday after the first Monday of March and of
-- November; each municipality follows its schedule type (M_1 .. M_4) in lk_municipality.
INSERT INTO default_elections (election_date, election_type_code, election_name, comm_type_code, org_level_code, org_sub_level_code, effective_date) VALUES
    ('2024-03-05', 'PR1', '2024 PRIMARY ELECTION',               'CNC', 'S', NULL,   '1990-01-01'),
    ('2024-11-05', 'GEN', '2024 GENERAL ELECTION',               'CNC', 'S', NULL,   '1990-01-01'),
    ('2026-03-03', 'PR1', '2026 PRIMARY ELECTION',               'CNC', 'S', NULL,   '1990-01-01'),
    ('2026-11-03', 'GEN', '2026 GENERAL ELECTION',               'CNC', 'S', NULL,   '1990-01-01'),
    ('2024-03-05', 'PR1', '2024 COUNTY PRIMARY ELECTION',        'CNC', 'C', NULL,   '1990-01-01'),
    ('2024-11-05', 'GEN', '2024 COUNTY GENERAL ELECTION',        'CNC', 'C', NULL,   '1990-01-01'),
    ('2025-11-04', 'GEN', '2025 ASHFORD MUNICIPAL ELECTION',     'CNC', 'M', 'M001', '1990-01-01'),
    ('2025-09-09', 'PR2', '2025 BRIDGEPORT MUNICIPAL PRIMARY',   'CNC', 'M', 'M002', '1990-01-01'),
    ('2025-11-04', 'GEN', '2025 BRIDGEPORT MUNICIPAL ELECTION',  'CNC', 'M', 'M002', '1990-01-01'),
    ('2025-10-07', 'PR1', '2025 CLEARWATER MUNICIPAL PRIMARY',   'CNC', 'M', 'M003', '1990-01-01'),
    ('2025-11-04', 'GEN', '2025 CLEARWATER MUNICIPAL ELECTION',  'CNC', 'M', 'M003', '1990-01-01'),
    ('2025-10-07', 'GEN', '2025 DUNMORE MUNICIPAL ELECTION',     'CNC', 'M', 'M004', '1990-01-01'),
    ('2025-11-04', 'RUN', '2025 DUNMORE MUNICIPAL RUNOFF',       'CNC', 'M', 'M004', '1990-01-01');

-- Holidays beyond the fixed dates and weekday rules the calendar already knows; a day is a
-- holiday when it equals an off_date exactly (dates without a time).
CREATE TABLE Default_Holiday (
    off_date            DATETIME
);

-- sample agency data
INSERT INTO Default_Holiday (off_date) VALUES
    ('2024-12-24'),
    ('2025-12-24'),
    ('2026-12-24');

-- The program's settings that come with the agency: one row per setting, refreshed by the upgrade
-- like the lookups. FILING_MAILBOX is where the treasurer e-mails a saved filing data file.
CREATE TABLE app_setting (
    setting_key    TEXT(50) PRIMARY KEY COLLATE NOCASE,
    setting_value  TEXT(255) COLLATE NOCASE
);
-- sample agency data
INSERT INTO app_setting (setting_key, setting_value) VALUES
    ('FILING_MAILBOX', 'filings@tallowmere.example');

INSERT INTO tw_template_tables (name, policy) VALUES
    ('default_elections', 'replace'),
    ('Default_Holiday',   'replace'),
    ('app_setting',       'replace');
