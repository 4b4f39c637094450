-- The books: receipts, expenditures, debts, transfers, fund-raising events, exempt sales, and their items.
-- Type-specific columns are nulled by each save when the row's type does not use them.

CREATE TABLE receipts (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    Name_ID                 INTEGER,
    type_code               TEXT(10) COLLATE NOCASE,
    account_link            INTEGER,
    Account_Code            TEXT(20) COLLATE NOCASE,
    payment_form            TEXT(10) COLLATE NOCASE,
    payment_number          TEXT(20) COLLATE NOCASE,
    Amount                  CURRENCY,
    trans_date              DATETIME,
    Description             TEXT(255) COLLATE NOCASE,
    Purpose                 TEXT(255) COLLATE NOCASE,
    end_date                DATETIME,
    Rate                    DOUBLE,
    lender_id               INTEGER,
    lender_name             TEXT(255) COLLATE NOCASE,
    loan_number             TEXT(20) COLLATE NOCASE,
    original_date           DATETIME,
    original_amount         CURRENCY,
    expenditure_link        INTEGER,
    receipt_link            INTEGER,
    debt_link               INTEGER,
    gns_link                INTEGER,
    support_type_code       TEXT(10) COLLATE NOCASE,
    source_type_code        TEXT(10) COLLATE NOCASE,
    reimbursee_id           INTEGER,
    is_credit_payment       TEXT(1) COLLATE NOCASE,     -- "Y" / "N"
    Comment                 TEXT COLLATE NOCASE,
    date_last_modified      DATETIME,
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);

-- date_expire / date_deleted: the item list and the endorser snapshot filter on them.
CREATE TABLE receipts_endorsers (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    Name_ID                 INTEGER,
    receipt_id              INTEGER,
    is_amount               BOOLEAN DEFAULT 0,
    Amount                  CURRENCY,
    Share                   DOUBLE,     -- percent: 50 = 50 %
    Comment                 TEXT COLLATE NOCASE,
    date_last_modified      DATETIME,
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);

CREATE TABLE receipts_gns_items (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    receipt_id              INTEGER,
    gns_item_id             INTEGER,
    Count                   INTEGER,
    Amount                  CURRENCY,   -- Count x the item's price, recomputed at every rebuild
    date_last_modified      DATETIME,
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);

CREATE TABLE gns (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    Name_ID                 INTEGER,
    event_name              TEXT(255) COLLATE NOCASE,
    start_date              DATETIME,
    end_date                DATETIME,
    Description             TEXT(255) COLLATE NOCASE,
    Amount                  CURRENCY,   -- sum of the buyers' receipts, never typed
    Attendance              INTEGER,
    Comment                 TEXT COLLATE NOCASE,
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_last_modified      DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);

CREATE TABLE gns_items (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    gns_id                  INTEGER,
    Description             TEXT(255) COLLATE NOCASE,
    Amount                  CURRENCY,   -- price of one item
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_last_modified      DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);

CREATE TABLE exempt_sales (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    Plan_desc               TEXT(255) COLLATE NOCASE,
    account_link            INTEGER,
    Account_Code            TEXT(20) COLLATE NOCASE,
    start_date              DATETIME,
    end_date                DATETIME,
    Comment                 TEXT COLLATE NOCASE,
    approved                BOOLEAN DEFAULT 0,
    Status                  TEXT(1) COLLATE NOCASE,     -- "A" approved, "D" denied
    status_date             DATETIME,
    submit_date             DATETIME,
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_last_modified      DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);

CREATE TABLE exempt_sales_items (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    exempt_sale_id          INTEGER,
    item_desc               TEXT(255) COLLATE NOCASE,
    quantity                INTEGER,
    fair_market_value       CURRENCY,
    party_price             CURRENCY,
    anticipated_income      CURRENCY,
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_last_modified      DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);

