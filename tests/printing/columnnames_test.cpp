// The tie between a template and its query by name: every template of the three form versions
// and the data lists against the SQL that fills it, filled and blank, run on the fixture's books.
// A form's template binds its query's columns by position; here each column's name as SQLite
// gives it must be the template's declared name, so two columns swapped in either are caught. The
// data lists bind by name: each list gives every column the template declares but those it has no
// value for.
#include "Forms1998Fixture.h"
#include "Forms2007Fixture.h"

#include "DataListQuery.h"
#include "ReportTemplate.h"
#include "clsForm1998.h"
#include "clsForm2002.h"
#include "clsForm2007.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

using namespace twtest;
using tw::report::ReportTemplate;

namespace {

// Where only the column's place ties it to the query. Where the SQL gives a column no name of its
// own (an expression without an alias), the template's name stands: "place name". Where the SQL's
// name cannot be the template's, because the query gives one name twice (the same column of two
// rows or tables, as the summary's period and cycle), the template's name differs from it:
// "place name (SQL's name)". Each template (folder/file) with every such column, place from 1,
// filled or blank alike. Letter case aside, every other column of every template is named as its
// query names it.
const std::map<QString, QString> kByPlaceOnly{
    {"1998/1998_QV_Disclosure.twt", "5 Contribution_Count; 6 Expenditure_Count; 7 Loan_Proceed_Count; 8 Loan_Repayment_Count; 9 Debt_Count"},
    {"1998/Accounts.twt", "1 flag"},
    {"1998/Contributions.twt", "5 sort_name; 6 line_id (unique_id); 7 name; 8 street1; 9 street2; 10 city; 11 state; 12 zip; 13 phone; 14 phone_ext; 15 name_tav_id; 16 occupation; 17 employer; 22 sum_to_date"},
    {"1998/Cover.twt", "1 is_amendment; 15 comm_type_letter; 44 account_id (unique_id); 45 account_name (name); 46 account_street1 (street1); 47 account_street2 (street2); 48 account_city (city); 49 account_state (state); 50 account_zip (zip)"},
    {"1998/Expenditures.twt", "5 sort_name (name_sort); 6 line_id (unique_id); 15 name_tav_id (tav_id)"},
    {"1998/LoanEndorsers.twt", "1 loan_id (original_receipt_id)"},
    {"1998/LoanProceeds.twt", "4 loan_id (Original_id); 20 e_name (name); 21 e_street1 (street1); 22 e_street2 (street2); 23 e_city (city); 24 e_state (state); 25 e_zip (zip); 26 e_phone (phone); 27 e_phone_ext (phone_ext); 28 e_is_amount (is_amount); 29 e_amount (amount); 30 e_share (share); 31 e_occupation (occupation); 32 e_employer (employer)"},
    {"1998/Summary.twt", "4 rp_begin_balance (begin_balance); 5 rp_rec_individual (rec_individual); 6 rp_rec_aggregate (rec_aggregate); 7 rp_rec_individual_total (rec_individual_total); 8 rp_rec_party_cont (rec_party_cont); 9 rp_rec_committee_cont (rec_Committee_cont); 10 rp_rec_cont_total (rec_cont_total); 11 rp_rec_loan_proceeds (rec_loan_proceeds); 12 rp_rec_interest (rec_interest); 13 rp_rec_refunds (rec_refunds); 14 rp_rec_total (rec_total); 15 rp_exp_operating (exp_operating); 16 rp_exp_committee_cont (exp_committee_cont); 17 rp_exp_coordinated (exp_coordinated); 18 rp_exp_loan_repayments (exp_loan_repayments); 19 rp_exp_total (exp_total); 20 rp_end_balance (end_balance); 21 ec_begin_balance (begin_balance); 22 ec_rec_individual (rec_individual); 23 ec_rec_aggregate (rec_aggregate); 24 ec_rec_individual_total (rec_individual_total); 25 ec_rec_party_cont (rec_party_cont); 26 ec_rec_committee_cont (rec_Committee_cont); 27 ec_rec_cont_total (rec_cont_total); 28 ec_rec_loan_proceeds (rec_loan_proceeds); 29 ec_rec_interest (rec_interest); 30 ec_rec_refunds (rec_refunds); 31 ec_rec_total (rec_total); 32 ec_exp_operating (exp_operating); 33 ec_exp_committee_cont (exp_committee_cont); 34 ec_exp_coordinated (exp_coordinated); 35 ec_exp_loan_repayments (exp_loan_repayments); 36 ec_exp_total (exp_total); 37 ec_end_balance (end_balance)"},
    {"2002/2003_FED_Disclosure.twt", "4 Form_4200; 5 Form_1710"},
    {"2002/2003_QV_Disclosure.twt", "5 Form_1205; 6 Form_1210; 7 Form_1220; 8 Form_1230; 9 Form_1240; 10 Form_1250; 11 Form_1260; 12 Form_1310; 13 Form_1320; 14 Form_1330; 15 Form_1410; 16 Form_1420; 17 Form_1430; 18 Form_1440; 19 Form_1510; 20 Form_1610; 21 Form_1620; 22 Form_1710; 23 Form_1720"},
    {"2002/2003_QV_Informational.twt", "5 Form_1205; 6 Form_1210; 7 Form_1220; 8 Form_1230; 9 Form_1240; 10 Form_1250; 11 Form_1260; 12 Form_1310; 13 Form_1320; 14 Form_1330; 15 Form_1410; 16 Form_1420; 17 Form_1430; 18 Form_1440; 19 Form_1510; 20 Form_1610; 21 Form_1620; 22 Form_1710; 23 Form_1720"},
    {"2002/kdf-1000.twt", "1 amendment; 1 amendment (is_amendment); 19 comm_type_kd (KD_code); 20 fund_type_kd (KD_code)"},
    {"2002/kdf-1100.twt", "1 amendment (is_amendment); 1 amendment; 6 rp_begin_balance (begin_balance); 7 rp_rec_aggregate (rec_aggregate); 8 rp_rec_individual (rec_individual); 9 rp_rec_party_cont (rec_party_cont); 10 rp_rec_committee_cont (rec_Committee_cont); 11 rp_rec_loan_proceeds (rec_loan_proceeds); 12 rp_rec_refunds (rec_refunds); 13 rp_rec_interest (rec_interest); 14 rp_rec_nfp_cont (rec_nfp_cont); 15 rp_rec_outside_source (rec_outside_source); 16 rp_rec_gns_cont (rec_gns_cont); 17 rp_rec_total (rec_total); 18 rp_exp_operating (exp_operating); 19 rp_exp_committee_cont (exp_committee_cont); 20 rp_exp_coordinated (exp_coordinated); 21 rp_exp_loan_repayments (exp_loan_repayments); 22 rp_exp_refunds (exp_refunds); 23 rp_exp_inkind (exp_inkind); 24 rp_exp_total (exp_total); 25 rp_end_balance (end_balance); 26 rp_add_nonmonetary_gifts (add_nonmonetary_gifts); 27 rp_add_outstanding_loans (add_outstanding_loans); 28 rp_add_debts_by_comm (add_debts_by_comm); 29 rp_add_debts_to_comm (add_debts_to_comm); 30 rp_add_account_transfers (add_account_transfers); 31 rp_add_admin_support (add_admin_support); 32 rp_add_forgiven_loans (add_forgiven_loans); 33 rp_add_48hr_notice_sum (add_48hr_notice_sum); 34 ec_begin_balance (begin_balance); 35 ec_rec_aggregate (rec_aggregate); 36 ec_rec_individual (rec_individual); 37 ec_rec_party_cont (rec_party_cont); 38 ec_rec_committee_cont (rec_Committee_cont); 39 ec_rec_loan_proceeds (rec_loan_proceeds); 40 ec_rec_refunds (rec_refunds); 41 ec_rec_interest (rec_interest); 42 ec_rec_nfp_cont (rec_nfp_cont); 43 ec_rec_outside_source (rec_outside_source); 44 ec_rec_gns_cont (rec_gns_cont); 45 ec_rec_total (rec_total); 46 ec_exp_operating (exp_operating); 47 ec_exp_committee_cont (exp_committee_cont); 48 ec_exp_coordinated (exp_coordinated); 49 ec_exp_loan_repayments (exp_loan_repayments); 50 ec_exp_refunds (exp_refunds); 51 ec_exp_inkind (exp_inkind); 52 ec_exp_total (exp_total); 53 ec_end_balance (end_balance); 54 ec_add_nonmonetary_gifts (add_nonmonetary_gifts); 55 ec_add_outstanding_loans (add_outstanding_loans); 56 ec_add_debts_by_comm (add_debts_by_comm); 57 ec_add_debts_to_comm (add_debts_to_comm); 58 ec_add_account_transfers (add_account_transfers); 59 ec_add_admin_support (add_admin_support); 60 ec_add_forgiven_loans (add_forgiven_loans); 61 ec_add_48hr_notice_sum (add_48hr_notice_sum); 62 rp_rec_legal_expense_other (rec_legal_expense_other); 63 rp_rec_exempt_sale (rec_exempt_sale); 64 rp_exp_aggregated_non_media (exp_aggregated_non_media); 65 rp_exp_interest_paid (exp_interest_paid); 66 ec_rec_legal_expense_other (rec_legal_expense_other); 67 ec_rec_exempt_sale (rec_exempt_sale); 68 ec_exp_aggregated_non_media (exp_aggregated_non_media); 69 ec_exp_interest_paid (exp_interest_paid)"},
    {"2002/kdf-1205.twt", "1 flag"},
    {"2002/kdf-1210.twt", "1 flag"},
    {"2002/kdf-1220.twt", "1 flag"},
    {"2002/kdf-1230.twt", "1 flag; 16 comm_type_kd (KD_code); 17 comm_level_kd (KD_code)"},
    {"2002/kdf-1240.twt", "1 flag; 16 comm_type_kd (KD_code); 17 comm_level_kd (KD_code)"},
    {"2002/kdf-1250.twt", "1 flag"},
    {"2002/kdf-1260.twt", "1 flag; 17 event_description (description); 20 event_amount (amount)"},
    {"2002/kdf-1310.twt", "1 flag; 4 type_code; 18 comm_level_kd (KD_code)"},
    {"2002/kdf-1320.twt", "1 flag; 16 comm_type_kd (KD_code); 17 comm_level_kd (KD_code)"},
    {"2002/kdf-1330.twt", "1 flag; 16 comm_type_kd (KD_code); 17 comm_level_kd (KD_code); 20 gift_type_kd (KD_code)"},
    {"2002/kdf-1410.twt", "1 flag; 28 e_name (name); 29 e_is_us (is_us); 30 e_street1 (street1); 31 e_street2 (street2); 32 e_country (country); 33 e_postal (postal); 34 e_city (city); 35 e_state (state); 36 e_zip (zip); 37 e_phone (phone); 38 e_phone_ext (phone_ext); 39 e_profession (profession); 40 e_employers_name (employers_name); 41 e_share (share); 42 e_amount (amount)"},
    {"2002/kdf-1420.twt", "1 flag"},
    {"2002/kdf-1430.twt", "1 flag"},
    {"2002/kdf-1440.twt", "1 flag; 23 e_name (name); 24 e_is_us (is_us); 25 e_street1 (street1); 26 e_street2 (street2); 27 e_country (country); 28 e_postal (postal); 29 e_city (city); 30 e_state (state); 31 e_zip (zip); 32 e_phone (phone); 33 e_phone_ext (phone_ext); 34 e_profession (profession); 35 e_employers_name (employers_name); 36 e_amount (amount); 37 e_sum_to_date (sum_to_date); 38 e_name_2 (name2); 39 e_is_us_2 (is_us2); 40 e_street1_2 (street1_2); 41 e_street2_2 (street2_2); 42 e_country_2 (country2); 43 e_postal_2 (postal2); 44 e_city_2 (city2); 45 e_state_2 (state2); 46 e_zip_2 (zip2); 47 e_phone_2 (phone2); 48 e_phone_ext_2 (phone_ext2); 49 e_profession_2 (profession2); 50 e_employers_name_2 (employers_name2); 51 e_amount_2 (amount2); 52 e_sum_to_date_2 (sum_to_date2)"},
    {"2002/kdf-1510.twt", "1 flag; 16 name_type_kd (KD_code)"},
    {"2002/kdf-1610.twt", "1 flag; 21 item_date1 (trans_date); 22 item_amount1 (amount); 23 item_description1 (description); 24 item_name1 (name); 25 item_is_us1 (is_us); 26 item_street11 (street1); 27 item_street21 (street2); 28 item_country1 (country); 29 item_postal1 (postal); 30 item_city1 (city); 31 item_state1 (state); 32 item_zip1 (zip); 33 item_phone1 (phone); 34 item_phone_ext1 (phone_ext); 35 item_date2 (Trans_Date2); 36 item_amount2 (Amount2); 37 item_description2 (Description2); 38 item_name2 (Name2); 39 item_is_us2 (Is_US2); 40 item_street12 (Street1_2); 41 item_street22 (Street2_2); 42 item_country2 (Country2); 43 item_postal2 (Postal2); 44 item_city2 (City2); 45 item_state2 (State2); 46 item_zip2 (Zip2); 47 item_phone2 (Phone2); 48 item_phone_ext2 (Phone_Ext2)"},
    {"2002/kdf-1620.twt", "1 flag; 21 item_date1 (trans_date); 22 item_amount1 (amount); 23 item_description1 (description); 24 item_date2 (Trans_Date2); 25 item_amount2 (Amount2); 26 item_description2 (Description2); 27 item_date3 (Trans_Date3); 28 item_amount3 (Amount3); 29 item_description3 (Description3); 30 item_date4 (Trans_Date4); 31 item_amount4 (Amount4); 32 item_description4 (Description4); 33 item_date5 (Trans_Date5); 34 item_amount5 (Amount5); 35 item_description5 (Description5)"},
    {"2002/kdf-1710.twt", "1 flag"},
    {"2002/kdf-1720.twt", "1 flag"},
    {"2002/kdf-2100A.twt", "1 IsAmendment; 2 IDNumber; 3 CommitteeName; 4 CommitteeStreet1; 5 CommitteeStreet2; 6 CommitteeCity; 7 CommitteeState; 8 CommitteeZip; 9 CommitteePhone; 10 CommitteePhoneExt; 11 OrganizeDate; 12 IsPrimaryCommittee; 13 CandidateIDNumber; 14 CandidateName; 15 CandidateStreet1; 16 CandidateStreet2; 17 CandidateCity; 18 CandidateState; 19 CandidateZip; 20 Party; 21 OfficeSought; 22 Jurisdiction; 23 TreasurerName; 24 TreasurerStreet1; 25 TreasurerStreet2; 26 TreasurerCity; 27 TreasurerState; 28 TreasurerZip; 29 TreasurerPhone; 30 TreasurerPhoneExt; 31 TreasurerEmail; 32 CustodianName; 33 CustodianStreet1; 34 CustodianStreet2; 35 CustodianCity; 36 CustodianState; 37 CustodianZip; 38 CustodianPhone; 39 CustodianPhoneExt; 40 CustodianEmail; 41 AssistantAmendCode; 42 AssistantName; 43 AssistantStreet1; 44 AssistantStreet2; 45 AssistantCity; 46 AssistantState; 47 AssistantZip; 48 AssistantPhone; 49 AssistantPhoneExt; 50 AssistantEmail; 51 AccountAmendCode; 52 FinName; 53 Purpose; 54 AccountCode; 55 AccountType; 56 CertDate"},
    {"2002/kdf-2100B.twt", "1 IsAmendment; 2 IDNumber; 3 CommitteeName; 4 CommitteeStreet1; 5 CommitteeStreet2; 6 CommitteeCity; 7 CommitteeState; 8 CommitteeZip; 9 CommitteePhone; 10 CommitteePhoneExt; 11 OrganizeDate; 12 IsPrimaryCommittee; 13 IsFundraiserCommittee; 14 EventName; 15 EventLocation; 16 Candidate1IDNumber; 17 Candidate1Name; 18 Candidate1Street1; 19 Candidate1Street2; 20 Candidate1City; 21 Candidate1State; 22 Candidate1Zip; 23 Party1; 24 OfficeSought1; 25 Jurisdiction1; 26 PrecentageShare1; 27 Candidate2IDNumber; 28 Candidate2Name; 29 Candidate2Street1; 30 Candidate2Street2; 31 Candidate2City; 32 Candidate2State; 33 Candidate2Zip; 34 Party2; 35 OfficeSought2; 36 Jurisdiction2; 37 PrecentageShare2; 38 TreasurerName; 39 TreasurerStreet1; 40 TreasurerStreet2; 41 TreasurerCity; 42 TreasurerState; 43 TreasurerZip; 44 TreasurerPhone; 45 TreasurerPhoneExt; 46 TreasurerEmail; 47 CustodianName; 48 CustodianStreet1; 49 CustodianStreet2; 50 CustodianCity; 51 CustodianState; 52 CustodianZip; 53 CustodianPhone; 54 CustodianPhoneExt; 55 CustodianEmail; 56 AssistantAmendCode; 57 AssistantName; 58 AssistantStreet1; 59 AssistantStreet2; 60 AssistantCity; 61 AssistantState; 62 AssistantZip; 63 AssistantPhone; 64 AssistantPhoneExt; 65 AssistantEmail; 66 AccountAmendCode; 67 FinName; 68 Purpose; 69 AccountCode; 70 AccountType"},
    {"2002/kdf-2100C.twt", "1 IsAmendment; 2 IDNumber; 3 CommitteeName; 4 CommitteeStreet1; 5 CommitteeStreet2; 6 CommitteeCity; 7 CommitteeState; 8 CommitteeZip; 9 CommitteePhone; 10 CommitteePhoneExt; 11 OrganizeDate; 12 PartyType; 13 PartyName; 14 TreasurerName; 15 TreasurerStreet1; 16 TreasurerStreet2; 17 TreasurerCity; 18 TreasurerState; 19 TreasurerZip; 20 TreasurerPhone; 21 TreasurerPhoneExt; 22 TreasurerEmail; 23 CustodianName; 24 CustodianStreet1; 25 CustodianStreet2; 26 CustodianCity; 27 CustodianState; 28 CustodianZip; 29 CustodianPhone; 30 CustodianPhoneExt; 31 CustodianEmail; 32 AssistantAmendCode; 33 AssistantName; 34 AssistantStreet1; 35 AssistantStreet2; 36 AssistantCity; 37 AssistantState; 38 AssistantZip; 39 AssistantPhone; 40 AssistantPhoneExt; 41 AssistantEmail; 42 AccountAmendCode; 43 FinName; 44 Purpose; 45 AccountCode; 46 AccountType; 47 CertDate"},
    {"2002/kdf-2100D.twt", "1 IsAmendment; 2 IDNumber; 3 CommitteeName; 4 CommitteeStreet1; 5 CommitteeStreet2; 6 CommitteeCity; 7 CommitteeState; 8 CommitteeZip; 9 CommitteePhone; 10 CommitteePhoneExt; 11 OrganizeDate; 12 CategoryCode; 13 PACType; 14 PACTypeDefinition; 15 MemberDefinition; 16 ConnectedOrgName; 17 ConnectedOrgStreet1; 18 ConnectedOrgStreet2; 19 ConnectedOrgCity; 20 ConnectedOrgState; 21 ConnectedOrgZip; 22 ConnectedOrgPhone; 23 ConnectedOrgPhoneExt; 24 ConnectedOrgRelation; 25 TreasurerName; 26 TreasurerStreet1; 27 TreasurerStreet2; 28 TreasurerCity; 29 TreasurerState; 30 TreasurerZip; 31 TreasurerPhone; 32 TreasurerPhoneExt; 33 TreasurerEmail; 34 CustodianName; 35 CustodianStreet1; 36 CustodianStreet2; 37 CustodianCity; 38 CustodianState; 39 CustodianZip; 40 CustodianPhone; 41 CustodianPhoneExt; 42 CustodianEmail; 43 AssistantAmendCode; 44 AssistantName; 45 AssistantStreet1; 46 AssistantStreet2; 47 AssistantCity; 48 AssistantState; 49 AssistantZip; 50 AssistantPhone; 51 AssistantPhoneExt; 52 AssistantEmail; 53 AccountAmendCode; 54 FinName; 55 Purpose; 56 AccountCode; 57 AccountType; 58 CertDate"},
    {"2002/kdf-2100E.twt", "1 IsAmendment; 2 IDNumber; 3 CommitteeName; 4 CommitteeStreet1; 5 CommitteeStreet2; 6 CommitteeCity; 7 CommitteeState; 8 CommitteeZip; 9 CommitteePhone; 10 CommitteePhoneExt; 11 OrganizeDate; 12 ReferendumName; 13 ReferendumDate; 14 DeclarationCode; 15 TreasurerName; 16 TreasurerStreet1; 17 TreasurerStreet2; 18 TreasurerCity; 19 TreasurerState; 20 TreasurerZip; 21 TreasurerPhone; 22 TreasurerPhoneExt; 23 TreasurerEmail; 24 CustodianName; 25 CustodianStreet1; 26 CustodianStreet2; 27 CustodianCity; 28 CustodianState; 29 CustodianZip; 30 CustodianPhone; 31 CustodianPhoneExt; 32 CustodianEmail; 33 AssistantAmendCode; 34 AssistantName; 35 AssistantStreet1; 36 AssistantStreet2; 37 AssistantCity; 38 AssistantState; 39 AssistantZip; 40 AssistantPhone; 41 AssistantPhoneExt; 42 AssistantEmail; 43 AccountAmendCode; 44 FinName; 45 Purpose; 46 AccountCode; 47 AccountType; 48 CertDate"},
    {"2002/kdf-2210.twt", "1 is_entry; 2 entry_1; 3 entry_2; 4 entry_3; 5 entry_4; 6 entry_5; 7 entry_6; 8 entry_7; 9 entry_8; 10 entry_9; 11 entry_10; 12 entry_11; 13 entry_12; 14 entry_13; 15 entry_14; 16 entry_15; 17 entry_16; 18 entry_17; 19 entry_18; 20 entry_19; 21 entry_20; 22 entry_21; 23 entry_22; 24 entry_23; 25 entry_24; 26 entry_25; 27 entry_26; 28 entry_27; 29 entry_28; 30 entry_29; 31 entry_30; 32 entry_31; 33 entry_32; 34 entry_33; 35 entry_34; 36 entry_35; 37 entry_36; 38 entry_37; 39 entry_38; 40 entry_39; 41 entry_40; 42 entry_41; 43 entry_42; 44 entry_43; 45 entry_44; 46 entry_45; 47 entry_46; 48 entry_47; 49 entry_48; 50 entry_49; 51 entry_50; 52 entry_51; 53 entry_52; 54 entry_53; 55 entry_54; 56 entry_55; 57 entry_56; 58 entry_57; 59 entry_58; 60 entry_59; 61 entry_60; 62 entry_61; 63 entry_62; 64 entry_63; 65 entry_64; 66 entry_65; 67 entry_66; 68 entry_67; 69 entry_68; 70 entry_69; 71 entry_70; 72 entry_71; 73 entry_72; 74 entry_73; 75 entry_74; 76 entry_75; 77 entry_76"},
    {"2002/kdf-2220.twt", "1 is_entry; 2 entry_1; 3 entry_2; 4 entry_3; 5 entry_4; 6 entry_5; 7 entry_6; 8 entry_7; 9 entry_8; 10 entry_9; 11 entry_10; 12 entry_11; 13 entry_12; 14 entry_13; 15 entry_14; 16 entry_15; 17 entry_16; 18 entry_17; 19 entry_18; 20 entry_19; 21 entry_20; 22 entry_21; 23 entry_22; 24 entry_23; 25 entry_24; 26 entry_25; 27 entry_26; 28 entry_27; 29 entry_28; 30 entry_29; 31 entry_30; 32 entry_31; 33 entry_32; 34 entry_33; 35 entry_34; 36 entry_35; 37 entry_36; 38 entry_37; 39 entry_38; 40 entry_39; 41 entry_40; 42 entry_41; 43 entry_42; 44 entry_43; 45 entry_44; 46 entry_45; 47 entry_46; 48 entry_47; 49 entry_48; 50 entry_49; 51 entry_50; 52 entry_51; 53 entry_52; 54 entry_53; 55 entry_54; 56 entry_55; 57 entry_56; 58 entry_57; 59 entry_58; 60 entry_59; 61 entry_60"},
    {"2002/kdf-2510.twt", "1 flag"},
    {"2002/kdf-2520.twt", "1 flag; 2 is_amendment; 6 comm_type_letter; 17 line_number; 33 declaration"},
    {"2002/kdf-2530.twt", "1 amendment; 1 amendment (is_amendment); 19 comm_type_kd (KD_code); 20 fund_type_kd (KD_code)"},
    {"2002/kdf-2540.twt", "1 amendment (is_amendment); 1 amendment; 6 rp_rec_aggregate (rec_aggregate); 7 rp_rec_individual (rec_individual); 8 rp_rec_party_cont (rec_party_cont); 9 rp_rec_committee_cont (rec_Committee_cont); 10 rp_rec_loan_proceeds (rec_loan_proceeds); 11 rp_rec_refunds (rec_refunds); 12 rp_rec_interest (rec_interest); 13 rp_rec_nfp_cont (rec_nfp_cont); 14 rp_rec_outside_source (rec_outside_source); 15 rp_rec_gns_cont (rec_gns_cont); 16 rp_rec_total (rec_total); 17 rp_exp_operating (exp_operating); 18 rp_exp_committee_cont (exp_committee_cont); 19 rp_exp_coordinated (exp_coordinated); 20 rp_exp_loan_repayments (exp_loan_repayments); 21 rp_exp_refunds (exp_refunds); 22 rp_exp_inkind (exp_inkind); 23 rp_exp_total (exp_total); 24 rp_add_nonmonetary_gifts (add_nonmonetary_gifts); 25 rp_add_outstanding_loans (add_outstanding_loans); 26 rp_add_debts_by_comm (add_debts_by_comm); 27 rp_add_debts_to_comm (add_debts_to_comm); 28 rp_add_account_transfers (add_account_transfers); 29 rp_add_admin_support (add_admin_support); 30 rp_add_forgiven_loans (add_forgiven_loans); 31 rp_add_48hr_notice_sum (add_48hr_notice_sum); 32 rp_rec_legal_expense_other (rec_legal_expense_other); 33 rp_rec_exempt_sale (rec_exempt_sale); 34 rp_exp_aggregated_non_media (exp_aggregated_non_media); 35 rp_exp_interest_paid (exp_interest_paid)"},
    {"2002/kdf-3100.twt", "1 committee_id; 2 candidate_full_name; 3 treasurer_full_name; 4 m_address1; 5 m_address2; 6 m_city; 7 m_state; 8 full_zip; 9 full_phone; 10 w_extension"},
    {"2002/kdf-3200.twt", "1 committee_id; 2 candidate_full_name; 3 treasurer_full_name; 4 m_address1; 5 m_address2; 6 m_city; 7 m_state; 8 full_zip; 9 full_phone; 10 w_extension"},
    {"2002/kdf-3300.twt", "1 committee_id; 2 candidate_full_name; 3 treasurer_full_name; 4 m_address1; 5 m_address2; 6 m_city; 7 m_state; 8 full_zip; 9 full_phone; 10 w_extension"},
    {"2002/kdf-3400.twt", "1 committee_id; 2 candidate_full_name; 3 treasurer_full_name; 4 m_address1; 5 m_address2; 6 m_city; 7 m_state; 8 full_zip; 9 full_phone; 10 w_extension"},
    {"2002/kdf-3500-add.twt", "1 fin_name; 2 street1; 3 city; 4 state; 5 zip; 6 account_code; 7 account_type; 8 purpose; 9 open_date; 10 close_date; 11 balance"},
    {"2002/kdf-3500-main.twt", "1 is_amendment; 2 comm_name; 3 tav_id; 4 comm_street1; 5 comm_street2; 6 comm_city; 7 comm_state; 8 comm_zip; 9 comm_phone; 10 comm_phone_ext; 11 treasurer_name; 12 treasurer_street1; 13 treasurer_city; 14 treasurer_state; 15 treasurer_zip; 16 fin_name1; 17 fin_street1; 18 fin_city1; 19 fin_state1; 20 fin_zip1; 21 account_code1; 22 account_type1; 23 purpose1; 24 fin_name2; 25 fin_street2; 26 fin_city2; 27 fin_state2; 28 fin_zip2; 29 account_code2"},
    {"2002/kdf-3500.twt", "1 committee_id; 1 committee_id (unique_id); 2 main_page; 3 account_total"},
    {"2002/kdf-3600.twt", "1 committee_id; 2 candidate_full_name; 3 treasurer_full_name; 4 m_address1; 5 m_address2; 6 m_city; 7 m_state; 8 full_zip; 9 full_phone; 10 w_extension"},
    {"2002/kdf-3700.twt", "1 committee_id; 2 candidate_full_name; 3 treasurer_full_name; 4 m_address1; 5 m_address2; 6 m_city; 7 m_state; 8 full_zip; 9 full_phone; 10 w_extension"},
    {"2002/kdf-3800.twt", "1 committee_id; 1 committee_id (unique_id); 2 candidate_full_name; 3 m_address1; 4 m_address2; 5 m_city; 6 m_state; 7 full_zip; 8 office_desc; 9 treasurer_full_name; 10 comm_name; 11 cand_id; 12 unused"},
    {"2002/kdf-4000.twt", "1 IsAmendment; 2 CommitteeName; 3 IDNumber; 4 CommitteeStreet1; 5 CommitteeStreet2; 6 CommitteeCity; 7 CommitteeState; 8 CommitteeZip; 9 CommitteePhone; 10 CommitteePhoneExt; 11 OrganizeDate; 12 ConnectedOrgName; 13 FederalIDNumber; 14 ConnectedOrgStreet1; 15 ConnectedOrgStreet2; 16 ConnectedOrgCity; 17 ConnectedOrgState; 18 ConnectedOrgZip; 19 ConnectedOrgPhone; 20 ConnectedOrgPhoneExt; 21 ConnectedOrgRelation; 22 ConnectedOrgType; 23 TreasurerName; 24 TreasurerStreet1; 25 TreasurerStreet2; 26 TreasurerCity; 27 TreasurerState; 28 TreasurerZip; 29 TreasurerPhone; 30 TreasurerPhoneExt; 31 TreasurerEmail; 32 CustodianName; 33 CustodianStreet1; 34 CustodianStreet2; 35 CustodianCity; 36 CustodianState; 37 CustodianZip; 38 CustodianPhone; 39 CustodianPhoneExt; 40 CustodianEmail; 41 AssistantAmendCode; 42 AssistantName; 43 AssistantStreet1; 44 AssistantStreet2; 45 AssistantCity; 46 AssistantState; 47 AssistantZip; 48 AssistantPhone; 49 AssistantPhoneExt; 50 AssistantEmail; 51 AccountAmendCode; 52 FinName; 53 Purpose; 54 AccountCode; 55 AccountType"},
    {"2002/kdf-4100.twt", "18 state_contributions"},
    {"2002/kdf-4200.twt", "1 flag; 16 comm_type_kd (KD_code); 17 comm_level_kd (KD_code)"},
    {"2002/kdf-6100.twt", "1 unique_id; 2 comm_name; 3 lender_full_name; 4 trans_date; 5 Lending_source; 6 amount; 7 ENDORSER_LIST; 8 Loan_period; 9 rate; 10 purpose"},
    {"2002/kdf-6200.twt", "1 unique_id; 2 lender_full_name; 3 comm_name; 4 original_date; 5 original_amount; 6 amount"},
    {"2002/kdf-6300.twt", "1 unique_id; 2 lender_full_name; 3 amount; 4 comm_name; 5 AccountOwnerName; 6 IsPaymentDraft"},
    {"2007/2007_Electioneering_Report.twt", "3 Form_2320; 4 Form_2330; 5 Form_2340"},
    {"2007/2007_FED_Disclosure.twt", "4 Form_4200; 5 Form_1710"},
    {"2007/2007_Independent_Expenditure_Report.twt", "3 Form_2210B; 4 Form_2210C"},
    {"2007/2007_QV_Disclosure.twt", "5 Form_1205; 6 Form_1210; 7 Form_1215; 8 Form_1220; 9 Form_1230; 10 Form_1240; 11 Form_1250; 12 Form_1260; 13 Form_1265; 14 Form_1270; 15 Form_1310; 16 Form_1315; 17 Form_1320; 18 Form_1330; 19 Form_1410; 20 Form_1420; 21 Form_1430; 22 Form_1440; 23 Form_1510; 24 Form_1610; 25 Form_1620; 26 Form_1710; 27 Form_1720"},
    {"2007/kdf-1000.twt", "1 amendment; 1 amendment (is_amendment); 19 comm_type_kd (KD_code); 20 fund_type_kd (KD_code)"},
    {"2007/kdf-1100.twt", "1 amendment (is_amendment); 1 amendment; 6 rp_begin_balance (begin_balance); 7 rp_rec_aggregate (rec_aggregate); 8 rp_rec_individual (rec_individual); 9 rp_rec_party_cont (rec_party_cont); 10 rp_rec_committee_cont (rec_Committee_cont); 11 rp_rec_loan_proceeds (rec_loan_proceeds); 12 rp_rec_refunds (rec_refunds); 13 rp_rec_interest (rec_interest); 14 rp_rec_nfp_cont (rec_nfp_cont); 15 rp_rec_outside_source (rec_outside_source); 16 rp_rec_legal_expense_other (rec_legal_expense_other); 17 rp_rec_exempt_sale (rec_exempt_sale); 18 rp_rec_total (rec_total); 19 rp_exp_operating (exp_operating); 20 rp_exp_committee_cont (exp_committee_cont); 21 rp_exp_coordinated (exp_coordinated); 22 rp_exp_aggregated_non_media (exp_aggregated_non_media); 23 rp_exp_loan_repayments (exp_loan_repayments); 24 rp_exp_refunds (exp_refunds); 25 rp_exp_inkind (exp_inkind); 26 rp_exp_total (exp_total); 27 rp_end_balance (end_balance); 28 rp_add_nonmonetary_gifts (add_nonmonetary_gifts); 29 rp_add_outstanding_loans (add_outstanding_loans); 30 rp_add_debts_by_comm (add_debts_by_comm); 31 rp_add_debts_to_comm (add_debts_to_comm); 32 rp_add_account_transfers (add_account_transfers); 33 rp_add_admin_support (add_admin_support); 34 rp_add_forgiven_loans (add_forgiven_loans); 35 rp_add_48hr_notice_sum (add_48hr_notice_sum); 36 rp_add_contributions_to_refund (add_contributions_to_refund); 37 ec_begin_balance (begin_balance); 38 ec_rec_aggregate (rec_aggregate); 39 ec_rec_individual (rec_individual); 40 ec_rec_party_cont (rec_party_cont); 41 ec_rec_committee_cont (rec_Committee_cont); 42 ec_rec_loan_proceeds (rec_loan_proceeds); 43 ec_rec_refunds (rec_refunds); 44 ec_rec_interest (rec_interest); 45 ec_rec_nfp_cont (rec_nfp_cont); 46 ec_rec_outside_source (rec_outside_source); 47 ec_rec_legal_expense_other (rec_legal_expense_other); 48 ec_rec_exempt_sale (rec_exempt_sale); 49 ec_rec_total (rec_total); 50 ec_exp_operating (exp_operating); 51 ec_exp_committee_cont (exp_committee_cont); 52 ec_exp_coordinated (exp_coordinated); 53 ec_exp_aggregated_non_media (exp_aggregated_non_media); 54 ec_exp_loan_repayments (exp_loan_repayments); 55 ec_exp_refunds (exp_refunds); 56 ec_exp_inkind (exp_inkind); 57 ec_exp_total (exp_total); 58 ec_end_balance (end_balance); 59 ec_add_nonmonetary_gifts (add_nonmonetary_gifts); 60 ec_add_outstanding_loans (add_outstanding_loans); 61 ec_add_debts_by_comm (add_debts_by_comm); 62 ec_add_debts_to_comm (add_debts_to_comm); 63 ec_add_account_transfers (add_account_transfers); 64 ec_add_admin_support (add_admin_support); 65 ec_add_forgiven_loans (add_forgiven_loans); 66 ec_add_48hr_notice_sum (add_48hr_notice_sum); 67 ec_add_contributions_to_refund (add_contributions_to_refund); 68 rp_rec_gns_cont (rec_gns_cont); 69 rp_exp_interest_paid (exp_interest_paid); 70 ec_rec_gns_cont (rec_gns_cont); 71 ec_exp_interest_paid (exp_interest_paid)"},
    {"2007/kdf-1205.twt", "1 flag"},
    {"2007/kdf-1210.twt", "1 flag"},
    {"2007/kdf-1215.twt", "1 flag; 14 reimb_name; 15 reimb_is_us (m_is_us); 16 reimb_address1 (m_address1); 17 reimb_address2 (m_address2); 18 reimb_country (m_country); 19 reimb_attn (m_attn); 20 reimb_city (m_city); 21 reimb_state (m_state); 22 reimb_zip"},
    {"2007/kdf-1220.twt", "1 flag"},
    {"2007/kdf-1230.twt", "1 flag; 16 comm_type_kd (KD_code); 17 comm_level_kd (KD_code)"},
    {"2007/kdf-1240.twt", "1 flag; 16 comm_type_kd (KD_code); 17 comm_level_kd (KD_code)"},
    {"2007/kdf-1250.twt", "1 flag"},
    {"2007/kdf-1260.twt", "1 flag; 17 event_description (description); 20 event_amount (amount)"},
    {"2007/kdf-1265.twt", "1 flag"},
    {"2007/kdf-1270.twt", "1 flag"},
    {"2007/kdf-1310.twt", "1 flag; 4 type_code; 18 comm_level_kd (KD_code)"},
    {"2007/kdf-1315.twt", "1 flag"},
    {"2007/kdf-1320.twt", "1 flag; 16 comm_type_kd (KD_code); 17 comm_level_kd (KD_code)"},
    {"2007/kdf-1330.twt", "1 flag; 16 comm_type_kd (KD_code); 17 comm_level_kd (KD_code); 20 gift_type_kd (KD_code)"},
    {"2007/kdf-1410.twt", "1 flag; 28 e_name (name); 29 e_is_us (is_us); 30 e_street1 (street1); 31 e_street2 (street2); 32 e_country (country); 33 e_postal (postal); 34 e_city (city); 35 e_state (state); 36 e_zip (zip); 37 e_phone (phone); 38 e_phone_ext (phone_ext); 39 e_profession (profession); 40 e_employers_name (employers_name); 41 e_share (share); 42 e_amount (amount)"},
    {"2007/kdf-1420.twt", "1 flag"},
    {"2007/kdf-1430.twt", "1 flag"},
    {"2007/kdf-1440.twt", "1 flag"},
    {"2007/kdf-1510.twt", "1 flag; 16 name_type_kd (KD_code)"},
    {"2007/kdf-1610.twt", "1 flag; 21 item_date1 (trans_date); 22 item_amount1 (amount); 23 item_purpose_type1 (purpose_type); 24 item_description1 (description); 25 item_name1 (name); 26 item_is_us1 (is_us); 27 item_street11 (street1); 28 item_street21 (street2); 29 item_country1 (country); 30 item_postal1 (postal); 31 item_city1 (city); 32 item_state1 (state); 33 item_zip1 (zip); 34 item_phone1 (phone); 35 item_phone_ext1 (phone_ext); 36 item_date2 (Trans_Date2); 37 item_amount2 (Amount2); 38 item_purpose_type2 (purpose_type2); 39 item_description2 (Description2); 40 item_name2 (Name2); 41 item_is_us2 (Is_US2); 42 item_street12 (Street1_2); 43 item_street22 (Street2_2); 44 item_country2 (Country2); 45 item_postal2 (Postal2); 46 item_city2 (City2); 47 item_state2 (State2); 48 item_zip2 (Zip2); 49 item_phone2 (Phone2); 50 item_phone_ext2 (Phone_Ext2); 51 item_date3 (Trans_Date3); 52 item_amount3 (Amount3); 53 item_purpose_type3 (purpose_type3); 54 item_description3 (Description3); 55 item_name3 (Name3); 56 item_is_us3 (Is_US3); 57 item_street13 (Street1_3); 58 item_street23 (Street2_3); 59 item_country3 (Country3); 60 item_postal3 (Postal3); 61 item_city3 (City3); 62 item_state3 (State3); 63 item_zip3 (Zip3); 64 item_phone3 (Phone3); 65 item_phone_ext3 (Phone_Ext3); 66 item_date4 (Trans_Date4); 67 item_amount4 (Amount4); 68 item_purpose_type4 (purpose_type4); 69 item_description4 (Description4); 70 item_name4 (Name4); 71 item_is_us4 (Is_US4); 72 item_street14 (Street1_4); 73 item_street24 (Street2_4); 74 item_country4 (Country4); 75 item_postal4 (Postal4); 76 item_city4 (City4); 77 item_state4 (State4); 78 item_zip4 (Zip4); 79 item_phone4 (Phone4); 80 item_phone_ext4 (Phone_Ext4); 81 item_date5 (Trans_Date5); 82 item_amount5 (Amount5); 83 item_purpose_type5 (purpose_type5); 84 item_description5 (Description5); 85 item_name5 (Name5); 86 item_is_us5 (Is_US5); 87 item_street15 (Street1_5); 88 item_street25 (Street2_5); 89 item_country5 (Country5); 90 item_postal5 (Postal5); 91 item_city5 (City5); 92 item_state5 (State5); 93 item_zip5 (Zip5); 94 item_phone5 (Phone5); 95 item_phone_ext5 (Phone_Ext5)"},
    {"2007/kdf-1620.twt", "1 flag; 21 item_date1 (trans_date); 22 item_amount1 (amount); 23 item_description1 (description); 24 item_date2 (Trans_Date2); 25 item_amount2 (Amount2); 26 item_description2 (Description2); 27 item_date3 (Trans_Date3); 28 item_amount3 (Amount3); 29 item_description3 (Description3); 30 item_date4 (Trans_Date4); 31 item_amount4 (Amount4); 32 item_description4 (Description4); 33 item_date5 (Trans_Date5); 34 item_amount5 (Amount5); 35 item_description5 (Description5)"},
    {"2007/kdf-1710.twt", "1 flag"},
    {"2007/kdf-1720.twt", "1 flag"},
    {"2007/kdf-2210A.twt", "18 report_type (Code)"},
    {"2007/kdf-2210B.twt", "1 flag"},
    {"2007/kdf-2210C.twt", "1 flag; 20 candidate1 (name); 21 declare_code1 (declare_code); 22 office_sought_code1 (office_sought_code); 23 office_name1 (office_name); 24 county_district_name1 (county_district_name); 25 amount1 (amount); 26 candidate2 (name2); 32 candidate3 (name3)"},
    {"2007/kdf-2310.twt", "18 report_type (Code)"},
    {"2007/kdf-2320.twt", "1 flag"},
    {"2007/kdf-2330.twt", "1 flag"},
    {"2007/kdf-2340.twt", "1 flag; 20 candidate1 (name); 21 office_sought_code1 (office_sought_code); 22 office_name1 (office_name); 23 county_district_name1 (county_district_name); 24 amount1 (amount); 25 candidate2 (name2); 30 candidate3 (name3)"},
    {"2007/kdf-2510.twt", "1 flag"},
    {"2007/kdf-2520.twt", "1 flag; 2 is_amendment; 6 comm_type_letter; 33 declaration"},
    {"2007/kdf-2600-1.twt", "11 item_desc1; 12 fair_market_value1; 13 party_price1; 14 quantity1; 15 anticipated_income1; 16 item_desc2; 17 fair_market_value2; 18 party_price2; 19 quantity2; 20 anticipated_income2"},
    {"2007/kdf-2600.twt", "1 item_count"},
    {"2007/kdf-4100.twt", "18 state_contributions"},
    {"2007/kdf-4200.twt", "1 flag; 16 comm_type_kd (KD_code); 17 comm_level_kd (KD_code)"},
};

// The queries whose count of columns is not the template's: a column beyond the query reads as
// empty, as a null prints; one beyond the template is not read. The plan's first page reads the
// plan's own query (its items follow from their own); some blank forms' queries give one null
// more or fewer than the filled ones.
const std::map<QString, int> kOtherCount{
    {"2007/kdf-2600-1.twt (2168, filled)", 20},
    {"2007/kdf-2600-1.twt (2168, blank)", 10},
    {"2002/kdf-2100B.twt (1102, blank)", 70},
    {"2002/kdf-3100.twt (1131, blank)", 11},
    {"2002/kdf-3200.twt (1132, blank)", 11},
    {"2002/kdf-3300.twt (1133, blank)", 11},
    {"2002/kdf-3400.twt (1134, blank)", 11},
    {"2002/kdf-3600.twt (1138, blank)", 11},
    {"2002/kdf-3700.twt (1139, blank)", 11},
    {"2002/kdf-4000.twt (1160, blank)", 55},
};

// A column the SQL leaves unnamed: an expression (no table behind it) that SQLite names by its
// own text, such as true, 0, null, '' or a function call; an alias is a name.
bool unnamed(const tw::db::ColumnInfo& c)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!c.table.isEmpty())
        return false;
    const QString lower = c.name.toLower();
    return !identifier.match(c.name).hasMatch() || lower == "true" || lower == "false" || lower == "null";
}

