-- Indexes on every column a list, a report or a link filters or joins by: committee and report
-- keys, name links, parent links, Group_id, and the dates lists sort and filter by. Books of
-- 100,000 transactions must open and rebuild at once. None is unique: the program keeps its own
-- one-row-per-key rules.

CREATE INDEX ix_name_info_Group_id ON name_info (Group_id);
CREATE INDEX ix_name_info_Date_effective ON name_info (Date_effective);
CREATE INDEX ix_name_info_name_type_code ON name_info (name_type_code);

CREATE INDEX ix_x_comm_name_committee_id_name_id ON x_comm_name (Committee_id, Name_ID);
CREATE INDEX ix_x_comm_name_Name_ID ON x_comm_name (Name_ID);
CREATE INDEX ix_x_comm_name_candidate_id ON x_comm_name (candidate_id);
CREATE INDEX ix_x_comm_name_Date_effective ON x_comm_name (Date_effective);

CREATE INDEX ix_comm_info_Group_id ON comm_info (Group_id);
CREATE INDEX ix_comm_info_Date_effective ON comm_info (Date_effective);
CREATE INDEX ix_comm_info_Name_ID ON comm_info (Name_ID);

CREATE INDEX ix_comm_officer_Group_id ON comm_officer (Group_id);
CREATE INDEX ix_comm_officer_committee_id ON comm_officer (committee_id);
CREATE INDEX ix_comm_officer_name_id ON comm_officer (name_id);
CREATE INDEX ix_comm_officer_date_effective ON comm_officer (date_effective);

CREATE INDEX ix_comm_account_Group_id ON comm_account (Group_id);
CREATE INDEX ix_comm_account_committee_id ON comm_account (committee_id);
CREATE INDEX ix_comm_account_name_id ON comm_account (name_id);
CREATE INDEX ix_comm_account_date_effective ON comm_account (date_effective);

CREATE INDEX ix_comm_public_finance_Group_id ON comm_public_finance (Group_id);
CREATE INDEX ix_comm_public_finance_committee_id ON comm_public_finance (committee_id);
CREATE INDEX ix_comm_public_finance_date_effective ON comm_public_finance (date_effective);

CREATE INDEX ix_comm_election_Group_id ON comm_election (Group_id);
CREATE INDEX ix_comm_election_Committee_id ON comm_election (Committee_id);
CREATE INDEX ix_comm_election_Date_effective ON comm_election (Date_effective);

CREATE INDEX ix_receipts_Group_id ON receipts (Group_id);
CREATE INDEX ix_receipts_Committee_id ON receipts (Committee_id);
CREATE INDEX ix_receipts_Name_ID ON receipts (Name_ID);
CREATE INDEX ix_receipts_account_link ON receipts (account_link);
CREATE INDEX ix_receipts_trans_date ON receipts (trans_date);
CREATE INDEX ix_receipts_lender_id ON receipts (lender_id);
CREATE INDEX ix_receipts_expenditure_link ON receipts (expenditure_link);
CREATE INDEX ix_receipts_receipt_link ON receipts (receipt_link);
CREATE INDEX ix_receipts_debt_link ON receipts (debt_link);
CREATE INDEX ix_receipts_gns_link ON receipts (gns_link);
CREATE INDEX ix_receipts_reimbursee_id ON receipts (reimbursee_id);
CREATE INDEX ix_receipts_Date_effective ON receipts (Date_effective);
-- A committee's receipts of one type up to a day: its loans, their forgiveness and the summary's parts.
CREATE INDEX ix_receipts_Committee_id_type_code_trans_date ON receipts (Committee_id, type_code, trans_date);
-- A name's receipts of one committee over a period: the sums to date.
CREATE INDEX ix_receipts_Committee_id_Name_ID_trans_date ON receipts (Committee_id, Name_ID, trans_date);
-- A committee's receipts of a period, whatever their type: the report's snapshot.
CREATE INDEX ix_receipts_Committee_id_trans_date ON receipts (Committee_id, trans_date);

