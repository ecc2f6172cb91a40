/*
 * Keeps one shared word store per language and shows its words in Scintilla-based SQL and Pascal
 * editors. A setter sorts its list and emits changed() if it differs; each editor of that language
 * then passes reserved words and table names on to Scintilla in reloadWords(), while completion
 * words are read from the store when a list is filled. Keys are classified by keyOf(), claimed in
 * event() and carried out in keyPressEvent(). Scintilla counts positions in UTF-8 bytes and
 * QString in UTF-16 units, so find, replace and case commands convert between the two.
 */
#include "toolkit/codeeditor.h"

#include "common/messagesink.h"
#include "text/textutils.h"
#include "toolkit/datagrid.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <Qsci/qsciabstractapis.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexersql.h>
#include <type_traits>
#include <utility>

namespace tolvaren {
namespace {

// Scintilla's keyword set of the table names in the SQL lexer (its first user set).
constexpr int tableNameSet = 5;

// The order made here is what the binary search in SourceWords::forEachMatch() relies on.
// Duplicates are compared with their case, so "Id" and "ID" both stay.
QStringList sortedUnique(QStringList words)
{
    // A null QString equals an empty one, so this drops the empty words as well.
    words.removeAll(QString());
    words.sort(Qt::CaseInsensitive);
    words.removeDuplicates();
    return words;
}

// Scintilla matches keywords in lower case, separated by blanks.
QByteArray keywordList(const QStringList &words)
{
    // A name with a blank inside is left out, because Scintilla would read it as two keywords:
    // "order items" would highlight "order" and "items" on their own.
    QStringList lower;
    for (const QString &word : words) {
        const QString trimmed = word.trimmed().toLower();
        if (!trimmed.isEmpty() && !trimmed.contains(QLatin1Char(' ')))
            lower << trimmed;
    }
    return lower.join(QLatin1Char(' ')).toUtf8();
}

// A lexer whose reserved words (and, for SQL, table names) are the completion source's; with
// no words of its own it keeps the lexer's built-in keywords.
template <typename Base> class WordLexer : public Base
{
public:
    explicit WordLexer(QObject *parent) : Base(parent) {}

    void setLists(const QByteArray &keywords, const QByteArray &tables)
    {
        // The arrays are kept as members because keywords() hands out pointers into them; such a
        // pointer holds only until the next call of setLists().
        m_keywords = keywords;
        m_tables = tables;
    }

    // Sets count from 1 here, while SCI_SETKEYWORDS counts from 0, which is why reloadWords()
    // sends set 1 as 0 and tableNameSet as 4.
    const char *keywords(int set) const override
    {
        if (set == 1 && !m_keywords.isEmpty())
            return m_keywords.constData();
        // Unlike the reserved words, an empty table list does not fall back to the lexer's own
        // set: it yields an empty string, so no word is coloured as a table.
        if (set == tableNameSet && std::is_same_v<Base, QsciLexerSQL>)
            return m_tables.constData();
        return Base::keywords(set);
    }

    // Typing "alias." opens the list of the alias's fields; the alias is the word before the dot.
    QStringList autoCompletionWordSeparators() const override { return {QStringLiteral(".")}; }

private:
    QByteArray m_keywords;
    QByteArray m_tables;
};

using SqlLexer = WordLexer<QsciLexerSQL>;
using PascalLexer = WordLexer<QsciLexerPascal>;

// Completion straight from the source's list: the words that begin with what was typed,
// without regard to case; after "alias." the fields of the words "alias.field". The list is
// sorted without regard to case, so the matches are found by halving, not by reading every
// word at every key. (Scintilla's own word store prepares a copy on a worker thread per
// editor, and a second change while one is being prepared crashes it.)
class SourceWords : public QsciAbstractAPIs
{
public:
    SourceWords(QsciLexer *lexer, TCodeEditor *editor, const TCompletionSource *source)
        : QsciAbstractAPIs(lexer), m_editor(editor), m_source(source)
    {
    }

