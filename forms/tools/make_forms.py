#!/usr/bin/env python3
"""Writes the section and main templates of the 2007 forms (forms/2007/*.twt) and of the 2003 forms
of the report path (forms/2002/*.twt) from the short descriptions below: each form's columns in the
order its SQL gives them, its parameters, how many lines a page holds (the print-table build's
number), and which columns print at the head of the page rather than on each line. The fields are
placed in rows across the line; run it again after changing a description.

A form number printed by both versions gets one frame, forms/2007/<file>-frame.twt (the page, the
box, the form number and title), which the 2007 template extends by its name and the 2003 one as
"../2007/<file>-frame.twt". A 2003 template that would be its 2007 twin but for that base is not
written twice: the 2007 one names its frame as "../2007/<file>-frame.twt" too, and
forms/2002/from-2007.txt lists it for the build to install into both folders. The 2007 cover page, further accounts, summary and state report
(kdf-1000, kdf-1010, kdf-1100, 2007_QV_Disclosure) are drawn by hand; the script only points the
first three at their frames, and draws the 2003 cover pages from the 2007 one. The 2002 folder's
blank-only forms (statements, notices, committee and loan forms) are drawn by hand too."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Read from: the hand-drawn templates and the common pages. Written to: the folder given on the
# command line (a check writes into a temporary one and compares), else forms/ itself.
FORMS = os.path.join(HERE, "..")
DEST = sys.argv[1] if len(sys.argv) > 1 else FORMS
V2007, V2003 = ("2007",), ("2002",)
BOTH = ("2007", "2002")
# Written by hand in the 2007 folder; their 2003 forms of the same number share a frame with them.
HAND = ("kdf-1000", "kdf-1010", "kdf-1100")
PENDING = {}   # (folder, file) -> template, written by finish()
SHARED = []    # the 2003 templates that are their 2007 twins, listed in forms/2002/from-2007.txt

P3 = ["CommitteeName", "IDNumber", {"name": "IsAmendment", "type": "bool"}]
P4 = P3 + [{"name": "ReportStartDate", "type": "date"}]

ADDR = "name is_us street1 street2 country postal city state zip phone phone_ext"

LABELS = {
    "name": "Full name", "is_us": "US address", "street1": "Street address", "street2": "Address, second line",
    "country": "Country", "postal": "Postal code", "city": "City", "state": "State", "zip": "ZIP code",
    "phone": "Phone", "phone_ext": "Ext.", "amendment_code": "Amend.", "account_code": "Account",
    "payment_form_desc": "Form of payment", "description": "Description", "trans_date": "Date", "amount": "Amount",
    "profession": "Occupation", "employers_name": "Employer", "comment": "Comment", "sum_to_date": "Total to date",
    "is_prior": "Prior", "comm_type_kd": "Committee type", "comm_level_kd": "Level", "comm_level_name_desc": "Jurisdiction",
    "original_date": "Original date", "original_amount": "Original amount", "purpose": "Purpose",
    "federal_id": "Federal ID", "type_code": "Sched.", "source_type_code": "Source", "end_date": "End date",
    "rate": "Rate", "m_address": "Street address", "lender_name": "Lender", "loan_number": "Loan number", "balance": "Balance",
    "voter_reg_number": "Voter registration", "dob": "Date of birth", "county_desc": "County",
    "line_number": "Line", "purpose_type": "Purpose code", "coord_party_name": "Coordinating party",
    "gift_type_kd": "Gift type", "name_type_kd": "Name type", "office_jurisdiction_desc": "Office / jurisdiction",
    "communication_date": "Communication date", "declare_code": "Declared", "office_sought_code": "Office code",
    "office_name": "Office", "county_district_name": "County / district", "attendance": "Attendance",
    "start_date": "Start date", "count_all": "Count", "payment_check": "Check", "payment_cash": "Cash",
    "payment_other": "Other", "amount_per": "Price", "amount_total": "Total", "plan_desc": "Plan",
    "submit_date": "Submitted", "items_sold": "Items sold", "total_amount_raised": "Amount raised",
    "conducted_accordingly": "Conducted as planned", "conducted_accordingly_comments": "Comments",
    "exceeding_purchases": "Purchases over limit", "exceeding_purchases_comments": "Comments",
    "account_from_code": "From account", "account_to_code": "To account", "begin_balance": "Beginning balance",
    "amount_paid": "Paid", "amount_incurred": "Incurred", "end_balance": "Outstanding balance",
    "reimb_name": "Reimbursee", "reimb_is_us": "US address", "reimb_address1": "Street address",
    "reimb_address2": "Address, second line", "reimb_country": "Country", "reimb_attn": "Attention",
    "reimb_city": "City", "reimb_state": "State", "reimb_zip": "ZIP code", "is_credit_payment": "Credit card",
    "share": "Share", "full_name": "Full name", "m_is_us": "US address", "m_address1": "Street address",
    "m_address2": "Address, second line", "m_address3": "Address, third line", "m_country": "Country",
    "m_city": "City", "m_state": "State", "full_zip": "ZIP code", "full_phone": "Phone", "extension": "Ext.",
    "occupation": "Occupation", "candidate_full_name": "Candidate", "candidate": "Candidate", "office_sought": "Office sought",
    "declaration": "Supports / opposes", "item_desc": "Item", "fair_market_value": "Fair market value",
    "party_price": "Party price", "tav_id": "Agency ID", "exp_total": "Total expenditures",
    "rec_total": "Total receipts", "treasurer_name": "Treasurer", "assistant_name": "Assistant treasurer",
    "comm_name": "Name of committee", "comm_type_letter": "Committee type", "filed_date": "Date filed",
    "report_year": "Report year", "report_type": "Report type", "report_type_code": "Report type",
    "report_type_desc": "Report", "cert_date": "Date certified", "candidate_name": "Candidate",
    "judicial_seat": "Seat", "qualifying_count": "Qualifying contributions", "qualifying_total": "Qualifying total",
    "state_contributions": "Contributions and gifts to state candidates", "is_amendment": "Amended",
    "comm_entity_type": "Entity type", "comm_federal_id": "Federal ID", "treas_name": "Treasurer",
    "committee_name": "Name of committee", "fin_name": "Financial institution", "date": "Date", "parent_entity_name": "Parent entity", "event_description": "Event",
    "event_amount": "Event total", "order_number": "Line", "labor_amount": "Labor", "records_amount": "Records",
    "computer_amount": "Computer", "billing_amount": "Billing", "mailing_amount": "Mailing",
    "fundraising_amount": "Fund-raising", "membership_amount": "Membership", "supplies_amount": "Supplies",
    "space_amount": "Office space", "quantity": "Quantity", "anticipated_income": "Anticipated income",
}

# What each column holds, by its name without the slot suffix and without the owner's prefix (item_,
# comm_, cust_, reimb_): the format follows from that list, never from a word inside a name, so a
# total to date ("sum_to_date") prints as money and a candidate's name as text.
DATES = ("date", "trans_date", "original_date", "start_date", "end_date", "communication_date", "submit_date",
         "filed_date", "cert_date")
MONEYS = ("amount", "amount_incurred", "amount_paid", "amount_per", "amount_total", "anticipated_income", "balance",
          "begin_balance", "end_balance", "original_amount", "sum_to_date", "event_amount", "fair_market_value",
          "party_price", "qualifying_total", "rec_total", "exp_total", "state_contributions", "total_amount_raised",
          "billing_amount", "computer_amount", "fundraising_amount", "labor_amount", "mailing_amount",
          "membership_amount", "records_amount", "space_amount", "supplies_amount")
INTS = ("count_all", "attendance", "quantity", "items_sold", "line_number")
CHECKS = ("is_us", "m_is_us", "is_prior", "is_amendment", "is_credit_payment", "payment_check", "payment_cash",
          "payment_other", "conducted_accordingly", "exceeding_purchases")
# Held as text although the name has a word of the lists' in it: the page totals are printed by the
# page's own fields, not by a line's.
TEXTS = ("amount_page", "amount_max")
# The names of people and organisations (a contributor's, a payee's, an endorser's, a committee's,
# an officer's, a bank's, a candidate's, an employer's): each template lists its columns and
# parameters that hold one ("names"), and every box that shows one prints it whole, as the file
# carries it, however long ("whole" in forms/FORMAT.md).
NAMES = ("name", "full_name", "candidate_full_name", "candidate_name", "candidate", "lender_name", "treasurer_name",
         "treas_name", "assistant_name", "parent_entity_name", "coord_party_name", "fin_name", "committee_name",
         "employers_name")
NAME_PARAMS = ("CommitteeName", "SignedName")


def base(col):
    """The column's name without its slot suffix, for its label and format."""
    c = col.lower()
    if c.startswith("e_"):
        c = c[2:]
    if c.startswith("street1_") or c.startswith("street2_"):
        return c[:7]
    while c and c[-1].isdigit() and not c.endswith("street1") and not c.endswith("street2"):
        c = c[:-1]
    return c.rstrip("_")