CREATE INDEX ix_receipts_endorsers_Group_id ON receipts_endorsers (Group_id);
CREATE INDEX ix_receipts_endorsers_Committee_id ON receipts_endorsers (Committee_id);
CREATE INDEX ix_receipts_endorsers_Name_ID ON receipts_endorsers (Name_ID);
CREATE INDEX ix_receipts_endorsers_receipt_id ON receipts_endorsers (receipt_id);
CREATE INDEX ix_receipts_endorsers_Date_effective ON receipts_endorsers (Date_effective);

CREATE INDEX ix_receipts_gns_items_Group_id ON receipts_gns_items (Group_id);
CREATE INDEX ix_receipts_gns_items_Committee_id ON receipts_gns_items (Committee_id);
CREATE INDEX ix_receipts_gns_items_receipt_id ON receipts_gns_items (receipt_id);
CREATE INDEX ix_receipts_gns_items_gns_item_id ON receipts_gns_items (gns_item_id);
CREATE INDEX ix_receipts_gns_items_Date_effective ON receipts_gns_items (Date_effective);

CREATE INDEX ix_gns_Group_id ON gns (Group_id);
CREATE INDEX ix_gns_Committee_id ON gns (Committee_id);
CREATE INDEX ix_gns_Name_ID ON gns (Name_ID);
CREATE INDEX ix_gns_Date_effective ON gns (Date_effective);
CREATE INDEX ix_gns_start_date ON gns (start_date);

CREATE INDEX ix_gns_items_Group_id ON gns_items (Group_id);
CREATE INDEX ix_gns_items_Committee_id ON gns_items (Committee_id);
CREATE INDEX ix_gns_items_gns_id ON gns_items (gns_id);
CREATE INDEX ix_gns_items_Date_effective ON gns_items (Date_effective);

CREATE INDEX ix_exempt_sales_Group_id ON exempt_sales (Group_id);
CREATE INDEX ix_exempt_sales_Committee_id ON exempt_sales (Committee_id);
CREATE INDEX ix_exempt_sales_account_link ON exempt_sales (account_link);
CREATE INDEX ix_exempt_sales_Date_effective ON exempt_sales (Date_effective);
CREATE INDEX ix_exempt_sales_start_date ON exempt_sales (start_date);

CREATE INDEX ix_exempt_sales_items_Group_id ON exempt_sales_items (Group_id);
CREATE INDEX ix_exempt_sales_items_Committee_id ON exempt_sales_items (Committee_id);
CREATE INDEX ix_exempt_sales_items_exempt_sale_id ON exempt_sales_items (exempt_sale_id);
CREATE INDEX ix_exempt_sales_items_Date_effective ON exempt_sales_items (Date_effective);

CREATE INDEX ix_transfers_Group_id ON transfers (Group_id);
CREATE INDEX ix_transfers_Committee_id ON transfers (Committee_id);
CREATE INDEX ix_transfers_Account_from_link ON transfers (Account_from_link);
CREATE INDEX ix_transfers_account_to_link ON transfers (account_to_link);
CREATE INDEX ix_transfers_trans_date ON transfers (trans_date);
CREATE INDEX ix_transfers_Date_effective ON transfers (Date_effective);

CREATE INDEX ix_expenditures_Group_id ON expenditures (Group_id);
CREATE INDEX ix_expenditures_Committee_id ON expenditures (Committee_id);
CREATE INDEX ix_expenditures_Name_ID ON expenditures (Name_ID);
CREATE INDEX ix_expenditures_account_link ON expenditures (account_link);
CREATE INDEX ix_expenditures_trans_date ON expenditures (trans_date);
CREATE INDEX ix_expenditures_receipt_link ON expenditures (receipt_link);
CREATE INDEX ix_expenditures_debt_link ON expenditures (debt_link);
CREATE INDEX ix_expenditures_expenditure_link ON expenditures (expenditure_link);
CREATE INDEX ix_expenditures_coord_party_id ON expenditures (coord_party_id);
CREATE INDEX ix_expenditures_Date_effective ON expenditures (Date_effective);
-- A committee's expenditures of one type in date order: the independent-expenditure running total.
CREATE INDEX ix_expenditures_Committee_id_type_code_trans_date ON expenditures (Committee_id, type_code, trans_date);
-- A name's expenditures of one committee over a period: the sums to date.
CREATE INDEX ix_expenditures_Committee_id_Name_ID_trans_date ON expenditures (Committee_id, Name_ID, trans_date);
-- A committee's expenditures of a period, whatever their type: the report's snapshot.
CREATE INDEX ix_expenditures_Committee_id_trans_date ON expenditures (Committee_id, trans_date);

