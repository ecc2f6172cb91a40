/*
 * Converts between a QTextDocument and RTF text, covering character formats, paragraph alignment
 * and simple tables. Writing goes through the document's paragraphs and tables, gathers fonts and
 * colours on the way, and puts the header in front at the end. Reading is a single scan that keeps
 * the current format in a State, saves it at an opening brace and restores it at the closing one.
 * Text is collected and inserted before a control word or brace can change the format. Table moves
 * are put off until there is content to place.
 */
#include "text/rtfdocument.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>

namespace tolvaren {

namespace {

// RTF gives font sizes in half points, so the value is twice the size in points.
constexpr int kDefaultHalfPoints = 20; // 10 pt
// The width shared out among a table's columns; at 1440 twips to the inch it is 6.25 inches.
constexpr int kTableWidthTwips = 9000;

} // namespace

QString rtfEscapeText(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const ushort code = ch.unicode();
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += ch;
        } else if (ch == QLatin1Char('\t')) {
            // The space ends the control word and is not part of the text; without it a following
            // letter would be read as part of the word.
            out += QStringLiteral("\\tab ");
        } else if (ch == QChar::LineSeparator || ch == QLatin1Char('\n') ||
                   (ch == QLatin1Char('\r') && (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n')))) {
            out += QStringLiteral("\\line ");
        } else if (ch == QLatin1Char('\r')) {
            // A CR LF pair breaks the line once, at its LF.
        } else if (code >= 32 && code < 128) {
            out += ch;
        } else {
            QStringEncoder cp1252("windows-1252");
            const QByteArray bytes = cp1252.encode(QString(ch));
            if (!cp1252.hasError() && bytes.size() == 1 && static_cast<uchar>(bytes[0]) >= 128) {
                out += QStringLiteral("\\'%1").arg(static_cast<uchar>(bytes[0]), 2, 16, QLatin1Char('0'));
            } else {
                out += QStringLiteral("\\u%1?").arg(static_cast<short>(code));
            }
        }
    }
    return out;
}

namespace {

// The part of the reader's state that belongs to a brace group. The whole struct is copied at {
// and put back at }, so formats and skipped destinations end with their group.
struct State
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = 0;
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    int skipAfterUnicode = 1;
    bool skip = false; // inside a destination we do not render
    // The control word that opened the skipped destination. The font and colour tables are
    // recognised by it, since their content is read although it is not rendered.
    QString destination;
};

} // namespace

