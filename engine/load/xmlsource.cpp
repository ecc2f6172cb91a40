/*
 * Fills a table with rows read from the XML files that a LOAD statement names. OpenXmlLoadQuery
 * defines the table's fields, translates each path to XPath once, and then parses the files one
 * after another. Every file adds one row per table element, followed by rows for each REPEAT
 * group, and values travel as text to SetLoadFieldValue, which converts them. The filter and order
 * are applied after the last file. XmlDocument owns the parsed tree, and the node pointers used
 * everywhere else are borrowed from it and end with it.
 */
#include "load/xmlsource.h"

#include "common/error.h"
#include "memtable/memtable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace tolvaren {
namespace {

// Stands for a "<*>" step in a translated path until withPosition puts a number in its place. It
// has to be replaced before compiling: "[*]" is valid XPath by itself and would select elements
// that have any child element.
const QString StarMark = QStringLiteral("[*]");

int ci(const QString &text, const QString &what, int from = 0)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

// Nothing outside the file is ever read: no DTD, no external entity, no network.
xmlParserInputPtr refuseExternal(const char *, const char *, xmlParserCtxtPtr)
{
    return nullptr;
}

// The handlers swallow messages that libxml2 would otherwise print; loadDocument takes the details
// of a failure from the parser context instead.
void ignoreStructured(void *, xmlErrorPtr) {}
void ignoreGeneric(void *, const char *, ...) {}

// Needed before any libxml2 work on a thread, so both loadDocument and compile call it. Library
// setup runs once per process, while the handlers are set at each call.
void initLibxml()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // The entity loader is shared by the whole process, so this also applies to any other use
        // of libxml2 in it.
        xmlSetExternalEntityLoader(refuseExternal);
    });
    // libxml2 keeps its error handlers per thread.
    xmlSetStructuredErrorFunc(nullptr, ignoreStructured);
    xmlSetGenericErrorFunc(nullptr, ignoreGeneric);
}

// These deleters let unique_ptr release each libxml2 object with the function that belongs to it,
// also when an Error is thrown halfway.
struct DocFree
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct CtxtFree
{
    void operator()(xmlParserCtxt *c) const { xmlFreeParserCtxt(c); }
};
struct XPathCtxFree
{
    void operator()(xmlXPathContext *c) const { xmlXPathFreeContext(c); }
};
struct XPathCompFree
{
    void operator()(xmlXPathCompExpr *c) const { xmlXPathFreeCompExpr(c); }
};
struct XPathObjFree
{
    void operator()(xmlXPathObject *o) const { xmlXPathFreeObject(o); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;
using CompPtr = std::unique_ptr<xmlXPathCompExpr, XPathCompFree>;
using ObjPtr = std::unique_ptr<xmlXPathObject, XPathObjFree>;

// Includes the prefix so that the result can be compared with what XPath's name() returns, on
// which the translated paths rely. An element in a default namespace has no prefix and gives its
// plain name.
QString qualifiedName(const xmlNode *node)
{
    const QString local = QString::fromUtf8(reinterpret_cast<const char *>(node->name));
    if (node->ns && node->ns->prefix)
        return QString::fromUtf8(reinterpret_cast<const char *>(node->ns->prefix)) +
               QLatin1Char(':') + local;
    return local;
}

// Drops the condition of a step: both "item<2>" and "item<*>" give "item".
QString stepName(const QString &step)
{
    const int lt = step.indexOf(QLatin1Char('<'));
    return (lt >= 0 ? step.left(lt) : step).trimmed();
}

// Empty steps vanish, so "/a//b/" is the same as "a/b" and a double slash has no special meaning.
// A slash inside "<...>" splits as well; TranslateXmlPath then rejects the half that lacks its
// ">".
QStringList pathSteps(const QString &path)
{
    QStringList steps;
    for (const QString &step : path.split(QLatin1Char('/')))
        if (!step.trimmed().isEmpty())
            steps.append(step);
    return steps;
}

DocPtr loadDocument(const QString &path)
{
    initLibxml();
    std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt)
        throw Error(QStringLiteral("Error: out of memory reading \"%1\"").arg(path));
    // Entity expansion is not asked for, so a reference to a declared entity stays in the tree as
    // a node of its own and nodeText reports it. CDATA sections are merged as text. The compact
    // form requires that the tree is not modified, and here it is only read.
    const int options = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR |
                        XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
    // Read here so that the parser's entity loader never opens anything itself.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("File not found: ") + path);
    const QByteArray bytes = file.readAll();
    // The parser takes the length as an int; a larger file has to be refused before the cast below
    // would cut its size.
    if (bytes.size() > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Error: the file \"%1\" is too large").arg(path));
    DocPtr doc(xmlCtxtReadMemory(ctxt.get(), bytes.constData(), int(bytes.size()),
                                 QFile::encodeName(path).constData(), nullptr, options));
    if (!doc || !ctxt->wellFormed) {
        // The error record belongs to the parser context, so its message is copied while `ctxt` is
        // alive. For parser errors int2 holds the column.
        const xmlError *error = xmlCtxtGetLastError(ctxt.get());
        QString message = error && error->message
                              ? QString::fromUtf8(error->message).trimmed()
                              : QStringLiteral("the file could not be read");
        const int line = error ? error->line : 0;
        const int column = error ? error->int2 : 0;
        throw Error(QStringLiteral("Error: XML malformed in file \"%1\" line %2 column %3: %4")
                        .arg(path)
                        .arg(line)
                        .arg(column)
                        .arg(message));
    }
    return doc;
}