CREATE INDEX ix_expenditure_items_Group_id ON expenditure_items (Group_id);
CREATE INDEX ix_expenditure_items_Committee_id ON expenditure_items (Committee_id);
CREATE INDEX ix_expenditure_items_expenditure_id ON expenditure_items (expenditure_id);
CREATE INDEX ix_expenditure_items_Name_ID ON expenditure_items (Name_ID);
CREATE INDEX ix_expenditure_items_Date_effective ON expenditure_items (Date_effective);

CREATE INDEX ix_debts_Group_id ON debts (Group_id);
CREATE INDEX ix_debts_Committee_id ON debts (Committee_id);
CREATE INDEX ix_debts_Name_ID ON debts (Name_ID);
CREATE INDEX ix_debts_Date_effective ON debts (Date_effective);
CREATE INDEX ix_debts_start_date ON debts (start_date);

CREATE INDEX ix_debts_incurred_items_Group_id ON debts_incurred_items (Group_id);
CREATE INDEX ix_debts_incurred_items_Committee_id ON debts_incurred_items (Committee_id);
CREATE INDEX ix_debts_incurred_items_debt_id ON debts_incurred_items (debt_id);
CREATE INDEX ix_debts_incurred_items_Name_ID ON debts_incurred_items (Name_ID);
CREATE INDEX ix_debts_incurred_items_trans_date ON debts_incurred_items (trans_date);
CREATE INDEX ix_debts_incurred_items_Date_effective ON debts_incurred_items (Date_effective);

CREATE INDEX ix_comm_report_new_Group_id ON comm_report_new (Group_id);
CREATE INDEX ix_comm_report_new_Previous_Group_ID ON comm_report_new (Previous_Group_ID);
CREATE INDEX ix_comm_report_new_Committee_id ON comm_report_new (Committee_id);
CREATE INDEX ix_comm_report_new_old_report_id ON comm_report_new (old_report_id);
-- A report's family (its amendments): the report list's latest amendment of each row.
CREATE INDEX ix_comm_report_new_family ON comm_report_new (Committee_id, report_year, type_code, Sub_type_code);

CREATE INDEX ix_comm_report_account_report_id ON comm_report_account (report_id);
CREATE INDEX ix_comm_report_account_committee_id ON comm_report_account (committee_id);
CREATE INDEX ix_comm_report_account_account_id ON comm_report_account (account_id);

CREATE INDEX ix_comm_report_exempt_sale_Report_id ON comm_report_exempt_sale (Report_id);
CREATE INDEX ix_comm_report_exempt_sale_Committee_id ON comm_report_exempt_sale (Committee_id);
CREATE INDEX ix_comm_report_exempt_sale_exempt_sale_id ON comm_report_exempt_sale (exempt_sale_id);

CREATE INDEX ix_report_exempt_sale_item_committee_id ON report_exempt_sale_item (committee_id);
CREATE INDEX ix_report_exempt_sale_item_Report_id ON report_exempt_sale_item (Report_id);
CREATE INDEX ix_report_exempt_sale_item_original_id ON report_exempt_sale_item (original_id);
CREATE INDEX ix_report_exempt_sale_item_original_exempt_sale_id ON report_exempt_sale_item (original_exempt_sale_id);
CREATE INDEX ix_report_exempt_sale_item_report_exempt_sale_id ON report_exempt_sale_item (report_exempt_sale_id);

CREATE INDEX ix_comm_report_summary_Committee_id ON comm_report_summary (Committee_id);
CREATE INDEX ix_comm_report_summary_Report_id ON comm_report_summary (Report_id);

CREATE INDEX ix_comm_report_sum_report_id ON comm_report_sum (report_id);