-- The transfer window writes no form of payment, number, purpose or note, but the snapshot and
-- the print build copy those four columns, so they exist and stay empty.
CREATE TABLE transfers (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    Account_from_link       INTEGER,
    Account_from_code       TEXT(20) COLLATE NOCASE,
    account_to_link         INTEGER,
    account_to_code         TEXT(20) COLLATE NOCASE,
    Amount                  CURRENCY,
    trans_date              DATETIME,
    payment_form            TEXT(10) COLLATE NOCASE,
    payment_number          TEXT(20) COLLATE NOCASE,
    Purpose                 TEXT(255) COLLATE NOCASE,
    Comment                 TEXT COLLATE NOCASE,
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_last_modified      DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);

CREATE TABLE expenditures (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    Name_ID                 INTEGER,
    type_code               TEXT(10) COLLATE NOCASE,
    gift_type_code          TEXT(10) COLLATE NOCASE,
    account_link            INTEGER,
    Account_Code            TEXT(20) COLLATE NOCASE,
    payment_form            TEXT(10) COLLATE NOCASE,
    payment_number          TEXT(20) COLLATE NOCASE,
    Amount                  CURRENCY,
    trans_date              DATETIME,
    Description             TEXT(255) COLLATE NOCASE,
    purpose_type_codes      TEXT(20) COLLATE NOCASE,    -- one letter per purpose type, no separator
    Purpose                 TEXT(255) COLLATE NOCASE,
    end_date                DATETIME,
    original_date           DATETIME,
    original_amount         CURRENCY,
    receipt_link            INTEGER,
    debt_link               INTEGER,
    expenditure_link        INTEGER,
    Comment                 TEXT COLLATE NOCASE,
    coord_party_id          INTEGER,    -- name_info row of the coordinating party
    candidate_full_name     TEXT(255) COLLATE NOCASE,
    office_sought           TEXT(100) COLLATE NOCASE,
    declare_code            TEXT(10) COLLATE NOCASE,
    Communication_date      DATETIME,
    date_last_modified      DATETIME,
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);

-- Candidates named by an independent expenditure.
CREATE TABLE expenditure_items (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    expenditure_id          INTEGER,
    Name_ID                 INTEGER,
    declare_code            TEXT(10) COLLATE NOCASE,
    office_sought_code      TEXT(10) COLLATE NOCASE,
    office_name             TEXT(100) COLLATE NOCASE,
    county_district_name    TEXT(100) COLLATE NOCASE,
    Amount                  CURRENCY,
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_last_modified      DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);

-- The four amounts are stored copies kept by the debt window and the rebuild; none means 0, but
-- for End_balance, where none means what the begin balance, the items and the payments give.
CREATE TABLE debts (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    Name_ID                 INTEGER,
    type_code               TEXT(10) COLLATE NOCASE,
    start_date              DATETIME,
    Description             TEXT(255) COLLATE NOCASE,
    begin_balance           CURRENCY DEFAULT 0,
    amount_incurred         CURRENCY DEFAULT 0,
    amount_paid             CURRENCY DEFAULT 0,
    End_balance             CURRENCY DEFAULT 0,
    Comment                 TEXT COLLATE NOCASE,
    date_last_modified      DATETIME,
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);

-- Comment is never written by the item window, but the snapshot and print build copy it.
CREATE TABLE debts_incurred_items (
    unique_id               INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_id                INTEGER,
    Committee_id            INTEGER,
    debt_id                 INTEGER,
    Name_ID                 INTEGER,
    trans_date              DATETIME,
    Amount                  CURRENCY,
    purpose_type_codes      TEXT(20) COLLATE NOCASE,
    Description             TEXT(255) COLLATE NOCASE,
    Comment                 TEXT COLLATE NOCASE,
    date_last_modified      DATETIME,
    Date_entered            DATETIME,
    Date_effective          DATETIME,
    date_expire             DATETIME,
    date_deleted            DATETIME
);
