#!/usr/bin/env python3
"""Writes the templates of the 1998 forms (forms/1998/*.twt): the disclosure report's main
template and its nine sections, and the page they share (forms/common/page-1998.twt). The 1998
forms carry plain section titles, no form numbers. Each section's columns are listed in the order its SQL gives them (the names are
the template's own: columns bind by position); the heading texts (committee, agency ID, period)
are columns of every row, shown from the page's first row. The 1998 queries ask for no order, so
the lists sort here. Run it again after changing a description."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Written to the forms folder given on the command line (a check writes into a temporary one and
# compares), else to forms/ itself.
DEST = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..")
OUT = os.path.join(DEST, "1998")
COMMON = os.path.join(DEST, "common")

LEFT, RIGHT, TOP, BOTTOM = 40, 572, 72, 730
WIDTH = RIGHT - LEFT

ADDR = ["name", "street1", "street2", "city", "state", "zip", "phone", "phone_ext"]


def write(name, t, folder=OUT):
    names = [c.lower() for c in t.get("columns", [])]
    assert len(set(names)) == len(names), name + ": a column name twice"
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".twt"), "w") as out:
        json.dump(t, out, indent=2)
        out.write("\n")


# The columns that hold a person's or an organisation's name (a committee's, an officer's, a
# contributor's, a payee's, a lender's, an endorser's, a bank's, an employer's): each section lists
# those it has ("names"), and every box that shows one alone prints it whole however long ("whole"
# in forms/FORMAT.md).
NAMES = {"committeename", "comm_name", "name", "e_name", "treasurer_name", "assistant_name", "custodian_name",
         "account_name", "employer", "e_employer"}


def field(id_, label, rect, value, fmt=None, align=None):
    it = {"type": "field", "id": id_, "label": label, "rect": [round(v, 1) for v in rect], "value": value}
    if fmt:
        it["format"] = fmt
    if align:
        it["align"] = align
    if isinstance(value, str) and value.startswith("col:") and value[4:].lower() in NAMES:
        it["whole"] = True
    return it


def text(words, rect, style="label", align=None):
    it = {"type": "text", "rect": [round(v, 1) for v in rect], "text": words, "style": style}
    if align:
        it["align"] = align
    return it


def value(id_, rect, v, fmt=None, align=None, style=None):
    it = {"type": "value", "id": id_, "rect": [round(x, 1) for x in rect], "value": v}
    if fmt:
        it["format"] = fmt
    if align:
        it["align"] = align
    if style:
        it["style"] = style
    return it


def page_no():
    return value("page", [RIGHT - 110, TOP + 30, 110, 12], ["Page ", "sys:page", " of ", "sys:pages"], align="right",
                 style="text")


def heading(with_period=True, sort_col=None):
    """The committee, its agency ID and the report period, from the page's first row."""
    items = [field("committee", "Name of committee", [LEFT, TOP, 300, 26], "col:CommitteeName"),
             field("agency_id", "Agency ID", [LEFT + 304, TOP, 110, 26], "col:Tav_ID")]
    if with_period:
        items.append(field("period", "Report period", [LEFT + 418, TOP, WIDTH - 418, 26], "col:DateRange"))
    if sort_col:
        items.append(value("sorted", [LEFT, TOP + 30, 200, 12], ["Listed by ", "col:" + sort_col], style="small"))
    items.append(page_no())
    return items