CREATE INDEX ix_audit_report_Committee_id ON audit_report (Committee_id);
CREATE INDEX ix_audit_report_Report_id ON audit_report (Report_id);

-- A report's findings are read, deleted and rewritten by their audit alone, tens of thousands at
-- every rebuild of a large quarter: nothing looks one up by its book row or by Group_id (which
-- nothing writes), so those columns carry no index.
CREATE INDEX ix_audit_items_audit_id ON audit_items (audit_id);

CREATE INDEX ix_report_cover_original_id ON report_cover (original_id);
CREATE INDEX ix_report_cover_Report_id ON report_cover (Report_id);
CREATE INDEX ix_report_cover_Original_Name_id ON report_cover (Original_Name_id);
CREATE INDEX ix_report_cover_Name_ID ON report_cover (Name_ID);

CREATE INDEX ix_report_officer_original_id ON report_officer (original_id);
CREATE INDEX ix_report_officer_Report_id ON report_officer (Report_id);
CREATE INDEX ix_report_officer_Original_Name_id ON report_officer (Original_Name_id);

CREATE INDEX ix_report_account_original_id ON report_account (original_id);
CREATE INDEX ix_report_account_Report_id ON report_account (Report_id);
CREATE INDEX ix_report_account_Original_Name_id ON report_account (Original_Name_id);

CREATE INDEX ix_report_summary_Report_id ON report_summary (Report_id);

-- The copies of a report's receipts and expenditures are read by their report, their book rows
-- and names, and by the debt they pay; their other links are carried, not looked up, and an index
-- on each would be written and deleted with every row of every rebuild.
CREATE INDEX ix_report_receipt_original_id ON report_receipt (original_id);
CREATE INDEX ix_report_receipt_Report_id ON report_receipt (Report_id);
CREATE INDEX ix_report_receipt_Original_Name_id ON report_receipt (Original_Name_id);
CREATE INDEX ix_report_receipt_debt_link ON report_receipt (debt_link);

CREATE INDEX ix_report_receipt_endorser_original_id ON report_receipt_endorser (original_id);
CREATE INDEX ix_report_receipt_endorser_Report_id ON report_receipt_endorser (Report_id);
CREATE INDEX ix_report_receipt_endorser_Original_Name_id ON report_receipt_endorser (Original_Name_id);
CREATE INDEX ix_report_receipt_endorser_report_receipt_id ON report_receipt_endorser (report_receipt_id);
CREATE INDEX ix_report_receipt_endorser_original_receipt_id ON report_receipt_endorser (original_receipt_id);

CREATE INDEX ix_report_gns_original_id ON report_gns (original_id);
CREATE INDEX ix_report_gns_Report_id ON report_gns (Report_id);
CREATE INDEX ix_report_gns_Original_Name_id ON report_gns (Original_Name_id);

CREATE INDEX ix_report_gns_item_original_id ON report_gns_item (original_id);
CREATE INDEX ix_report_gns_item_Report_id ON report_gns_item (Report_id);
CREATE INDEX ix_report_gns_item_Report_GnS_ID ON report_gns_item (Report_GnS_ID);
CREATE INDEX ix_report_gns_item_Original_GnS_ID ON report_gns_item (Original_GnS_ID);

CREATE INDEX ix_report_expenditure_original_id ON report_expenditure (original_id);
CREATE INDEX ix_report_expenditure_Report_id ON report_expenditure (Report_id);
CREATE INDEX ix_report_expenditure_Original_Name_id ON report_expenditure (Original_Name_id);
CREATE INDEX ix_report_expenditure_debt_link ON report_expenditure (debt_link);

CREATE INDEX ix_report_expenditure_item_original_id ON report_expenditure_item (original_id);
CREATE INDEX ix_report_expenditure_item_report_expenditure_id ON report_expenditure_item (report_expenditure_id);
CREATE INDEX ix_report_expenditure_item_Report_id ON report_expenditure_item (Report_id);
CREATE INDEX ix_report_expenditure_item_Original_expenditure_id ON report_expenditure_item (Original_expenditure_id);
CREATE INDEX ix_report_expenditure_item_Original_Name_id ON report_expenditure_item (Original_Name_id);