def slot_of(col):
    c = col.lower()
    if c.startswith("street1_") or c.startswith("street2_"):
        return c[8:]
    d = ""
    while c and c[-1].isdigit() and not c.endswith("street1") and not c.endswith("street2"):
        d = c[-1] + d
        c = c[:-1]
    return d


def holds(col):
    """The name the lists above know the column by."""
    b = base(col)
    for prefix in ("item_", "comm_", "cust_", "reimb_"):
        if b.startswith(prefix) and b[len(prefix):]:
            return b[len(prefix):]
    return b


def fmt(col):
    h = holds(col)
    for kind, names in (("date", DATES), ("money", MONEYS), ("int", INTS), ("check", CHECKS), ("text", TEXTS)):
        if h in names:
            return kind
    if any(w in h.split("_") for w in ("date", "amount", "balance", "total", "price", "value", "income")):
        sys.exit("%s: say what the column holds (DATES, MONEYS, ...)" % col)
    return "text"


def is_name(col):
    return holds(col) in NAMES and fmt(col) == "text"


def names_of(cols, params):
    """The template's "names": its columns and parameters that hold a name."""
    pnames = [p if isinstance(p, str) else p["name"] for p in params]
    return ["col:" + c for c in cols if is_name(c)] + ["param:" + p for p in pnames if p in NAME_PARAMS]


def width(col):
    b = base(col)
    f = fmt(col)
    if f == "check":
        # The box and its label beside it, the label whole at the smallest size it may shrink to.
        return max(52, round(14 + 3.2 * len(label(col))))
    if f == "date":
        return 62
    if b == "state_contributions":
        return 190   # its label is long
    if b in ("comm_name", "committee_name"):
        return 300   # the committee's name printed whole, as on every page's head
    if f == "money":
        return 78
    if f == "int":
        return 48
    if b in ("name", "full_name", "reimb_name", "candidate_full_name", "description", "purpose", "comment",
             "plan_desc", "item_desc", "conducted_accordingly_comments", "exceeding_purchases_comments",
             "lender_name"):
        return 190
    if b.startswith("street") or b.endswith("address1") or b.endswith("address2") or b.endswith("address3"):
        return 140
    if b in ("state", "amendment_code", "phone_ext", "extension", "type_code", "rate", "share"):
        return 40
    if b in ("zip", "full_zip", "country", "postal", "reimb_zip"):
        return 70
    return 96


def label(col):
    # A column the labels name whole is no slot ("m_address2" is the address's second line).
    if col.lower() in LABELS:
        return LABELS[col.lower()]
    b = base(col)
    s = slot_of(col)
    text = LABELS.get(b)
    if text is None:
        for prefix, who in (("comm_", "Committee: "), ("cust_", "Custodian: "), ("item_", "Item: ")):
            if b.startswith(prefix) and b[len(prefix):] in LABELS:
                own = LABELS[b[len(prefix):]]
                # "Committee: street address", "Committee: US address", "Item: ZIP code"
                text = who + (own if own[:2].isupper() else own[0].lower() + own[1:])
                break
    if text is None:
        text = b.replace("_", " ").capitalize()
    if col.lower().startswith("e_"):
        text = "Endorser: " + text
    return text + (" (" + s + ")" if s else "")


def field(col, rect, lab=True):
    f = fmt(col)
    it = {"type": "check" if f == "check" else "field", "id": col, "rect": rect, "value": "col:" + col}
    if lab:
        it["label"] = label(col)
    if f not in ("check", "text"):
        it["format"] = f
    if f == "money":
        it["align"] = "right"
    if is_name(col):
        it["whole"] = True
    return it


def rows_of(cols, room_w):
    """The columns in rows across the room, each row as many as its width holds."""
    rows, row, w = [], [], 0
    for c in cols:
        cw = width(c)
        if row and w + cw > room_w:
            rows.append(row)
            row, w = [], 0
        row.append(c)
        w += cw
    if row:
        rows.append(row)
    return rows


def pack(cols, left, top, room_w, room_h, one_row=False, row_h=26.0):
    """Places the columns' fields in rows across the room; every row the same height, at most
    `row_h`. One row: all the fields side by side, unlabelled (the labels head the lines instead)."""
    if one_row:
        total = sum(width(c) for c in cols)
        x, items = left, []
        for c in cols:
            cw = width(c) * room_w / total
            items.append(field(c, [round(x, 1), round(top, 1), round(cw - 2, 1), round(min(room_h, 16), 1)], lab=False))
            x += cw
        return items, room_h
    rows = rows_of(cols, room_w)
    h = min(row_h, room_h / max(1, len(rows)))
    if h < 17:
        sys.exit("%d rows of fields do not fit in %.0f points" % (len(rows), room_h))
    items = []
    for k, r in enumerate(rows):
        total = sum(width(c) for c in r)
        x = left
        for c in r:
            cw = width(c) * room_w / total if len(r) > 1 else room_w
            items.append(field(c, [round(x, 1), round(top + k * h, 1), round(cw - 2, 1), round(h - 2, 1)]))
            x += cw
    return items, len(rows) * h


def header(params, landscape, page_cols):
    """The head of every page: the committee, its agency ID, amended, the period, the page."""
    right = 756 if landscape else 577
    items = []
    names = [p if isinstance(p, str) else p["name"] for p in params]
    if "CommitteeName" in names:
        items.append({"type": "field", "id": "committee", "label": "Name of committee", "rect": [40, 72, 300, 26],
                      "value": "param:CommitteeName", "whole": True})
    if "IDNumber" in names:
        items.append({"type": "field", "id": "agency_id", "label": "Agency ID", "rect": [344, 72, 120, 26],
                      "value": "param:IDNumber"})
    if "IsAmendment" in names:
        items.append({"type": "check", "id": "amended", "label": "Amended report", "rect": [40, 102, 120, 12],
                      "value": "param:IsAmendment"})
    if "ReportStartDate" in names:
        items.append({"type": "field", "id": "period_start", "label": "Period beginning", "rect": [468, 72, 70, 26],
                      "value": "param:ReportStartDate", "format": "date"})
    items.append({"type": "value", "id": "page", "rect": [right - 110, 102, 110, 12],
                  "value": ["Page ", "sys:page", " of ", "sys:pages"], "align": "right", "style": "text"})
    return items