struct Catalogue {
    std::map<QString, std::set<QString>> byPlace;   // template: "place name"
    QStringList faults;
    int templates = 0;
    int queries = 0;

    // The unnamed columns found, as lines of kUnnamed.
    std::map<QString, QString> unnamedTable() const
    {
        std::map<QString, QString> out;
        for (const auto& [t, cols] : byPlace) {
            std::vector<QString> sorted(cols.begin(), cols.end());
            std::sort(sorted.begin(), sorted.end(),
                      [](const QString& a, const QString& b) { return a.section(u' ', 0, 0).toInt() < b.section(u' ', 0, 0).toInt(); });
            out[t] = QStringList(sorted.begin(), sorted.end()).join(QStringLiteral("; "));
        }
        return out;
    }

    // One query's columns against the template's declared names.
    void compare(const QString& where, const ReportTemplate& t, const tw::db::Recordset& rs, const QString& key)
    {
        ++queries;
        const auto other = kOtherCount.find(where);
        if (other != kOtherCount.end() ? rs.fieldCount() != other->second : rs.fieldCount() != t.columns.size())
            faults << QStringLiteral("%1: the query gives %2 columns, the template declares %3")
                          .arg(where).arg(rs.fieldCount()).arg(t.columns.size());
        for (int i = 0; i < std::min<int>(rs.fieldCount(), t.columns.size()); ++i) {
            const tw::db::ColumnInfo& c = rs.column(i);
            if (unnamed(c))
                byPlace[key].insert(QStringLiteral("%1 %2").arg(i + 1).arg(t.columns[i]));
            else if (c.name.compare(t.columns[i], Qt::CaseInsensitive) != 0)
                byPlace[key].insert(QStringLiteral("%1 %2 (%3)").arg(i + 1).arg(t.columns[i], c.name));
        }
    }
};

