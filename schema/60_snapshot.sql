-- Report snapshot: a copy of a report's book rows as of its last rebuild, read by the audit and the
-- filing export. The audit and export read unique_id and original_id of every table BY POSITION:
-- they must stay the first and second columns. Copied columns take their book column's type.

CREATE TABLE report_cover (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- comm_info row
    Report_id                   INTEGER,
    Original_Name_id            INTEGER,
    Tav_ID                      TEXT(16) COLLATE NOCASE,
    comm_type_code              TEXT(10) COLLATE NOCASE,
    comm_type_Desc              TEXT(100) COLLATE NOCASE,
    comm_level_code             TEXT(10) COLLATE NOCASE,
    comm_level_desc             TEXT(100) COLLATE NOCASE,
    comm_level_name_code        TEXT(10) COLLATE NOCASE,
    comm_level_name_desc        TEXT(100) COLLATE NOCASE,
    Comm_name                   TEXT(100) COLLATE NOCASE,
    Name_ID                     INTEGER,
    start_date                  DATETIME,
    end_date                    DATETIME,
    filed_date                  TEXT(10) COLLATE NOCASE,    -- "mm/dd/yyyy"
    report_year                 INTEGER,
    is_amendment                INTEGER,                    -- 1 / 0
    Date_entered                DATETIME,
    date_logged                 DATETIME,
    signer_name                 TEXT(100) COLLATE NOCASE,
    Qualifying_Count            INTEGER,
    Fundraiser_count            INTEGER,
    report_type_code            TEXT(10) COLLATE NOCASE,
    Report_type_desc            TEXT(100) COLLATE NOCASE,
    Report_type_special_name    TEXT(250) COLLATE NOCASE,
    report_Group_code           TEXT(10) COLLATE NOCASE,
    report_level_code           TEXT(10) COLLATE NOCASE,
    Used_segregated_account     INTEGER,                    -- always 0; the export reads it as yes/no
    amend_id                    INTEGER,
    candidate_name              TEXT(255) COLLATE NOCASE,
    judicial_seat               TEXT(100) COLLATE NOCASE,
    report_name                 TEXT(255) COLLATE NOCASE,
    Fund_type_code              TEXT(10) COLLATE NOCASE     -- read by the export, never filled
);

-- Exactly these 26 columns in this order: the export unites SELECT * of this table with a
-- committee row built from report_cover, so only the count and order must match its select list.
-- Column 11 keeps the name the snapshot writes (district_desc); the union calls it `district`.
CREATE TABLE report_officer (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- comm_officer row
    Report_id                   INTEGER,
    Original_Name_id            INTEGER,
    name_code                   TEXT(10) COLLATE NOCASE,
    Name                        TEXT(255) COLLATE NOCASE,
    begin_date                  DATETIME,
    end_date                    DATETIME,
    office_code                 TEXT(10) COLLATE NOCASE,
    office_desc                 TEXT(100) COLLATE NOCASE,
    district_desc               TEXT(100) COLLATE NOCASE,
    party_code                  TEXT(10) COLLATE NOCASE,
    party_desc                  TEXT(100) COLLATE NOCASE,
    Share                       DOUBLE,
    acronym                     TEXT(20) COLLATE NOCASE,
    fecnumber                   TEXT(20) COLLATE NOCASE,
    is_parent_entity            BOOLEAN DEFAULT 0,
    relationship                TEXT(50) COLLATE NOCASE,
    Position                    TEXT(50) COLLATE NOCASE,
    cand_id                     TEXT(20) COLLATE NOCASE,
    Comment                     TEXT COLLATE NOCASE,
    Date_entered                DATETIME,
    date_logged                 DATETIME,
    jurisdiction_code           TEXT(10) COLLATE NOCASE,
    jurisdiction_desc           TEXT(100) COLLATE NOCASE,
    amend_id                    INTEGER
);

CREATE TABLE report_account (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- comm_account row
    Report_id                   INTEGER,
    Original_Name_id            INTEGER,
    Name                        TEXT(255) COLLATE NOCASE,
    Account_Code                TEXT(20) COLLATE NOCASE,
    account_number              TEXT(30) COLLATE NOCASE,
    account_type                TEXT(100) COLLATE NOCASE,
    account_type_code           TEXT(10) COLLATE NOCASE,
    open_date                   DATETIME,
    close_date                  DATETIME,
    begin_balance               CURRENCY,
    End_balance                 CURRENCY,
    Purpose                     TEXT(100) COLLATE NOCASE,
    Comment                     TEXT COLLATE NOCASE,
    Date_entered                DATETIME,
    date_logged                 DATETIME
);

