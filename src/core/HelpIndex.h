#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/HelpService.h"

namespace orv {

// The program's help: a folder of HTML pages and the index file "index.txt" in it, which leads
// from a keyword ("orvanta spis treści", "<table>", "{insert}") or a help context number (the
// number a menu item or a dialog carries) to a page.
//
// Index lines, fields separated by a tab; empty lines and lines starting with "#" are skipped:
//   keyword <TAB> the keyword <TAB> page      (keywords match without regard to case)
//   context <TAB> number <TAB> page
//   unknown <TAB> page                        (what is shown when nothing else matches)
// A page is a path relative to the folder and may end in "#anchor".
class HelpIndex
{
public:
    HelpIndex() = default;
    // Reads folder + "index.txt"; a missing or unreadable file gives an empty index, which
    // answers every question with its unknown page (empty then).
    static HelpIndex Load(const QString &folder);
    // The same from the lines of an index file (tests, and Load itself).
    static HelpIndex FromText(const QString &folder, const QString &text);

    const QString &Folder() const { return m_folder; }

    bool HasKeyword(const QString &keyword) const;
    bool HasContext(int context) const;
    // The page of a keyword or a number as written in the index ("elementy/table.html"), or
    // the unknown page when the index does not name it.
    QString PageForKeyword(const QString &keyword) const;
    QString PageForContext(int context) const;
    const QString &UnknownPage() const { return m_unknown; }
    // Every page the index names, without anchors, each once, in the order first named.
    QStringList Pages() const;
    // Folder + page, anchor kept off: the file a page is read from.
    QString FileOf(const QString &page) const;

private:
    QString m_folder;
    QHash<QString, QString> m_keywords;  // lower-cased keyword -> page
    QHash<int, QString> m_contexts;
    QString m_unknown;
    QStringList m_order;
};

// The keyword of context help (Shift+F1) at a caret: the tag or macro statement around it,
// "<" + name + ">" or "{" + name + "}" with the name in lower case. `caret` counts the
// characters before the caret.
//
// The bracket is the last "<" or "{" before the caret. When another opening bracket of its kind
// comes before the first closing one at or after the character before the caret, the caret is
// not inside a tag and there is no keyword (empty). A closing bracket that is missing lets the
// name run to the end of the text. Without any opening bracket before the caret the keyword is
// "{}", which no page answers: the unknown page is shown.
QString ContextHelpKeyword(const QString &text, qsizetype caret);

} // namespace orv