QString nodeXml(xmlDoc *doc, xmlNode *node)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, doc, node, 0, 0);
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buffer)));
    xmlBufferFree(buffer);
    // The dump goes into error messages, so a large element is cut to its first 2000 characters.
    if (text.size() > 2000)
        text = text.left(2000) + QStringLiteral("...");
    return text;
}

// The value of a selected node: the text it holds; an element with child elements has none.
QString nodeText(xmlDoc *doc, xmlNode *node, const QString &xpath)
{
    if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_TEXT_NODE ||
        node->type == XML_CDATA_SECTION_NODE) {
        // The content is a fresh allocation owned by the caller and has to be released with
        // xmlFree once it is copied.
        xmlChar *content = xmlNodeGetContent(node);
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(content));
        xmlFree(content);
        return text;
    }
    // Joins the text directly inside the element and passes over comments and processing
    // instructions: "12", a comment and "34" give "1234". An empty element gives an empty text,
    // which callers treat differently from a node that is not there.
    QString text;
    for (xmlNode *child = node->children; child; child = child->next) {
        switch (child->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            text += QString::fromUtf8(reinterpret_cast<const char *>(child->content));
            break;
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            break;
        case XML_ENTITY_REF_NODE:
            throw Error(QStringLiteral("Error: the entity &%1; is not expanded. There might be "
                                       "another level of tag.")
                            .arg(QString::fromUtf8(reinterpret_cast<const char *>(child->name))) +
                        u'\n' + nodeXml(doc, node) + u'\n' + xpath);
        default:
            throw Error(QStringLiteral("Error: the node holds child elements. There might be "
                                       "another level of tag.") +
                        u'\n' + nodeXml(doc, node) + u'\n' + xpath);
        }
    }
    return text;
}

// A result that is not a node set, such as a number or a string, counts as nothing found, just
// like an empty set.
xmlNode *firstNode(xmlXPathObject *result)
{
    if (!result || result->type != XPATH_NODESET || !result->nodesetval ||
        result->nodesetval->nodeNr == 0)
        return nullptr;
    return result->nodesetval->nodeTab[0];
}

// Statements are compiled before the first file is loaded, so the library has to be set up here
// too. An expression that does not compile is raised as a syntax error.
CompPtr compile(const QString &expression)
{
    initLibxml();
    CompPtr comp(xmlXPathCompile(reinterpret_cast<const xmlChar *>(expression.toUtf8().constData())));
    if (!comp)
        throw Error(QStringLiteral("Error: Syntax -> ") + expression);
    return comp;
}

// One document with its XPath context.
class XmlDocument
{
public:
    explicit XmlDocument(const QString &path) : m_doc(loadDocument(path))
    {
        m_ctx.reset(xmlXPathNewContext(m_doc.get()));
        if (!m_ctx)
            throw Error(QStringLiteral("Error: out of memory reading \"%1\"").arg(path));
    }
    xmlDoc *doc() const { return m_doc.get(); }
    // libxml2 lays out xmlDoc with the same leading members as xmlNode, which allows a document to
    // serve as an XPath context node.
    xmlNode *docNode() const { return reinterpret_cast<xmlNode *>(m_doc.get()); }