def totals(cols, landscape, bottom):
    right = 756 if landscape else 577
    items = []
    lc = [c.lower() for c in cols]
    if "amount_page" in lc:
        items.append({"type": "field", "id": "amount_page", "label": "Total this page", "rect": [right - 220, bottom, 105, 24],
                      "value": "col:amount_page", "format": "money", "align": "right"})
    if "amount_max" in lc:
        items.append({"type": "field", "id": "amount_max", "label": "Total of this schedule", "rect": [right - 110, bottom, 110, 24],
                      "value": "col:amount_max", "format": "money", "align": "right", "show": "lastPage"})
    return items


SKIP = {"flag", "page_current", "page_max", "amount_page", "amount_max"}


def start(kind, form_no, title, cols, params, landscape, comment):
    """A template's head: its kind, form, base page, columns and parameters."""
    t = {"format": "twt-1", "kind": kind, "form": form_no, "title": title,
         "extends": "kdf-page-landscape.twt" if landscape else "kdf-page.twt"}
    if comment:
        t["comment"] = comment
    t["columns"] = cols
    if params:
        t["parameters"] = list(params)
    if names_of(cols, params):
        t["names"] = names_of(cols, params)
    return t


LEFT, TOP = 40, 120


def room(landscape):
    """The width the fields span and the bottom of the page's lines."""
    return (756 if landscape else 577) - LEFT, 540 if landscape else 712


def schedule(file, form, title, cols, per, params=(), landscape=False, head=(), kind="schedule", paged=True,
             comment=None, folders=V2007, blocks=None, head_title=None, head_rows=4, line_if=None):
    """A schedule's lines, `per` a page. `head`: the columns printed once at the head of the page, from
    its first row (the entry whose parts the lines are), in up to `head_rows` rows under `head_title`.
    `blocks`: the line's columns in headed blocks, (heading, columns) each. `line_if`: the condition
    on the line's row under which its fields print."""
    cols = cols.split()
    t = start(kind, form, title, cols, params, landscape, comment)
    left = LEFT
    room_w, bottom = room(landscape)
    items = header(params, landscape, cols)
    y = TOP
    head = [c for c in head]
    if head:
        if head_title:
            items.append({"type": "text", "rect": [left, y, room_w, 10], "text": head_title, "style": "heading"})
            y += 12
        hi, used = pack(head, left, y, room_w, 26 * head_rows)
        items += hi
        y += used + 6
    line_cols = [c for c in cols if c.lower() not in SKIP and c not in head]
    one_row = per >= 15
    if one_row:
        # the lines' labels once, above the first line
        total = sum(width(c) for c in line_cols)
        x = left
        for c in line_cols:
            cw = width(c) * room_w / total
            items.append({"type": "text", "rect": [round(x, 1), round(y, 1), round(cw - 2, 1), 10], "text": label(c),
                          "style": "label"})
            x += cw
        y += 12
    line_h = (bottom - 6 - y) / per
    if blocks:
        # The blocks' rows as high as the line lets them be, 26 points at most.
        blocks = [(heading, block.split()) for heading, block in blocks]
        fixed = sum(12 if heading else 0 for heading, _ in blocks) + 6 * len(blocks)
        row_h = min(26.0, float(int((line_h - fixed) / sum(len(rows_of(b, room_w)) for _, b in blocks))))
        li, used = [], 0
        for k, (heading, block) in enumerate(blocks):
            if heading:
                li.append({"type": "text", "rect": [0, used, room_w, 10], "text": heading, "style": "heading"})
                used += 12
            fi, h = pack(block, 0, used, room_w, row_h * len(block), row_h=row_h)
            li += fi
            used += h + 6
        if used > line_h or sorted(sum((b for _, b in blocks), [])) != sorted(line_cols):
            sys.exit(file + ": the blocks do not hold the line's columns on its page")
    else:
        li, used = pack(line_cols, 0, 0, room_w, line_h - (1 if one_row else 6), one_row)
    if line_if:
        for it in li:
            it["showIf"] = dict(line_if)
    items += totals(cols, landscape, bottom)
    t["items"] = items
    if line_cols:
        lines = {"perPage": per, "origin": [left, round(y, 1)], "step": [0, round(line_h, 2)]}
        if paged and "page_current" in [c.lower() for c in cols]:
            lines["pageColumn"] = "page_current"
        lines["items"] = li
        t["lines"] = lines
    write(file, t, folders)


def form(file, form_no, title, cols, params=(), landscape=False, per=None, comment=None, folders=V2007):
    """A one-row form (with `per`, a form whose rows fill lines, page after page)."""
    cols = cols.split()
    t = start("form", form_no, title, cols, params, landscape, comment)
    left = LEFT
    room_w, bottom = room(landscape)
    items = header(params, landscape, cols)
    shown = [c for c in cols if c.lower() not in SKIP and c != "signer"]
    if per:
        line_h = (bottom - 120) / per
        li, _ = pack(shown, 0, 0, room_w, line_h - 6, per >= 15)
        t["items"] = items
        t["lines"] = {"perPage": per, "origin": [left, 120], "step": [0, round(line_h, 2)], "items": li}
    else:
        fi, _ = pack(shown, left, 120, room_w, bottom - 120)
        t["items"] = items + fi
    write(file, t, folders)


def container(file, title, cols, sections, landscape=False, comment=None, folders=V2007):
    t = {"format": "twt-1", "kind": "container", "title": title}
    if landscape:
        t["page"] = {"orientation": "landscape"}
    if comment:
        t["comment"] = comment
    t["columns"] = cols.split()
    t["sections"] = [{"file": f, "showIf": {"col": c, "above": n}} if c else {"file": f} for f, c, n in sections]
    write(file, t, folders)


def write(file, t, folders=V2007):
    names = [c.lower() for c in t.get("columns", [])]
    if len(set(names)) != len(names):
        sys.exit(file + ": a column name twice")
    for folder in folders:
        if (folder, file) in PENDING:
            sys.exit(folder + "/" + file + ": described twice")
        PENDING[(folder, file)] = json.loads(json.dumps(t))


def read(path):
    with open(path) as f:
        return json.load(f)


def dump(path, t):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(t, out, indent=2)
        out.write("\n")


def page_base(t):
    """The common page a template lies on, also when it already extends its frame."""
    base = t["extends"]
    if base.endswith("-frame.twt"):
        frame = read(os.path.join(FORMS, "2007", base))
        return "kdf-page-landscape.twt" if frame["page"]["orientation"] == "landscape" else "kdf-page.twt"
    return base


def frame_of(file, ref):
    """The frame of a form number both versions print: the common page it was drawn on, with the
    form number and title."""
    page = read(os.path.join(FORMS, "common", page_base(ref)))
    f = {"format": "twt-1", "form": ref["form"], "title": ref["title"],
         "comment": "The page %s is printed on, on the 2003 and the 2007 forms: the frame, the form number and title, "
                    "the print date." % ref["form"]}
    for key in ("page", "styles", "items"):
        f[key] = page[key]
    return f