// Each code of a version that has a template, set up by `setUp` and built filled and blank.
struct Version {
    const char* folder;
    long first, last;
    std::function<std::unique_ptr<FormVersion>(long code, bool populate)> make;
};

template <class Fixture>
void run(Fixture& fx, const Version& v, Catalogue& out)
{
    const QString folder = tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/") + v.folder + u'/';
    for (long code = v.first; code <= v.last; ++code) {
        const QString file = v.make(code, true)->GetFormFileName();
        if (file.isEmpty())
            continue;
        const QString path = ReportTemplate::fileFor(folder, file);
        if (!QFile::exists(path))
            continue;
        QString error;
        const auto t = ReportTemplate::load(path, &error);
        if (!t) {
            out.faults << QStringLiteral("%1: %2").arg(path, error);
            continue;
        }
        ++out.templates;
        const QString key = QString::fromLatin1(v.folder) + u'/' + QFileInfo(path).fileName();
        for (bool populate : {true, false}) {
            auto f = v.make(code, populate);
            const QString sql = f->CreateSQL();
            if (sql.isEmpty())
                continue;
            const QString where = QStringLiteral("%1 (%2, %3)").arg(key).arg(code).arg(populate ? "filled" : "blank");
            const auto rs = fx.queryOrNull(sql, f->SqlParameters());
            if (!rs) {
                out.faults << where + QStringLiteral(": the query fails: ") + sql;
                continue;
            }
            out.compare(where, *t, *rs, key);
        }
    }
}