    // The first node of `comp` evaluated from `context` (the document when null).
    xmlNode *first(xmlXPathCompExpr *comp, xmlNode *context)
    {
        // The context object is reused and keeps the node of the last evaluation, so it is set
        // anew each time.
        m_ctx->node = context ? context : docNode();
        // The result object is freed on return, but the elements it lists belong to the document
        // tree, so the returned pointer stays usable.
        ObjPtr result(xmlXPathCompiledEval(comp, m_ctx.get()));
        return firstNode(result.get());
    }
    // An empty expression selects the starting node itself. Any other is compiled at each call, so
    // this form suits expressions whose position changes; fixed ones should be compiled once and
    // passed to the overload above.
    xmlNode *first(const QString &expression, xmlNode *context)
    {
        if (expression.isEmpty())
            return context ? context : docNode();
        CompPtr comp = compile(expression);
        return first(comp.get(), context);
    }

private:
    // Members are destroyed in reverse order, so the XPath context goes before the document it
    // points to. Keep this order.
    DocPtr m_doc;
    std::unique_ptr<xmlXPathContext, XPathCtxFree> m_ctx;
};

// ---- the statement

struct RepeatItem
{
    // The item as written, without the word REPEAT, for error texts. `path` is what stands in
    // brackets before the arrow, and `alias` ties the item to the fields whose repeatAlias is the
    // same.
    QString text;
    QString path;
    QString alias;
};

// One part of a field clause; a clause has several when they are joined by "||". It can be moved
// but not copied, because it owns its compiled expression.
struct Piece
{
    // Where the expression starts: at the document, at the row's table element, or at the current
    // element of a REPEAT group.
    enum class Base { Root, Row, Repeat };
    QString path;       // node path of the piece
    Base base = Base::Row;
    QString expression; // relative to the base, or from the root
    bool perRow = false; // holds "[*]" that each row replaces by its position
    CompPtr compiled;    // when neither perRow nor per repeat position
    TLoadDefault def;
};

// One field clause with everything that filling a row needs. The addresses of the pieces serve as
// cache keys during the fill, so the vectors must not change once the first file is being read.
struct Field
{
    QString spec;
    QString alias;
    int index = -1;
    bool repeat = false;
    QString repeatAlias;
    QString nodePath; // a repeat field's node path
    std::vector<Piece> pieces;
};

QString fromPart(const QString &statement, QString &restAfterParen)
{
    const QString upper = statement.toUpper();
    const int from = upper.indexOf(QLatin1String("FROM"));
    if (from < 0)
        throw Error(QStringLiteral("Error: not found clause from."));
    const QString rest = statement.mid(from + 4);
    const int paren = rest.indexOf(QLatin1Char('('));
    if (paren >= 1) {
        QString untilWhere = rest;
        // The closing parenthesis must come before WHERE, since one inside the filter does not
        // close the source.
        const int where = ci(untilWhere, QStringLiteral("WHERE"));
        if (where >= 0)
            untilWhere.truncate(where);
        if (untilWhere.indexOf(QLatin1Char(')'), paren) < 0)
            throw Error(QStringLiteral("Error: Syntax not found \")\" -> ") + untilWhere);
    }
    const QString part = paren >= 0 ? rest.left(paren) : QString();
    if (part.trimmed().isEmpty() || paren < 0)
        throw Error(QStringLiteral("Error: Syntax ( not found: GetPathXml"));
    if (ci(part, QStringLiteral(".XML")) < 0)
        throw Error(QStringLiteral("Error: not found extension \".XML\" ") + part +
                    QStringLiteral(" Check: Is not allowed \"(\" in the xml file name"));
    restAfterParen = rest.mid(paren + 1);
    return part;
}