def finish():
    """Writes every template described; a form number of both versions extends its shared frame."""
    by_file = {}
    for (folder, file), t in PENDING.items():
        by_file.setdefault(file, {})[folder] = t
    hand = {file: read(os.path.join(FORMS, "2007", file + ".twt")) for file in HAND}
    for file, versions in sorted(by_file.items()):
        ref = versions.get("2007") or hand.get(file)
        if ref is not None and "2002" in versions:
            frame = frame_of(file, ref)
            ref_base = page_base(ref)
            for folder, t in versions.items():
                if page_base(t) != ref_base:
                    sys.exit(file + ": the 2003 and 2007 forms lie differently on the page")
                if t.get("form") != frame["form"]:
                    sys.exit(file + ": the 2003 and 2007 forms have different numbers")
                t["extends"] = ("" if folder == "2007" else "../2007/") + file + "-frame.twt"
                del t["form"]
                if t.get("title") == frame["title"]:
                    del t["title"]
            dump(os.path.join(DEST, "2007", file + "-frame.twt"), frame)
            # A 2003 form drawn as its 2007 twin is that one file, installed into both folders:
            # from the 2007 folder, "../2007/" is the folder itself.
            if "2007" in versions:
                twin = dict(versions["2002"], extends=versions["2007"]["extends"])
                if twin == versions["2007"]:
                    versions["2007"]["extends"] = versions["2002"]["extends"]
                    del versions["2002"]
                    SHARED.append(file + ".twt")
        for folder, t in versions.items():
            dump(os.path.join(DEST, folder, file + ".twt"), t)
    with open(os.path.join(DEST, "2002", "from-2007.txt"), "w") as f:
        f.write("".join(name + "\n" for name in sorted(SHARED)))
    # The hand-drawn 2007 forms keep their layout; only their base changes to the shared frame.
    for file in HAND:
        if ("2002", file) not in PENDING:
            continue
        with open(os.path.join(FORMS, "2007", file + ".twt")) as f:
            text = f.read()
        text = text.replace('"extends": "%s"' % page_base(hand[file]), '"extends": "%s-frame.twt"' % file)
        with open(os.path.join(DEST, "2007", file + ".twt"), "w") as f:
            f.write(text)


# ---- the main templates ----
container("2007_FED_Disclosure", "Federal Committee Disclosure Report",
          "unique_id Form_4100 Form_1010 Form_4200 Form_1710",
          [("kdf-4100.rpt", "Form_4100", 0), ("kdf-4110.rpt", "Form_1010", 0), ("kdf-4200.rpt", "Form_4200", 0),
           ("kdf-1710.rpt", "Form_1710", 0)])
container("2007_Independent_Expenditure_Report", "Independent Expenditure Report",
          "unique_id Form_2210A Form_2210B Form_2210C",
          [("kdf-2210A.rpt", "Form_2210A", 0), ("kdf-2210B.rpt", "Form_2210B", 0), ("kdf-2210C.rpt", "Form_2210C", 0)],
          landscape=True)
container("2007_Electioneering_Report", "Electioneering Communications Report",
          "unique_id Form_2310 Form_2320 Form_2330 Form_2340",
          [("kdf-2310.rpt", "Form_2310", 0), ("kdf-2320.rpt", "Form_2320", 0), ("kdf-2330.rpt", "Form_2330", 0),
           ("kdf-2340.rpt", "Form_2340", 0)], landscape=True)
container("2007_Citizen-Funded_Election_Qualify_Report", "Citizen-Funded Election Qualifying Report",
          "unique_id Form_2501 Form_2510", [("kdf-2501.rpt", "Form_2501", 0), ("kdf-2510.rpt", "Form_2510", 0)],
          landscape=True)
container("2007_Muni_Citizen-Funded_Election_Qualify_Report", "Municipal Citizen-Funded Election Qualifying Report",
          "unique_id Form_2501 Form_2510", [("kdf-2502.rpt", "Form_2501", 0), ("kdf-2510.rpt", "Form_2510", 0)],
          landscape=True)
container("kdf-2600", "Exempt Sale Plan", "item_count",
          [("kdf-2600-1.rpt", "", None), ("kdf-2600-2.rpt", "item_count", 5)],
          comment="The plan: page 1 always, the continuation page only for more than five items.")

# ---- receipts ----
schedule("kdf-1205", "KDF-1205", "Aggregated Contributions (Not Itemized)",
         "flag page_current page_max amendment_code account_code payment_form_desc description trans_date amount "
         "amount_page amount_max", 23, P3, folders=BOTH)
slots3 = " ".join("is_prior%s account_code%s payment_form_desc%s description%s trans_date%s amount%s".replace("%s", s).strip()
                  for s in ("", "2", "3"))
schedule("kdf-1210", "KDF-1210", "Contributions from Individuals",
         "flag page_current page_max amendment_code " + ADDR + " profession employers_name comment sum_to_date "
         + slots3 + " amount_page amount_max", 3, P4, folders=BOTH)
schedule("kdf-1215", "KDF-1215", "Contributions Received by Reimbursement",
         "flag page_current page_max amendment_code name is_us street1 street2 country postal city state zip "
         "reimb_name reimb_is_us reimb_address1 reimb_address2 reimb_country reimb_attn reimb_city reimb_state reimb_zip "
         "description trans_date is_credit_payment amount amount_page amount_max", 4, P4)
tx3 = " ".join("account_code%s payment_form_desc%s description%s trans_date%s amount%s".replace("%s", s) for s in ("", "2", "3"))
tx2 = " ".join("account_code%s payment_form_desc%s description%s trans_date%s amount%s".replace("%s", s) for s in ("", "2"))
schedule("kdf-1220", "KDF-1220", "Contributions from Political Parties",
         "flag page_current page_max amendment_code " + ADDR + " comment sum_to_date " + tx3 + " amount_page amount_max", 3, P4, folders=BOTH)
schedule("kdf-1230", "KDF-1230", "Contributions from Committees",
         "flag page_current page_max amendment_code " + ADDR + " comm_type_kd comm_level_kd comm_level_name_desc comment "
         "sum_to_date " + tx3 + " amount_page amount_max", 3, P4, folders=BOTH)
schedule("kdf-1240", "KDF-1240", "Refunds Received",
         "flag page_current page_max amendment_code " + ADDR + " comm_type_kd comm_level_kd comm_level_name_desc comment "
         "original_date original_amount sum_to_date profession employers_name purpose account_code payment_form_desc "
         "description trans_date amount amount_page amount_max", 3, P4, folders=BOTH)
schedule("kdf-1250", "KDF-1250", "Interest, Non-Profit Contributions and Other Receipts",
         "flag page_current page_max type_code amendment_code " + ADDR + " federal_id purpose comment sum_to_date " + tx2
         + " amount_page amount_max", 3, P4, folders=BOTH)
schedule("kdf-1270", "KDF-1270", "Receipts from Outside Sources",
         "flag page_current page_max amendment_code " + ADDR + " source_type_code comment sum_to_date " + tx2
         + " amount_page amount_max", 3, P4)
E = " ".join("e_" + c for c in ADDR.split())
LOAN_1410 = ("amendment_code " + ADDR + " profession employers_name comment trans_date end_date rate purpose account_code "
             "payment_form_desc amount lender_name loan_number")
