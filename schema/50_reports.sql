-- Report headers and the rows kept per report, plus the audit's findings.

-- Group_id is always the row's own unique_id, amendments included; amendment_sequence 0 = first filing.
CREATE TABLE comm_report_new (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Previous_Group_ID       INTEGER,    -- previous report; null or 0 = none
    Committee_id            INTEGER,
    schedule_code           TEXT(10) COLLATE NOCASE,
    schedule_desc           TEXT(100) COLLATE NOCASE,
    county_code             TEXT(10) COLLATE NOCASE,
    county_desc             TEXT(100) COLLATE NOCASE,
    municipality_code       TEXT(10) COLLATE NOCASE,
    municipality_desc       TEXT(100) COLLATE NOCASE,
    type_code               TEXT(10) COLLATE NOCASE,    -- "DIS" / "INF"
    type_desc               TEXT(100) COLLATE NOCASE,
    Sub_type_code           TEXT(10) COLLATE NOCASE,
    Sub_type_desc           TEXT(100) COLLATE NOCASE,
    sub_type_extra_name     TEXT(250) COLLATE NOCASE,   -- the special-name box takes 250
    report_year             INTEGER,
    start_date              DATETIME,
    end_date                DATETIME,
    due_date                DATETIME,
    submit_date             DATETIME,   -- set on submission; a submitted report is locked
    amendment_sequence      INTEGER,
    form_version_Code       TEXT(10) COLLATE NOCASE,
    form_version_desc       TEXT(50) COLLATE NOCASE,
    last_audit_date         DATETIME,
    last_print_date         DATETIME,
    last_export_date        DATETIME,
    transfer_date           DATETIME,
    transfer_success_flag   BOOLEAN DEFAULT 0,
    Transfer_Received_Date  DATETIME,
    Enter_date              DATETIME,
    Update_date             DATETIME,
    has_updated_info        BOOLEAN DEFAULT 0,
    is_old_report           BOOLEAN DEFAULT 0,
    convert_check           BOOLEAN DEFAULT 0,
    convert_date            DATETIME,
    show_all_receipts       BOOLEAN DEFAULT 0,
    Fundraiser_count        INTEGER,
    show_all_expenditures   BOOLEAN DEFAULT 0,
    filing_method_code      TEXT(10) COLLATE NOCASE,
    filing_method_desc      TEXT(100) COLLATE NOCASE,
    old_report_id           INTEGER     -- comm_report_sum.report_id of reports from older data
);

-- Balances of each account per report; the program uses no key beyond these three IDs.
CREATE TABLE comm_report_account (
    report_id               INTEGER,
    committee_id            INTEGER,
    account_id              INTEGER,
    begin_balance           CURRENCY,
    end_balance             CURRENCY    -- null unless entered
);

CREATE TABLE comm_report_exempt_sale (
    Report_id                       INTEGER,
    Committee_id                    INTEGER,
    exempt_sale_id                  INTEGER,
    Total_items                     INTEGER,
    Total_raised                    CURRENCY,
    Conducted_accordingly           BOOLEAN DEFAULT 0,
    Conducted_accordingly_comments  TEXT(255) COLLATE NOCASE,
    Exceeding_purchases             BOOLEAN DEFAULT 0,
    Exceeding_purchases_comments    TEXT(255) COLLATE NOCASE
);

-- Copies of a plan's items for one report (the quantities sold are typed per report).
-- Not a snapshot table: the snapshot's clean-up leaves it alone.
CREATE TABLE report_exempt_sale_item (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    committee_id            INTEGER,
    Report_id               INTEGER,
    original_id             INTEGER,    -- exempt_sales_items row copied
    original_exempt_sale_id INTEGER,
    item_desc               TEXT(255) COLLATE NOCASE,
    fair_market_value       CURRENCY,
    party_price             CURRENCY,
    Quantity                INTEGER,
    quantity_sold           INTEGER,
    anticipated_income      CURRENCY,
    actual_income           CURRENCY,
    report_exempt_sale_id   INTEGER
);