-- Two rows per report: "RP" (original_id 0) and "EC" (original_id 1). The export needs every
-- amount and rec_count_total non-null, so a line the snapshot does not write must read 0.
CREATE TABLE report_summary (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,
    Report_id                   INTEGER,
    Comm_name                   TEXT(100) COLLATE NOCASE,
    Report_type_desc            TEXT(100) COLLATE NOCASE,
    Tav_ID                      TEXT(16) COLLATE NOCASE,
    cycle_start_year            TEXT(4) COLLATE NOCASE,     -- "0000" when there is no cycle
    type_code                   TEXT(10) COLLATE NOCASE,
    begin_balance               CURRENCY DEFAULT 0,
    rec_aggregate               CURRENCY DEFAULT 0,
    rec_individual              CURRENCY DEFAULT 0,
    rec_individual_total        CURRENCY DEFAULT 0,
    rec_party_cont              CURRENCY DEFAULT 0,
    rec_committee_cont          CURRENCY DEFAULT 0,
    rec_cont_total              CURRENCY DEFAULT 0,
    rec_loan_proceeds           CURRENCY DEFAULT 0,
    rec_refunds                 CURRENCY DEFAULT 0,
    rec_interest                CURRENCY DEFAULT 0,
    rec_nfp_cont                CURRENCY DEFAULT 0,
    rec_outside_source          CURRENCY DEFAULT 0,
    rec_gns_cont                CURRENCY DEFAULT 0,
    Rec_exempt_sale             CURRENCY DEFAULT 0,
    Rec_legal_expense_other     CURRENCY DEFAULT 0,
    rec_total                   CURRENCY DEFAULT 0,
    exp_operating               CURRENCY DEFAULT 0,
    exp_committee_cont          CURRENCY DEFAULT 0,
    exp_coordinated             CURRENCY DEFAULT 0,
    Exp_aggregated_non_media    CURRENCY DEFAULT 0,
    exp_loan_repayments         CURRENCY DEFAULT 0,
    exp_refunds                 CURRENCY DEFAULT 0,
    exp_inkind                  CURRENCY DEFAULT 0,
    Exp_interest_paid           CURRENCY DEFAULT 0,
    exp_total                   CURRENCY DEFAULT 0,
    End_balance                 CURRENCY DEFAULT 0,
    Add_nonmonetary_gifts       CURRENCY DEFAULT 0,
    Add_outstanding_loans       CURRENCY DEFAULT 0,
    Add_debts_by_comm           CURRENCY DEFAULT 0,
    Add_debts_to_comm           CURRENCY DEFAULT 0,
    Add_account_transfers       CURRENCY DEFAULT 0,
    add_admin_support           CURRENCY DEFAULT 0,
    add_forgiven_loans          CURRENCY DEFAULT 0,
    add_48hr_notice_sum         CURRENCY DEFAULT 0,
    Add_contributions_to_refund CURRENCY DEFAULT 0,
    rec_count_total             INTEGER DEFAULT 0,
    Date_entered                DATETIME,
    date_logged                 DATETIME
);

-- Also holds "OTLN" rows, one per loan not fully repaid. gns_link here is report_gns.unique_id.
CREATE TABLE report_receipt (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- receipts row
    Report_id                   INTEGER,
    Original_Name_id            INTEGER,
    Name                        TEXT(255) COLLATE NOCASE,
    is_aggregate                BOOLEAN DEFAULT 0,
    type_code                   TEXT(10) COLLATE NOCASE,
    support_type_code           TEXT(10) COLLATE NOCASE,
    is_prior                    BOOLEAN DEFAULT 0,
    Account_Code                TEXT(20) COLLATE NOCASE,
    payment_form_code           TEXT(10) COLLATE NOCASE,
    payment_number              TEXT(20) COLLATE NOCASE,
    Amount                      CURRENCY,
    trans_date                  DATETIME,
    end_date                    DATETIME,
    original_date               DATETIME,
    original_amount             CURRENCY,
    Description                 TEXT(255) COLLATE NOCASE,
    Purpose                     TEXT(255) COLLATE NOCASE,
    sum_to_date                 CURRENCY,
    comm_type_code              TEXT(10) COLLATE NOCASE,
    comm_level_code             TEXT(10) COLLATE NOCASE,
    comm_level_name_code        TEXT(10) COLLATE NOCASE,
    comm_level_name_desc        TEXT(100) COLLATE NOCASE,
    expenditure_link            INTEGER,
    receipt_link                INTEGER,
    Rate                        DOUBLE,
    lender_id                   INTEGER,
    lender_name                 TEXT(255) COLLATE NOCASE,
    loan_number                 TEXT(20) COLLATE NOCASE,
    Balance                     CURRENCY,
    gns_link                    INTEGER,
    debt_link                   INTEGER,
    reimbursee_id               INTEGER,
    is_credit_payment           TEXT(1) COLLATE NOCASE,
    source_type_code            TEXT(10) COLLATE NOCASE,
    Comment                     TEXT COLLATE NOCASE,
    Date_entered                DATETIME,
    date_logged                 DATETIME,
    Report_debt_id              INTEGER,    -- read by the export, left empty
    item_number                 INTEGER
);