ENDORSER_1410 = E + " e_profession e_employers_name e_share e_amount"
# A loan is a page of the print tables, its endorsers its rows: the loan at the head, once, and
# each endorser on a line of its own.
schedule("kdf-1410", "KDF-1410", "Loans Received",
         "flag page_current page_max " + LOAN_1410 + " " + ENDORSER_1410 + " amount_page amount_max", 4, P3,
         comment="One row for each endorser of a loan; a loan without endorsers has one row with empty endorser "
                 "columns. The loan prints at the head of its page, its endorsers on the lines.", folders=BOTH,
         head=LOAN_1410.split(), head_title="LENDER AND LOAN", head_rows=6,
         blocks=[("ENDORSER OR GUARANTOR", ENDORSER_1410)])
schedule("kdf-1430", "KDF-1430", "Outstanding Loans",
         "flag page_current page_max amendment_code " + ADDR + " profession employers_name comment trans_date end_date rate "
         "purpose original_amount balance lender_name loan_number amount_page amount_max", 3, P3, folders=BOTH)
schedule("kdf-1440", "KDF-1440", "Loans Forgiven",
         "flag page_current page_max amendment_code " + ADDR + " comment original_date sum_to_date original_amount "
         "trans_date balance amount amount_page amount_max", 3, P4)
schedule("kdf-2510", "KDF-2510", "Qualifying Contributions",
         "flag page_current page_max name is_us street1 street2 country postal city state zip voter_reg_number dob phone "
         "phone_ext county_desc payment_form_desc trans_date amount amount_page amount_max", 7, landscape=True, folders=BOTH)
RUN = "flag page_current page_max line_number name is_us street1 street2 country postal city state zip phone phone_ext " \
      "profession trans_date amount amount_page amount_max"
schedule("kdf-2210B", "KDF-2210B", "Contributions Received for Independent Expenditures", RUN, 6, landscape=True)
schedule("kdf-2330", "KDF-2330", "Contributions Received for Electioneering Communications", RUN, 6, landscape=True)

# ---- expenditures ----
ex2 = " ".join("account_code%s payment_form_desc%s purpose_type%s trans_date%s amount%s purpose%s".replace("%s", s)
               for s in ("", "2"))
schedule("kdf-1310", "KDF-1310", "Operating Expenditures",
         "flag page_current page_max type_code amendment_code " + ADDR + " coord_party_name comm_level_kd "
         "comm_level_name_desc comment sum_to_date " + ex2 + " amount_page amount_max", 3, P4)
schedule("kdf-1315", "KDF-1315", "Aggregated Non-Media Expenditures",
         "flag page_current page_max amendment_code account_code payment_form_desc purpose_type trans_date amount purpose "
         "amount_page amount_max", 20, P4)
schedule("kdf-1320", "KDF-1320", "Contributions to Committees and Refunds",
         "flag page_current page_max amendment_code " + ADDR + " comm_type_kd comm_level_kd comm_level_name_desc comment "
         "original_date original_amount sum_to_date profession employers_name purpose_type account_code payment_form_desc "
         "purpose trans_date amount amount_page amount_max", 3, P4)
# Each titled after the summary line its rows feed: 1330's the non-monetary gifts, 1510's the in-kind
# contributions.
schedule("kdf-1330", "KDF-1330", "Non-Monetary Gifts",
         "flag page_current page_max amendment_code " + ADDR + " comm_type_kd comm_level_kd comm_level_name_desc comment "
         "gift_type_kd description trans_date amount description2 trans_date2 amount2 amount_page amount_max", 3, P3, folders=BOTH)
schedule("kdf-1420", "KDF-1420", "Loan Repayments",
         "flag page_current page_max amendment_code " + ADDR + " comment original_date original_amount balance account_code "
         "payment_form_desc trans_date amount balance2 account_code2 payment_form_desc2 trans_date2 amount2 amount_page "
         "amount_max", 3, P3, folders=BOTH)
schedule("kdf-1510", "KDF-1510", "In-Kind Contributions",
         "flag page_current page_max amendment_code " + ADDR + " name_type_kd comment sum_to_date description trans_date "
         "amount description2 trans_date2 amount2 description3 trans_date3 amount3 amount_page amount_max", 3, P4, folders=BOTH)
fx5 = " ".join("payment_form_desc%s description%s trans_date%s amount%s".replace("%s", s) for s in ("", "2", "3", "4", "5"))
COLS_4200 = ("flag page_current page_max amendment_code " + ADDR + " comm_type_kd comm_level_kd comm_level_name_desc "
             "office_jurisdiction_desc comment sum_to_date " + fx5 + " amount_page amount_max")
schedule("kdf-4200", "KDF-4200", "Contributions and Expenditures in State Elections", COLS_4200, 2,
         ["CommitteeName", "IDNumber"])
# The 2003 form is also a blank form, which is given the amendment flag too.
schedule("kdf-4200", "KDF-4200", "Contributions and Expenditures in State Elections", COLS_4200, 2, P3, folders=V2003)
# The three candidate slots of a line, numbered as the label shows them ("Candidate (1)").
cand = lambda decl: " ".join(("candidate%s " + ("declare_code%s " if decl else "") + "office_sought_code%s office_name%s "
                              "county_district_name%s amount%s").replace("%s", s).strip() for s in ("1", "2", "3"))
EXPS = "flag page_current page_max line_number trans_date communication_date purpose " + ADDR + " amount "
schedule("kdf-2210C", "KDF-2210C", "Independent Expenditures Made", EXPS + cand(True) + " amount_page amount_max", 2,
         landscape=True)
schedule("kdf-2340", "KDF-2340", "Electioneering Communications Made", EXPS + cand(False) + " amount_page amount_max", 2,
         landscape=True)

# ---- the other sections ----
schedule("kdf-1260", "KDF-1260", "Goods and Services Events",
         "flag page_current page_max amendment_code " + ADDR + " attendance event_description start_date end_date "
         "event_amount count_all payment_check payment_cash payment_other description account_code trans_date amount_per "
         "amount_total amount_page amount_max", 10, P3,
         head=["amendment_code"] + ADDR.split() + ["attendance", "event_description", "start_date", "end_date", "event_amount"], folders=BOTH)
schedule("kdf-1265", "KDF-1265", "Exempt Sales",
         "flag page_current page_max plan_desc submit_date account_code items_sold total_amount_raised sum_to_date "
         "conducted_accordingly conducted_accordingly_comments exceeding_purchases exceeding_purchases_comments "
         "amount_page amount_max", 3, P3)
# Every support row repeats the committee, the category totals and the grand total; the rows of the
# other support each add a description and its amount. So: the categories once at the head, a line
# for each other support (the category row has none), the grand total at the foot.
SUPPORT_HEAD = ["is_amendment", "committee_name", "tav_id", "parent_entity_name"]
schedule("kdf-1710", "KDF-1710", "Administrative Support from a Parent Entity",
         "flag is_amendment committee_name tav_id parent_entity_name records_amount computer_amount billing_amount "
         "mailing_amount fundraising_amount membership_amount supplies_amount space_amount amount description "
         "labor_amount amount_max", 10, P3, kind="form",
         head=SUPPORT_HEAD + ["records_amount", "computer_amount", "billing_amount", "mailing_amount",
                              "fundraising_amount", "membership_amount", "supplies_amount", "space_amount",
                              "labor_amount"],
         head_title="SUPPORT BY KIND", blocks=[("", "description amount")], line_if={"col": "description", "truthy": True})