// Quotes are removed first and the parts around "||" are trimmed and glued, so 'c:/in/' || 'a.xml'
// becomes c:/in/a.xml. Semicolons then separate the entries. A file named directly is not checked
// for existence here; OpenXmlLoadQuery does that when its turn comes.
QStringList filesOf(const QString &part)
{
    QString text = part;
    text.remove(QLatin1Char('\''));
    QStringList glued;
    for (const QString &piece : text.split(QLatin1String("||")))
        glued.append(piece.trimmed());
    text = glued.join(QString());
    QStringList files;
    for (QString entry : text.split(QLatin1Char(';'))) {
        entry = entry.trimmed();
        if (entry.isEmpty())
            continue;
        const int star = ci(entry, QStringLiteral("*.XML"));
        if (star < 0) {
            files.append(entry);
            continue;
        }
        // Everything before the star has to be a folder; subfolders are not searched. Names are
        // sorted, which fixes the order in which the rows are appended.
        const QString folder = entry.left(star).trimmed();
        QDir dir(folder);
        QStringList matched;
        // An empty folder text would make QDir use the current directory, so it is treated as no
        // match and ends in the error below.
        if (!folder.isEmpty() && dir.exists()) {
            for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
                if (name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
                    matched.append(dir.filePath(name));
        }
        if (matched.isEmpty())
            throw Error(QStringLiteral("Error: Files not found: ") + entry.left(star));
        files += matched;
    }
    return files;
}

// Accepts XMLSIMPLE or a blank type and raises for any other. From "XMLSIMPLE, TABLE IS [a/b<*>])"
// it puts "a/b<*>" into `tablePath`; without a TABLE part the path is empty, and the whole
// document then acts as the row.
QString typeAndTable(const QString &afterParen, QString &tablePath)
{
    const int comma = afterParen.indexOf(QLatin1Char(','));
    QString type = comma >= 0 ? afterParen.left(comma) : afterParen.left(afterParen.indexOf(u')'));
    type.remove(QLatin1Char('['));
    type.remove(QLatin1Char(']'));
    type = type.trimmed();
    if (!type.isEmpty() && type.compare(QLatin1String("XMLSIMPLE"), Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("XML type not found: ") + type);
    tablePath.clear();
    if (comma >= 0) {
        const QString rest = afterParen.mid(comma + 1);
        if (ci(rest, QStringLiteral("TABLE")) >= 0) {
            // IS is searched only behind the word TABLE, so the same letters earlier in the text
            // do not count.
            const int is = ci(rest, QStringLiteral("IS"), ci(rest, QStringLiteral("TABLE")) + 5);
            QString path = is >= 0 ? rest.mid(is + 2) : QString();
            const int close = path.indexOf(QLatin1Char(')'));
            if (close >= 0)
                path.truncate(close);
            path.remove(QLatin1Char('['));
            path.remove(QLatin1Char(']'));
            tablePath = path.trimmed();
        }
    }
    return type;
}

// Reads from the first REPEAT to the end of the statement. The word is removed from each item, so
// it may be written once or before every item. "REPEAT [c<*>] -> k" gives the path "c<*>" and the
// alias "k".
QList<RepeatItem> repeatItems(const QString &statement)
{
    QList<RepeatItem> items;
    const int at = ci(statement, QStringLiteral("REPEAT"));
    if (at < 0)
        return items;
    for (QString item : statement.mid(at).split(QLatin1Char(','))) {
        const int word = ci(item, QStringLiteral("REPEAT"));
        if (word >= 0)
            item.remove(word, 6);
        item = item.trimmed();
        if (item.isEmpty())
            continue;
        RepeatItem r;
        r.text = item;
        const int arrow = item.indexOf(QLatin1String("->"));
        if (arrow < 0)
            throw Error(QStringLiteral("Error: Syntax. ") + item +
                        QStringLiteral(". Not found arrow \"->\""));
        r.alias = item.mid(arrow + 2).trimmed();
        if (r.alias.isEmpty())
            throw Error(QStringLiteral("Error: Syntax. ") + item + QStringLiteral(". Not found \"alias\""));
        r.path = LoadFieldBracketPath(item.left(arrow)).trimmed();
        if (r.path.isEmpty())
            throw Error(QStringLiteral("Error: Syntax. ") + item);
        items.append(r);
    }
    return items;
}

// The alias is the text between "->" and the next ")", so "-> k)" gives "k". UNTIL has to occur in
// the clause, but its position is not checked.
void readRepeatField(Field &f)
{
    if (ci(f.spec, QStringLiteral("UNTIL")) < 0)
        throw Error(QStringLiteral("Error: Syntax. ") + f.spec + QStringLiteral(". Not found \"until\""));
    const int arrow = f.spec.indexOf(QLatin1String("->"));
    const int close = f.spec.indexOf(QLatin1Char(')'), arrow);
    if (close < 0)
        throw Error(QStringLiteral("Error: Syntax. ") + f.spec + QStringLiteral(". Not found \")\""));
    f.repeatAlias = f.spec.mid(arrow + 2, close - arrow - 2).trimmed();
    if (f.repeatAlias.isEmpty())
        throw Error(QStringLiteral("Error: Syntax. ") + f.spec + QStringLiteral(". Not found \"alias\""));
    f.nodePath = LoadFieldBracketPath(f.spec.mid(f.spec.indexOf(QLatin1Char('['))));
    f.repeat = true;
}

// Every REPEAT item needs a field with exactly its alias, and without items no repeat field is
// allowed. With items present, a repeat field of another alias passes this check and is then left
// unset by fillRow.
void checkRepeatAliases(const QList<RepeatItem> &items, const std::vector<Field> &fields)
{
    for (const RepeatItem &item : items) {
        const bool found = std::any_of(fields.begin(), fields.end(), [&](const Field &f) {
            return f.repeat && f.repeatAlias == item.alias;
        });
        if (!found)
            throw Error(QStringLiteral("Error Syntax: ") + item.text +
                        QStringLiteral(" Not Found Field \"UNTIL\" alias -> \"") + item.alias +
                        QStringLiteral("\""));
    }
    if (!items.isEmpty())
        return;
    for (const Field &f : fields)
        if (f.repeat)
            throw Error(QStringLiteral("Error Syntax: ") + f.spec +
                        QStringLiteral(" Not Found \"REPEAT\" alias -> \"") + f.repeatAlias +
                        QStringLiteral("\""));
}

// Counts the children of the first parent that carry the last step's name. For "a/b<*>" the star
// and the b step are removed from the translated path, "a" is looked up from the document, and its
// b children are counted. Stars in earlier steps fall away too, so the first matching parent is
// used. A missing parent is an error, while a parent without such children gives 0.
int countNodes(XmlDocument &doc, const QString &path, const QString &file, xmlNode **parentOut)
{
    QString expression = TranslateXmlPath(path);
    expression.remove(StarMark);
    QString last = ExtractLoadFieldPath(path);
    const int lt = last.indexOf(QLatin1Char('<'));
    if (lt >= 0)
        last.truncate(lt);
    last = last.trimmed();
    if (last.isEmpty())
        throw Error(QStringLiteral("Error: Syntax ") + path);
    expression.remove(QStringLiteral("/*[name()=\"") + last + QStringLiteral("\"]"));
    // For a path of one step nothing remains of the expression, and the document itself is the
    // parent.
    xmlNode *parent = doc.first(expression, nullptr);
    if (!parent)
        throw Error(QStringLiteral("Error: Not found node: ") + path + QStringLiteral(" File: \"") +
                    QFileInfo(file).fileName() + QStringLiteral("\""));
    if (parentOut)
        *parentOut = parent;
    int count = 0;
    // Only elements count; the text nodes between them, such as line breaks, are passed over.
    for (xmlNode *child = parent->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && qualifiedName(child) == last)
            ++count;
    return count;
}

// Every mark in the expression receives the same position. XPath counts from 1, so callers must
// not pass a zero-based index.
QString withPosition(QString expression, int position)
{
    return expression.replace(StarMark, QLatin1Char('[') + QString::number(position) + QLatin1Char(']'));
}

// Without its leading slash an expression starts at the context node rather than at the document.
QString relative(const QString &expression)
{
    return expression.startsWith(QLatin1Char('/')) ? expression.mid(1) : expression;
}

} // namespace

QString TranslateXmlPath(const QString &path)
{
    QString out;
    for (const QString &step : pathSteps(path)) {
        const int lt = step.indexOf(QLatin1Char('<'));
        QString predicate;
        if (lt >= 0) {
            const int gt = step.lastIndexOf(QLatin1Char('>'));
            if (gt < lt)
                throw Error(QStringLiteral("Error: Syntax -> ") + step);
            predicate = step.mid(lt);
            // A star anywhere in the condition replaces the whole condition by the position mark;
            // other conditions are kept with square brackets.
            if (predicate.contains(QLatin1Char('*'))) {
                predicate = StarMark;
            } else {
                predicate.replace(QLatin1Char('<'), QLatin1Char('['));
                predicate.replace(QLatin1Char('>'), QLatin1Char(']'));
            }
        }
        QString name = stepName(step);
        // The name is placed inside double quotes, and a quote of its own would end that literal
        // early.
        name.remove(QLatin1Char('"'));
        out += QStringLiteral("/*[name()=\"") + name + QStringLiteral("\"]") + predicate;
    }
    return out;
}

QStringList XmlLoadFiles(const QString &preparedStatement)
{
    QString rest;
    return filesOf(fromPart(preparedStatement, rest));
}

// The missing LOAD or FROM is checked before the reset, so in that case the table keeps its
// content. Later errors leave it reset or partly filled, because rows are posted as they are read.
void OpenXmlLoadQuery(const QString &statement, TMemTable &dataset, const TLoadContext &context)
{
    const QString prepared = PrepareLoadStatement(statement, context, QStringLiteral("XML"));
    const QString upper = prepared.toUpper();
    if (upper.indexOf(QLatin1String("LOAD")) < 0)
        throw Error(QStringLiteral("Error: not found clause LOAD."));
    if (upper.indexOf(QLatin1String("FROM")) < 0)
        throw Error(QStringLiteral("Error: not found clause FROM."));
    ResetLoadDataSet(dataset);

    QString afterParen;
    const QStringList files = filesOf(fromPart(prepared, afterParen));
    QString tablePath;
    // Called for the check of the type and for `tablePath`; the type itself has no further use
    // here.
    typeAndTable(afterParen, tablePath);
    const QList<RepeatItem> items = repeatItems(prepared);

    QStringList specs;
    // The fields have to be defined before CreateDataSet, and the aliases are resolved to indexes
    // only after that.
    CreatePreparedLoadFields(dataset, prepared, specs);
    dataset.CreateDataSet();

    // What each field reads, decided once for the statement.
    const QString tableX = TranslateXmlPath(tablePath);
    QStringList tableNames;
    for (const QString &step : pathSteps(tablePath))
        tableNames.append(stepName(step));
    std::vector<Field> fields;
    for (const QString &spec : std::as_const(specs)) {
        Field f;
        f.spec = spec;
        f.alias = ExtractLoadFieldAlias(spec);
        // CreatePreparedLoadFields defined no field for such a clause, so it has to be skipped
        // here as well.
        if (f.alias.isEmpty())
            continue;
        f.index = dataset.FieldIndex(f.alias);
        if (spec.contains(QLatin1String("->")))
            readRepeatField(f);
        for (const QString &text : spec.split(QLatin1String("||"))) {
            Piece p;
            const QString piece = text.trimmed();
            p.path = LoadFieldBracketPath(piece).trimmed();
            // A repeat field takes no default; when its node is missing it stays NULL.
            if (!f.repeat)
                p.def = ParseLoadDefault(piece);
            const QString fx = TranslateXmlPath(p.path);
            const QStringList steps = pathSteps(p.path);
            // Absolute only when the first step is one of the table path's steps, whole.
            const bool absolute =
                !tablePath.isEmpty() && !steps.isEmpty() && tableNames.contains(stepName(steps.first()));
            // With the table path "a/b<*>", a field path "c" is read from the row's element.
            // "a/b<*>/c" starts with the whole table path and is shortened to c from the row's
            // element, while "a/d" goes another way and is read from the document.
            if (tablePath.isEmpty() || !absolute) {
                p.base = Piece::Base::Row;
                p.expression = relative(fx);
            } else if (!tableX.isEmpty() && fx.startsWith(tableX + QLatin1Char('/'))) {
                // Written from the root through the table path: the row's own element.
                p.base = Piece::Base::Row;
                p.expression = fx.mid(tableX.size() + 1);
            } else {
                p.base = Piece::Base::Root;
                p.expression = fx;
            }
            p.perRow = p.expression.contains(StarMark);
            // Compiling here reports a bad path before any file is opened and saves doing it per
            // row. A path with a mark has to wait for its position, and an empty one needs no
            // expression.
            if (!p.perRow && !p.expression.isEmpty())
                p.compiled = compile(p.expression);
            f.pieces.push_back(std::move(p));
        }
        fields.push_back(std::move(f));
    }
    checkRepeatAliases(items, fields);
    // A repeat field's own path, read from its repeat element in the groups of its alias.
    std::vector<CompPtr> repeatFieldPaths(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].repeat)
            continue;
        // A path that is empty or contains a mark gets no compiled form; fillRow handles those by
        // a piece made on the spot.
        const QString expression = relative(TranslateXmlPath(fields[i].nodePath));
        if (!expression.isEmpty() && !expression.contains(StarMark))
            repeatFieldPaths[i] = compile(expression);
    }

    const bool tableStar = tablePath.contains(QLatin1Char('*'));
    dataset.DisableControls();
    // Turns the controls on again when an error leaves the function during the fill.
    auto enable = qScopeGuard([&] { dataset.EnableControls(); });
    // The count runs on across all files, so the row in an error message is the row of the table,
    // not of the file.
    int rowNumber = dataset.RecordCount();

    for (const QString &file : files) {
        if (!QFileInfo(file).isFile())
            throw Error(QStringLiteral("File not found: ") + file);
        XmlDocument doc(file);

        // The table's elements, found once per file.
        int tableCount = 1;
        xmlNode *parent = nullptr;
        std::vector<xmlNode *> rows;
        CompPtr tableComp;
        if (tableStar) {
            // With a star the number of rows comes from the file: no matching element means no
            // rows, and a missing parent stops the load.
            tableCount = countNodes(doc, tablePath, file, &parent);
            QString last = stepName(pathSteps(tablePath).value(pathSteps(tablePath).size() - 1));
            QString parentX = tableX;
            parentX.remove(StarMark);
            parentX.remove(QStringLiteral("/*[name()=\"") + last + QStringLiteral("\"]"));
            // True when the only star is on the last step and the rest of the path is the parent
            // already found, as in "a/b<*>". The row elements are then that parent's children and
            // one walk collects them, instead of one XPath evaluation per position.
            const bool direct =
                tableX.count(StarMark) == 1 && tableX.endsWith(StarMark) &&
                tableX.chopped(StarMark.size()) ==
                    parentX + QStringLiteral("/*[name()=\"") + last + QStringLiteral("\"]");
            if (direct) {
                for (xmlNode *child = parent->children; child; child = child->next)
                    if (child->type == XML_ELEMENT_NODE && qualifiedName(child) == last)
                        rows.push_back(child);
            } else {
                // For other shapes, such as "a<*>/b<*>", the same position goes into each mark. An
                // evaluation may find nothing, so `rows` can hold null entries.
                for (int t = 1; t <= tableCount; ++t)
                    rows.push_back(doc.first(withPosition(tableX, t), nullptr));
            }
        } else {
            // Without a star there is one row per file. If the table element is missing the entry
            // is null, but the row is still appended and receives defaults and values read from
            // the document.
            rows.push_back(tablePath.isEmpty() ? doc.docNode() : doc.first(tableX, nullptr));
        }

        // Values read from the root without a row position are the same for every row.
        QHash<const Piece *, std::optional<QString>> constants;
        // Returns no value when the node is absent, and a text, possibly empty, when it exists.
        // `override` is a compiled expression evaluated from `base` in place of the piece's own.
        auto valueOf = [&](const Piece &p, xmlNode *base, int t,
                           xmlXPathCompExpr *override) -> std::optional<QString> {
            const bool fromRoot = !override && p.base == Piece::Base::Root;
            const bool constant = fromRoot && !p.perRow;
            if (constant) {
                auto found = constants.constFind(&p);
                if (found != constants.constEnd())
                    return *found;
            }
            xmlNode *context = fromRoot ? nullptr : base;
            // XmlDocument::first takes a null context for the document, so a missing row element
            // has to stop here; otherwise its fields would be searched from the top of the file.
            if (!fromRoot && !base)
                return std::nullopt;
            xmlNode *node = nullptr;
            QString shown = p.expression;
            if (override) {
                node = doc.first(override, context);
            } else if (p.expression.isEmpty()) {
                node = context;
            } else if (p.perRow) {
                shown = withPosition(p.expression, t);
                node = doc.first(shown, context);
            } else {
                node = doc.first(p.compiled.get(), context);
            }
            std::optional<QString> value;
            if (node)
                value = nodeText(doc.doc(), node, shown);
            // An absent node is stored too, so a constant piece is looked up once per file. The
            // cache is created anew for each file because its values come from that document.
            if (constant)
                constants.insert(&p, value);
            return value;
        };

        // Appends and posts one row. Plain rows have no group and skip the repeat fields. Rows of
        // a group fill the plain fields again from `rowNode`, so each repeated element carries the
        // values of its table element.
        auto fillRow = [&](int t, xmlNode *rowNode, const RepeatItem *group, xmlNode *repeatNode) {
            ++rowNumber;
            dataset.Append();
            for (size_t i = 0; i < fields.size(); ++i) {
                const Field &f = fields[i];
                if (f.repeat && (!group || group->alias.trimmed().compare(
                                               f.repeatAlias.trimmed(), Qt::CaseInsensitive) != 0))
                    continue;
                for (const Piece &p : f.pieces) {
                    std::optional<QString> value;
                    if (f.repeat) {
                        if (!repeatNode)
                            continue;
                        if (repeatFieldPaths[i]) {
                            value = valueOf(p, repeatNode, t, repeatFieldPaths[i].get());
                        } else {
                            // An empty path reads the repeat element itself, and a mark receives
                            // the table position `t`. The Repeat base keeps this local piece out
                            // of the cache, which would otherwise hold a pointer to an object that
                            // is gone after this step.
                            Piece repeatPiece;
                            repeatPiece.base = Piece::Base::Repeat;
                            repeatPiece.expression = relative(TranslateXmlPath(f.nodePath));
                            repeatPiece.perRow = true;
                            value = valueOf(repeatPiece, repeatNode, t, nullptr);
                        }
                    } else {
                        value = valueOf(p, rowNode, t, nullptr);
                        // The default belongs to its own piece, so in a clause joined by "||" one
                        // part can fall back while the others keep their found texts.
                        if (p.def.present && (!value || value->trimmed().isEmpty()))
                            value = p.def.value;
                    }
                    // A node that is not there leaves the field NULL.
                    if (value)
                        SetLoadFieldValue(dataset, f.alias, *value, true, rowNumber);
                }
            }
            dataset.Post();
        };

        // Positions start at 1 and the vector at 0, hence the subtraction.
        for (int t = 1; t <= tableCount; ++t)
            fillRow(t, rows[size_t(t - 1)], nullptr, nullptr);
        // Groups come after the plain rows and add to them: with three table elements and two
        // repeated ones a file gives 3 plain rows and 2 * 3 = 6 group rows, nine in all.
        for (const RepeatItem &item : items) {
            const QString groupPath = tablePath + QLatin1Char('/') + item.path;
            if (!groupPath.contains(QLatin1Char('*')))
                continue;
            // Counted under the first table element.
            const int repeatCount = countNodes(doc, groupPath, file, nullptr);
            const QString repeatX = relative(TranslateXmlPath(item.path));
            for (int r = 1; r <= repeatCount; ++r) {
                // The expression depends only on the repeat position, so it is compiled once here
                // and used for every table element in the inner loop.
                const QString atR = withPosition(repeatX, r);
                CompPtr repeatComp = atR.contains(StarMark) ? nullptr : compile(atR);
                for (int t = 1; t <= tableCount; ++t) {
                    xmlNode *rowNode = rows[size_t(t - 1)];
                    // Stays null when the table element is missing or has fewer repeated elements
                    // than the first one. The row is appended all the same, with the repeat fields
                    // left NULL.
                    xmlNode *repeatNode = nullptr;
                    if (rowNode)
                        repeatNode = repeatComp ? doc.first(repeatComp.get(), rowNode)
                                                : doc.first(withPosition(atR, t), rowNode);
                    fillRow(t, rowNode, &item, repeatNode);
                }
            }
        }
    }
    // The guard is released because the controls are enabled explicitly on the next line, before
    // the filter and the order are set; leaving it active would enable them twice.
    enable.dismiss();
    dataset.EnableControls();
    // The filter is compiled against the finished fields and set after all rows are in. If its
    // text is wrong the error leaves a filled, unfiltered table. Moving to the first row comes
    // last so that it follows the filter and the order.
    ApplyLoadWhere(prepared, dataset);
    ApplyLoadOrderBy(prepared, dataset);
    dataset.First();
}

} // namespace tolvaren
