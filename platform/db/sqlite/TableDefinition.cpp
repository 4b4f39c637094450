/*
 * Takes a CREATE TABLE text apart into columns, table constraints and trailing options, and writes
 * such a text again from the parts. parse removes comments, finds the column list, splits it at
 * its top-level commas and gives each column's segment to parseColumn; types and constraints stay
 * as plain text and are not interpreted. The scanners pass over quoted text through skipQuoted, so
 * a comma or parenthesis inside quotes never counts as structure. The free functions at the end
 * bring types and SQL into forms that can be compared.
 */
#include "TableDefinition.h"

#include <QRegularExpression>

namespace tw::db {

namespace {

// The characters that open quoted text. A closing bracket is not among them, as it only ends a
// name.
bool isQuote(QChar c) { return c == u'\'' || c == u'"' || c == u'`' || c == u'['; }

// Index just past the quoted text that starts at i (a doubled quote stays inside).
int skipQuoted(const QString& s, int i)
{
    const QChar open = s[i];
    const QChar close = open == u'[' ? QChar(u']') : open;
    int j = i + 1;
    while (j < s.size()) {
        if (s[j] == close) {
            // Brackets have no doubled form, so the first ] ends them. For the other quotes a pair
            // is jumped over: in 'it''s' the quotes at 3 and 4 are passed together and the result
            // is 7.
            if (close != u']' && j + 1 < s.size() && s[j + 1] == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    // Quoted text that never closes runs to the end, so a caller's loop stops there.
    return j;
}

// Comments become one blank; quoted text is left alone.
QString withoutComments(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    int i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (isQuote(c)) {
            const int j = skipQuoted(sql, i);
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            while (i < sql.size() && sql[i] != u'\n')
                ++i;
            // The blank keeps the words on either side apart. The newline that ended the comment
            // is not consumed and is copied next.
            out += u' ';
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? int(sql.size()) : end + 2;
            out += u' ';
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Gives the name a token stands for: "a""b" becomes a"b, [a b] becomes a b, and a bare word comes
// back unchanged.
QString unquote(const QString& token)
{
    if (token.size() >= 2 && isQuote(token[0])) {
        const QChar close = token[0] == u'[' ? QChar(u']') : token[0];
        QString inner = token.mid(1, token.size() - 2);
        if (close != u']')
            inner.replace(QString(2, close), QString(close));
        return inner;
    }
    return token;
}

// The first token of text from position i: a quoted name or a bare word. Sets end past it.
QString firstToken(const QString& s, int i, int* end)
{
    while (i < s.size() && s[i].isSpace())
        ++i;
    if (i < s.size() && isQuote(s[i])) {
        const int j = skipQuoted(s, i);
        *end = j;
        return s.mid(i, j - i);
    }
    // A bare word ends at a blank, parenthesis or comma, so VARCHAR(20) yields VARCHAR with end at
    // the parenthesis. The result is empty when the text is used up or starts with one of these
    // marks.
    int j = i;
    while (j < s.size() && !s[j].isSpace() && s[j] != u'(' && s[j] != u')' && s[j] != u',')
        ++j;
    *end = j;
    return s.mid(i, j - i);
}

bool isTableConstraintWord(const QString& w)
{
    static const QStringList words{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                   QStringLiteral("CHECK"), QStringLiteral("FOREIGN")};
    return words.contains(w.toUpper());
}

// These words mark where a column's type ends. A type may have several words, as in DOUBLE
// PRECISION, so only a word from this list shows that the constraints have begun.
bool isColumnConstraintWord(const QString& w)
{
    static const QStringList words{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                   QStringLiteral("NOT"),        QStringLiteral("NULL"),
                                   QStringLiteral("UNIQUE"),     QStringLiteral("CHECK"),
                                   QStringLiteral("DEFAULT"),    QStringLiteral("COLLATE"),
                                   QStringLiteral("REFERENCES"), QStringLiteral("GENERATED"),
                                   QStringLiteral("AS")};
    return words.contains(w.toUpper());
}

// Index just past the parenthesised group that opens at i.
int skipParens(const QString& s, int i)
{
    // Expects s[i] to be the opening parenthesis. Nested groups are counted, so "(a(b))c" gives 6;
    // a group that never closes gives the length of the text.
    int depth = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (isQuote(c)) {
            i = skipQuoted(s, i);
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0)
            return i + 1;
        ++i;
    }
    return i;
}

// Cuts one column's segment into name, type and constraints: "Price DECIMAL(10, 2) NOT NULL" gives
// Price, DECIMAL(10, 2) and NOT NULL. Either of the last two may be empty, as the type is for "id
// PRIMARY KEY". Only a segment without a name gives nullopt.
std::optional<ColumnDefinition> parseColumn(const QString& segment)
{
    int pos = 0;
    const QString nameToken = firstToken(segment, 0, &pos);
    if (nameToken.isEmpty())
        return std::nullopt;
    ColumnDefinition col;
    col.name = unquote(nameToken);
    // The type: bare words up to the first constraint word, then at most one (n) or (n, m).
    const int typeStart = pos;
    // Moves only when a word or a parenthesised size has been accepted, so whatever stops the loop
    // falls to the constraints.
    int typeEnd = pos;
    int i = pos;
    while (true) {
        while (i < segment.size() && segment[i].isSpace())
            ++i;
        if (i >= segment.size())
            break;
        if (segment[i] == u'(') {
            if (typeEnd == typeStart)
                break;   // a parenthesis with no type name before it belongs to no type
            typeEnd = skipParens(segment, i);
            break;
        }
        if (isQuote(segment[i]))
            break;
        int end = i;
        const QString word = firstToken(segment, i, &end);
        // An empty word means the scan stands on a comma or closing parenthesis and would not move
        // on, so the loop has to stop here.
        if (word.isEmpty() || isColumnConstraintWord(word))
            break;
        i = end;
        typeEnd = end;
    }
    col.type = segment.mid(typeStart, typeEnd - typeStart).trimmed();
    col.constraints = segment.mid(typeEnd).trimmed();
    return col;
}

}

// The name is always quoted, so reserved words and names with blanks work; type and constraints go
// out as they were read.
QString ColumnDefinition::sql() const
{
    QString s = quoteIdentifier(name);
    if (!type.isEmpty())
        s += u' ' + type;
    if (!constraints.isEmpty())
        s += u' ' + constraints;
    return s;
}

// GENERATED ALWAYS is optional because SQLite also takes the short form: "GENERATED ALWAYS AS (a +
// b)" and "AS (a + b)" both match. AS has to open the constraints or follow a blank, so the end of
// a longer word does not match.
bool ColumnDefinition::isGenerated() const
{
    static const QRegularExpression re(QStringLiteral("(^|\\s)(GENERATED\\s+ALWAYS\\s+)?AS\\s*\\("),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(constraints).hasMatch();
}

// Returns nullopt, rather than a partial definition, when the head is not a plain CREATE TABLE, a
// segment is empty or there are no columns.
std::optional<TableDefinition> TableDefinition::parse(const QString& createSql)
{
    const QString sql = withoutComments(createSql);
    // The column list is the first parenthesis outside quotes.
    int open = -1;
    for (int i = 0; i < sql.size();) {
        // A quoted table name may itself contain a parenthesis, which must not be taken for the
        // column list.
        if (isQuote(sql[i])) {
            i = skipQuoted(sql, i);
            continue;
        }
        if (sql[i] == u'(') {
            open = i;
            break;
        }
        ++i;
    }
    // What stands before it is "CREATE TABLE name" and nothing else (not a view, not AS SELECT).
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+(TEMP\\s+|TEMPORARY\\s+)?TABLE\\s+(IF\\s+NOT\\s+EXISTS\\s+)?"
                       "(\"([^\"]|\"\")*\"|\\[[^\\]]*\\]|`[^`]*`|[^\\s\"\\[`]+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    // In "CREATE TABLE t AS SELECT f(x)" the first parenthesis belongs to f, and the text before
    // it holds more than a name, so it is refused here.
    if (open < 0 || !head.match(sql.left(open)).hasMatch())
        return std::nullopt;
    const int close = skipParens(sql, open) - 1;
    if (close <= open || sql[close] != u')')
        return std::nullopt;

    TableDefinition def;
    // What follows the list, such as WITHOUT ROWID or STRICT, is kept as text. The second trim
    // below is for a blank that stood before the semicolon.
    def.options = sql.mid(close + 1).trimmed();
    if (def.options.endsWith(u';'))
        def.options.chop(1);
    def.options = def.options.trimmed();

    // Split the body at the commas outside parentheses and quotes.
    const QString body = sql.mid(open + 1, close - open - 1);
    QStringList segments;
    int depth = 0, start = 0;
    for (int i = 0; i < body.size();) {
        const QChar c = body[i];
        if (isQuote(c)) {
            i = skipQuoted(body, i);
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            // In "a DECIMAL(10, 2), b TEXT" the first comma is met at depth 1 and stays in its
            // segment; the second, at depth 0, splits.
            segments << body.mid(start, i - start).trimmed();
            start = i + 1;
        }
        ++i;
    }
    // The last segment has no comma after it. A trailing comma leaves an empty one here, which
    // makes the parse fail below.
    segments << body.mid(start).trimmed();

    bool inConstraints = false;
    for (const QString& p : segments) {
        if (p.isEmpty())
            return std::nullopt;
        int end = 0;
        const QString first = firstToken(p, 0, &end);
        // Quotes decide the case: "check" in quotes names a column, while a bare CHECK starts a
        // table constraint.
        if (inConstraints || (!isQuote(first[0]) && isTableConstraintWord(first))) {
            inConstraints = true;   // table constraints come after every column
            def.constraints << p;
            continue;
        }
        auto col = parseColumn(p);
        if (!col)
            return std::nullopt;
        def.columns.push_back(*col);
    }
    if (def.columns.empty())
        return std::nullopt;
    return def;
}

// Writes the definition under whatever name is passed, since the definition itself holds none.
// Columns go before table constraints, the order SQLite requires.
QString TableDefinition::createSql(const QString& tableName) const
{
    QStringList parts;
    for (const ColumnDefinition& c : columns)
        parts << c.sql();
    parts << constraints;
    // Both values go into a single arg call, which fills the places in one pass; with chained
    // calls a %2 inside the table name would be taken for a place to fill.
    QString s = QStringLiteral("CREATE TABLE %1 (\n    %2\n)").arg(quoteIdentifier(tableName), parts.join(QStringLiteral(",\n    ")));
    if (!options.isEmpty())
        s += u' ' + options;
    return s;
}

// Ignores case, as SQLite does for column names; -1 means there is no such column.
int TableDefinition::indexOf(const QString& column) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool TableDefinition::hasAutoincrement() const
{
    for (const ColumnDefinition& c : columns)
        if (c.constraints.contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive))
            return true;
    return false;
}

// Inner double quotes are doubled, so a"b becomes "a""b" and cannot end the identifier early.
QString quoteIdentifier(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// Makes spellings of one type equal: "decimal(10, 2)" and "DECIMAL(10,2)" both give DECIMAL(10,2).
// Words run together as well (DOUBLEPRECISION), so the result is for comparing, not for writing
// into SQL.
QString normalizedType(const QString& declType)
{
    QString out;
    for (QChar c : declType)
        if (!c.isSpace())
            out += c.toUpper();
    return out;
}

QString affinityOf(const QString& declType)
{
    const QString t = declType.toUpper();
    // The order of these tests is part of SQLite's affinity rules, and the first match wins:
    // CHARINT is INTEGER although it contains CHAR. A type matching none, such as DECIMAL, ends as
    // NUMERIC.
    if (t.contains(QStringLiteral("INT")))
        return QStringLiteral("INTEGER");
    if (t.contains(QStringLiteral("CHAR")) || t.contains(QStringLiteral("CLOB")) || t.contains(QStringLiteral("TEXT")))
        return QStringLiteral("TEXT");
    // A column declared without a type has BLOB affinity, which converts nothing.
    if (t.contains(QStringLiteral("BLOB")) || t.trimmed().isEmpty())
        return QStringLiteral("BLOB");
    if (t.contains(QStringLiteral("REAL")) || t.contains(QStringLiteral("FLOA")) || t.contains(QStringLiteral("DOUB")))
        return QStringLiteral("REAL");
    return QStringLiteral("NUMERIC");
}

std::optional<int> textWidthOf(const QString& declType)
{
    // Matches exactly one number in parentheses at the end: VARCHAR(20) gives 20, while
    // DECIMAL(10, 2) and TEXT give nullopt. The type's name is not checked, so INT(11) gives 11.
    static const QRegularExpression re(QStringLiteral("^[^(]*\\(\\s*(\\d+)\\s*\\)\\s*$"));
    const auto m = re.match(declType);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

// Brings a statement into a form for comparing: "create table t ( a int );" becomes CREATE TABLE
// T(A INT). Comments, layout, the case of unquoted words and closing semicolons no longer make a
// difference.
QString normalizedSql(const QString& sql)
{
    const QString s = withoutComments(sql);
    QString out;
    bool blank = false;
    for (int i = 0; i < s.size();) {
        const QChar c = s[i];
        if (isQuote(c)) {
            const int j = skipQuoted(s, i);
            if (blank && !out.isEmpty())
                out += u' ';
            blank = false;
            // Quoted text is copied as it is, since case and blanks inside it can matter.
            out += QStringView(s).mid(i, j - i);
            i = j;
            continue;
        }
        if (c.isSpace()) {
            // A run of blanks is only remembered here; at most one is written, and only once
            // another character follows, so none is left at the end.
            blank = true;
            ++i;
            continue;
        }
        // Blanks next to punctuation carry no meaning.
        const bool punct = c == u'(' || c == u')' || c == u',' || c == u';';
        if (blank && !out.isEmpty() && !punct && !(out.back() == u'(' || out.back() == u','))
            out += u' ';
        blank = false;
        out += c.toUpper();
        ++i;
    }
    while (out.endsWith(u';'))
        out.chop(1);
    return out;
}

}