schedule("kdf-1720", "KDF-1720", "Transfers between Accounts",
         "flag page_current page_max amendment_code account_from_code account_to_code trans_date amount amount_page "
         "amount_max", 23, P3, folders=BOTH)
debt_cols = "flag page_current page_max amendment_code " + ADDR + " description begin_balance amount_paid amount_incurred end_balance "
s1610 = " ".join(("item_date%s item_amount%s item_purpose_type%s item_description%s item_name%s item_is_us%s item_street1%s "
                  "item_street2%s item_country%s item_postal%s item_city%s item_state%s item_zip%s item_phone%s "
                  "item_phone_ext%s").replace("%s", s) for s in ("1", "2", "3", "4", "5"))
schedule("kdf-1610", "KDF-1610", "Debts Owed by the Committee", debt_cols + s1610 + " amount_page amount_max", 1, P3)
s1620 = " ".join("item_date%s item_amount%s item_description%s".replace("%s", s) for s in ("1", "2", "3", "4", "5"))
schedule("kdf-1620", "KDF-1620", "Debts Owed to the Committee", debt_cols + s1620 + " amount_page amount_max", 2, P3, folders=BOTH)
schedule("kdf-2320", "KDF-2320", "Persons Making Electioneering Communications",
         "flag page_current page_max full_name m_is_us m_address1 m_address2 m_country m_address3 m_city m_state full_zip "
         "full_phone extension employers_name occupation", 4, landscape=True)

# ---- covers of the other reports ----
ENT = ("is_amendment comm_name comm_is_us comm_street1 comm_street2 comm_country comm_postal comm_city comm_state comm_zip "
       "comm_phone comm_phone_ext comm_entity_type comm_federal_id filed_date comm_employers_name comm_profession "
       "report_type report_year start_date end_date cust_name cust_is_us cust_street1 cust_street2 cust_country "
       "cust_postal cust_city cust_state cust_zip cust_phone cust_phone_ext cust_employers_name cust_profession "
       "rec_total exp_total signer cert_date")
form("kdf-2210A", "KDF-2210A", "Independent Expenditure Report: Cover", ENT, landscape=True)
form("kdf-2310", "KDF-2310", "Electioneering Communications Report: Cover", ENT, landscape=True)
VEQ = ("comm_name tav_id comm_is_us comm_street1 comm_street2 comm_country comm_postal comm_city comm_state comm_zip "
       "comm_phone comm_phone_ext filed_date candidate_name judicial_seat treasurer_name qualifying_count "
       "qualifying_total signer cert_date")
form("kdf-2501", "KDF-2501", "Citizen-Funded Election Qualifying Report", VEQ, landscape=True)
form("kdf-2502", "KDF-2502", "Municipal Citizen-Funded Election Qualifying Report", VEQ, landscape=True)
form("kdf-4100", "KDF-4100", "Federal Committee Disclosure Report: Cover",
     "is_amendment comm_name tav_id comm_is_us comm_street1 comm_street2 comm_country comm_postal comm_city comm_state "
     "comm_zip comm_phone comm_phone_ext filed_date report_year start_date end_date state_contributions "
     "report_type_code report_type_desc treasurer_name assistant_name fin_name1 purpose1 account_code1 begin_balance1 "
     "end_balance1 fin_name2 purpose2 account_code2 begin_balance2 end_balance2 signer cert_date",
     [{"name": "IsElectronicSubmit", "type": "bool"}], folders=BOTH)
form("kdf-4110", "KDF-4110", "Federal Committee Disclosure Report: Further Accounts",
     "fin_name1 purpose1 account_code1 begin_balance1 end_balance1 fin_name2 purpose2 account_code2 begin_balance2 "
     "end_balance2 order_number cert_date", P3 + ["SignedName"], per=3, folders=BOTH)
schedule("kdf-2520", "KDF-2520", "Independent Expenditure Report (Stand-Alone)",
         "flag is_amendment page_current page_max comm_name comm_type_letter comm_is_us comm_street1 comm_street2 "
         "comm_country comm_postal comm_city comm_state comm_zip tav_id exp_total line_number amendment_code " + ADDR
         + " purpose candidate_full_name office_sought declaration trans_date amount cert_date amount_page", 4,
         landscape=True,
         head=["is_amendment", "comm_name", "comm_type_letter", "comm_is_us", "comm_street1", "comm_street2",
               "comm_country", "comm_postal", "comm_city", "comm_state", "comm_zip", "tav_id", "exp_total"], folders=BOTH)

# ---- the exempt sale plan ----
plan_items = " ".join("item_desc%s fair_market_value%s party_price%s quantity%s anticipated_income%s".replace("%s", s)
                      for s in ("1", "2", "3", "4", "5"))
form("kdf-2600-1", "KDF-2600", "Exempt Sale Plan",
     "comm_name plan_desc start_date end_date treas_name m_address1 m_city m_state full_zip full_phone " + plan_items)
form("kdf-2600-2", "KDF-2600", "Exempt Sale Plan: Continuation",
     "item_desc fair_market_value party_price quantity anticipated_income", per=15)


# ==== the 2003 forms of the report path (forms/2002) ====
# Those above with folders=BOTH print the same columns in both versions; these differ.

SCHEDULES_2003 = [("kdf-1205", "1205"), ("kdf-1210", "1210"), ("kdf-1220", "1220"), ("kdf-1230", "1230"),
                  ("kdf-1240", "1240"), ("kdf-1250", "1250"), ("kdf-1260", "1260"), ("kdf-1310", "1310"),
                  ("kdf-1320", "1320"), ("kdf-1330", "1330"), ("kdf-1410", "1410"), ("kdf-1420", "1420"),
                  ("kdf-1430", "1430"), ("kdf-1440", "1440"), ("kdf-1510", "1510"), ("kdf-1610", "1610"),
                  ("kdf-1620", "1620"), ("kdf-1710", "1710"), ("kdf-1720", "1720")]
COUNTS_2003 = " ".join("Form_" + n for _, n in SCHEDULES_2003)


def state_report(file, title, first, cover, summary_file):
    """The 2003 state and informational reports: a cover, the further accounts, a summary, then the 19
    schedules, each shown by its own count column of the cover row."""
    container(file, title, "unique_id %s Form_1010 Form_1100 %s" % (first, COUNTS_2003),
              [(cover + ".rpt", first, 0), ("kdf-1010.rpt", "Form_1010", 0), (summary_file + ".rpt", "Form_1100", 0)]
              + [(f + ".rpt", "Form_" + n, 0) for f, n in SCHEDULES_2003],
              comment="The cover row's count of each section's rows says whether it prints; the cover-only report "
                      "has zeros after the summary.", folders=V2003)


state_report("2003_QV_Disclosure", "Committee Disclosure Report", "Form_1000", "kdf-1000", "kdf-1100")
state_report("2003_QV_Informational", "Informational Report", "Form_2530", "kdf-2530", "kdf-2540")
container("2003_FED_Disclosure", "Federal Committee Disclosure Report", "unique_id Form_4100 Form_1010 Form_4200 Form_1710",
          [("kdf-4100.rpt", "Form_4100", 0), ("kdf-4110.rpt", "Form_1010", 0), ("kdf-4200.rpt", "Form_4200", 0),
           ("kdf-1710.rpt", "Form_1710", 0)], folders=V2003)