// Builds the body before the header, because the font and colour lists are complete only after the
// last run has been written. A run refers to its font and colour by their position in those lists.
QString documentToRtf(const QTextDocument &document)
{
    QStringList fonts;
    QList<QColor> colors;
    // Returns the font's position, adding the name on first use, so the positions already written
    // into the body stay valid.
    auto fontIndex = [&fonts](const QString &family) {
        const QString name = family.isEmpty() ? QStringLiteral("Arial") : family;
        int i = fonts.indexOf(name);
        if (i < 0) {
            fonts << name;
            i = fonts.size() - 1;
        }
        return i;
    };
    auto colorIndex = [&colors](const QTextCharFormat &format) {
        // Text without a foreground of its own stays automatic instead of being fixed to black.
        if (!format.hasProperty(QTextFormat::ForegroundBrush))
            return 0;
        const QColor c = format.foreground().color();
        int i = colors.indexOf(c);
        if (i < 0) {
            colors << c;
            i = colors.size() - 1;
        }
        return i + 1; // 0 is the automatic colour
    };
    // Registered first so that it gets number 0, the one \deff0 in the header points to.
    fontIndex(document.defaultFont().family());

    // One paragraph's properties and runs, without its ending.
    auto paragraph = [&](const QTextBlock &block, bool inTable) {
        // \pard clears what the previous paragraph set, so left alignment needs no word of its
        // own.
        QString out = QStringLiteral("\\pard");
        if (inTable)
            out += QStringLiteral("\\intbl");
        switch (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter:
            out += QStringLiteral("\\qc");
            break;
        case Qt::AlignRight:
            out += QStringLiteral("\\qr");
            break;
        case Qt::AlignJustify:
            out += QStringLiteral("\\qj");
            break;
        default:
            break;
        }
        // Ends the last control word, so that text or a brace can follow.
        out += QLatin1Char(' ');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QStringList families = format.fontFamilies().toStringList();
            const QString family = families.isEmpty() ? document.defaultFont().family() : families.first();
            // fontPointSize is 0 when no size in points is set; such runs are written as 10 pt.
            const double points = format.fontPointSize() > 0 ? format.fontPointSize() : 10.0;
            // A run is a group of its own, so its bold or colour ends at the brace and need not be
            // switched off. A size of 10.5 pt becomes \fs21.
            out += QStringLiteral("{\\f%1\\fs%2").arg(fontIndex(family)).arg(qRound(points * 2));
            if (format.fontWeight() >= QFont::Bold)
                out += QStringLiteral("\\b");
            if (format.fontItalic())
                out += QStringLiteral("\\i");
            if (format.fontUnderline())
                out += QStringLiteral("\\ul");
            if (const int color = colorIndex(format))
                out += QStringLiteral("\\cf%1").arg(color);
            out += QLatin1Char(' ') + rtfEscapeText(fragment.text()) + QLatin1Char('}');
        }
        return out;
    };
    // A table as rows of cells; each cell's paragraphs (nested tables as their paragraphs).
    auto table = [&](const QTextTable *t) {
        QString out;
        // qMax keeps the division away from zero. Three columns get 3000 twips each.
        const int width = kTableWidthTwips / qMax(1, t->columns());
        for (int row = 0; row < t->rows(); ++row) {
            out += QStringLiteral("\\trowd\\trgaph108");
            // \cellx gives a cell's right edge measured from the left margin, not its width, so
            // three columns end at 3000, 6000 and 9000.
            for (int column = 1; column <= t->columns(); ++column)
                out += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1")
                           .arg(width * column);
            out += QLatin1Char('\n');
            for (int column = 0; column < t->columns(); ++column) {
                const QTextTableCell cell = t->cellAt(row, column);
                // Following next() would run on into the next cell, so the walk stops at the
                // cell's last block.
                const QTextBlock last = cell.lastCursorPosition().block();
                for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
                    out += paragraph(b, true);
                    if (b == last)
                        break;
                    // Written between the paragraphs of a cell; \cell ends the last one, and a
                    // \par there would add an empty paragraph.
                    out += QStringLiteral("\\par\n");
                }
                out += QStringLiteral("\\cell\n");
            }
            out += QStringLiteral("\\row\n");
        }
        return out;
    };

    // Paragraphs end with \par, except the document's last one and those before a table (a
    // table row ends its own paragraph).
    QString body;
    const QTextFrame *root = document.rootFrame();
    // The iterator stands either on a child frame or on a block; currentFrame() is null for a
    // block.
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *frame = it.currentFrame()) {
            if (const auto *t = qobject_cast<const QTextTable *>(frame))
                body += table(t);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        body += paragraph(block, false);
        // Looks one step ahead on a copy, which leaves the loop's own position alone.
        auto next = it;
        ++next;
        if (!next.atEnd() && !next.currentFrame())
            body += QStringLiteral("\\par\n");
    }

    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
    for (int i = 0; i < fonts.size(); ++i)
        rtf += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(rtfEscapeText(fonts[i]));
    // The lone semicolon is entry 0, the automatic colour, which is why colorIndex counts from 1.
    rtf += QStringLiteral("}\n{\\colortbl ;");
    for (const QColor &c : colors)
        rtf += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    rtf += QStringLiteral("}\n") + body + QStringLiteral("}\n");
    return rtf;
}