    // The context holds the words split at the dots, the one being typed last. For "c.na" it is
    // {"c", "na"}: the prefix becomes "c.", the search runs for "c.na", and a word "c.name" is
    // offered as "name".
    void updateAutoCompletionList(const QStringList &context, QStringList &list) override
    {
        // Must come before the words are read: a directly connected window can add words in its
        // handler, and they then count for this very list.
        emit m_editor->completionRequested();
        const QString typed = context.isEmpty() ? QString() : context.last();
        const QStringList &words = m_source->words();
        if (context.size() > 1) {
            const QString prefix = context.mid(0, context.size() - 1).join(QLatin1Char('.')) + QLatin1Char('.');
            // The list may already hold entries, so its growth, not its size, tells whether a
            // field was found.
            const qsizetype before = list.size();
            forEachMatch(words, prefix + typed, [&](const QString &word) { list << word.mid(prefix.size()); });
            // With no matching field, typed letters fall through to the plain words. Right after
            // the dot nothing is typed yet, and an empty prefix would match every word, so the
            // search ends here.
            if (list.size() > before || typed.isEmpty())
                return;
        }
        if (typed.isEmpty())
            return;
        forEachMatch(words, typed, [&](const QString &word) { list << word; });
    }

    QStringList callTips(const QStringList &, int, QsciScintilla::CallTipsStyle,
                         QList<int> &) override
    {
        return {};
    }

private:
    // At most this many entries are offered; typing on narrows the list to the rest. (A popup
    // of ten thousand entries takes a tenth of a second at every key.)
    static constexpr int maxOffered = 1000;

    template <typename F> static void forEachMatch(const QStringList &words, const QString &prefix, F add)
    {
        // The first word not below the prefix starts the matches, and in sorted order they follow
        // one another. With "cliente", "codigo", "Conta", "data" and the prefix "co", the search
        // lands on "codigo", adds it and "Conta", and stops at "data". The comparison must ignore
        // case just as the sort in sortedUnique() does, or the halving would miss words.
        auto it = std::lower_bound(words.cbegin(), words.cend(), prefix, [](const QString &word, const QString &key) {
            return word.compare(key, Qt::CaseInsensitive) < 0;
        });
        for (int offered = 0; it != words.cend() && offered < maxOffered && it->startsWith(prefix, Qt::CaseInsensitive);
             ++it, ++offered)
            add(*it);
    }

    // Used to emit completionRequested().
    TCodeEditor *m_editor;
    const TCompletionSource *m_source;
};

// Scintilla puts its completion list on the screen of the word being completed and fails when
// the word is on none (a window partly beyond the screens, a gap between monitors).
bool wordOnScreen(TCodeEditor *editor)
{
    // Checks two points before the key is handled: the start of the word, where a list would be
    // placed, and the caret moved on by the width of a "W", a wide letter. Both must lie on a
    // screen.
    const long caret = long(editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const long start = long(editor->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, caret, 1L));
    // The caret a letter further on, where it stands once the key is in.
    const int letter = int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_DEFAULT, "W"));
    for (const auto &[position, shift] : {std::pair{start, 0}, std::pair{caret, letter}}) {
        const QPoint at(int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position)) + shift,
                        int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position)));
        // The points from Scintilla are relative to the viewport, not to the editor with its
        // frame, so the viewport does the mapping.
        if (!QGuiApplication::screenAt(editor->viewport()->mapToGlobal(at)))
            return false;
    }
    return true;
}

} // namespace

// ---- TCompletionSource

TCompletionSource::TCompletionSource(Language language) : m_language(language) {}

// Built at the first call and kept until the program ends, so editors can hold a plain pointer to
// it.
TCompletionSource &TCompletionSource::sql()
{
    static TCompletionSource source(Language::Sql);
    return source;
}

TCompletionSource &TCompletionSource::pascal()
{
    static TCompletionSource source(Language::Pascal);
    return source;
}

void TCompletionSource::setWords(const QStringList &words)
{
    assign(m_words, words);
}

void TCompletionSource::addWords(const QStringList &words)
{
    // The joined list is sorted and cleared of duplicates again, so adding words that are all
    // there already emits nothing.
    setWords(m_words + words);
}

void TCompletionSource::clearWords()
{
    setWords({});
}

void TCompletionSource::setKeywords(const QStringList &keywords)
{
    assign(m_keywords, keywords);
}

void TCompletionSource::setTableNames(const QStringList &tables)
{
    assign(m_tables, tables);
}