// The catalogue holds no fault, and the columns it ties by place only are those of kByPlaceOnly.
void expectNamed(const Catalogue& c, const QString& folder)
{
    EXPECT_GT(c.templates, 0);
    EXPECT_TRUE(c.faults.isEmpty()) << c.faults.join("\n").toStdString();
    std::map<QString, QString> expected;
    for (const auto& [t, cols] : kByPlaceOnly)
        if (t.startsWith(folder + u'/'))
            expected[t] = cols;
    const auto found = c.unnamedTable();
    QString lines;
    QTextStream out(&lines);
    for (const auto& [t, cols] : found)
        out << "    {\"" << t << "\", \"" << cols << "\"},\n";
    out.flush();
    EXPECT_EQ(found, expected) << "the columns tied by place only:\n" << lines.toStdString();
}

// A fixture whose query that fails gives nothing, for the catalogue to say which one.
template <class Fixture>
class Queried : public Fixture {
public:
    tw::db::RecordsetPtr queryOrNull(const QString& sql, const std::vector<tw::Value>& params)
    {
        try {
            return this->query(sql, params);
        } catch (...) {
            return nullptr;
        }
    }
};

class ColumnNames : public Queried<Forms2007Fixture> {
protected:
    Seeded2007 s;
    long plan = 0;

