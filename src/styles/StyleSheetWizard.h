#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

// The style-sheet wizard without its window: rules that pair a selector with a saved style,
// written as a ".css" file or as a STYLE block for a document's head.

// The tag names the wizard offers for a selector, in list order.
const QStringList &StyleSheetTagNames();

// The selector of a rule: the tag, followed by "." and the class when there is a class.
QString StyleSheetSelector(const QString &tag, const QString &cssClass);

// One rule: its selector and the declarations of its style.
struct StyleSheetRule
{
    QString selector;
    QString css;
};

// The rules of the table's rows (selector cell, style cell), in order: a row without a selector
// is no rule; the declarations are those of the saved style (GetStyleFileCss), a style without a
// file giving those of a style without values.
QList<StyleSheetRule> StyleSheetRules(const QList<QStringList> &rows);

// A rule's line, without its line end: a blank, the selector, a blank and the declarations in
// braces.
QString StyleSheetRuleLine(const StyleSheetRule &rule);

// The ".css" file: "<HTML>", the STYLE start tag, one line per rule, "</STYLE>", "</HTML>", each
// line ended by CR LF.
QString StyleSheetFileText(const QList<StyleSheetRule> &rules);
// Writes it whole in Windows-1250 (as UTF-8 behind a byte-order mark when a character needs
// it); false with the reason in *error when it cannot be written (the old file stays).
bool WriteStyleSheetFile(const QString &path, const QList<StyleSheetRule> &rules, QString *error = nullptr);

// The block for a document: a line end, the STYLE start tag, a line end, then each rule's line
// and "</STYLE>", each followed by a line end.
QString StyleSheetBlock(const QList<StyleSheetRule> &rules);

// Where the block goes in a document's text: directly after the first "<head>" (any letter
// case; a head tag with attributes is not one), or at the very start of a text without it.
qsizetype StyleSheetInsertPosition(const QString &text);

} // namespace orv