CREATE INDEX ix_report_debt_original_id ON report_debt (original_id);
CREATE INDEX ix_report_debt_Report_id ON report_debt (Report_id);
CREATE INDEX ix_report_debt_Original_Name_id ON report_debt (Original_Name_id);

CREATE INDEX ix_report_debt_item_original_id ON report_debt_item (original_id);
CREATE INDEX ix_report_debt_item_Report_debt_id ON report_debt_item (Report_debt_id);
CREATE INDEX ix_report_debt_item_Report_id ON report_debt_item (Report_id);
CREATE INDEX ix_report_debt_item_Original_debt_id ON report_debt_item (Original_debt_id);
CREATE INDEX ix_report_debt_item_Original_Name_id ON report_debt_item (Original_Name_id);

CREATE INDEX ix_report_transfer_original_id ON report_transfer (original_id);
CREATE INDEX ix_report_transfer_Report_id ON report_transfer (Report_id);

CREATE INDEX ix_report_support_original_id ON report_support (original_id);
CREATE INDEX ix_report_support_Report_id ON report_support (Report_id);
CREATE INDEX ix_report_support_Original_Name_id ON report_support (Original_Name_id);

CREATE INDEX ix_report_exempt_sale_original_id ON report_exempt_sale (original_id);
CREATE INDEX ix_report_exempt_sale_Report_id ON report_exempt_sale (Report_id);

CREATE INDEX ix_report_name_original_id ON report_name (original_id);
CREATE INDEX ix_report_name_Report_id ON report_name (Report_id);

CREATE INDEX ix_1998_Report_Cover_report_id ON "1998_Report_Cover" (report_id);
CREATE INDEX ix_1998_Report_Cover_original_name_id ON "1998_Report_Cover" (original_name_id);
CREATE INDEX ix_1998_Report_Cover_name_id ON "1998_Report_Cover" (name_id);

CREATE INDEX ix_1998_Report_Account_report_id ON "1998_Report_Account" (report_id);
CREATE INDEX ix_1998_Report_Account_original_name_id ON "1998_Report_Account" (original_name_id);

CREATE INDEX ix_1998_Report_Summary_report_id ON "1998_Report_Summary" (report_id);

CREATE INDEX ix_1998_Report_Contributions_report_id ON "1998_Report_Contributions" (report_id);
CREATE INDEX ix_1998_Report_Contributions_original_name_id ON "1998_Report_Contributions" (original_name_id);
CREATE INDEX ix_1998_Report_Contributions_expenditure_link ON "1998_Report_Contributions" (expenditure_link);
CREATE INDEX ix_1998_Report_Contributions_receipt_link ON "1998_Report_Contributions" (receipt_link);
CREATE INDEX ix_1998_Report_Contributions_gns_link ON "1998_Report_Contributions" (gns_link);
CREATE INDEX ix_1998_Report_Contributions_debt_link ON "1998_Report_Contributions" (debt_link);

CREATE INDEX ix_1998_Report_Expenditures_report_id ON "1998_Report_Expenditures" (report_id);
CREATE INDEX ix_1998_Report_Expenditures_original_name_id ON "1998_Report_Expenditures" (original_name_id);
CREATE INDEX ix_1998_Report_Expenditures_expenditure_link ON "1998_Report_Expenditures" (expenditure_link);
CREATE INDEX ix_1998_Report_Expenditures_receipt_link ON "1998_Report_Expenditures" (receipt_link);
CREATE INDEX ix_1998_Report_Expenditures_debt_link ON "1998_Report_Expenditures" (debt_link);

CREATE INDEX ix_1998_Report_Loan_Endorsers_report_id ON "1998_Report_Loan_Endorsers" (report_id);
CREATE INDEX ix_1998_Report_Loan_Endorsers_report_receipt_id ON "1998_Report_Loan_Endorsers" (report_receipt_id);
CREATE INDEX ix_1998_Report_Loan_Endorsers_original_receipt_id ON "1998_Report_Loan_Endorsers" (original_receipt_id);
CREATE INDEX ix_1998_Report_Loan_Endorsers_original_name_id ON "1998_Report_Loan_Endorsers" (original_name_id);

