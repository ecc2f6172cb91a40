#pragma once

#include <QObject>
#include <QStringList>
#include <Qsci/qsciscintilla.h>
#include <functional>

class QMenu;
class QsciAbstractAPIs;
class QsciLexer;

namespace tolvaren {

// The word lists that the program's editors of one language share (the SQL styler and the
// Pascal styler of the data module): the completion words, the keywords that are
// highlighted as reserved words, and the table names highlighted as tables. Windows fill
// them (per engine, per project) and every open editor of that language follows. Main
// thread only.
class TCompletionSource : public QObject
{
    Q_OBJECT

public:
    enum class Language { Sql, Pascal };

    // The one source of each language.
    static TCompletionSource &sql();
    static TCompletionSource &pascal();

    Language language() const { return m_language; }

    QStringList words() const { return m_words; } // sorted, no duplicates
    void setWords(const QStringList &words);
    void addWords(const QStringList &words);
    void clearWords();

    // Reserved words; while there are none the lexer highlights its own built-in list.
    QStringList keywords() const { return m_keywords; }
    void setKeywords(const QStringList &keywords);
    QStringList tableNames() const { return m_tables; }
    void setTableNames(const QStringList &tables);
    // All three at once, telling the editors once.
    void setLists(const QStringList &words, const QStringList &keywords, const QStringList &tables);

signals:
    void changed();

private:
    explicit TCompletionSource(Language language);
    void assign(QStringList &list, const QStringList &words); // tells the editors when it changes
    bool replace(QStringList &list, const QStringList &words); // whether it changed

    Language m_language;
    QStringList m_words;
    QStringList m_keywords;
    QStringList m_tables;
};

// A code editor of the program: SQL or Pascal highlighting, completion from the language's
// TCompletionSource (Ctrl+Space, after three typed letters, and after a "." where the words
// "alias.field" complete the field; the editor reads the source's current words each time,
// so it never holds a stale copy, and says so first: completionRequested lets a window add
// the words of the text just before the list shows), and the keys every code
// and SQL editor shares: F9 run, Ctrl+Alt+C save, Ctrl+F find, Ctrl+R replace, Ctrl+U and
// Ctrl+L upper and lower case of the selection. Read-only editors are painted light yellow
// ("FFFFE0"). Find and replace ask their texts through the message service, so tests answer
// them.
class TCodeEditor : public QsciScintilla
{
    Q_OBJECT
    // Registers bind the editor to a column by this property.
    Q_PROPERTY(QString plainText READ plainText WRITE setPlainText)

public:
    explicit TCodeEditor(TCompletionSource::Language language, QWidget *parent = nullptr);

    TCompletionSource &completionSource() const { return *m_source; }

    // The editor's text and its modified mark (QsciScintilla's own), for windows that save.
    void setPlainText(const QString &text); // clears the modified mark
    QString plainText() const { return text(); }

    void setReadOnlyPainted(bool readOnly); // read-only and light yellow, or writable and white

    // Each key can be switched off where a window binds it elsewhere (a finished table
    // loses Ctrl+Alt+C).
    void setSaveKeyEnabled(bool enabled) { m_saveKey = enabled; }
    bool saveKeyEnabled() const { return m_saveKey; }

    // The commands behind the keys. Searches ignore case; one that finds nothing says
    // "Texto Não Encontrado".
    bool findNext() override; // the next occurrence; asks for the text the first time
    void find();              // always asks ("Localizar"), then finds the next occurrence
    // Asks ("Substituir") for the text and its replacement and replaces every occurrence, as
    // one undo step; nothing on a read-only editor.
    void replace();
    using QsciScintilla::replace;
    void upperCaseSelection();
    void lowerCaseSelection();
    void nameCaseSelection(); // first letter of each word upper case, the rest lower

    // The standard edit entries "Recortar", "Copiar", "Colar", a separator and "Selecionar
    // Tudo", acting on this editor, appended to a window's popup of the editor; an entry whose
    // caption the popup already has is not added again. The editor's own popup (the default
    // policy) shows the actions the window added to the editor, then these entries.
    void addEditEntries(QMenu *popup);
    // Adds to the editor's own popup "Localizar", "Substituir" and the "Converte Caracter"
    // submenu (upper, lower and name case of the selection), for windows that offer them.
    void addTextCommands();

signals:
    void runRequested();  // F9
    void saveRequested(); // Ctrl+Alt+C
    void completionRequested(); // the completion list is about to be filled

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class Key { None, Run, Save, Find, Replace, Upper, Lower, Complete };
    Key keyOf(const QKeyEvent *event) const;
    void reloadWords();
    bool searchNext();
    int replaceAll(const QString &text, const QString &replacement);
    void selectCharacters(const QString &text, qsizetype from, qsizetype length);
    void transformSelection(const std::function<QString(const QString &)> &transform);

    TCompletionSource *m_source;
    QsciLexer *m_lexer = nullptr;
    QsciAbstractAPIs *m_apis = nullptr;
    bool m_saveKey = true;
    QString m_lastFind;
    QByteArray m_appliedKeywords; // what Scintilla highlights now, so that a change of the
    QByteArray m_appliedTables;   // completion words alone recolours nothing
    bool m_listsApplied = false;
};

} // namespace tolvaren
