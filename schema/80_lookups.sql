-- Lookup tables. Every one has Code, Desc, Sequence, effective_date, expire_date; a row is in force
-- on day D when effective_date < D + 1 and (expire_date is null or expire_date > D), so every row
-- needs an effective_date. Lists are ordered by Sequence, then Desc.
-- The codes below are the ones the program tests by value. Where the agency's real list is longer
-- (counties, parties, offices, ...) the rows marked "sample agency data" stand in until the agency
-- ships its own; the upgrade replaces every lk_ table's rows from the template.
-- Flags marked "(inferred)" follow from how the program uses the code, not from agency data.

CREATE TABLE lk_account_type (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
-- sample agency data
INSERT INTO lk_account_type (Code, "Desc", Sequence, effective_date) VALUES
    ('CHK', 'CHECKING',                1, '1990-01-01'),
    ('SAV', 'SAVINGS',                 2, '1990-01-01'),
    ('MMK', 'MONEY MARKET',            3, '1990-01-01'),
    ('CD',  'CERTIFICATE OF DEPOSIT',  4, '1990-01-01');

-- One code per category column of the support schedule; OTH prints one line per description.
CREATE TABLE lk_admin_support_items (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    needs_desc      BOOLEAN DEFAULT 0
);
INSERT INTO lk_admin_support_items (Code, "Desc", Sequence, effective_date, needs_desc) VALUES
    ('REC', 'RECORDS',                1, '1990-01-01', 0),
    ('BLL', 'BILLING',                2, '1990-01-01', 0),
    ('CSR', 'COMPUTER SERVICES',      3, '1990-01-01', 0),
    ('MAL', 'MAILING',                4, '1990-01-01', 0),
    ('SUP', 'SUPPLIES',               5, '1990-01-01', 0),
    ('FRA', 'FUNDRAISING',            6, '1990-01-01', 0),
    ('MEM', 'MEMBERSHIP',             7, '1990-01-01', 0),
    ('SPC', 'SPACE',                  8, '1990-01-01', 0),
    ('PEL', 'PERSONNEL AND LABOR',    9, '1990-01-01', 0),
    ('OTH', 'OTHER',                 10, '1990-01-01', 1);   -- needs_desc (inferred)

-- Committee level of a name record (the committee window uses lk_govt_level instead).
CREATE TABLE lk_comm_level (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    KD_code         TEXT(10) COLLATE NOCASE
);
INSERT INTO lk_comm_level (Code, "Desc", Sequence, effective_date, KD_code) VALUES
    ('S', 'STATE',         1, '1990-01-01', 'STA'),   -- KD_code: sample agency data
    ('F', 'FEDERAL',       2, '1990-01-01', 'FED'),
    ('C', 'COUNTY',        3, '1990-01-01', 'CTY'),
    ('M', 'MUNICIPAL',     4, '1990-01-01', 'MUN');

-- Committee types. The codes double as name types (lk_name_type): the print and snapshot steps
-- join a name's name_type_code to this table. "*" (type not yet known) is a comm_info value only,
-- not a row, so it is never offered as a choice.
CREATE TABLE lk_comm_type (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    KD_code         TEXT(10) COLLATE NOCASE
);
INSERT INTO lk_comm_type (Code, "Desc", Sequence, effective_date, KD_code) VALUES
    ('CNC', 'CANDIDATE COMMITTEE',                 1, '1990-01-01', 'CNC'),   -- KD_code: sample agency data
    ('JNT', 'JOINT CANDIDATE COMMITTEE',           2, '1990-01-01', 'JNT'),
    ('PAC', 'POLITICAL ACTION COMMITTEE',          3, '1990-01-01', 'PAC'),
    ('PTY', 'PARTY COMMITTEE',                     4, '1990-01-01', 'PTY'),
    ('REF', 'REFERENDUM COMMITTEE',                5, '1990-01-01', 'REF'),
    ('IXE', 'INDEPENDENT EXPENDITURE ENTITY',      6, '1990-01-01', 'IXE'),
    ('527', '527 POLITICAL ORGANIZATION ENTITY',   7, '1990-01-01', '527'),
    ('IXP', 'INDEPENDENT EXPENDITURE COMMITTEE',   8, '1990-01-01', 'IXP'),
    ('LEF', 'LEGAL EXPENSE FUND',                  9, '1990-01-01', 'LEF');

-- is_true_county: false rows are districts the agency lists with the counties; the name and
-- committee windows offer only true counties.
CREATE TABLE lk_county (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    is_true_county  BOOLEAN DEFAULT 0
);
-- sample agency data
INSERT INTO lk_county (Code, "Desc", Sequence, effective_date, is_true_county) VALUES
    ('001', 'ALDER',        1, '1990-01-01', 1),
    ('003', 'BIRCH',        2, '1990-01-01', 1),
    ('005', 'CEDAR',        3, '1990-01-01', 1),
    ('007', 'DOGWOOD',      4, '1990-01-01', 1),
    ('009', 'ELM',          5, '1990-01-01', 1),
    ('900', 'STATEWIDE',   90, '1990-01-01', 0);

CREATE TABLE lk_debt_type (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
INSERT INTO lk_debt_type (Code, "Desc", Sequence, effective_date) VALUES
    ('BY', 'DEBT OWED BY THE COMMITTEE',  1, '1990-01-01'),
    ('TO', 'DEBT OWED TO THE COMMITTEE',  2, '1990-01-01');

-- Support or opposition declared by an independent expenditure.
CREATE TABLE lk_declaration_type (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
-- sample agency data
INSERT INTO lk_declaration_type (Code, "Desc", Sequence, effective_date) VALUES
    ('SUP', 'SUPPORT',  1, '1990-01-01'),
    ('OPP', 'OPPOSE',   2, '1990-01-01');

-- No OTH row: the election window adds its own "Other Election" item, and from 2014 an other
-- election must carry a real type (an OTH row would defeat the data check for it).
CREATE TABLE lk_election_type (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
INSERT INTO lk_election_type (Code, "Desc", Sequence, effective_date) VALUES
    ('PR1', 'PRIMARY',         1, '1990-01-01'),
    ('PR2', 'SECOND PRIMARY',  2, '1990-01-01'),
    ('GEN', 'GENERAL',         3, '1990-01-01'),
    ('RUN', 'RUNOFF',          4, '1990-01-01'),
    ('SPE', 'SPECIAL',         5, '1990-01-01');   -- sample agency data

-- for_Fed_only marks the types a federal-level committee may enter; is_gift_type the types a
-- non-monetary gift can be given as.
CREATE TABLE lk_expenditure_type (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    for_Fed_only    BOOLEAN DEFAULT 0,
    is_gift_type    BOOLEAN DEFAULT 0,
    KD_code         TEXT(10) COLLATE NOCASE
);
-- for_Fed_only and is_gift_type (inferred): CCPC is the federal default type; CCPC and CPE are
-- the gift types; federal committees may enter every type but IEXP. KD_code: sample agency data.
INSERT INTO lk_expenditure_type (Code, "Desc", Sequence, effective_date, for_Fed_only, is_gift_type, KD_code) VALUES
    ('OPER', 'OPERATING EXPENDITURE',                           1, '1990-01-01', 1, 0, 'O'),
    ('CCPC', 'CONTRIBUTION TO A CANDIDATE OR POLITICAL COMMITTEE', 2, '1990-01-01', 1, 1, 'C'),
    ('CPE',  'COORDINATED PARTY EXPENDITURE',                   3, '1990-01-01', 1, 1, 'P'),
    ('NMG',  'NON-MONETARY GIFT',                               4, '1990-01-01', 1, 0, 'G'),
    ('LNRP', 'LOAN REPAYMENT',                                  5, '1990-01-01', 1, 0, 'L'),
    ('INTR', 'INTEREST PAYMENT ON A LOAN',                      6, '1990-01-01', 1, 0, 'I'),
    ('RFND', 'REFUND',                                          7, '1990-01-01', 1, 0, 'R'),
    ('DEBT', 'DEBT PAYMENT',                                    8, '1990-01-01', 1, 0, 'D'),
    ('IEXP', 'INDEPENDENT EXPENDITURE',                         9, '1990-01-01', 0, 0, 'X');

CREATE TABLE lk_family_relation (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
-- sample agency data
INSERT INTO lk_family_relation (Code, "Desc", Sequence, effective_date) VALUES
    ('SPO', 'SPOUSE',       1, '1990-01-01'),
    ('CHI', 'CHILD',        2, '1990-01-01'),
    ('PAR', 'PARENT',       3, '1990-01-01'),
    ('SIB', 'SIBLING',      4, '1990-01-01'),
    ('GPA', 'GRANDPARENT',  5, '1990-01-01');

-- How a report is submitted. direct_transfer is refused and wins over every other flag;
-- SAVE is the one code the submission tests by value.
CREATE TABLE lk_filing_method (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    direct_transfer BOOLEAN DEFAULT 0,
    save_to_file    BOOLEAN DEFAULT 0,
    print_all       BOOLEAN DEFAULT 0,
    print_short     BOOLEAN DEFAULT 0
);
INSERT INTO lk_filing_method (Code, "Desc", Sequence, effective_date, direct_transfer, save_to_file, print_all, print_short) VALUES
    ('SAVE', 'SAVE TO FILE',               1, '1990-01-01', 0, 1, 0, 0),   -- save_to_file (inferred)
    ('PRNT', 'PRINT FULL REPORT',          2, '1990-01-01', 0, 0, 1, 0),   -- sample agency data
    ('SHRT', 'SAVE TO FILE, PRINT COVER',  3, '1990-01-01', 0, 1, 0, 1);   -- sample agency data

-- schedule_code: its first letter is the schedule letter stored with the report, and it selects the
-- report types (lk_report_type.schedule_type_code). "M" is replaced by the municipality's own
-- schedule type (M_1 .. M_4) once one is chosen. County reports have their own types under 'CTY';
-- their cover codes are looked up as state ones.
CREATE TABLE lk_filing_schedule (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    schedule_code   TEXT(10) COLLATE NOCASE
);
INSERT INTO lk_filing_schedule (Code, "Desc", Sequence, effective_date, schedule_code) VALUES
    ('S', 'STATE',        1, '1990-01-01', 'STA'),
    ('F', 'FEDERAL',      2, '1990-01-01', 'FED'),
    ('C', 'COUNTY',       3, '1990-01-01', 'CTY'),
    ('M', 'MUNICIPAL',    4, '1990-01-01', 'M'),
    ('R', 'REFERENDUM',   5, '1990-01-01', 'REF'),
    ('E', 'ENTITY',       6, '1990-01-01', 'ENT');

-- Blank agency forms. The program maps each code to its form by exact text, so the codes are
-- spelled as the forms list them ("2100A", not "2100a").
CREATE TABLE lk_form (
    code            TEXT(10) COLLATE NOCASE,
    "desc"          TEXT(100) COLLATE NOCASE,
    sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    file_name       TEXT(100) COLLATE NOCASE
);
INSERT INTO lk_form (code, "desc", sequence, effective_date, file_name)
WITH f(code, seq) AS (VALUES
    ('1000',  1), ('1010',  2), ('1100',  3), ('1205',  4), ('1210',  5),
    ('1220',  6), ('1230',  7), ('1240',  8), ('1250',  9), ('1260', 10),
    ('1310', 11), ('1320', 12), ('1330', 13), ('1410', 14), ('1420', 15),
    ('1430', 16), ('1440', 17), ('1510', 18), ('1610', 19), ('1620', 20),
    ('1710', 21), ('1720', 22), ('2100A', 23), ('2100B', 24), ('2100C', 25),
    ('2100D', 26), ('2100E', 27), ('2110', 28), ('2120', 29), ('2130', 30),
    ('2210', 31), ('2220', 32), ('2500', 33), ('2510', 34), ('3100', 35),
    ('3200', 36), ('3300', 37), ('3400', 38), ('3500', 39), ('3600', 40),
    ('3700', 41), ('3800', 42), ('4000', 43), ('4010', 44), ('4100', 45),
    ('4110', 46), ('4200', 47), ('6100', 48), ('6200', 49), ('6300', 50))
SELECT code, 'KDF-' || code, seq, '1990-01-01', 'kdf-' || code || '.rpt' FROM f;

-- Loaded by the committee window but never shown; the cover joins it on fund_type_code.
CREATE TABLE lk_fund_type (
    Code                  TEXT(10) COLLATE NOCASE,
    "Desc"                TEXT(100) COLLATE NOCASE,
    Sequence              INTEGER,
    effective_date        DATETIME,
    expire_date           DATETIME,
    is_candidate_allowed  BOOLEAN DEFAULT 0,
    is_party_allowed      BOOLEAN DEFAULT 0,
    KD_code               TEXT(10) COLLATE NOCASE
);
-- sample agency data
INSERT INTO lk_fund_type (Code, "Desc", Sequence, effective_date, is_candidate_allowed, is_party_allowed, KD_code) VALUES
    ('BLD', 'BUILDING FUND',       1, '1990-01-01', 0, 1, 'BLD'),
    ('CNF', 'CONVENTION FUND',     2, '1990-01-01', 0, 1, 'CNF'),
    ('OFH', 'OFFICE HOLDER FUND',  3, '1990-01-01', 1, 0, 'OFH');

CREATE TABLE lk_gender (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
-- sample agency data
INSERT INTO lk_gender (Code, "Desc", Sequence, effective_date) VALUES
    ('F', 'FEMALE',  1, '1990-01-01'),
    ('M', 'MALE',    2, '1990-01-01');

-- Government levels of the committee and election windows. The committee window always adds an
-- "N/A" entry of its own while the table has any row.
CREATE TABLE lk_govt_level (
    Code                  TEXT(10) COLLATE NOCASE,
    "Desc"                TEXT(100) COLLATE NOCASE,
    Sequence              INTEGER,
    effective_date        DATETIME,
    expire_date           DATETIME,
    is_org_level          BOOLEAN DEFAULT 0,
    allow_pac             BOOLEAN DEFAULT 0,
    allow_party           BOOLEAN DEFAULT 0,
    Election_desc         TEXT(100) COLLATE NOCASE,
    allow_election_setup  BOOLEAN DEFAULT 0
);
-- Flags (inferred): every level is a committee level; elections are set up at state, county
-- and municipal level. No rule reads allow_pac / allow_party.
INSERT INTO lk_govt_level (Code, "Desc", Sequence, effective_date, is_org_level, allow_pac, allow_party, Election_desc, allow_election_setup) VALUES
    ('S', 'STATE',      1, '1990-01-01', 1, 1, 1, 'STATE',     1),
    ('F', 'FEDERAL',    2, '1990-01-01', 1, 1, 1, 'FEDERAL',   0),
    ('C', 'COUNTY',     3, '1990-01-01', 1, 1, 1, 'COUNTY',    1),
    ('M', 'MUNICIPAL',  4, '1990-01-01', 1, 1, 1, 'MUNICIPAL', 1);

-- schedule_type_code M_1 .. M_4 picks the municipal reporting rules (primaries, runoffs, the
-- pre-election reports). A name used by two municipalities is shown with its county.
CREATE TABLE lk_municipality (
    Code                TEXT(10) COLLATE NOCASE,
    "Desc"              TEXT(100) COLLATE NOCASE,
    Sequence            INTEGER,
    effective_date      DATETIME,
    expire_date         DATETIME,
    county_code         TEXT(10) COLLATE NOCASE,
    schedule_type_code  TEXT(10) COLLATE NOCASE
);
-- sample agency data
INSERT INTO lk_municipality (Code, "Desc", Sequence, effective_date, county_code, schedule_type_code) VALUES
    ('M001', 'ASHFORD',      1, '1990-01-01', '001', 'M_1'),
    ('M002', 'BRIDGEPORT',   2, '1990-01-01', '003', 'M_2'),
    ('M003', 'CLEARWATER',   3, '1990-01-01', '005', 'M_3'),
    ('M004', 'DUNMORE',      4, '1990-01-01', '007', 'M_4'),
    ('M005', 'FAIRVIEW',     5, '1990-01-01', '001', 'M_2'),
    ('M006', 'FAIRVIEW',     6, '1990-01-01', '009', 'M_3');

-- Name types. Group_code: IND individual (the only group laid out as a person; is_org is true for
-- every other group), ORG organisation, COM committee (shows the level fields), ENT entity (offers
-- "Is Org"); any other group is treated as an organisation. Only is_name_designation types may be
-- given to a name; the others are officer roles of comm_officer (is_officer marks those listed
-- as officers) or the "*" filter row of the name list.
CREATE TABLE lk_name_type (
    Code                 TEXT(10) COLLATE NOCASE,
    "Desc"               TEXT(100) COLLATE NOCASE,
    Sequence             INTEGER,
    effective_date       DATETIME,
    expire_date          DATETIME,
    Group_code           TEXT(10) COLLATE NOCASE,
    is_name_designation  BOOLEAN DEFAULT 0,
    is_officer           BOOLEAN DEFAULT 0,
    KD_code              TEXT(10) COLLATE NOCASE
);
-- Group codes other than IND, designations and officer flags are inferred from the rules;
-- KD_code and the fund types' descriptions are sample agency data.
INSERT INTO lk_name_type (Code, "Desc", Sequence, effective_date, Group_code, is_name_designation, is_officer, KD_code) VALUES
    ('IND', 'INDIVIDUAL',                          1, '1990-01-01', 'IND', 1, 0, 'IND'),
    ('ORG', 'ORGANIZATION',                        2, '1990-01-01', 'ORG', 1, 0, 'ORG'),
    ('FIN', 'FINANCIAL INSTITUTION',               3, '1990-01-01', 'ORG', 1, 0, 'FIN'),
    ('NFP', 'NOT-FOR-PROFIT ORGANIZATION',         4, '1990-01-01', 'ORG', 1, 0, 'NFP'),
    ('EVT', 'FUND-RAISING EVENT',                  5, '1990-01-01', 'ORG', 1, 0, 'EVT'),
    ('CNC', 'CANDIDATE COMMITTEE',                 6, '1990-01-01', 'COM', 1, 0, 'CNC'),
    ('JNT', 'JOINT CANDIDATE COMMITTEE',           7, '1990-01-01', 'COM', 1, 0, 'JNT'),
    ('PAC', 'POLITICAL ACTION COMMITTEE',          8, '1990-01-01', 'COM', 1, 0, 'PAC'),
    ('PTY', 'PARTY COMMITTEE',                     9, '1990-01-01', 'COM', 1, 0, 'PTY'),
    ('REF', 'REFERENDUM COMMITTEE',               10, '1990-01-01', 'COM', 1, 0, 'REF'),
    ('IXP', 'INDEPENDENT EXPENDITURE COMMITTEE',  11, '1990-01-01', 'COM', 1, 0, 'IXP'),
    ('LEF', 'LEGAL EXPENSE FUND',                 12, '1990-01-01', 'COM', 1, 0, 'LEF'),
    ('IXE', 'INDEPENDENT EXPENDITURE ENTITY',     13, '1990-01-01', 'ENT', 1, 0, 'IXE'),
    ('527', '527 POLITICAL ORGANIZATION ENTITY',  14, '1990-01-01', 'ENT', 1, 0, '527'),
    -- the six fund types the filing data file exports as "FND"
    ('BLD', 'BUILDING FUND',                      15, '1990-01-01', 'FND', 1, 0, 'BLD'),
    ('BOO', 'BOOSTER FUND',                       16, '1990-01-01', 'FND', 1, 0, 'BOO'),
    ('CNF', 'CONVENTION FUND',                    17, '1990-01-01', 'FND', 1, 0, 'CNF'),
    ('PCF', 'PARTY CANDIDATE FUND',               18, '1990-01-01', 'FND', 1, 0, 'PCF'),
    ('PPF', 'PARTY PROMOTION FUND',               19, '1990-01-01', 'FND', 1, 0, 'PPF'),
    ('SFT', 'SEGREGATED FUND',                    20, '1990-01-01', 'FND', 1, 0, 'SFT'),
    -- roles in comm_officer, not types of a name
    ('CND', 'CANDIDATE',                          30, '1990-01-01', 'IND', 0, 0, 'CND'),
    ('TRS', 'TREASURER',                          31, '1990-01-01', 'IND', 0, 1, 'TRS'),
    ('AST', 'ASSISTANT TREASURER',                32, '1990-01-01', 'IND', 0, 1, 'AST'),
    ('CST', 'CUSTODIAN OF BOOKS',                 33, '1990-01-01', 'IND', 0, 1, 'CST'),
    ('CEN', 'ENTITY OFFICER',                     34, '1990-01-01', 'IND', 0, 1, 'CEN'),
    -- the name list's filter for names whose type is not a valid designation
    ('*',   'INVALID NAME TYPE',                  99, '1990-01-01', NULL,  0, 0, NULL);

-- Offices of public financing. The trigger amount is filing_fee x the primary or general
-- multiplier (state level), or qualifying_contribution_count x the primary multiplier (municipal);
-- the qualifying audit checks receipts against filing_fee (or the count) x the min/max multipliers.
-- An office must have no expire_date to show in the committee window's public finance list.
CREATE TABLE lk_office (
    code                            TEXT(10) COLLATE NOCASE,
    "desc"                          TEXT(100) COLLATE NOCASE,
    Sequence                        INTEGER,
    effective_date                  DATETIME,
    expire_date                     DATETIME,
    need_desc                       BOOLEAN DEFAULT 0,      -- the office has seats: ask which one
    filing_fee                      CURRENCY,
    primary_trigger_multiplier      DOUBLE,
    general_trigger_multiplier      DOUBLE,
    qualifying_contribution_count   INTEGER,
    receipt_min_multiplier          DOUBLE,
    receipt_max_multiplier          DOUBLE
);
-- sample agency data (filing_fee in ten-thousandths of a dollar: 15000000 = $1,500.00)
INSERT INTO lk_office (code, "desc", Sequence, effective_date, need_desc, filing_fee, primary_trigger_multiplier, general_trigger_multiplier, qualifying_contribution_count, receipt_min_multiplier, receipt_max_multiplier) VALUES
    ('SSC', 'SUPREME COURT JUSTICE',    1, '1990-01-01', 1, 15000000, 40, 60, 350, 30, 60),
    ('COA', 'COURT OF APPEALS JUDGE',   2, '1990-01-01', 1, 14000000, 40, 60, 350, 30, 60),
    ('AUD', 'STATE AUDITOR',            3, '1990-01-01', 0, 12000000, 50, 75, 750, 50, 100),
    ('MAY', 'MAYOR',                    4, '1990-01-01', 0, 0,        75, 75, 200, 5, 20),
    ('CCL', 'CITY COUNCIL',             5, '1990-01-01', 1, 0,        50, 50, 100, 5, 20);

-- Offices an independent expenditure's candidate seeks; the code sets the caption of the
-- county/district box (HS, SN "District", CM "County", OT "County/District").
CREATE TABLE lk_office_sought (
    code                   TEXT(10) COLLATE NOCASE,
    "desc"                 TEXT(100) COLLATE NOCASE,
    sequence               INTEGER,
    effective_date         DATETIME,
    expire_date            DATETIME,
    needs_desc             BOOLEAN DEFAULT 0,
    needs_county_district  BOOLEAN DEFAULT 0
);
INSERT INTO lk_office_sought (code, "desc", sequence, effective_date, needs_desc, needs_county_district) VALUES
    ('HS', 'STATE HOUSE',          1, '1990-01-01', 0, 1),
    ('SN', 'STATE SENATE',         2, '1990-01-01', 0, 1),
    ('CM', 'COUNTY COMMISSIONER',  3, '1990-01-01', 0, 1),
    ('OT', 'OTHER',                4, '1990-01-01', 1, 1);   -- flags: sample agency data

CREATE TABLE lk_pac_category (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
-- sample agency data
INSERT INTO lk_pac_category (Code, "Desc", Sequence, effective_date) VALUES
    ('BUS', 'BUSINESS',      1, '1990-01-01'),
    ('LAB', 'LABOR',         2, '1990-01-01'),
    ('PRO', 'PROFESSIONAL',  3, '1990-01-01'),
    ('IDE', 'IDEOLOGICAL',   4, '1990-01-01');

-- PE: the PAC has a parent entity (a connected organisation is then required).
CREATE TABLE lk_pac_type (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
INSERT INTO lk_pac_type (Code, "Desc", Sequence, effective_date) VALUES
    ('PE', 'PARENT ENTITY',  1, '1990-01-01'),
    ('NC', 'NON-CONNECTED',  2, '1990-01-01');   -- sample agency data

-- is_qv_official: recognised by the state; needs_desc: the party's name is typed in.
CREATE TABLE lk_party (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    is_qv_official  BOOLEAN DEFAULT 0,
    needs_desc      BOOLEAN DEFAULT 0
);
-- sample agency data
INSERT INTO lk_party (Code, "Desc", Sequence, effective_date, is_qv_official, needs_desc) VALUES
    ('DEM', 'DEMOCRATIC',    1, '1990-01-01', 1, 0),
    ('REP', 'REPUBLICAN',    2, '1990-01-01', 1, 0),
    ('LIB', 'LIBERTARIAN',   3, '1990-01-01', 1, 0),
    ('GRN', 'GREEN',         4, '1990-01-01', 0, 0),
    ('UNA', 'UNAFFILIATED',  5, '1990-01-01', 0, 0),
    ('OTH', 'OTHER',         6, '1990-01-01', 0, 1);

-- EXE: a party committee of this group may record exempt sales.
CREATE TABLE lk_party_group (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
INSERT INTO lk_party_group (Code, "Desc", Sequence, effective_date) VALUES
    ('EXE', 'EXECUTIVE COMMITTEE',  1, '1990-01-01'),
    ('AUX', 'AUXILIARY',            2, '1990-01-01');   -- sample agency data

CREATE TABLE lk_party_level (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
-- sample agency data
INSERT INTO lk_party_level (Code, "Desc", Sequence, effective_date) VALUES
    ('STA', 'STATE',     1, '1990-01-01'),
    ('DIS', 'DISTRICT',  2, '1990-01-01'),
    ('CTY', 'COUNTY',    3, '1990-01-01');

-- Exactly six rows in force on any date, and no KND row: the receipt window appends "In-Kind"
-- (KND) itself and takes a list of seven entries to mean it is there.
CREATE TABLE lk_payment_form (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
INSERT INTO lk_payment_form (Code, "Desc", Sequence, effective_date) VALUES
    ('CHK', 'CHECK',                      1, '1990-01-01'),
    ('MRD', 'MONEY ORDER',                2, '1990-01-01'),
    ('CSH', 'CASH',                       3, '1990-01-01'),
    ('CCD', 'CREDIT CARD',                4, '1990-01-01'),
    ('EFT', 'ELECTRONIC FUNDS TRANSFER',  5, '1990-01-01'),   -- sample agency data
    ('OTH', 'OTHER',                      6, '1990-01-01');

-- Purpose of an expenditure, one letter each. A-K, Q and O serve operating, coordinated,
-- contribution and debt payments (A-K and O also debt items); L, M, N, P and O serve refunds.
-- The expenditure window expects 13 and 5 rows in those groups. A or I (media) blocks aggregation.
CREATE TABLE lk_purpose_type (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    Needs_Desc      BOOLEAN DEFAULT 0
);
-- descriptions and Needs_Desc: sample agency data (the audit needs at least one Needs_Desc row)
INSERT INTO lk_purpose_type (Code, "Desc", Sequence, effective_date, Needs_Desc) VALUES
    ('A', 'BROADCAST AND PRINT ADVERTISING',   1, '1990-01-01', 0),
    ('B', 'BANK AND CREDIT CARD FEES',         2, '1990-01-01', 0),
    ('C', 'CONSULTING AND PROFESSIONAL SERVICES', 3, '1990-01-01', 0),
    ('D', 'DONATIONS AND CONTRIBUTIONS',       4, '1990-01-01', 0),
    ('E', 'EVENT EXPENSES',                    5, '1990-01-01', 0),
    ('F', 'FUNDRAISING EXPENSES',              6, '1990-01-01', 0),
    ('G', 'OFFICE EXPENSES AND SUPPLIES',      7, '1990-01-01', 0),
    ('H', 'TRAVEL AND LODGING',                8, '1990-01-01', 0),
    ('I', 'INTERNET AND ONLINE ADVERTISING',   9, '1990-01-01', 0),
    ('J', 'SALARIES AND WAGES',               10, '1990-01-01', 0),
    ('K', 'PRINTING AND POSTAGE',             11, '1990-01-01', 0),
    ('L', 'REFUND OF CONTRIBUTION',           12, '1990-01-01', 0),
    ('M', 'REIMBURSEMENT',                    13, '1990-01-01', 0),
    ('N', 'RETURN OF EXCESS CONTRIBUTION',    14, '1990-01-01', 0),
    ('O', 'OTHER',                            15, '1990-01-01', 1),
    ('P', 'REFUND OF PROHIBITED CONTRIBUTION', 16, '1990-01-01', 0),
    ('Q', 'POLLING AND RESEARCH',             17, '1990-01-01', 0);

-- The receipt window adds, in order: for_pac_only only for a PAC with a parent entity,
-- for_fed_only at federal level, for_lef_only only for a legal expense fund; DON is offered by
-- code alone, to IXE/527 entities only. GNS is refused for dates from 01/01/2007 by the window.
CREATE TABLE lk_receipt_type (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    for_pac_only    BOOLEAN DEFAULT 0,
    for_fed_only    BOOLEAN DEFAULT 0,
    for_lef_only    BOOLEAN DEFAULT 0,
    KD_code         TEXT(10) COLLATE NOCASE
);
-- Flags (inferred): ADSP is PAC-only and federal; LEFO is LEF-only; the federal list holds the
-- ordinary types. KD_code: sample agency data.
INSERT INTO lk_receipt_type (Code, "Desc", Sequence, effective_date, for_pac_only, for_fed_only, for_lef_only, KD_code) VALUES
    ('GEN',  'GENERAL CONTRIBUTION',                  1, '1990-01-01', 0, 1, 0, 'G'),
    ('GNS',  'GOODS AND SERVICES EVENT RECEIPT',      2, '1990-01-01', 0, 0, 0, 'S'),
    ('LOAN', 'LOAN PROCEEDS',                         3, '1990-01-01', 0, 1, 0, 'L'),
    ('FRLN', 'Forgiven Loan',                         4, '1990-01-01', 0, 1, 0, 'F'),
    ('OUTS', 'OUTSIDE SOURCE',                        5, '1990-01-01', 0, 1, 0, 'O'),
    ('CNRE', 'Contribution to be Refunded',           6, '1990-01-01', 0, 1, 0, 'C'),
    ('RFND', 'REFUND OF AN EXPENDITURE',              7, '1990-01-01', 0, 1, 0, 'R'),
    ('DEBT', 'PAYMENT OF A DEBT OWED TO THE COMMITTEE', 8, '1990-01-01', 0, 1, 0, 'D'),
    ('ADSP', 'ADMINISTRATIVE SUPPORT',                9, '1990-01-01', 1, 1, 0, 'A'),
    ('LEFO', 'Legal Expense Fund - Other Sources',   10, '1990-01-01', 0, 0, 1, 'E'),
    ('DON',  'DONATION',                             11, '1990-01-01', 0, 0, 0, 'N'),
    ('INT',  'INTEREST',                             12, '1990-01-01', 0, 1, 0, 'I');

-- Report types. A code has one row per filing schedule it is offered on (schedule_type_code =
-- the schedule's schedule_code, or M_1 .. M_4 on the municipal schedule); with no schedule chosen
-- the window lists each code once. group_code: DIS disclosure / INF informational. The cover
-- prints KD_code (looked up under 'STA' for state and county reports), and an entity's cover finds
-- the code back from KD_code under 'ENT', so KD_code is unique within a schedule type.
-- SPC's special name is required (require_entry); its cover code 'sc' prints that name. Each code
-- has a description of its own, so that the list never offers two entries alike (MYSA and MDYR,
-- YESA and YRND share their date rules but are kinds of their own).
CREATE TABLE lk_report_type (
    Code                TEXT(10) COLLATE NOCASE,
    "Desc"              TEXT(100) COLLATE NOCASE,
    Sequence            INTEGER,
    effective_date      DATETIME,
    expire_date         DATETIME,
    is_one_time_only    BOOLEAN DEFAULT 0,
    require_entry       BOOLEAN DEFAULT 0,
    group_code          TEXT(10) COLLATE NOCASE,
    schedule_type_code  TEXT(10) COLLATE NOCASE,
    KD_code             TEXT(10) COLLATE NOCASE
);
-- Schedules per code, one-time flags and KD_code are sample agency data; group codes of the
-- disclosure kinds and SPC's flags are inferred.
INSERT INTO lk_report_type (Code, "Desc", Sequence, effective_date, is_one_time_only, require_entry, group_code, schedule_type_code, KD_code)
WITH k(code, descr, seq, one_time, req, grp, kd, schedules) AS (VALUES
    ('ORG',  'ORGANIZATIONAL REPORT',               1, 1, 0, 'DIS', 'og', 'STA CTY FED REF M_1 M_2 M_3 M_4'),
    ('QTR1', 'First Quarter Plus',                  2, 0, 0, 'DIS', 'q1', 'STA CTY FED ENT'),
    ('QTR2', 'Second Quarter',                      3, 0, 0, 'DIS', 'q2', 'STA CTY FED ENT'),
    ('QTR3', 'Third Quarter Plus',                  4, 0, 0, 'DIS', 'q3', 'STA CTY FED ENT'),
    ('QTR4', 'Fourth Quarter',                      5, 0, 0, 'DIS', 'q4', 'STA CTY FED ENT'),
    ('QT1',  'FIRST QUARTER',                       6, 0, 0, 'DIS', 't1', 'STA'),
    ('QT3',  'THIRD QUARTER',                       7, 0, 0, 'DIS', 't3', 'STA'),
    ('MYSA', 'Mid Year Semi Annual',                8, 0, 0, 'DIS', 'ms', 'STA CTY FED ENT'),
    ('MDYR', 'Mid Year Report',                     9, 0, 0, 'DIS', 'md', 'STA CTY'),
    ('YESA', 'Year End Semi Annual',               10, 0, 0, 'DIS', 'ys', 'STA CTY FED ENT M_1 M_2 M_3 M_4'),
    ('YRND', 'Year End Report',                    11, 0, 0, 'DIS', 'yr', 'STA CTY'),
    ('SPEC', 'Interim',                            12, 1, 0, 'DIS', 'it', 'STA'),
    ('10D',  '10-Day',                             13, 1, 0, 'DIS', '10', 'FED'),
    ('PRER', 'Pre-Referendum',                     14, 0, 0, 'DIS', 'pr', 'REF'),
    ('FIN',  'Final',                              15, 0, 0, 'DIS', 'fn', 'REF'),
    ('SFIN', 'Supplemental Final',                 16, 0, 0, 'DIS', 'sf', 'REF'),
    ('ANN',  'Annual',                             17, 0, 0, 'DIS', 'an', 'REF'),
    ('35D',  'Thirty-five Day',                    18, 0, 0, 'DIS', '35', 'M_1 M_2 M_3 M_4'),
    ('PREP', 'Pre-primary',                        19, 0, 0, 'DIS', 'pp', 'M_2 M_3'),
    ('PREE', 'Pre-election',                       20, 0, 0, 'DIS', 'pe', 'M_1 M_2 M_3 M_4'),
    ('PREO', 'Pre-runoff',                         21, 0, 0, 'DIS', 'po', 'M_4'),
    ('SPC',  'SPECIAL REPORT',                     22, 0, 1, 'DIS', 'sc', 'STA CTY FED REF ENT M_1 M_2 M_3 M_4'),
    ('JQY',  'JUDICIAL QUALIFYING REPORT',         30, 0, 0, 'INF', 'jq', 'STA'),
    ('VEQ',  'VOTER-OWNED ELECTION QUALIFYING REPORT', 31, 0, 0, 'INF', 've', 'STA CTY'),
    ('MVEQ', 'MUNICIPAL VOTER-OWNED ELECTION QUALIFYING REPORT', 32, 0, 0, 'INF', 'mv', 'M_1 M_2 M_3 M_4'),
    ('CIX',  'INDEPENDENT EXPENDITURE REPORT',     33, 0, 0, 'INF', 'ix', 'STA CTY ENT M_1 M_2 M_3 M_4'),
    ('NPC',  'NON-PARTICIPATING CANDIDATE REPORT', 34, 0, 0, 'INF', 'np', 'STA CTY M_1 M_2 M_3 M_4')),
s(sched, ord) AS (VALUES ('STA', 1), ('CTY', 2), ('FED', 3), ('REF', 4), ('ENT', 5),
                        ('M_1', 6), ('M_2', 7), ('M_3', 8), ('M_4', 9))
SELECT k.code, k.descr, k.seq, '1990-01-01', k.one_time, k.req, k.grp, s.sched, k.kd
FROM k JOIN s ON instr(' ' || k.schedules || ' ', ' ' || s.sched || ' ') > 0
ORDER BY k.seq, s.ord;

-- Who gave to a legal expense fund's "other sources" receipt; IND (an individual) is exempt
-- from the $4000 audit rule.
CREATE TABLE LK_Source_Explanation_Type (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
INSERT INTO LK_Source_Explanation_Type (Code, "Desc", Sequence, effective_date) VALUES
    ('IND', 'INDIVIDUAL',     1, '1990-01-01'),
    ('FAM', 'FAMILY MEMBER',  2, '1990-01-01'),   -- sample agency data
    ('ORG', 'ORGANIZATION',   3, '1990-01-01');   -- sample agency data

-- Printed in place of the employer when a person's field is given as a specific field.
CREATE TABLE lk_specific_field (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME,
    KD_code         TEXT(10) COLLATE NOCASE
);
-- sample agency data
INSERT INTO lk_specific_field (Code, "Desc", Sequence, effective_date, KD_code) VALUES
    ('HOM', 'HOMEMAKER',      1, '1990-01-01', 'HOM'),
    ('RET', 'RETIRED',        2, '1990-01-01', 'RET'),
    ('SEL', 'SELF-EMPLOYED',  3, '1990-01-01', 'SEL'),
    ('STU', 'STUDENT',        4, '1990-01-01', 'STU'),
    ('UNE', 'UNEMPLOYED',     5, '1990-01-01', 'UNE');

-- The lists show the code itself. QV is the agency's own state (home of the county list).
CREATE TABLE lk_state (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
INSERT INTO lk_state (Code, "Desc", Sequence, effective_date) VALUES
    ('QV', 'QV',                    1, '1990-01-01'),
    -- sample agency data
    ('CA', 'CALIFORNIA',            2, '1990-01-01'),
    ('DC', 'DISTRICT OF COLUMBIA',  3, '1990-01-01'),
    ('FL', 'FLORIDA',               4, '1990-01-01'),
    ('GA', 'GEORGIA',               5, '1990-01-01'),
    ('NY', 'NEW YORK',              6, '1990-01-01'),
    ('TX', 'TEXAS',                 7, '1990-01-01'),
    ('VA', 'VIRGINIA',              8, '1990-01-01');

-- "*" means the suffix is free text held in name_info.suffix_desc.
CREATE TABLE lk_suffix (
    Code            TEXT(10) COLLATE NOCASE,
    "Desc"          TEXT(100) COLLATE NOCASE,
    Sequence        INTEGER,
    effective_date  DATETIME,
    expire_date     DATETIME
);
INSERT INTO lk_suffix (Code, "Desc", Sequence, effective_date) VALUES
    ('JR',  'JR',     1, '1990-01-01'),
    -- sample agency data
    ('SR',  'SR',     2, '1990-01-01'),
    ('II',  'II',     3, '1990-01-01'),
    ('III', 'III',    4, '1990-01-01'),
    ('IV',  'IV',     5, '1990-01-01'),
    ('*',   'OTHER',  9, '1990-01-01');

INSERT INTO tw_template_tables (name, policy) VALUES
    ('lk_account_type',            'replace'),
    ('lk_admin_support_items',     'replace'),
    ('lk_comm_level',              'replace'),
    ('lk_comm_type',               'replace'),
    ('lk_county',                  'replace'),
    ('lk_debt_type',               'replace'),
    ('lk_declaration_type',        'replace'),
    ('lk_election_type',           'replace'),
    ('lk_expenditure_type',        'replace'),
    ('lk_family_relation',         'replace'),
    ('lk_filing_method',           'replace'),
    ('lk_filing_schedule',         'replace'),
    ('lk_form',                    'replace'),
    ('lk_fund_type',               'replace'),
    ('lk_gender',                  'replace'),
    ('lk_govt_level',              'replace'),
    ('lk_municipality',            'replace'),
    ('lk_name_type',               'replace'),
    ('lk_office',                  'replace'),
    ('lk_office_sought',           'replace'),
    ('lk_pac_category',            'replace'),
    ('lk_pac_type',                'replace'),
    ('lk_party',                   'replace'),
    ('lk_party_group',             'replace'),
    ('lk_party_level',             'replace'),
    ('lk_payment_form',            'replace'),
    ('lk_purpose_type',            'replace'),
    ('lk_receipt_type',            'replace'),
    ('lk_report_type',             'replace'),
    ('LK_Source_Explanation_Type', 'replace'),
    ('lk_specific_field',          'replace'),
    ('lk_state',                   'replace'),
    ('lk_suffix',                  'replace');