CREATE INDEX ix_1998_Report_Debts_report_id ON "1998_Report_Debts" (report_id);
CREATE INDEX ix_1998_Report_Debts_original_name_id ON "1998_Report_Debts" (original_name_id);

CREATE INDEX ix_2002_Report_Cover_report_id ON "2002_Report_Cover" (report_id);
CREATE INDEX ix_2002_Report_Cover_original_name_id ON "2002_Report_Cover" (original_name_id);
CREATE INDEX ix_2002_Report_Cover_name_id ON "2002_Report_Cover" (name_id);

CREATE INDEX ix_2002_Report_Cover_Extra_report_id ON "2002_Report_Cover_Extra" (report_id);
CREATE INDEX ix_2002_Report_Cover_Extra_original_name_id ON "2002_Report_Cover_Extra" (original_name_id);

-- The summary page reads each form line's total by report and form number; the index serves every
-- read of a report's rows too. A print table is read by its report alone, so its links carry no
-- index: each one would be written and deleted with every row of every rebuild.
CREATE INDEX ix_2002_Report_Receipt_report_id_form_number ON "2002_Report_Receipt" (report_id, form_number, amount_max);
CREATE INDEX ix_2002_Report_Receipt_original_name_id ON "2002_Report_Receipt" (original_name_id);

CREATE INDEX ix_2002_Report_Receipt_Individual_report_id ON "2002_Report_Receipt_Individual" (report_id);
CREATE INDEX ix_2002_Report_Receipt_Individual_report_receipt_id ON "2002_Report_Receipt_Individual" (report_receipt_id);
CREATE INDEX ix_2002_Report_Receipt_Individual_original_receipt_id ON "2002_Report_Receipt_Individual" (original_receipt_id);
CREATE INDEX ix_2002_Report_Receipt_Individual_original_name_id ON "2002_Report_Receipt_Individual" (original_name_id);

CREATE INDEX ix_2002_Report_Expenditure_report_id_form_number ON "2002_Report_Expenditure" (report_id, form_number, amount_max);
CREATE INDEX ix_2002_Report_Expenditure_original_name_id ON "2002_Report_Expenditure" (original_name_id);

CREATE INDEX ix_2002_Report_Expenditure_Item_report_id ON "2002_Report_Expenditure_Item" (report_id);
CREATE INDEX ix_2002_Report_Expenditure_Item_report_expenditure_id ON "2002_Report_Expenditure_Item" (report_expenditure_id);
CREATE INDEX ix_2002_Report_Expenditure_Item_original_expenditure_id ON "2002_Report_Expenditure_Item" (original_expenditure_id);
CREATE INDEX ix_2002_Report_Expenditure_Item_original_name_id ON "2002_Report_Expenditure_Item" (original_name_id);

CREATE INDEX ix_2002_Report_Debt_Item_report_id ON "2002_Report_Debt_Item" (report_id);
CREATE INDEX ix_2002_Report_Debt_Item_report_debt_id ON "2002_Report_Debt_Item" (report_debt_id);
CREATE INDEX ix_2002_Report_Debt_Item_original_debt_id ON "2002_Report_Debt_Item" (original_debt_id);
CREATE INDEX ix_2002_Report_Debt_Item_original_name_id ON "2002_Report_Debt_Item" (original_name_id);

CREATE INDEX ix_2002_Report_Debt_report_id ON "2002_Report_Debt" (report_id);
CREATE INDEX ix_2002_Report_Debt_original_name_id ON "2002_Report_Debt" (original_name_id);

CREATE INDEX ix_2002_Report_Transfer_report_id ON "2002_Report_Transfer" (report_id);

CREATE INDEX ix_2002_Report_GnS_Item_report_id ON "2002_Report_GnS_Item" (report_id);
CREATE INDEX ix_2002_Report_GnS_Item_report_gns_id ON "2002_Report_GnS_Item" (report_gns_id);
CREATE INDEX ix_2002_Report_GnS_Item_original_gns_id ON "2002_Report_GnS_Item" (original_gns_id);