def address(prefix, x, y, w, who="Full name and mailing address", phone=True):
    """A name and its address as three rows of fields (a bank's without a phone)."""
    p = prefix
    fields = [
        field(p + "name", who, [x, y, w - 2, 24], "col:" + p + "name"),
        field(p + "street1", "Street address", [x, y + 26, w * 0.6 - 2, 24], "col:" + p + "street1"),
        field(p + "street2", "Address, second line", [x + w * 0.6, y + 26, w * 0.4 - 2, 24], "col:" + p + "street2"),
        field(p + "city", "City", [x, y + 52, w * 0.38 - 2, 24], "col:" + p + "city"),
        field(p + "state", "State", [x + w * 0.38, y + 52, w * 0.1 - 2, 24], "col:" + p + "state"),
        field(p + "zip", "ZIP code", [x + w * 0.48, y + 52, w * 0.2 - 2, 24], "col:" + p + "zip"),
        field(p + "phone", "Phone", [x + w * 0.68, y + 52, w * 0.22 - 2, 24], "col:" + p + "phone"),
        field(p + "phone_ext", "Ext.", [x + w * 0.9, y + 52, w * 0.1 - 2, 24], "col:" + p + "phone_ext"),
    ]
    if not phone:
        fields = fields[:-2]
        fields[-1]["rect"][2] = round(w * 0.52 - 2, 1)
    return fields


def section(kind, title, columns, comment, items, lines=None, sort=None):
    t = {"format": "twt-1", "kind": kind, "title": title, "extends": "page-1998.twt", "comment": comment,
         "columns": columns}
    names = ["col:" + c for c in columns if c.lower() in NAMES]
    if names:
        t["names"] = names
    if sort:
        t["sort"] = sort
    t["items"] = items
    if lines:
        t["lines"] = lines
    return t


def lines_block(per, top, items):
    step = (BOTTOM - 6 - top) / per
    return {"perPage": per, "origin": [LEFT, round(top, 1)], "step": [0, round(step, 2)], "items": items}


# ---- the page every 1998 section prints on ----
write("page-1998", {
    "format": "twt-1",
    "comment": "The page of the 1998 forms: the frame, the section's title, the print date.",
    "page": {"size": "Letter", "orientation": "portrait", "margins": [36, 36, 36, 36]},
    "styles": {"title": {"font": "sans", "size": 13, "bold": True, "align": "left"},
               "caption": {"font": "sans", "size": 7.5, "italic": True, "align": "right"},
               "row": {"font": "sans", "size": 8}},
    "items": [
        {"type": "box", "rect": [30, 30, 552, 732], "pen": 1},
        value("title", [LEFT, 38, 360, 22], "sys:title", style="title"),
        text("Campaign Finance Disclosure Report", [RIGHT - 170, 42, 170, 12], style="caption"),
        {"type": "line", "from": [30, 64], "to": [582, 64], "pen": 1},
        value("printed", [LEFT, 748, 250, 10], ["Printed ", "sys:printDate"], style="small"),
    ],
}, COMMON)

# ---- the main template ----
write("1998_QV_Disclosure", {
    "format": "twt-1", "kind": "container", "title": "Disclosure Report",
    "comment": "The cover row's count of each section's rows says whether it prints. The sections are bound "
               "by their own count column, not by their place: the order of printing is not the columns' order.",
    "columns": ["unique_id", "Cover_Count", "Account_Count", "Summary_Count", "Contribution_Count",
                "Expenditure_Count", "Loan_Proceed_Count", "Loan_Repayment_Count", "Debt_Count"],
    "sections": [{"file": f, "showIf": {"col": c, "above": 0}} for f, c in (
        ("Cover.rpt", "Cover_Count"), ("Summary.rpt", "Summary_Count"), ("Contributions.rpt", "Contribution_Count"),
        ("Expenditures.rpt", "Expenditure_Count"), ("LoanProceeds.rpt", "Loan_Proceed_Count"),
        ("LoanRepayments.rpt", "Loan_Repayment_Count"), ("Debts.rpt", "Debt_Count"))],
})

# ---- the cover: the heading from the first row, one account slot from every row ----
officers = []
for who in ("treasurer", "assistant", "custodian"):
    officers += [who + "_" + c for c in ADDR]
cover_cols = (["is_amendment", "comm_name", "tav_id", "comm_street1", "comm_street2", "comm_city", "comm_state",
               "comm_zip", "comm_phone", "comm_phone_ext", "filed_date", "report_year", "start_date", "end_date",
               "comm_type_letter", "report_type_code", "report_type_desc"] + officers
              + ["account_count", "cert_date", "account_id", "account_name", "account_street1", "account_street2",
                 "account_city", "account_state", "account_zip", "account_type", "account_number", "account_code"])
