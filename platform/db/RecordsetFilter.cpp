/*
 * Turns a filter text into an expression tree once, then tests rows against it. The constructor
 * runs tokenize over the criteria and hands the tokens to FilterParser, which appends nodes to the
 * filter under construction and returns the index kept in root_. passes walks the tree from there,
 * asking the caller's callback for the cell of each clause it reaches and settling that clause in
 * compare. Errors in the text, empty criteria included, are raised during construction, so
 * evaluation does not check the syntax again.
 */
#include "RecordsetFilter.h"

#include "AppError.h"
#include "DateText.h"

#include <QRegularExpression>
#include <cmath>

namespace tw::db {

namespace {

// Must not return: callers carry on without a return of their own, as primary does when it reads
// *d right after refusing a date that did not parse.
[[noreturn]] void malformed(const QString& why)
{
    raiseError(3001, QStringLiteral("Recordset"),
               QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict "
                              "with one another. (filter: %1)")
                   .arg(why));
}

struct Token {
    enum Kind { End, Name, Text, Date, Number, Op, Open, Close, And, Or, Like } kind = End;
    QString text;
};

// Each branch leaves i just past what it took. Only the shape of single tokens is checked here;
// their order is left to the parser.
std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'(' || c == u')') {
            out.push_back({c == u'(' ? Token::Open : Token::Close, QString(c)});
            ++i;
        } else if (c == u'<' || c == u'>' || c == u'=') {
            QString op(c);
            // A second character is taken only for <=, >= and <>. A = stands alone, so == gives
            // two operators and the parser refuses the second, where it wants a value.
            if (i + 1 < n && c != u'=' && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>')))
                op += s[++i];
            out.push_back({Token::Op, op});
            ++i;
        } else if (c == u'\'') {
            QString t;
            for (++i;; ++i) {
                if (i >= n)
                    malformed(QStringLiteral("an unclosed quote"));
                if (s[i] == u'\'') {
                    // A doubled quote is one literal quote: this ++i steps onto the second and the
                    // loop's own ++i steps past it, so 'it''s' gives the text it's.
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        t += u'\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                t += s[i];
            }
            out.push_back({Token::Text, t});
        } else if (c == u'#') {
            const qsizetype end = s.indexOf(u'#', i + 1);
            if (end < 0)
                malformed(QStringLiteral("an unclosed date"));
            out.push_back({Token::Date, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c.isDigit() || ((c == u'-' || c == u'.') && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == u'.'))
                ++j;
            out.push_back({Token::Number, s.mid(i, j - i)});
            i = j;
        } else if (c == u'[') {
            const qsizetype end = s.indexOf(u']', i + 1);
            if (end < 0)
                malformed(QStringLiteral("an unclosed name"));
            // Bracketed text is a Name whatever it says, so [Report Date] may hold a space and
            // [And] is not taken for the keyword.
            out.push_back({Token::Name, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_'))
                ++j;
            const QString w = s.mid(i, j - i);
            Token::Kind k = Token::Name;
            if (w.compare(u"AND", Qt::CaseInsensitive) == 0)
                k = Token::And;
            else if (w.compare(u"OR", Qt::CaseInsensitive) == 0)
                k = Token::Or;
            else if (w.compare(u"LIKE", Qt::CaseInsensitive) == 0)
                k = Token::Like;
            out.push_back({k, w});
            i = j;
        } else {
            malformed(QStringLiteral("the character '%1'").arg(c));
        }
    }
    // The closing End lets the parser look at the current token without a bounds check: an End
    // found where a name, operator or value is due raises before anything past it is read.
    out.push_back({Token::End, {}});
    return out;
}

}

// Recursive descent: expr := and (OR and)*; and := primary (AND primary)*;
// primary := '(' expr ')' | name op value.
class FilterParser {
public:
    FilterParser(RecordsetFilter& f, std::vector<Token> tokens, const std::function<int(const QString&)>& columns)
        : f_(f), t_(std::move(tokens)), columns_(columns)
    {
    }
    int parse()
    {
        const int root = expr();
        // Tokens left over, such as the second ) of (a = 1)), mean that the text is more than one
        // expression.
        if (t_[at_].kind != Token::End)
            malformed(QStringLiteral("'%1' after the end").arg(t_[at_].text));
        return root;
    }

private:
    // Nodes refer to each other by index because push_back may move the vector's storage. Children
    // are added before their parent.
    int add(RecordsetFilter::Node n)
    {
        f_.nodes_.push_back(std::move(n));
        return int(f_.nodes_.size()) - 1;
    }
    // AND binds tighter because each side of an OR is a whole conjunction. For a = 1 OR b = 2 AND
    // c = 3 the clauses become nodes 0, 1 and 2, the And is node 3 over 1 and 2, and the Or is
    // node 4 over 0 and 3, the root.
    int expr()
    {
        int left = conjunction();
        while (t_[at_].kind == Token::Or) {
            ++at_;
            RecordsetFilter::Node n;
            n.kind = RecordsetFilter::Node::Or;
            n.left = left;
            n.right = conjunction();
            left = add(n);
        }
        return left;
    }
    int conjunction()
    {
        int left = primary();
        while (t_[at_].kind == Token::And) {
            ++at_;
            RecordsetFilter::Node n;
            n.kind = RecordsetFilter::Node::And;
            n.left = left;
            n.right = primary();
            left = add(n);
        }
        return left;
    }
    int primary()
    {
        if (t_[at_].kind == Token::Open) {
            ++at_;
            const int inner = expr();
            if (t_[at_].kind != Token::Close)
                malformed(QStringLiteral("a missing ')'"));
            ++at_;
            return inner;
        }
        if (t_[at_].kind != Token::Name)
            malformed(QStringLiteral("a column name expected"));
        RecordsetFilter::Node n;
        const QString name = t_[at_++].text;
        // Names are resolved while parsing, so an unknown column fails when the filter is built,
        // even in a clause that evaluation might never reach.
        n.column = columns_(name);
        if (n.column < 0)
            raiseError(err::ItemNotFound, QStringLiteral("Recordset"),
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested name "
                                      "or ordinal. (%1)")
                           .arg(name));
        const Token op = t_[at_++];
        using Op = RecordsetFilter::Op;
        // The tokenizer makes only six operator texts, so what remains after the five comparisons
        // below is >=.
        if (op.kind == Token::Like)
            n.op = Op::Like;
        else if (op.kind != Token::Op)
            malformed(QStringLiteral("an operator expected after %1").arg(name));
        else if (op.text == u"=")
            n.op = Op::Eq;
        else if (op.text == u"<>")
            n.op = Op::Ne;
        else if (op.text == u"<")
            n.op = Op::Lt;
        else if (op.text == u">")
            n.op = Op::Gt;
        else if (op.text == u"<=")
            n.op = Op::Le;
        else
            n.op = Op::Ge;
        const Token v = t_[at_++];
        switch (v.kind) {
        case Token::Text: n.value = Value(v.text); break;
        case Token::Date: {
            auto d = datetext::parse(v.text.trimmed());
            if (!d)
                malformed(QStringLiteral("the date #%1#").arg(v.text));
            n.value = Value(*d);
            break;
        }
        case Token::Number: {
            bool ok = false;
            const double d = v.text.toDouble(&ok);
            if (!ok)
                malformed(v.text);
            n.value = Value(d);
            break;
        }
        default: malformed(QStringLiteral("a value expected after %1").arg(name));
        }
        // compare dereferences value.asText() for LIKE and relies on this check.
        if (n.op == Op::Like && n.value.type() != Value::Type::Text)
            malformed(QStringLiteral("LIKE takes a quoted text"));
        return add(n);
    }

    RecordsetFilter& f_;
    std::vector<Token> t_;
    const std::function<int(const QString&)>& columns_;
    size_t at_ = 0;
};

RecordsetFilter::RecordsetFilter(const QString& criteria, const std::function<int(const QString&)>& columnIndex)
{
    root_ = FilterParser(*this, tokenize(criteria), columnIndex).parse();
}

bool RecordsetFilter::passes(const std::function<Value(int)>& cell) const { return eval(root_, cell); }

// Stops as soon as the left side decides, so the cells of the right side may not be asked for.
bool RecordsetFilter::eval(int node, const std::function<Value(int)>& cell) const
{
    const Node& n = nodes_[size_t(node)];
    switch (n.kind) {
    case Node::And: return eval(n.left, cell) && eval(n.right, cell);
    case Node::Or: return eval(n.left, cell) || eval(n.right, cell);
    case Node::Clause: return compare(cell(n.column), n.op, n.value);
    }
    return false;
}

bool RecordsetFilter::compare(const Value& cell, Op op, const Value& value)
{
    // Holds for <> as well: a Null cell does not pass column <> 5.
    if (cell.isNull())
        return false;
    auto result = [op](int c) {
        switch (op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        case Op::Ge: return c >= 0;
        case Op::Like: return false;
        }
        return false;
    };
    if (op == Op::Like) {
        QString pattern;
        // Characters other than the two wildcards are escaped, so a dot in the filter matches only
        // a dot. The anchored pattern must cover the whole cell: 'ab*' finds abc but not cab.
        for (const QChar ch : *value.asText())
            pattern += (ch == u'*' || ch == u'%') ? QStringLiteral(".*") : QRegularExpression::escape(QString(ch));
        const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                                    QRegularExpression::CaseInsensitiveOption
                                        | QRegularExpression::DotMatchesEverythingOption);
        return re.match(cell.text()).hasMatch();
    }
    const bool cellNumeric = cell.type() == Value::Type::Int || cell.type() == Value::Type::Double
                             || cell.type() == Value::Type::Currency || cell.type() == Value::Type::Bool;
    // Numbers against numbers, dates against dates; everything else as text.
    if (value.type() == Value::Type::Double || (cellNumeric && value.type() == Value::Type::Text)) {
        // A quoted number against a numeric cell is compared as a number: 10 > '9' holds here,
        // while as text 10 would sort before 9. If either side does not convert, as with a text
        // cell abc against 5, control drops to the comparisons below.
        bool ok = cellNumeric;
        double a = cell.toDouble();
        if (!cellNumeric)
            a = cell.text().trimmed().toDouble(&ok);
        bool okB = true;
        const double b = value.type() == Value::Type::Double ? value.toDouble() : value.asText()->trimmed().toDouble(&okB);
        if (ok && okB)
            return result(a < b ? -1 : (a > b ? 1 : 0));
    }
    // One date is enough to try this; if the other side gives no date, the text comparison
    // decides.
    if (value.type() == Value::Type::Date || cell.type() == Value::Type::Date) {
        const auto a = cell.toDate(), b = value.toDate();
        if (a && b)
            return result(*a < *b ? -1 : (*a > *b ? 1 : 0));
    }
    return result(QString::compare(cell.text(), value.text(), Qt::CaseInsensitive));
}

}