    void SetUp() override
    {
        Queried<Forms2007Fixture>::SetUp();
        s = seed2007Report();
        seedStateSchedules(s);
        plan = seedPlan(s.committee, {"ONE", "TWO"});
    }

    Version v2007()
    {
        return {"2007", 2001, 2229, [this](long code, bool populate) {
                    auto f = std::make_unique<clsForm2007>();
                    f->setReportID(s.report);
                    f->setExemptSaleID(plan);
                    f->setPopulateReportWithData(populate);
                    f->setFormType(code);
                    return std::unique_ptr<FormVersion>(std::move(f));
                }};
    }
    // As the report path and the blank forms set the 2003 version up, both at once.
    Version v2003()
    {
        return {"2002", 1004, 1224, [this](long code, bool populate) {
                    auto f = std::make_unique<clsForm2002>();
                    f->setReportID(s.report);
                    f->setOrgID(s.committee);
                    f->setEffectiveDate(QDateTime::currentDateTime());
                    f->setItemID(0);
                    f->setItemSectionType(ItemSection::Receipts);
                    f->setPopulateReportWithData(populate);
                    f->setFormType(code);
                    return std::unique_ptr<FormVersion>(std::move(f));
                }};
    }
};

class ColumnNames1998 : public Queried<Forms1998Fixture> {};