void TCompletionSource::setLists(const QStringList &words, const QStringList &keywords,
                                 const QStringList &tables)
{
    bool changedAny = replace(m_words, words);
    // replace() stands on the left of || so that it runs even when an earlier list has changed;
    // the other way round, the short circuit would leave this list at its old value.
    changedAny = replace(m_keywords, keywords) || changedAny;
    changedAny = replace(m_tables, tables) || changedAny;
    if (changedAny)
        emit changed();
}

void TCompletionSource::assign(QStringList &list, const QStringList &words)
{
    if (replace(list, words))
        emit changed();
}

bool TCompletionSource::replace(QStringList &list, const QStringList &words)
{
    // The new words are normalised before they are compared, so the same words in another order,
    // or with repeats, usually count as no change and spare the editors a reload.
    QStringList sorted = sortedUnique(words);
    if (sorted == list)
        return false;
    list = std::move(sorted);
    return true;
}

// ---- TCodeEditor

TCodeEditor::TCodeEditor(TCompletionSource::Language language, QWidget *parent)
    : QsciScintilla(parent),
      m_source(language == TCompletionSource::Language::Sql ? &TCompletionSource::sql()
                                                            : &TCompletionSource::pascal())
{
    // Needed for the byte positions: the search, replace and case commands compute them from
    // toUtf8().
    setUtf8(true);
    QFont font(QStringLiteral("Monospace"), 10);
    font.setStyleHint(QFont::TypeWriter);
    if (language == TCompletionSource::Language::Sql) {
        auto *lexer = new SqlLexer(this);
        lexer->setDefaultFont(font);
        // Without a style this sets the font of all styles, so the bold fonts for keywords and
        // tables have to be set after it.
        lexer->setFont(font);
        QFont bold(font);
        bold.setBold(true);
        lexer->setColor(QColor(0x00, 0x00, 0x80), QsciLexerSQL::Keyword);
        lexer->setFont(bold, QsciLexerSQL::Keyword);
        lexer->setColor(QColor(0x80, 0x00, 0x80), QsciLexerSQL::KeywordSet5);
        lexer->setFont(bold, QsciLexerSQL::KeywordSet5);
        m_lexer = lexer;
    } else {
        auto *lexer = new PascalLexer(this);
        lexer->setDefaultFont(font);
        lexer->setFont(font);
        m_lexer = lexer;
    }
    m_apis = new SourceWords(m_lexer, this, m_source);
    // The completion source is attached to the lexer, since AcsAPIs makes the editor take its
    // entries from the lexer's APIs.
    m_lexer->setAPIs(m_apis);
    setLexer(m_lexer);
    setAutoCompletionSource(QsciScintilla::AcsAPIs);
    // The list opens by itself from the third letter on; Ctrl+Space goes through
    // autoCompleteFromAPIs() and does not wait for that.
    setAutoCompletionThreshold(3);
    setAutoCompletionCaseSensitivity(false);
    setAutoCompletionReplaceWord(true);
    setMarginLineNumbers(1, true);
    setMarginWidth(1, QStringLiteral("00000"));
    setBraceMatching(QsciScintilla::SloppyBraceMatch);
    // Uses m_lexer, so it cannot move above the creation of the lexer.
    setReadOnlyPainted(false);
    connect(m_source, &TCompletionSource::changed, this, &TCodeEditor::reloadWords);
    // The store may have been filled before this editor existed, and no signal will come for that,
    // so its lists are fetched once here.
    reloadWords();
}

// Runs at every changed(), also when only the completion words differ; the comparison with the
// applied lists then ends it before any recolouring.
void TCodeEditor::reloadWords()
{
    const QByteArray keywords = keywordList(m_source->keywords());
    const QByteArray tables = keywordList(m_source->tableNames());
    const bool sql = m_source->language() == TCompletionSource::Language::Sql;
    // m_listsApplied lets the first call through even if both lists are empty and so equal the
    // initial members.
    if (m_listsApplied && keywords == m_appliedKeywords && tables == m_appliedTables)
        return;
    m_listsApplied = true;
    m_appliedKeywords = keywords;
    m_appliedTables = tables;
    // The casts hold because the constructor picks both the source and the lexer class from the
    // same language; a new language needs a branch in both places.
    if (sql)
        static_cast<SqlLexer *>(m_lexer)->setLists(keywords, tables);
    else
        static_cast<PascalLexer *>(m_lexer)->setLists(keywords, {});
    // The lexer hands its lists over when it is set; later changes go to Scintilla directly.
    const char *reserved = m_lexer->keywords(1);
    SendScintilla(SCI_SETKEYWORDS, 0UL, reserved ? reserved : "");
    if (sql)
        SendScintilla(SCI_SETKEYWORDS, static_cast<unsigned long>(tableNameSet - 1),
                      tables.constData());
    recolor();
}