CREATE INDEX ix_2002_Report_GnS_report_id ON "2002_Report_GnS" (report_id);
CREATE INDEX ix_2002_Report_GnS_original_name_id ON "2002_Report_GnS" (original_name_id);

CREATE INDEX ix_2002_Report_Summary_report_id ON "2002_Report_Summary" (report_id);

CREATE INDEX ix_2002_Report_Support_report_id ON "2002_Report_Support" (report_id);
CREATE INDEX ix_2002_Report_Support_original_name_id ON "2002_Report_Support" (original_name_id);

CREATE INDEX ix_2002_Ind_Exp_Report_report_id ON "2002_Ind_Exp_Report" (report_id);
CREATE INDEX ix_2002_Ind_Exp_Report_original_name_id ON "2002_Ind_Exp_Report" (original_name_id);

CREATE INDEX ix_2002_Report_Exempt_Sale_report_id ON "2002_Report_Exempt_Sale" (report_id);

CREATE INDEX ix_2002_Report_Name_report_id ON "2002_Report_Name" (report_id);

CREATE INDEX ix_2002_48_Hour_Notice_report_id ON "2002_48_Hour_Notice" (report_id);

CREATE INDEX ix_default_elections_election_date ON default_elections (election_date);

-- The lookups are read by their code from every printed and filed row (a description, a level's
-- name, an agency code): each by its index, not a scan of the list for every row.
CREATE INDEX ix_lk_account_type_code ON lk_account_type (code);
CREATE INDEX ix_lk_admin_support_items_code ON lk_admin_support_items (code);
CREATE INDEX ix_lk_comm_level_code ON lk_comm_level (code);
CREATE INDEX ix_lk_comm_type_code ON lk_comm_type (code);
CREATE INDEX ix_lk_county_code ON lk_county (code);
CREATE INDEX ix_lk_debt_type_code ON lk_debt_type (code);
CREATE INDEX ix_lk_declaration_type_code ON lk_declaration_type (code);
CREATE INDEX ix_lk_election_type_code ON lk_election_type (code);
CREATE INDEX ix_lk_expenditure_type_code ON lk_expenditure_type (code);
CREATE INDEX ix_lk_family_relation_code ON lk_family_relation (code);
CREATE INDEX ix_lk_filing_method_code ON lk_filing_method (code);
CREATE INDEX ix_lk_filing_schedule_code ON lk_filing_schedule (code);
CREATE INDEX ix_lk_form_code ON lk_form (code);
CREATE INDEX ix_lk_fund_type_code ON lk_fund_type (code);
CREATE INDEX ix_lk_gender_code ON lk_gender (code);
CREATE INDEX ix_lk_govt_level_code ON lk_govt_level (code);
CREATE INDEX ix_lk_municipality_code ON lk_municipality (code);
CREATE INDEX ix_lk_name_type_code ON lk_name_type (code);
CREATE INDEX ix_lk_office_code ON lk_office (code);
CREATE INDEX ix_lk_office_sought_code ON lk_office_sought (code);
CREATE INDEX ix_lk_pac_category_code ON lk_pac_category (code);
CREATE INDEX ix_lk_pac_type_code ON lk_pac_type (code);
CREATE INDEX ix_lk_party_code ON lk_party (code);
CREATE INDEX ix_lk_party_group_code ON lk_party_group (code);
CREATE INDEX ix_lk_party_level_code ON lk_party_level (code);
CREATE INDEX ix_lk_payment_form_code ON lk_payment_form (code);
CREATE INDEX ix_lk_purpose_type_code ON lk_purpose_type (code);
CREATE INDEX ix_lk_receipt_type_code ON lk_receipt_type (code);
CREATE INDEX ix_lk_report_type_code ON lk_report_type (code);
CREATE INDEX ix_LK_Source_Explanation_Type_code ON LK_Source_Explanation_Type (code);
CREATE INDEX ix_lk_specific_field_code ON lk_specific_field (code);
CREATE INDEX ix_lk_state_code ON lk_state (code);
CREATE INDEX ix_lk_suffix_code ON lk_suffix (code);
