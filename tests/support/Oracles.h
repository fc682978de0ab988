#pragma once

// Programs that know nothing of this one, asked by the tests as trusted oracles: iconv and
// Python's standard library.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace orvtest {

// Debian's Python, /usr/bin/python3, which has the packages the oracles import; a python3 found
// first on the PATH may be another installation, without them and slow to start. It is installed
// with the rest of what the tests need (tools/install-deps), so a test that finds it missing
// fails, saying so, and never skips.
QString Python3();

// What `program` writes when it runs with `arguments` on `input`. A program that does not start,
// or ends in failure, fails the test with what it wrote to its error output.
QByteArray RunTool(const QString &program, const QStringList &arguments, const QByteArray &input = {});

// The characters of a page as a browser shows them: the bytes decoded from the character set
// `set` by iconv, then the HTML references resolved by Python.
QString AsBrowserReadsIt(const QByteArray &bytes, const QString &set);

// One start tag as Python's HTML parser reads it, as a browser does: the element name and the
// attributes in lower case, each value with its references resolved (nothing for an attribute
// written without a value).
struct ReadTag
{
    QString name;
    QList<std::pair<QString, std::optional<QString>>> attributes;

    // The attribute names in their order, joined with ",".
    QString AttributeNames() const;
    // The value of the first attribute `name`; nothing when it is missing or has no value.
    std::optional<QString> Value(const QString &name) const;
};
// The start tags of an HTML text, in their order; with a name, only the tags of that name.
QList<ReadTag> StartTagsAsBrowserReadsThem(const QString &html);
QList<ReadTag> StartTagsAsBrowserReadsThem(const QString &html, const QString &name);
// The one start tag `name` of `html`; the test fails unless there is exactly one and its attribute
// names are `names` (joined with ",").
ReadTag OnlyStartTag(const QString &html, const QString &name, const QString &names);

// The string literals of a piece of JavaScript, in their order, with their escapes read as the
// language reads them (\', \", \\, \n, \r, \/ ...); line comments are passed over. A string that
// a line break or the end ends before its quote fails the test.
QStringList JsStringLiterals(const QString &script);

} // namespace orvtest