container("2003_Judicial_Qualify_Report", "Judicial Qualifying Report", "unique_id Form_2500 Form_2510",
          [("kdf-2500.rpt", "Form_2500", 0), ("kdf-2510.rpt", "Form_2510", 0)], landscape=True, folders=V2003)

# ---- schedules whose 2003 columns differ from the 2007 ones ----
ex2_2003 = " ".join("account_code%s payment_form_desc%s purpose%s trans_date%s amount%s".replace("%s", s)
                    for s in ("", "2"))
schedule("kdf-1310", "KDF-1310", "Operating Expenditures",
         "flag page_current page_max type_code amendment_code " + ADDR + " coord_party_name comm_level_kd "
         "comm_level_name_desc comment sum_to_date " + ex2_2003 + " amount_page amount_max", 3, P4, folders=V2003)
schedule("kdf-1320", "KDF-1320", "Contributions to Committees and Refunds",
         "flag page_current page_max amendment_code " + ADDR + " comm_type_kd comm_level_kd comm_level_name_desc comment "
         "original_date original_amount sum_to_date profession employers_name purpose account_code payment_form_desc "
         "description trans_date amount amount_page amount_max", 3, P4, folders=V2003)
END2 = lambda k: " ".join(c + k for c in ("e_name", "e_is_us", "e_street1", "e_street2", "e_country", "e_postal",
                                           "e_city", "e_state", "e_zip", "e_phone", "e_phone_ext", "e_profession",
                                           "e_employers_name", "e_amount", "e_sum_to_date"))
LOAN_1440 = "amendment_code " + ADDR + " comment original_date sum_to_date original_amount trans_date balance amount"
schedule("kdf-1440", "KDF-1440", "Loans Forgiven",
         "flag page_current page_max " + LOAN_1440 + " " + END2("") + " " + END2("_2") + " amount_page amount_max", 2, P4,
         comment="One row for each endorser row of a loan, which carries two endorsers: the loan at the head of its "
                 "page, the endorsers on the lines.", folders=V2003,
         head=LOAN_1440.split(), head_title="LENDER AND LOAN",
         blocks=[("ENDORSER OR GUARANTOR", END2("")), ("ENDORSER OR GUARANTOR", END2("_2"))])
item_addr = lambda k: " ".join("item_" + c + k for c in ADDR.split())
DEBT_1610 = "amendment_code " + ADDR + " description begin_balance amount_paid amount_incurred end_balance"
# The five places of a stored row of a debt's items, each an item with its payee.
item_1610 = lambda k: "item_date%s item_amount%s item_description%s " % (k, k, k) + item_addr(k)
schedule("kdf-1610", "KDF-1610", "Debts Owed by the Committee",
         debt_cols + " ".join(item_1610(str(k)) for k in range(1, 6)) + " amount_page amount_max", 1, P3,
         comment="One row for each stored row of a debt's items, on a sheet of its own: the debt at the head, the "
                 "row's five item places under it.", folders=V2003,
         head=DEBT_1610.split(), head_title="CREDITOR AND DEBT",
         blocks=[("ITEM", item_1610(str(k))) for k in range(1, 6)])
schedule("kdf-1710", "KDF-1710", "Administrative Support from a Parent Entity",
         "flag is_amendment committee_name tav_id parent_entity_name records_amount computer_amount billing_amount "
         "mailing_amount supplies_amount space_amount amount description labor_amount amount_max", 10, P3, kind="form",
         head=SUPPORT_HEAD + ["records_amount", "computer_amount", "billing_amount", "mailing_amount", "supplies_amount",
                              "space_amount", "labor_amount"],
         head_title="SUPPORT BY KIND", blocks=[("", "description amount")], line_if={"col": "description", "truthy": True},
         folders=V2003)

CERTIFY = ("I certify that I have examined this report, including its schedules, and that to the best of my "
           "knowledge and belief it is true, correct and complete.")


def headed_form(file, form_no, title, cols, groups, params=(), landscape=False, folders=V2003):
    """A one-row form in headed blocks, each a group of its columns; a block with the signer carries
    the certification above the signature."""
    cols = cols.split()
    t = start("form", form_no, title, cols, params, landscape, None)
    room_w, bottom = room(landscape)
    items = header(params, landscape, cols)
    y = TOP
    placed = set()
    for heading, group in groups:
        group = group.split()
        placed.update(group)
        items.append({"type": "text", "rect": [LEFT, y, room_w, 10], "text": heading, "style": "heading"})
        y += 13
        if "signer" in group:
            items.append({"type": "text", "rect": [LEFT, y, room_w, 22], "text": CERTIFY, "style": "text", "wrap": True})
            y += 26
        fields, used = pack(group, LEFT, y, room_w, 30 * len(group))
        for f in fields:
            if f["id"] == "signer":
                f["label"] = "Signature of the treasurer"
        items += fields
        y += used + 10
    if set(cols) - placed or y > bottom:
        sys.exit(file + ": the blocks leave out " + " ".join(sorted(set(cols) - placed)) + " or run off the page")
    t["items"] = items
    write(file, t, folders)


# ---- the judicial qualifying report's page ----
headed_form("kdf-2500", "KDF-2500", "Judicial Qualifying Report",
            "comm_name tav_id comm_is_us comm_street1 comm_street2 comm_country comm_postal comm_city comm_state comm_zip "
            "comm_phone comm_phone_ext filed_date candidate_name judicial_seat treasurer_name qualifying_count "
            "qualifying_total signer cert_date",
            [("COMMITTEE", "comm_name tav_id filed_date comm_street1 comm_street2 comm_is_us comm_city comm_state comm_zip "
                           "comm_country comm_postal comm_phone comm_phone_ext treasurer_name"),
             ("CANDIDATE AND QUALIFYING CONTRIBUTIONS", "candidate_name judicial_seat qualifying_count qualifying_total"),
             ("CERTIFICATION", "signer cert_date")], landscape=True)


# ---- covers and summaries drawn from the 2007 ones ----
def refs(v):
    """The column and parameter names an item's value or condition reads."""
    out = []
    if isinstance(v, str):
        v = [v]
    if isinstance(v, list):
        for x in v:
            if isinstance(x, str) and (x.startswith("col:") or x.startswith("param:")):
                out.append(x.lower())
    return out


def reads(item):
    out = refs(item.get("value"))
    cond = item.get("showIf")
    if cond:
        out += ["col:" + cond["col"].lower()] if "col" in cond else ["param:" + cond["param"].lower()]
    return out


def derive(src_file, file, form_no, title, cols, params=(), comment=None):
    """A 2003 form drawn from a hand-drawn 2007 one: its items that read only what the 2003 form has."""
    src = read(os.path.join(FORMS, "2007", src_file + ".twt"))
    cols = cols.split()
    t = start("form", form_no, title, cols, params, page_base(src) == "kdf-page-landscape.twt", comment)
    have = {"col:" + c.lower() for c in cols} | {"param:" + (p if isinstance(p, str) else p["name"]).lower()
                                                  for p in params}
    t["items"] = [i for i in src["items"] if all(r in have for r in reads(i))]
    if "lines" in src:
        lines = dict(src["lines"])
        lines["items"] = [i for i in lines["items"] if all(r in have for r in reads(i))]
        t["lines"] = lines
    if any(c.lower() not in {r[4:] for i in t["items"] + t.get("lines", {}).get("items", []) for r in reads(i)}
           for c in cols if c.lower() not in SKIP and c != "signer"):
        missing = [c for c in cols if not any("col:" + c.lower() in reads(i) for i in t["items"])]
        sys.exit(file + ": the 2007 drawing shows no field for " + " ".join(missing))
    write(file, t, V2003)