CREATE TABLE report_receipt_endorser (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- receipts_endorsers row
    Report_id                   INTEGER,
    Original_Name_id            INTEGER,
    Name                        TEXT(255) COLLATE NOCASE,
    report_receipt_id           INTEGER,
    original_receipt_id         INTEGER,
    is_amount                   BOOLEAN DEFAULT 0,
    Share                       DOUBLE,
    Amount                      CURRENCY,
    Comment                     TEXT COLLATE NOCASE,
    Date_entered                DATETIME,
    date_logged                 DATETIME,
    sum_to_date                 CURRENCY    -- read by the export, not written by the snapshot
);

CREATE TABLE report_gns (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- gns row
    Report_id                   INTEGER,
    Original_Name_id            INTEGER,
    Name                        TEXT(255) COLLATE NOCASE,
    Amount                      CURRENCY,
    Attendance                  INTEGER,
    start_date                  DATETIME,
    end_date                    DATETIME,
    Description                 TEXT(255) COLLATE NOCASE,
    Comment                     TEXT COLLATE NOCASE,
    Date_entered                DATETIME,
    date_logged                 DATETIME
);

CREATE TABLE report_gns_item (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- gns_items row
    Report_id                   INTEGER,
    Report_GnS_ID               INTEGER,
    Original_GnS_ID             INTEGER,
    Count                       INTEGER,
    payment_check               INTEGER,
    payment_cash                INTEGER,
    payment_other               INTEGER,
    Account_Code                TEXT(20) COLLATE NOCASE,
    Description                 TEXT(255) COLLATE NOCASE,
    trans_date                  DATETIME,
    amount_per                  CURRENCY,
    amount_total                CURRENCY,
    Comment                     TEXT COLLATE NOCASE,
    Date_entered                DATETIME,
    date_logged                 DATETIME
);

-- coord_party_id here is the coordinating party's agency ID (text), not a name_info ID.
CREATE TABLE report_expenditure (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- expenditures row
    Report_id                   INTEGER,
    Name                        TEXT(255) COLLATE NOCASE,
    Original_Name_id            INTEGER,
    is_aggregate                BOOLEAN DEFAULT 0,
    type_code                   TEXT(10) COLLATE NOCASE,
    gift_type_code              TEXT(10) COLLATE NOCASE,
    Account_Code                TEXT(20) COLLATE NOCASE,
    payment_form_code           TEXT(10) COLLATE NOCASE,
    payment_number              TEXT(20) COLLATE NOCASE,
    Amount                      CURRENCY,
    trans_date                  DATETIME,
    original_date               DATETIME,
    original_amount             CURRENCY,
    Balance                     CURRENCY,
    Description                 TEXT(255) COLLATE NOCASE,
    purpose_type                TEXT(20) COLLATE NOCASE,
    Purpose                     TEXT(255) COLLATE NOCASE,
    coord_party_id              TEXT(16) COLLATE NOCASE,
    Coord_Party_Name            TEXT(255) COLLATE NOCASE,
    comm_type_code              TEXT(10) COLLATE NOCASE,
    comm_level_code             TEXT(10) COLLATE NOCASE,
    comm_level_name_code        TEXT(10) COLLATE NOCASE,
    comm_level_name_desc        TEXT(100) COLLATE NOCASE,
    expenditure_link            INTEGER,
    receipt_link                INTEGER,
    debt_link                   INTEGER,
    sum_to_date                 CURRENCY,
    declare_code                TEXT(10) COLLATE NOCASE,
    candidate_full_name         TEXT(255) COLLATE NOCASE,
    office_sought               TEXT(100) COLLATE NOCASE,
    Comment                     TEXT COLLATE NOCASE,
    Communication_date          DATETIME,
    Date_entered                DATETIME,
    date_logged                 DATETIME,
    Coord_party_tav_id          TEXT(16) COLLATE NOCASE,    -- read by the export, left empty
    Report_debt_id              INTEGER,
    item_number                 INTEGER
);