half = WIDTH / 2
items = [
    field("comm_name", "Name of committee", [LEFT, TOP, 300, 26], "col:comm_name"),
    field("tav_id", "Agency ID", [LEFT + 304, TOP, 110, 26], "col:tav_id"),
    {"type": "check", "id": "amended", "label": "Amended report", "rect": [LEFT + 420, TOP + 6, 110, 12],
     "value": "col:is_amendment"},
    field("comm_street1", "Street address", [LEFT, TOP + 28, 300, 24], "col:comm_street1"),
    field("comm_street2", "Address, second line", [LEFT + 304, TOP + 28, WIDTH - 304, 24], "col:comm_street2"),
    field("comm_city", "City", [LEFT, TOP + 54, 200, 24], "col:comm_city"),
    field("comm_state", "State", [LEFT + 204, TOP + 54, 50, 24], "col:comm_state"),
    field("comm_zip", "ZIP code", [LEFT + 258, TOP + 54, 90, 24], "col:comm_zip"),
    field("comm_phone", "Phone", [LEFT + 352, TOP + 54, 120, 24], "col:comm_phone"),
    field("comm_phone_ext", "Ext.", [LEFT + 476, TOP + 54, WIDTH - 476, 24], "col:comm_phone_ext"),
    field("comm_type", "Committee type", [LEFT, TOP + 84, 80, 24], "col:comm_type_letter"),
    field("report_type", "Report", [LEFT + 84, TOP + 84, 170, 24], ["col:report_type_code", " ", "col:report_type_desc"]),
    field("report_year", "Year", [LEFT + 258, TOP + 84, 50, 24], "col:report_year", "int"),
    field("start_date", "Period beginning", [LEFT + 312, TOP + 84, 75, 24], "col:start_date", "date"),
    field("end_date", "Period ending", [LEFT + 391, TOP + 84, 75, 24], "col:end_date", "date"),
    field("filed_date", "Date filed", [LEFT + 470, TOP + 84, WIDTH - 470, 24], "col:filed_date", "date"),
]
y = TOP + 118
for k, (who, caption) in enumerate((("treasurer_", "Treasurer"), ("assistant_", "Assistant treasurer"),
                                     ("custodian_", "Custodian of records"))):
    x = LEFT + (k % 2) * half
    yy = y + (k // 2) * 84
    items += address(who, x, yy, half - 4, caption)
y += 2 * 84
items += [field("account_count", "Accounts", [LEFT + half, y - 84, 80, 24], "col:account_count", "int"),
          field("cert_date", "Date certified", [LEFT + half + 84, y - 84, 100, 24], "col:cert_date", "date"),
          text("Campaign depositories", [LEFT, y + 2, 200, 10], style="heading")]
acct = [
    field("account_name", "Name of depository", [0, 0, 250, 24], "col:account_name"),
    field("account_type", "Account type", [254, 0, 130, 24], "col:account_type"),
    field("account_number", "Account number", [388, 0, 84, 24], "col:account_number"),
    field("account_code", "Code", [476, 0, WIDTH - 476, 24], "col:account_code"),
    field("account_street1", "Street address", [0, 26, 200, 24], "col:account_street1"),
    field("account_street2", "Address, second line", [204, 26, 110, 24], "col:account_street2"),
    field("account_city", "City", [318, 26, 110, 24], "col:account_city"),
    field("account_state", "State", [432, 26, 40, 24], "col:account_state"),
    field("account_zip", "ZIP code", [476, 26, WIDTH - 476, 24], "col:account_zip"),
]
write("Cover", section("form", "Cover Page", cover_cols,
                       "The report's heading from its first row; every row (one a bank account) fills an account slot.",
                       items, lines_block(4, y + 16, acct)))

# ---- the accounts (not attached by the report; the cover carries them) ----
write("Accounts", section(
    "schedule", "Campaign Depositories",
    ["flag", "name", "street1", "street2", "city", "state", "zip", "account_type", "account_number", "account_code"],
    "The report's bank accounts.", [page_no()],
    lines_block(7, TOP + 46, address("", 0, 0, WIDTH * 0.62, "Name and address of depository", phone=False) + [
        field("account_type", "Account type", [WIDTH * 0.62, 0, WIDTH * 0.38, 24], "col:account_type"),
        field("account_number", "Account number", [WIDTH * 0.62, 26, WIDTH * 0.24 - 2, 24], "col:account_number"),
        field("account_code", "Code", [WIDTH * 0.86, 26, WIDTH * 0.14, 24], "col:account_code")])))

# ---- the summary: the period's and the cycle's amounts side by side ----
amounts = [("begin_balance", "Beginning balance"),
           ("rec_individual", "Contributions from individuals, itemized"),
           ("rec_aggregate", "Contributions from individuals, aggregated"),
           ("rec_individual_total", "Total contributions from individuals"),
           ("rec_party_cont", "Contributions from political parties"),
           ("rec_committee_cont", "Contributions from committees"),
           ("rec_cont_total", "Total contributions"),
           ("rec_loan_proceeds", "Loan proceeds"),
           ("rec_interest", "Interest"),
           ("rec_refunds", "Refunds received"),
           ("rec_total", "Total receipts"),
           ("exp_operating", "Operating expenditures"),
           ("exp_committee_cont", "Contributions to committees"),
           ("exp_coordinated", "Coordinated expenditures"),
           ("exp_loan_repayments", "Loan repayments"),
           ("exp_total", "Total expenditures"),
           ("end_balance", "Ending balance")]
# Amounts the page's totals count that the first forms had no line for, each printed after the
# line named last (the SQL gives them after the page's own columns): the receipts other than
# contributions from individuals, parties and committees, the refunds, in-kind contributions and
# interest that the period can hold, and what a cycle carries from before the program or from the
# later forms (exempt sales, aggregated non-media expenditures). They follow the subtotals of
# contributions, which do not count them.
SUMMARY_1998_EXTRA = [
    ("rec_nfp_cont", "Contributions from not-for-profit organizations", "rec_refunds"),
    ("rec_outside_source", "Receipts from outside sources", "rec_refunds"),
    ("rec_gns_cont", "Goods and services events", "rec_refunds"),
    ("rec_legal_expense_other", "Legal expense and other receipts", "rec_refunds"),
    ("rec_exempt_sale", "Exempt sales", "rec_refunds"),
    ("exp_refunds", "Refunds of contributions", "exp_loan_repayments"),
    ("exp_inkind", "In-kind contributions made", "exp_loan_repayments"),
    ("exp_aggregated_non_media", "Aggregated non-media expenditures", "exp_loan_repayments"),
    ("exp_interest_paid", "Interest paid and other expenditures", "exp_loan_repayments"),
]
lines = []
for a, caption in amounts:
    lines.append((a, caption))
    lines += [(e, t) for e, t, anchor in SUMMARY_1998_EXTRA if anchor == a]
sum_cols = (["CommitteeName", "Tav_ID", "cycle_start_year"] + ["rp_" + a for a, _ in amounts]
            + ["ec_" + a for a, _ in amounts] + ["add_debts_to_comm", "add_debts_by_comm"]
            + ["rp_" + a for a, _, _ in SUMMARY_1998_EXTRA] + ["ec_" + a for a, _, _ in SUMMARY_1998_EXTRA])
items = heading(with_period=False)
y = TOP + 46
items += [text("This period", [LEFT + 300, y, 110, 10], style="heading", align="right"),
          value("cycle", [LEFT + 420, y, WIDTH - 420, 10], ["Election cycle from ", "col:cycle_start_year"],
                align="right", style="heading")]
y += 16
STEP = 20
for k, (a, caption) in enumerate(lines):
    row = y + k * STEP
    total = a in ("rec_individual_total", "rec_cont_total", "rec_total", "exp_total", "end_balance", "begin_balance")
    items.append(text(caption, [LEFT + 6, row + 3, 290, 12], style="heading" if total else "row"))
    items.append(value("rp_" + a, [LEFT + 300, row + 3, 110, 12], "col:rp_" + a, "money", "right", "value"))
    items.append(value("ec_" + a, [LEFT + 420, row + 3, WIDTH - 426, 12], "col:ec_" + a, "money", "right", "value"))
    items.append({"type": "line", "from": [LEFT, row + STEP - 2], "to": [RIGHT, row + STEP - 2], "pen": 0.3})
y += len(lines) * STEP + 14
items += [text("Outstanding at the end of the period", [LEFT, y, 300, 10], style="heading"),
          field("add_debts_to_comm", "Debts owed to the committee", [LEFT, y + 14, 200, 26], "col:add_debts_to_comm",
                "money", "right"),
          field("add_debts_by_comm", "Debts owed by the committee", [LEFT + 210, y + 14, 200, 26],
                "col:add_debts_by_comm", "money", "right")]
assert y + 40 <= BOTTOM, "the summary's lines run past the page"
write("Summary", section("form", "Summary Page", sum_cols,
                         "The amounts of the report's period and of the election cycle.", items))

HEAD4 = ["CommitteeName", "Tav_ID", "DateRange", "SortType"]
HEAD3 = HEAD4[:3]


def person_line(extra_right, extra_below=()):
    """A line of a list: the name and address at the left, the line's facts at the right."""
    items = address("", 0, 0, WIDTH * 0.6)
    x0 = WIDTH * 0.6 + 4
    w = WIDTH - x0
    for k, (col, caption, fmt) in enumerate(extra_right):
        cw = w / 2
        items.append(field(col, caption, [x0 + (k % 2) * cw, (k // 2) * 26, cw - 2, 24], "col:" + col, fmt,
                           "right" if fmt == "money" else None))
    for k, (col, caption, fmt) in enumerate(extra_below):
        items.append(field(col, caption, [k * WIDTH / max(1, len(extra_below)), 78,
                                          WIDTH / max(1, len(extra_below)) - 2, 24], "col:" + col, fmt))
    return items


# ---- contributions: the aggregated row first, the itemised ones by sort name ----
write("Contributions", section(
    "schedule", "Contributions Received",
    HEAD4 + ["sort_name", "line_id", "name", "street1", "street2", "city", "state", "zip", "phone", "phone_ext",
             "name_tav_id", "occupation", "employer", "type_code", "type_desc", "trans_date", "amount", "sum_to_date"],
    "Contributions other than loans; the query gives them in no order.",
    heading(sort_col="SortType"),
    lines_block(5, TOP + 46, person_line(
        [("trans_date", "Date received", "date"), ("amount", "Amount", "money"), ("type_desc", "Type", None),
         ("sum_to_date", "Total to date", "money"), ("name_tav_id", "Agency ID", None)],
        [("occupation", "Occupation", None), ("employer", "Employer", None)])),
    sort=[{"col": "sort_name", "first": "Aggregated Individual Contributions"}, {"col": "sort_name"}]))

# ---- expenditures: by sort name ----
write("Expenditures", section(
    "schedule", "Expenditures Made",
    HEAD4 + ["sort_name", "line_id", "name", "street1", "street2", "city", "state", "zip", "phone", "phone_ext",
             "name_tav_id", "type_code", "type_desc", "trans_date", "amount", "sum_to_date", "purpose"],
    "Expenditures other than loan repayments; the query gives them in no order.",
    heading(sort_col="SortType"),
    lines_block(5, TOP + 46, person_line(
        [("trans_date", "Date paid", "date"), ("amount", "Amount", "money"), ("type_desc", "Type", None),
         ("sum_to_date", "Total to date", "money"), ("name_tav_id", "Agency ID", None)],
        [("purpose", "Purpose", None)])),
    sort=[{"col": "sort_name"}]))

# ---- loan proceeds: one row for each endorser of a loan ----
E = ["e_" + c for c in ADDR]
loan_items = person_line([("trans_date", "Date received", "date"), ("amount", "Amount", "money"),
                          ("end_date", "Date due", "date"), ("rate", "Interest rate", None)],
                         [("purpose", "Security pledged", None), ("occupation", "Occupation", None),
                          ("employer", "Employer", None)])
for it in loan_items:
    if it.get("id") == "name":
        it["label"] = "Lender: full name and mailing address"
ex = address("e_", 0, 106, WIDTH * 0.6, "Endorser or guarantor")
ex += [field("e_amount", "Amount guaranteed", [WIDTH * 0.6 + 4, 106, WIDTH * 0.2 - 2, 24], "col:e_amount", "money",
             "right"),
       {"type": "check", "id": "e_is_amount", "label": "By amount", "rect": [WIDTH * 0.8 + 6, 112, WIDTH * 0.2 - 6, 12],
        "value": "col:e_is_amount"},
       field("e_share", "Share", [WIDTH * 0.6 + 4, 132, WIDTH * 0.2 - 2, 24], "col:e_share"),
       field("e_occupation", "Occupation", [WIDTH * 0.6 + 4, 158, WIDTH * 0.2 - 2, 24], "col:e_occupation"),
       field("e_employer", "Employer", [WIDTH * 0.8 + 2, 158, WIDTH * 0.2 - 2, 24], "col:e_employer")]
write("LoanProceeds", section(
    "schedule", "Loans Received",
    HEAD3 + ["loan_id", "name", "street1", "street2", "city", "state", "zip", "phone", "phone_ext", "trans_date",
             "end_date", "amount", "rate", "purpose", "occupation", "employer"] + E
    + ["e_is_amount", "e_amount", "e_share", "e_occupation", "e_employer"],
    "One row for each endorser of a loan (a loan without endorsers prints once); by lender, a loan's rows together.",
    heading(), lines_block(3, TOP + 46, loan_items + ex),
    sort=[{"col": "name"}, {"col": "loan_id"}]))

# ---- loan endorsers (not attached by the report; the loan proceeds carry them) ----
write("LoanEndorsers", section(
    "schedule", "Loan Endorsers",
    ["loan_id"] + ADDR + ["is_amount", "amount", "share", "occupation", "employer"],
    "The endorsers of the report's loans.", [page_no()],
    lines_block(6, TOP + 46, person_line([("amount", "Amount guaranteed", "money"), ("share", "Share", None),
                                          ("occupation", "Occupation", None), ("employer", "Employer", None)])),
    sort=[{"col": "loan_id"}, {"col": "name"}]))

# ---- loan repayments ----
write("LoanRepayments", section(
    "schedule", "Loan Repayments",
    HEAD3 + ADDR + ["trans_date", "original_date", "amount", "balance"],
    "Repayments of the committee's loans; the query gives them in no order.",
    heading(),
    lines_block(7, TOP + 46, person_line([("trans_date", "Date repaid", "date"), ("amount", "Amount repaid", "money"),
                                          ("original_date", "Date of loan", "date"), ("balance", "Balance", "money")])),
    sort=[{"col": "name"}, {"col": "trans_date"}]))

# ---- debts ----
write("Debts", section(
    "schedule", "Debts and Obligations",
    HEAD3 + ADDR + ["type_code", "description", "begin_balance", "amount_incurred", "amount_paid", "end_balance"],
    "Debts owed to and by the committee; the query gives them in no order.",
    heading(),
    lines_block(5, TOP + 46, person_line(
        [("begin_balance", "Beginning balance", "money"), ("amount_incurred", "Incurred", "money"),
         ("amount_paid", "Paid", "money"), ("end_balance", "Outstanding balance", "money"),
         ("type_code", "Owed to / by", None)],
        [("description", "Description", None)])),
    sort=[{"col": "type_code"}, {"col": "name"}]))