COVER_2003 = ("amendment comm_name tav_id comm_is_us comm_street1 comm_street2 comm_country comm_postal comm_city "
              "comm_state comm_zip comm_phone comm_phone_ext filed_date report_year start_date end_date treasurer_name "
              "comm_type_kd fund_type_kd fund_type_desc")
ACCOUNTS_2003 = ("fin_name1 purpose1 account_code1 begin_balance1 fin_name2 purpose2 account_code2 begin_balance2 "
                 "signer cert_date")
derive("kdf-1000", "kdf-1000", "KDF-1000", "Committee Disclosure Report: Cover Page",
       COVER_2003 + " report_level_code report_type_code report_type_desc " + ACCOUNTS_2003,
       [{"name": "IsElectronicSubmit", "type": "bool"}])
derive("kdf-1000", "kdf-2530", "KDF-2530", "Informational Report: Cover Page", COVER_2003 + " " + ACCOUNTS_2003)
derive("kdf-1010", "kdf-1010", "KDF-1010", "Committee Disclosure Report: Further Accounts", ACCOUNTS_2003.rsplit(" ", 2)[0],
       ["CommitteeName", "IDNumber", {"name": "IsAmendment", "type": "bool"}, {"name": "CertDate", "type": "date"},
        "SignedName"])

SUMMARY_2003 = [
    ("begin_balance", "Beginning balance"), ("rec_aggregate", "Aggregated contributions (unitemized)"),
    ("rec_individual", "Contributions from individuals"), ("rec_party_cont", "Contributions from party committees"),
    ("rec_committee_cont", "Contributions from other committees"), ("rec_loan_proceeds", "Loan proceeds"),
    ("rec_refunds", "Refunds received"), ("rec_interest", "Interest and other income"),
    ("rec_nfp_cont", "Contributions from not-for-profit organizations"),
    ("rec_outside_source", "Receipts from outside sources"), ("rec_gns_cont", "Goods and services events"),
    ("rec_total", "Total receipts"), ("exp_operating", "Operating expenditures"),
    ("exp_committee_cont", "Contributions to committees"), ("exp_coordinated", "Coordinated expenditures"),
    ("exp_loan_repayments", "Loan repayments"), ("exp_refunds", "Refunds of contributions"),
    ("exp_inkind", "In-kind contributions made"), ("exp_total", "Total expenditures"),
    ("end_balance", "Ending balance"), ("add_nonmonetary_gifts", "Non-monetary gifts made"),
    ("add_outstanding_loans", "Loans outstanding"), ("add_debts_by_comm", "Debts owed by the committee"),
    ("add_debts_to_comm", "Debts owed to the committee"), ("add_account_transfers", "Transfers between accounts"),
    ("add_admin_support", "Administrative support received"), ("add_forgiven_loans", "Loans forgiven"),
    ("add_48hr_notice_sum", "48-hour notices"),
]


# Amounts the 2003 pages' totals count that the form has no line of its own for, each printed on a
# lettered line after the line named last (the SQL gives them after the form's own amounts): legal
# expense and other receipts, exempt sales and aggregated non-media expenditures (an election cycle
# can carry them from the 2007 forms), interest paid.
SUMMARY_2003_EXTRA = [
    ("rec_legal_expense_other", "Legal expense and other receipts", "rec_gns_cont"),
    ("rec_exempt_sale", "Exempt sales", "rec_gns_cont"),
    ("exp_aggregated_non_media", "Aggregated non-media expenditures", "exp_inkind"),
    ("exp_interest_paid", "Interest paid and other expenditures", "exp_inkind"),
]


def summary(file, form_no, title, amounts, cycle, extras=()):
    """A summary page: the committee at the head, then one numbered line for each amount, for the report
    period and (with `cycle`) the election cycle to date; each of `extras` on a lettered line after the
    amount it names."""
    cols = ["amendment", "comm_name", "tav_id", "report_type_desc", "cycle_start_year"] + ["rp_" + a for a, _ in amounts]
    if cycle:
        cols += ["ec_" + a for a, _ in amounts]
    cols += ["rp_" + a for a, _, _ in extras]
    if cycle:
        cols += ["ec_" + a for a, _, _ in extras]
    lines = []
    for k, (a, text) in enumerate(amounts):
        lines.append((a, "%d. %s" % (k + 1, text)))
        after = [(e, t) for e, t, anchor in extras if anchor == a]
        for n, (e, t) in enumerate(after):
            lines.append((e, "%d%s. %s" % (k + 1, "abcdefgh"[n], t)))
    t = start("form", form_no, title, cols, (), False, None)
    items = [
        {"type": "field", "id": "comm_name", "label": "Name of committee", "rect": [40, 72, 380, 24], "value": "col:comm_name",
         "whole": True},
        {"type": "field", "id": "tav_id", "label": "Agency ID", "rect": [425, 72, 152, 24], "value": "col:tav_id"},
        {"type": "check", "id": "amended", "label": "Amended report", "rect": [40, 104, 120, 12], "value": "col:amendment"},
        {"type": "field", "id": "report_type_desc", "label": "Report", "rect": [165, 99, 255, 24],
         "value": "col:report_type_desc"},
        {"type": "field", "id": "cycle_start_year", "label": "Election cycle began", "rect": [425, 99, 152, 24],
         "value": "col:cycle_start_year"},
        {"type": "text", "rect": [40, 128, 300, 10], "text": "Line", "style": "heading"},
        {"type": "text", "rect": [360, 128, 105, 10], "text": "This period", "style": "heading", "align": "right"},
    ]
    if cycle:
        items.append({"type": "text", "rect": [470, 128, 107, 10], "text": "Election cycle to date", "style": "heading",
                      "align": "right"})
    y = 141
    step = 19 if len(lines) <= 31 else 18
    for a, text in lines:
        bold = a in ("rec_total", "exp_total", "end_balance")
        items.append({"type": "text", "rect": [40, y, 315, 17], "text": text,
                      "style": "label" if not bold else "heading"})
        items.append({"type": "field", "id": "rp_" + a, "rect": [360, y, 105, 17], "value": "col:rp_" + a,
                      "format": "money", "align": "right"})
        if cycle:
            items.append({"type": "field", "id": "ec_" + a, "rect": [470, y, 107, 17], "value": "col:ec_" + a,
                          "format": "money", "align": "right"})
        if a in ("rec_total", "exp_total", "end_balance"):
            items.append({"type": "line", "from": [40, y + step - 0.5], "to": [577, y + step - 0.5], "pen": 0.5})
        y += step
    t["items"] = items
    write(file, t, V2003)


summary("kdf-1100", "KDF-1100", "Committee Disclosure Report: Summary", SUMMARY_2003, True, SUMMARY_2003_EXTRA)
summary("kdf-2540", "KDF-2540", "Informational Report: Summary",
        [a for a in SUMMARY_2003 if a[0] not in ("begin_balance", "end_balance")], False, SUMMARY_2003_EXTRA)

finish()