CREATE TABLE report_expenditure_item (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- expenditure_items row
    report_expenditure_id       INTEGER,
    Report_id                   INTEGER,
    Original_expenditure_id     INTEGER,
    Original_Name_id            INTEGER,
    Name                        TEXT(255) COLLATE NOCASE,
    Amount                      CURRENCY,
    declare_code                TEXT(10) COLLATE NOCASE,
    office_sought_code          TEXT(10) COLLATE NOCASE,
    office_name                 TEXT(100) COLLATE NOCASE,
    county_district_name        TEXT(100) COLLATE NOCASE
);

CREATE TABLE report_debt (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- debts row
    Report_id                   INTEGER,
    Original_Name_id            INTEGER,
    Name                        TEXT(255) COLLATE NOCASE,
    type_code                   TEXT(10) COLLATE NOCASE,
    begin_balance               CURRENCY,
    End_balance                 CURRENCY,
    amount_incurred             CURRENCY,
    amount_paid                 CURRENCY,
    Description                 TEXT(255) COLLATE NOCASE,
    Comment                     TEXT COLLATE NOCASE,
    Date_entered                DATETIME,
    date_logged                 DATETIME,
    name_type_code              TEXT(10) COLLATE NOCASE     -- read by the debt audit
);

CREATE TABLE report_debt_item (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- debts_incurred_items row
    Report_debt_id              INTEGER,
    Report_id                   INTEGER,
    Original_debt_id            INTEGER,
    Original_Name_id            INTEGER,
    Name                        TEXT(255) COLLATE NOCASE,
    Amount                      CURRENCY,
    trans_date                  DATETIME,
    purpose_type                TEXT(20) COLLATE NOCASE,
    Description                 TEXT(255) COLLATE NOCASE,
    Comment                     TEXT COLLATE NOCASE,
    Date_entered                DATETIME,
    date_logged                 DATETIME
);

CREATE TABLE report_transfer (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- transfers row
    Report_id                   INTEGER,
    Account_from_code           TEXT(20) COLLATE NOCASE,
    account_to_code             TEXT(20) COLLATE NOCASE,
    payment_form_code           TEXT(10) COLLATE NOCASE,
    payment_number              TEXT(20) COLLATE NOCASE,
    Amount                      CURRENCY,
    trans_date                  DATETIME,
    Purpose                     TEXT(255) COLLATE NOCASE,
    Comment                     TEXT COLLATE NOCASE,
    Date_entered                DATETIME,
    date_logged                 DATETIME
);

CREATE TABLE report_support (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- receipts row (ADSP)
    Report_id                   INTEGER,
    Original_Name_id            INTEGER,
    parent_entity_Name          TEXT(255) COLLATE NOCASE,
    type_code                   TEXT(10) COLLATE NOCASE,
    type_desc                   TEXT(100) COLLATE NOCASE,
    Amount                      CURRENCY,
    Description                 TEXT(255) COLLATE NOCASE,
    Comment                     TEXT COLLATE NOCASE,
    Date_entered                DATETIME,
    date_logged                 DATETIME
);

CREATE TABLE report_exempt_sale (
    unique_id                       INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                     INTEGER,    -- exempt_sales row
    Report_id                       INTEGER,
    Plan_desc                       TEXT(255) COLLATE NOCASE,
    submit_date                     DATETIME,
    Account_Code                    TEXT(20) COLLATE NOCASE,
    Items_sold                      INTEGER,
    total_amount_raised             CURRENCY,
    sum_to_date                     DOUBLE,
    Conducted_accordingly           BOOLEAN DEFAULT 0,
    Conducted_accordingly_comments  TEXT(255) COLLATE NOCASE,
    Exceeding_purchases             BOOLEAN DEFAULT 0,
    Exceeding_purchases_comments    TEXT(255) COLLATE NOCASE
);