TEST_F(ColumnNames, Forms2007)
{
    Catalogue c;
    run(*this, v2007(), c);
    expectNamed(c, "2007");
}

TEST_F(ColumnNames, Forms2003)
{
    Catalogue c;
    run(*this, v2003(), c);
    expectNamed(c, "2002");
}

TEST_F(ColumnNames1998, Forms1998)
{
    const Seeded1998 s = seed1998Report();
    Catalogue c;
    run(*this,
        {"1998", 101, 119,
         [&](long code, bool populate) {
             auto f = std::make_unique<clsForm1998>();
             f->setReportID(s.report);
             f->setCommitteeName(kCommittee);
             f->setTav_ID(kTavID);
             f->setDateRange("01/01/1998 - 03/31/1998");
             f->setSortType("NAME");
             f->setPopulateReportWithData(populate);
             f->setFormType(code);
             return std::unique_ptr<FormVersion>(std::move(f));
         }},
        c);
    expectNamed(c, "1998");
}

// The data lists bind by name: each gives every column of the list template but those it has no
// value for (the contribution and expenditure lists no e-mail or phone, the employment list no
// date or amount), which print empty.
TEST_F(ColumnNames, DataListsGiveTheTemplatesColumnsByName)
{
    QString error;
    const auto t = ReportTemplate::load(
        ReportTemplate::fileFor(tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/misc/"), "contlist.rpt"), &error);
    ASSERT_TRUE(t) << error.toStdString();
    const struct {
        int list;
        QStringList without;
    } lists[] = {
        {DataListQuery::Employment, {"trans_date", "amount"}},
        {DataListQuery::Contributions, {"email", "phone"}},
        {DataListQuery::Expenditures, {"email", "phone"}},
    };
    for (const auto& l : lists) {
        const QString sql = DataListQuery::Build(l.list, "12/31/2030", {});
        ASSERT_FALSE(sql.isEmpty());
        const auto rs = queryOrNull(sql, {});
        ASSERT_TRUE(rs) << sql.toStdString();
        QStringList missing;
        for (const QString& column : t->columns)
            if (rs->indexOf(column) < 0)
                missing << column;
        EXPECT_EQ(missing, l.without) << "list " << l.list;
    }
}

// Two named columns of a template swapped are caught: each is then tied by place only, which the
// catalogue of the template does not allow.
TEST_F(ColumnNames, TwoColumnsSwappedFail)
{
    auto f = v2007().make(2021, true);   // KDF-1210
    const QString path = ReportTemplate::fileFor(tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/2007/"),
                                                 f->GetFormFileName());
    QString error;
    const auto t = ReportTemplate::load(path, &error);
    ASSERT_TRUE(t) << path.toStdString() << ": " << error.toStdString();
    const auto rs = queryOrNull(f->CreateSQL(), f->SqlParameters());
    ASSERT_TRUE(rs);
    Catalogue asMade;
    asMade.compare("as made", *t, *rs, "2007/kdf-1210.twt");
    // The last two columns the query and the template name alike.
    std::vector<int> named;
    for (int i = 0; i < rs->fieldCount(); ++i)
        if (!unnamed(rs->column(i)) && rs->column(i).name.compare(t->columns[i], Qt::CaseInsensitive) == 0)
            named.push_back(i);
    ASSERT_GE(named.size(), 2u);
    const int a = named[named.size() - 2], b = named.back();
    ReportTemplate swapped = *t;
    std::swap(swapped.columns[a], swapped.columns[b]);
    Catalogue c;
    c.compare("swapped", swapped, *rs, "2007/kdf-1210.twt");
    EXPECT_TRUE(c.faults.isEmpty());
    ASSERT_EQ(c.byPlace["2007/kdf-1210.twt"].size(), asMade.byPlace["2007/kdf-1210.twt"].size() + 2);
    EXPECT_TRUE(c.byPlace["2007/kdf-1210.twt"].count(
        QStringLiteral("%1 %2 (%3)").arg(a + 1).arg(t->columns[b], rs->column(a).name)));
    EXPECT_NE(c.unnamedTable(), asMade.unnamedTable());
}

}