void TCodeEditor::setPlainText(const QString &text)
{
    setText(text);
    // Comes after the text is in, so that loading does not leave the editor marked as modified.
    setModified(false);
}

void TCodeEditor::setReadOnlyPainted(bool readOnly)
{
    setReadOnly(readOnly);
    // The paper is set on the editor, as the lexer's default and on all its styles; a style left
    // out would show its old background behind its text.
    const QColor paper = readOnly ? readOnlyColor() : QColor(Qt::white);
    setPaper(paper);
    m_lexer->setDefaultPaper(paper);
    m_lexer->setPaper(paper);
    recolor();
}

// ---- keys

TCodeEditor::Key TCodeEditor::keyOf(const QKeyEvent *event) const
{
    // Other modifier bits, such as the keypad one, are masked out so that they do not spoil the
    // exact comparisons below. Exact means that Ctrl+Shift+F is not Find and Shift+F9 is not Run.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    const int key = event->key();
    if (modifiers == Qt::NoModifier)
        return key == Qt::Key_F9 ? Key::Run : Key::None;
    if (modifiers == (Qt::ControlModifier | Qt::AltModifier))
        return key == Qt::Key_C && m_saveKey ? Key::Save : Key::None;
    if (modifiers != Qt::ControlModifier)
        return Key::None;
    switch (key) {
    case Qt::Key_F:
        return Key::Find;
    case Qt::Key_R:
        return Key::Replace;
    case Qt::Key_U:
        return Key::Upper;
    case Qt::Key_L:
        return Key::Lower;
    case Qt::Key_Space:
        return Key::Complete;
    default:
        return Key::None;
    }
}

bool TCodeEditor::event(QEvent *event)
{
    // The editor's keys win over the window's shortcuts while it has the focus.
    if (event->type() == QEvent::ShortcutOverride &&
        keyOf(static_cast<QKeyEvent *>(event)) != Key::None) {
        // Accepting the override makes Qt deliver the key as an ordinary key press, which then
        // reaches keyPressEvent(); nothing is carried out here.
        event->accept();
        return true;
    }
    return QsciScintilla::event(event);
}