-- A copy of every name the report mentions; (Report_id, original_id) is unique within a report.
CREATE TABLE report_name (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    original_id                 INTEGER,    -- name_info row
    Report_id                   INTEGER,
    is_org                      BOOLEAN DEFAULT 0,
    is_candidate                BOOLEAN DEFAULT 0,
    is_lobbyist                 BOOLEAN DEFAULT 0,
    org_name                    TEXT(60) COLLATE NOCASE,
    Tav_ID                      TEXT(16) COLLATE NOCASE,
    Old_Tav_ID                  TEXT(16) COLLATE NOCASE,
    Title                       TEXT(20) COLLATE NOCASE,
    First_name                  TEXT(50) COLLATE NOCASE,
    Middle_name                 TEXT(50) COLLATE NOCASE,
    Last_name                   TEXT(50) COLLATE NOCASE,
    suffix_code                 TEXT(10) COLLATE NOCASE,
    suffix_desc                 TEXT(20) COLLATE NOCASE,
    Nick_name                   TEXT(50) COLLATE NOCASE,
    name_type_code              TEXT(10) COLLATE NOCASE,
    gender_code                 TEXT(10) COLLATE NOCASE,
    dob                         TEXT(10) COLLATE NOCASE,
    is_profession               BOOLEAN DEFAULT 0,
    is_specific_field           BOOLEAN DEFAULT 0,
    occupation                  TEXT(50) COLLATE NOCASE,
    employer                    TEXT(60) COLLATE NOCASE,
    specific_field_code         TEXT(10) COLLATE NOCASE,
    comm_level_code             TEXT(10) COLLATE NOCASE,
    reg_county_code             TEXT(10) COLLATE NOCASE,
    reg_municipality_code       TEXT(10) COLLATE NOCASE,
    level_desc                  TEXT(100) COLLATE NOCASE,
    federal_id                  TEXT(20) COLLATE NOCASE,
    candidate_id                INTEGER,
    office_desc                 TEXT(100) COLLATE NOCASE,
    district_desc               TEXT(100) COLLATE NOCASE,
    voter_reg_number            TEXT(20) COLLATE NOCASE,
    Comment                     TEXT COLLATE NOCASE,
    previous_total              CURRENCY,
    report_sum                  CURRENCY,
    old_table                   TEXT(50) COLLATE NOCASE,
    Old_unique_id               INTEGER,
    convert_check               BOOLEAN DEFAULT 0,
    Date_entered                DATETIME,
    date_logged                 DATETIME,
    m_is_us                     BOOLEAN DEFAULT 0,
    m_address1                  TEXT(50) COLLATE NOCASE,
    m_address2                  TEXT(50) COLLATE NOCASE,
    m_address3                  TEXT(50) COLLATE NOCASE,
    m_city                      TEXT(50) COLLATE NOCASE,
    m_state                     TEXT(10) COLLATE NOCASE,
    m_zip                       TEXT(5) COLLATE NOCASE,
    m_zip_plus_4                TEXT(4) COLLATE NOCASE,
    m_county_code               TEXT(10) COLLATE NOCASE,
    m_county_desc               TEXT(100) COLLATE NOCASE,
    m_country                   TEXT(50) COLLATE NOCASE,
    m_attn                      TEXT(50) COLLATE NOCASE,
    p_is_us                     BOOLEAN DEFAULT 0,
    p_address1                  TEXT(50) COLLATE NOCASE,
    p_address2                  TEXT(50) COLLATE NOCASE,
    p_address3                  TEXT(50) COLLATE NOCASE,
    p_city                      TEXT(50) COLLATE NOCASE,
    p_state                     TEXT(10) COLLATE NOCASE,
    p_zip                       TEXT(5) COLLATE NOCASE,
    p_zip_plus_4                TEXT(4) COLLATE NOCASE,
    p_county_code               TEXT(10) COLLATE NOCASE,
    p_county_desc               TEXT(100) COLLATE NOCASE,
    p_country                   TEXT(50) COLLATE NOCASE,
    h_area_code                 TEXT(3) COLLATE NOCASE,
    h_phone_number              TEXT(7) COLLATE NOCASE,
    h_extension                 TEXT(6) COLLATE NOCASE,
    w_area_code                 TEXT(3) COLLATE NOCASE,
    w_phone_number              TEXT(7) COLLATE NOCASE,
    w_extension                 TEXT(6) COLLATE NOCASE,
    c_area_code                 TEXT(3) COLLATE NOCASE,
    c_phone_number              TEXT(7) COLLATE NOCASE,
    c_extension                 TEXT(6) COLLATE NOCASE,
    O_Area_code                 TEXT(3) COLLATE NOCASE,
    O_Phone_number              TEXT(7) COLLATE NOCASE,
    O_Extension                 TEXT(6) COLLATE NOCASE,
    O_Desc                      TEXT(50) COLLATE NOCASE,
    email1                      TEXT(100) COLLATE NOCASE,
    email2                      TEXT(100) COLLATE NOCASE,
    email3                      TEXT(100) COLLATE NOCASE,
    email4                      TEXT(100) COLLATE NOCASE,
    family_relation_code        TEXT(10) COLLATE NOCASE,
    is_best_efforts             BOOLEAN DEFAULT 0   -- read by the export, not written by the snapshot
);