// Replaces the document's content with what the RTF describes; input that does not begin with
// {\rtf, leading spaces aside, is taken as plain text. Unknown control words are ignored while the
// text around them is kept.
void rtfToDocument(const QString &rtf, QTextDocument &document)
{
    document.clear();
    if (!rtf.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        document.setPlainText(rtf);
        return;
    }
    QHash<int, QString> fonts;
    QList<QColor> colors;
    QColor pendingColor;
    // Tells an entry with colour parts from an empty one, which stands for automatic.
    bool colorSet = false;
    QString fontName;
    // -1 while no font entry is open.
    int fontNumber = -1;

    QTextCursor cursor(&document);
    Qt::Alignment alignment = Qt::AlignLeft;
    QList<State> stack;
    State state;
    int unicodeSkip = 0;

    // Builds the format from the state at the moment of insertion, so collected text has to be
    // inserted before the state changes.
    auto charFormat = [&]() {
        QTextCharFormat format;
        format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(state.italic);
        format.setFontUnderline(state.underline);
        format.setFontPointSize(state.halfPoints / 2.0);
        if (fonts.contains(state.font))
            format.setFontFamilies({fonts.value(state.font)});
        // Entry 0 of the colour table is the automatic colour.
        if (state.color > 0 && state.color < colors.size() && colors.at(state.color).isValid())
            format.setForeground(colors.at(state.color));
        return format;
    };
    // Tables: a row is defined by \trowd and its \cellx borders, its paragraphs carry \intbl,
    // \cell ends a cell and \row the row. The table is made when its first cell's content
    // comes, and left when a paragraph without \intbl follows a row. After a cell or a row
    // ends, nothing is written (not even alignment) until the next content shows where it goes.
    QTextTable *table = nullptr;
    int tableRow = 0;
    int tableColumn = 0;
    // Counts the \cellx words since the last \trowd; it gives the number of columns when a table
    // is created.
    int rowCells = 0;
    bool paragraphInTable = false;
    bool rowEnded = false;
    bool cellEnded = false;
    // True while the cursor is not yet where the next content belongs: a table is due, or a cell
    // or row has ended.
    auto tableMovePending = [&]() {
        return (paragraphInTable && !table) || cellEnded || rowEnded;
    };
    auto applyAlignment = [&]() {
        QTextBlockFormat format = cursor.blockFormat();
        if (format.alignment() != alignment) {
            format.setAlignment(alignment);
            cursor.setBlockFormat(format);
        }
    };
    // A later row may have more cells than the table was made with. Reaching column 3 of a
    // two-column table appends 3 - 2 + 1 = 2 columns.
    auto moveToCell = [&]() {
        if (tableColumn >= table->columns())
            table->appendColumns(tableColumn - table->columns() + 1);
        cursor = table->cellAt(tableRow, tableColumn).firstCursorPosition();
    };
    // Carries out the move that is due, and has to run before anything is inserted. There are four
    // cases: create the table, leave it, start a new row, or go to the next cell.
    auto followTable = [&]() {
        if (!tableMovePending())
            return;
        if (!table) {
            QTextTableFormat format;
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setCellPadding(2);
            format.setCellSpacing(0);
            table = cursor.insertTable(1, qMax(1, rowCells), format);
            tableRow = 0;
            tableColumn = 0;
            moveToCell();
        } else if (rowEnded && !paragraphInTable) {
            // From the end of the last cell, the next block is the one after the table.
            cursor = table->lastCursorPosition();
            cursor.movePosition(QTextCursor::NextBlock);
            table = nullptr;
        } else if (rowEnded) {
            // The row is added when its content arrives, so the final \row leaves no empty row
            // behind.
            table->appendRows(1);
            ++tableRow;
            tableColumn = 0;
            moveToCell();
        } else {
            moveToCell();
        }
        rowEnded = false;
        cellEnded = false;
        // The alignment was held back while the move was due and now belongs to the new paragraph.
        applyAlignment();
    };

    // Inserts text in the current format. Inside a skipped destination it is dropped, except in
    // the font table, where it is the font's name.
    auto emitText = [&](const QString &text) {
        if (text.isEmpty())
            return;
        if (state.skip) {
            if (state.destination == QLatin1String("fonttbl"))
                fontName += text;
            return;
        }
        followTable();
        cursor.insertText(text, charFormat());
    };
    // The alignment is set on the paragraph being ended as well, and the new one starts with the
    // same block format.
    auto newParagraph = [&]() {
        QTextBlockFormat format = cursor.blockFormat();
        format.setAlignment(alignment);
        cursor.setBlockFormat(format);
        cursor.insertBlock(format, charFormat());
    };

    const int n = rtf.size();
    int i = 0;
    QString text;
    // Has to run before state changes, or the collected text would take the format that comes
    // after it.
    auto flush = [&]() {
        emitText(text);
        text.clear();
    };
    bool starredDestination = false;
    while (i < n) {
        const QChar ch = rtf[i];
        if (ch == QLatin1Char('{')) {
            flush();
            stack << state;
            ++i;
            continue;
        }
        if (ch == QLatin1Char('}')) {
            flush();
            // The flush above has just added the end of the name. For {\f0\fnil Arial;} the name
            // is then "Arial;" and is stored under 0 without the semicolon. Setting the number
            // back to -1 keeps the table's own closing brace from storing an entry again.
            if (state.destination == QLatin1String("fonttbl") && fontNumber >= 0 && !fontName.isEmpty()) {
                fonts.insert(fontNumber, fontName.trimmed().remove(QLatin1Char(';')));
                fontName.clear();
                fontNumber = -1;
            }
            // A closing brace too many leaves the state as it is.
            if (!stack.isEmpty())
                state = stack.takeLast();
            ++i;
            continue;
        }
        // Raw line breaks in RTF only lay out the source; breaks in the text come from \par and
        // \line.
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (ch != QLatin1Char('\\')) {
            if (unicodeSkip > 0) {
                --unicodeSkip;
            } else if (state.destination == QLatin1String("colortbl") && ch == QLatin1Char(';')) {
                // A semicolon closes an entry. The leading one has no colour parts and becomes an
                // invalid QColor, which charFormat leaves out.
                colors << (colorSet ? pendingColor : QColor());
                pendingColor = QColor(0, 0, 0);
                colorSet = false;
            } else {
                text += ch;
            }
            ++i;
            continue;
        }
        // A control symbol or word.
        ++i;
        // A backslash at the very end of the input has nothing after it to read.
        if (i >= n)
            break;
        const QChar c = rtf[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            if (unicodeSkip > 0)
                --unicodeSkip;
            else
                text += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // Two hex digits follow the quote: \'e9 gives 233, which is é in windows-1252. The
            // index moves past the quote and both digits.
            const int code = rtf.mid(i + 1, 2).toInt(nullptr, 16);
            i += 3;
            if (unicodeSkip > 0) {
                --unicodeSkip;
                continue;
            }
            QStringDecoder cp1252("windows-1252");
            text += cp1252.decode(QByteArray(1, static_cast<char>(code)));
            continue;
        }
        if (c == QLatin1Char('*')) {
            // Remembered until the next control word, which names a destination a reader may skip
            // if it doesn't know it.
            starredDestination = true;
            ++i;
            continue;
        }
        if (c == QLatin1Char('~')) {
            text += QChar(0x00A0);
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') || c == QLatin1Char('_')) {
            ++i;
            continue;
        }
        if (!c.isLetter()) {
            ++i;
            continue;
        }
        int start = i;
        while (i < n && rtf[i].isLetter())
            ++i;
        const QString word = rtf.mid(start, i - start);
        bool hasParam = false;
        int param = 0;
        start = i;
        if (i < n && (rtf[i] == QLatin1Char('-') || rtf[i].isDigit())) {
            ++i;
            while (i < n && rtf[i].isDigit())
                ++i;
            param = rtf.mid(start, i - start).toInt();
            hasParam = true;
        }
        // One space after a control word is its delimiter; a second one would be text.
        if (i < n && rtf[i] == QLatin1Char(' '))
            ++i;
        // What was collected so far still belongs to the format before this word.
        flush();

        if (starredDestination) {
            starredDestination = false;
            // The flag is part of the state, so the closing brace of the group ends the skipping.
            state.skip = true;
            state.destination = word;
            continue;
        }
        if (word == QLatin1String("fonttbl") || word == QLatin1String("colortbl")) {
            state.skip = true;
            state.destination = word;
            if (word == QLatin1String("colortbl"))
                pendingColor = QColor(0, 0, 0);
            continue;
        }
        // Destinations whose text is not document content. Inner groups copy the state and so are
        // skipped as well.
        if (word == QLatin1String("stylesheet") || word == QLatin1String("info") || word == QLatin1String("pict") ||
            word == QLatin1String("header") || word == QLatin1String("footer") || word == QLatin1String("object") ||
            word == QLatin1String("listtable") || word == QLatin1String("listoverridetable") ||
            word == QLatin1String("filetbl") || word == QLatin1String("rsidtbl") || word == QLatin1String("generator")) {
            state.skip = true;
            state.destination = word;
            continue;
        }
        // Words other than the three colour parts have no meaning here and must not reach the
        // formatting below.
        if (state.destination == QLatin1String("colortbl")) {
            if (word == QLatin1String("red"))
                pendingColor.setRed(param), colorSet = true;
            else if (word == QLatin1String("green"))
                pendingColor.setGreen(param), colorSet = true;
            else if (word == QLatin1String("blue"))
                pendingColor.setBlue(param), colorSet = true;
            continue;
        }
        if (state.destination == QLatin1String("fonttbl")) {
            // \f opens an entry here, while in the body it selects a font.
            if (word == QLatin1String("f")) {
                fontNumber = param;
                fontName.clear();
            }
            continue;
        }
        if (word == QLatin1String("u") && hasParam) {
            // Undoes the signed form: -10179 + 65536 is 55357, the first half of a surrogate pair.
            const int code = param < 0 ? param + 65536 : param;
            if (!state.skip)
                text += QChar(static_cast<char16_t>(code));
            // Set in skipped destinations too, so that the fallback is counted off there as well.
            unicodeSkip = state.skipAfterUnicode;
            continue;
        }
        if (word == QLatin1String("uc")) {
            state.skipAfterUnicode = param;
        } else if (word == QLatin1String("par")) {
            if (!state.skip) {
                // An empty paragraph counts as content: a \par after \row and \pard first leaves
                // the table.
                followTable();
                newParagraph();
            }
        } else if (word == QLatin1String("trowd")) {
            rowCells = 0;
        } else if (word == QLatin1String("cellx")) {
            ++rowCells;
        } else if (word == QLatin1String("intbl")) {
            paragraphInTable = true;
        } else if (word == QLatin1String("cell")) {
            if (!state.skip) {
                // \cell ends a table cell even where no \intbl was given.
                paragraphInTable = true;
                // Makes an empty cell count. For two \cell in a row, the second moves to column 1
                // before the column advances to 2.
                followTable();
                ++tableColumn;
                cellEnded = true;
            }
        } else if (word == QLatin1String("row")) {
            if (!state.skip && table) {
                rowEnded = true;
                // The next content starts a new row or leaves the table, so the move to the next
                // cell no longer applies.
                cellEnded = false;
            }
        } else if (word == QLatin1String("line")) {
            text += QChar::LineSeparator;
        } else if (word == QLatin1String("tab")) {
            text += QLatin1Char('\t');
        } else if (word == QLatin1String("pard")) {
            // Resets the paragraph only; bold, font and colour go on.
            alignment = Qt::AlignLeft;
            paragraphInTable = false;
        } else if (word == QLatin1String("qc")) {
            alignment = Qt::AlignHCenter;
        } else if (word == QLatin1String("qr")) {
            alignment = Qt::AlignRight;
        } else if (word == QLatin1String("qj")) {
            alignment = Qt::AlignJustify;
        } else if (word == QLatin1String("ql")) {
            alignment = Qt::AlignLeft;
        } else if (word == QLatin1String("plain")) {
            state.bold = state.italic = state.underline = false;
            state.halfPoints = kDefaultHalfPoints;
            state.color = 0;
            state.font = 0;
        } else if (word == QLatin1String("b")) {
            state.bold = !hasParam || param != 0;
        } else if (word == QLatin1String("i")) {
            state.italic = !hasParam || param != 0;
        } else if (word == QLatin1String("ul")) {
            state.underline = !hasParam || param != 0;
        } else if (word == QLatin1String("ulnone")) {
            state.underline = false;
        } else if (word == QLatin1String("f")) {
            state.font = param;
        } else if (word == QLatin1String("fs")) {
            // A missing, zero or negative size falls back to 10 pt.
            state.halfPoints = hasParam && param > 0 ? param : kDefaultHalfPoints;
        } else if (word == QLatin1String("cf")) {
            state.color = param;
        }
        // A paragraph bound for another place (into or out of a table) takes its alignment
        // there.
        if (!state.skip && !tableMovePending())
            applyAlignment();
    }
    // Text after the last brace or control word is still waiting here, for example when the input
    // breaks off without its closing brace.
    flush();
}

} // namespace tolvaren