-- Summary amounts typed in for reporting done before the program was used; one row per report.
-- Expenditure line 7 is Exp_interest here (Exp_interest_paid in the snapshot and print tables).
CREATE TABLE comm_report_summary (
    unique_id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    Committee_id                INTEGER,
    Report_id                   INTEGER,
    Previous_balance            CURRENCY,
    Begin_balance               CURRENCY,
    End_balance                 CURRENCY,
    Exp_committee_cont          CURRENCY,
    Exp_coordinated             CURRENCY,
    Exp_inkind                  CURRENCY,
    Exp_interest                CURRENCY,
    Exp_loan_repayments         CURRENCY,
    Exp_operating               CURRENCY,
    Exp_refunds                 CURRENCY,
    Exp_aggregated_non_media    CURRENCY,
    Exp_total                   CURRENCY,
    Rec_aggregate               CURRENCY,
    Rec_cont_total              CURRENCY,
    Rec_gns_cont                CURRENCY,
    Rec_individual              CURRENCY,
    Rec_individual_total        CURRENCY,
    Rec_interest                CURRENCY,
    Rec_loan_proceeds           CURRENCY,
    Rec_nfp_cont                CURRENCY,
    Rec_committee_cont          CURRENCY,
    Rec_outside_source          CURRENCY,
    Rec_party_cont              CURRENCY,
    Rec_refunds                 CURRENCY,
    Rec_legal_expense_other     CURRENCY,
    Rec_exempt_sale             CURRENCY,
    Rec_total                   CURRENCY,
    Add_outstanding_loans       CURRENCY,
    Add_nonmonetary_gifts       CURRENCY,
    Add_forgiven_loans          CURRENCY,
    Add_debts_to_comm           CURRENCY,
    Add_debts_by_comm           CURRENCY,
    Add_admin_support           CURRENCY,
    Add_account_transfers       CURRENCY,
    Add_48hr_notice_sum         CURRENCY,
    Add_contributions_to_refund CURRENCY,
    Enter_date                  DATETIME,
    Update_date                 DATETIME
);

-- Summary figures of reports brought over from older data, filled outside the program.
-- report_id matches comm_report_new.old_report_id; type_code "RP" or "EC". Null reads as 0.
CREATE TABLE comm_report_sum (
    report_id                   INTEGER,
    type_code                   TEXT(10) COLLATE NOCASE,
    begin_balance               CURRENCY,
    rec_aggregate               CURRENCY,
    rec_individual              CURRENCY,
    rec_individual_total        CURRENCY,
    rec_party_cont              CURRENCY,
    rec_committee_cont          CURRENCY,
    rec_cont_total              CURRENCY,
    rec_loan_proceeds           CURRENCY,
    rec_refunds                 CURRENCY,
    rec_interest                CURRENCY,
    rec_nfp_cont                CURRENCY,
    rec_outside_source          CURRENCY,
    rec_gns_cont                CURRENCY,
    rec_total                   CURRENCY,
    exp_operating               CURRENCY,
    exp_committee_cont          CURRENCY,
    exp_coordinated             CURRENCY,
    exp_loan_repayments         CURRENCY,
    exp_refunds                 CURRENCY,
    exp_inkind                  CURRENCY,
    exp_total                   CURRENCY,
    End_balance                 CURRENCY,
    Add_nonmonetary_gifts       CURRENCY,
    Add_outstanding_loans       CURRENCY,
    Add_debts_to_comm           CURRENCY,
    Add_debts_by_comm           CURRENCY,
    Add_account_transfers       CURRENCY,
    add_admin_support           CURRENCY,
    add_forgiven_loans          CURRENCY,
    add_48hr_notice_sum         CURRENCY
);

-- One header per audited report that has at least one finding.
CREATE TABLE audit_report (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Committee_id            INTEGER,
    Report_id               INTEGER,
    audit_date              DATETIME
);

-- error_description: the longest fixed message is 123 characters, plus the amounts some append.
CREATE TABLE audit_items (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    audit_id                INTEGER,
    error_code              TEXT(1) COLLATE NOCASE,     -- "E" / "W"
    error_level             TEXT(10) COLLATE NOCASE,
    error_description       TEXT(255) COLLATE NOCASE,
    section_name            TEXT(20) COLLATE NOCASE,
    report_link_id          INTEGER,    -- snapshot row
    original_link_id        INTEGER,    -- book row
    Group_id                INTEGER
);