void TCodeEditor::addEditEntries(QMenu *popup)
{
    const auto has = [popup](const QString &caption) {
        for (const QAction *action : popup->actions()) {
            // Mnemonic marks and case are ignored, so an entry "&Copiar" of the window counts as
            // "Copiar".
            if (QString(action->text()).remove(QLatin1Char('&')).compare(caption, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    struct Entry
    {
        QString caption;
        QString name;
        QKeySequence key;
        void (QsciScintilla::*command)();
        bool writes;
    };
    // The popup's name goes in front of the action names: a popup "Menu" gets "MenuCopiar1".
    const QString prefix = popup->objectName().trimmed();
    const Entry entries[] = {
        {tr("Recortar"), QStringLiteral("Recortar1"), QKeySequence::Cut, &QsciScintilla::cut, true},
        {tr("Copiar"), QStringLiteral("Copiar1"), QKeySequence::Copy, &QsciScintilla::copy, false},
        {tr("Colar"), QStringLiteral("Colar1"), QKeySequence::Paste, &QsciScintilla::paste, true},
        {QString(), QString(), {}, nullptr, false},
        {tr("Selecionar Tudo"), QStringLiteral("SelecionarTudo1"), QKeySequence::SelectAll,
         nullptr, false},
    };
    bool anyAdded = false;
    for (const Entry &entry : entries) {
        if (entry.caption.isEmpty()) {
            // An entry without a caption stands for the separator, wanted only if this call has
            // put something above it.
            if (anyAdded)
                popup->addSeparator();
            continue;
        }
        if (has(entry.caption))
            continue;
        QAction *action = popup->addAction(entry.caption);
        action->setObjectName(prefix + entry.name);
        action->setShortcut(entry.key);
        anyAdded = true;
        // A read-only editor offers nothing that would change its text.
        if (entry.writes) {
            action->setEnabled(!isReadOnly());
            // A popup kept by a window can be shown many times while the editor changes between
            // read-only and writable, so the state is taken anew at each showing.
            connect(popup, &QMenu::aboutToShow, action, [this, action] { action->setEnabled(!isReadOnly()); });
        }
        if (entry.command)
            connect(action, &QAction::triggered, this, entry.command);
        else
            connect(action, &QAction::triggered, this, [this] { selectAll(true); });
    }
}

// Call it once per editor, as each call appends the entries anew. They join the editor's own
// actions, from which contextMenuEvent() builds the popup.
void TCodeEditor::addTextCommands()
{
    // The shortcuts are shown only: the editor takes these keys itself.
    const auto command = [this](QWidget *owner, const QString &caption, const QKeySequence &key,
                                auto slot) {
        auto *action = new QAction(caption, owner);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
        owner->addAction(action);
    };
    command(this, tr("Localizar"), QKeySequence(QStringLiteral("Ctrl+F")), [this] { find(); });
    command(this, tr("Substituir"), QKeySequence(QStringLiteral("Ctrl+R")),
            [this] { replace(); });
    auto *cases = new QMenu(tr("Converte Caracter"), this);
    command(cases, tr("Converte para UpperCase"), QKeySequence(QStringLiteral("Ctrl+U")),
            [this] { upperCaseSelection(); });
    command(cases, tr("Converte para LowerCase"), QKeySequence(QStringLiteral("Ctrl+L")),
            [this] { lowerCaseSelection(); });
    command(cases, tr("Converte NameCase "), QKeySequence(), [this] { nameCaseSelection(); });
    addAction(cases->menuAction());
}

void TCodeEditor::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu popup(this);
    // The actions are only shown here and stay the editor's, so they outlive this local popup.
    // They go in before addEditEntries(), which can then skip captions the window already
    // provides.
    popup.addActions(actions());
    if (!popup.actions().isEmpty())
        popup.addSeparator();
    addEditEntries(&popup);
    popup.exec(event->globalPos());
    event->accept();
}

void TCodeEditor::keyPressEvent(QKeyEvent *event)
{
    switch (keyOf(event)) {
    case Key::None:
        if (wordOnScreen(this)) {
            QsciScintilla::keyPressEvent(event);
        } else {
            // No list opens where no screen would show it.
            const AutoCompletionSource source = autoCompletionSource();
            // Only for this one key; the source in force before is put back right after, so
            // completion works again once the word is on a screen.
            setAutoCompletionSource(AcsNone);
            QsciScintilla::keyPressEvent(event);
            setAutoCompletionSource(source);
        }
        return;
    case Key::Run:
        emit runRequested();
        break;
    case Key::Save:
        emit saveRequested();
        break;
    case Key::Find:
        find();
        break;
    case Key::Replace:
        replace();
        break;
    case Key::Upper:
        upperCaseSelection();
        break;
    case Key::Lower:
        lowerCaseSelection();
        break;
    case Key::Complete:
        // The key is consumed even when no list can open, so no blank is typed.
        if (wordOnScreen(this))
            autoCompleteFromAPIs();
        break;
    }
    event->accept();
}

// ---- find and replace

void TCodeEditor::find()
{
    QString text = m_lastFind;
    // The last text is offered as the default. A cancelled or empty answer leaves m_lastFind as it
    // was.
    if (!askText(tr("Localizar"), tr("Texto:"), text) || text.isEmpty())
        return;
    m_lastFind = text;
    searchNext();
}

bool TCodeEditor::findNext()
{
    if (m_lastFind.isEmpty()) {
        find();
        return hasSelectedText();
    }
    return searchNext();
}

// Scintilla compares letters beyond ASCII with their case, so searches run on the text here
// and select by Scintilla's byte positions.
bool TCodeEditor::searchNext()
{
    const QString all = text();
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    // Turns the caret's byte position into a character index by decoding the bytes before it. In
    // "ação x" with the caret after "ação", the 6 bytes give index 4. After a hit the caret stands
    // at its end, so the next search goes on behind it.
    const qsizetype cursor =
        QString::fromUtf8(all.toUtf8().left(positionFromLineIndex(line, index))).size();
    qsizetype found = all.indexOf(m_lastFind, cursor, Qt::CaseInsensitive);
    // Wraps round to the start of the text; a single occurrence is thus found again and again.
    if (found < 0)
        found = all.indexOf(m_lastFind, 0, Qt::CaseInsensitive);
    if (found < 0) {
        showInformation(tr("Texto Não Encontrado"));
        return false;
    }
    selectCharacters(all, found, m_lastFind.size());
    return true;
}

// The text must be the editor's present one, since the byte positions are measured on it. For the
// "x" in "ação x", from is 5 and the selection runs from byte 7 to byte 8.
void TCodeEditor::selectCharacters(const QString &text, qsizetype from, qsizetype length)
{
    const long start = text.left(from).toUtf8().size();
    const long end = start + text.mid(from, length).toUtf8().size();
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), end);
    ensureCursorVisible();
}

void TCodeEditor::replace()
{
    if (isReadOnly())
        return;
    QString text = m_lastFind;
    if (!askText(tr("Substituir"), tr("Texto:"), text) || text.isEmpty())
        return;
    QString replacement;
    // An empty replacement is accepted and deletes the occurrences; only a cancelled prompt stops
    // here, and then m_lastFind is unchanged too.
    if (!askText(tr("Substituir"), tr("Substituir por:"), replacement))
        return;
    m_lastFind = text;
    if (replaceAll(text, replacement) == 0)
        showInformation(tr("Texto Não Encontrado"));
}

// The text must not be empty: it would match at the same place without end. replace() sees to
// that.
int TCodeEditor::replaceAll(const QString &text, const QString &replacement)
{
    // Every occurrence in the text as it stands (a replacement that holds the text is not
    // searched again), replaced from the last so that earlier byte positions stay valid.
    const QString all = this->text();
    QList<QPair<long, long>> found; // byte ranges
    long bytes = 0;
    qsizetype counted = 0;
    for (qsizetype at = all.indexOf(text, 0, Qt::CaseInsensitive); at >= 0;
         at = all.indexOf(text, at + text.size(), Qt::CaseInsensitive)) {
        // Keeps a running byte count, so only the stretch since the last match is encoded.
        // Searching "ç" in "aç-ç" gives the ranges 1 to 3 and 4 to 6.
        bytes += QStringView(all).mid(counted, at - counted).toUtf8().size();
        // Measured on the text found, not on the text searched for, because letters equal but for
        // case can differ in bytes: the Kelvin sign takes three, "k" takes one.
        const long length = QStringView(all).mid(at, text.size()).toUtf8().size();
        found.append({bytes, bytes + length});
        bytes += length;
        counted = at + text.size();
    }
    if (found.isEmpty())
        return 0;
    const QByteArray with = replacement.toUtf8();
    // Groups the replacements, so that one undo takes them all back.
    beginUndoAction();
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(it->first));
        SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(it->second));
        SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(with.size()), with.constData());
    }
    endUndoAction();
    return int(found.size());
}

// ---- letter case

void TCodeEditor::transformSelection(const std::function<QString(const QString &)> &transform)
{
    if (isReadOnly() || !hasSelectedText())
        return;
    int lineFrom = 0;
    int indexFrom = 0;
    int lineTo = 0;
    int indexTo = 0;
    // Has to be read before the replacement, which changes the selection. The start stays valid,
    // as nothing before it is altered.
    getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    const QString converted = transform(selectedText());
    replaceSelectedText(converted);
    // The converted text stays selected, so that the next command acts on it too.
    const long start = positionFromLineIndex(lineFrom, indexFrom);
    // The end follows from the converted text, whose length can differ: "ı" takes two bytes and
    // its upper case "I" one, so a selection from 10 to 12 becomes 10 to 11.
    const long end = start + converted.toUtf8().size();
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), end);
}

void TCodeEditor::upperCaseSelection()
{
    transformSelection([](const QString &text) { return text.toUpper(); });
}

void TCodeEditor::lowerCaseSelection()
{
    transformSelection([](const QString &text) { return text.toLower(); });
}

void TCodeEditor::nameCaseSelection()
{
    transformSelection([](const QString &text) { return ProperCase(text); });
}

} // namespace tolvaren
