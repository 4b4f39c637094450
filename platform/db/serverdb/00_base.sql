-- The agency's server database as the two agency libraries use it (a stand-in for the agency's own).
-- Conventions of every file here:
--   * objects live in schema dbo; names are unquoted lower case, so the libraries' mixed-case
--     spellings (VW_TW_ORG_Officers_Ref_Current, REF_Report_Import) resolve to them;
--   * codes and names are citext: = and LIKE ignore letter case, as on the agency's server;
--   * keys are unique_id identity columns; money is numeric(19,4);
--   * routine arguments are named p_<name> and default to NULL, so a caller passes only what it has;
--     outputs are INOUT arguments; a routine that returns rows with its outputs opens INOUT p_rows.
CREATE EXTENSION IF NOT EXISTS citext SCHEMA public;
CREATE SCHEMA IF NOT EXISTS dbo;

-- A code table of the standard shape: code, description, sequence, effective_date, expire_date,
-- update_date. Codes are not keys: a list may carry one code twice.
CREATE PROCEDURE dbo.tw_create_code_table(p_name text)
LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('CREATE TABLE dbo.%I (code citext, description citext, sequence integer, '
                   'effective_date timestamp, expire_date timestamp, update_date timestamp DEFAULT now())', p_name);
END $$;
