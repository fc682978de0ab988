/*
 * Runs iconv and Python's standard library on test data and turns what they print into Qt values.
 * RunTool is the shared path: it fails the current googletest test when a program does not start,
 * hangs or exits with an error, and it returns empty bytes in the first two cases.
 * AsBrowserReadsIt chains iconv and html.unescape. StartTagsAsBrowserReadsThem and
 * JsStringLiterals each send a Python program through PythonJson and read back a JSON array.
 * ReadTag keeps one parsed start tag as an ordered list of name and value pairs.
 */
#include "Oracles.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

namespace orvtest {

QString Python3()
{
    const QString python = QStringLiteral("/usr/bin/python3");
    // A missing interpreter fails the test, but the path is still returned, so the following
    // RunTool also reports that it does not start.
    if (!QFileInfo(python).isExecutable())
        ADD_FAILURE() << "Debian's python3 (/usr/bin/python3) is missing: tools/install-deps installs it";
    return python;
}

QByteArray RunTool(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " does not start: " << process.errorString().toStdString();
        return {};
    }
    // Closing the write channel gives the program the end of its input; a tool that reads standard
    // input to the end would otherwise wait until the timeout.
    process.write(input);
    process.closeWriteChannel();
    // As long as a busy machine needs; one that takes longer has hung.
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish in two minutes";
        return {};
    }
    // A failed exit is only recorded, not returned early, so the caller still gets whatever the
    // program wrote.
    EXPECT_TRUE(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QString AsBrowserReadsIt(const QByteArray &bytes, const QString &set)
{
    const QByteArray utf8 = RunTool(QStringLiteral("iconv"), {QStringLiteral("-f"), set, QStringLiteral("-t"), QStringLiteral("UTF-8")},
                                    bytes);
    // 'surrogatepass' lets any surrogate code points in the resolved text be written out instead
    // of making the encoding raise.
    return QString::fromUtf8(RunTool(Python3(), {QStringLiteral("-c"),
                                                 QStringLiteral("import html,sys; sys.stdout.buffer.write("
                                                                "html.unescape(sys.stdin.buffer.read().decode('utf-8'))"
                                                                ".encode('utf-8', 'surrogatepass'))")},
                                     utf8));
}

QString ReadTag::AttributeNames() const
{
    QStringList names;
    for (const auto &attribute : attributes)
        names << attribute.first;
    return names.join(u',');
}

// Only the first attribute of that name counts; a missing attribute and one written without a
// value both give nullopt.
std::optional<QString> ReadTag::Value(const QString &name) const
{
    for (const auto &attribute : attributes) {
        if (attribute.first == name)
            return attribute.second;
    }
    return std::nullopt;
}

namespace {

QJsonArray PythonJson(const char *program, const QString &input)
{
    const QByteArray output = RunTool(Python3(), {QStringLiteral("-c"), QString::fromUtf8(program)}, input.toUtf8());
    // Output that is not a JSON array, such as the empty bytes of a failed run, gives an empty
    // array, so the callers return empty lists.
    return QJsonDocument::fromJson(output).array();
}

} // namespace

QList<ReadTag> StartTagsAsBrowserReadsThem(const QString &html)
{
    // With convert_charrefs=True the parser resolves references in attribute values; it hands
    // attributes over with lower-case names and None for a value-less one, which json.dumps writes
    // as null.
    static const char *const program = R"(
import json, sys
from html.parser import HTMLParser
class Tags(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
    def handle_starttag(self, tag, attrs):
        self.tags.append([tag, [[name, value] for name, value in attrs]])
parser = Tags()
parser.feed(sys.stdin.buffer.read().decode('utf-8'))
parser.close()
sys.stdout.write(json.dumps(parser.tags))
)";
    QList<ReadTag> tags;
    for (const QJsonValue &tag : PythonJson(program, html)) {
        ReadTag read;
        read.name = tag.toArray().at(0).toString();
        for (const QJsonValue &attribute : tag.toArray().at(1).toArray()) {
            const QJsonArray pair = attribute.toArray();
            std::optional<QString> value;
            // A JSON null, from an attribute written without a value, stays an empty optional
            // rather than an empty string.
            if (!pair.at(1).isNull())
                value = pair.at(1).toString();
            read.attributes.append({pair.at(0).toString(), value});
        }
        tags.append(read);
    }
    return tags;
}

QList<ReadTag> StartTagsAsBrowserReadsThem(const QString &html, const QString &name)
{
    QList<ReadTag> named;
    for (const ReadTag &tag : StartTagsAsBrowserReadsThem(html)) {
        if (tag.name == name)
            named << tag;
    }
    return named;
}

ReadTag OnlyStartTag(const QString &html, const QString &name, const QString &names)
{
    const QList<ReadTag> tags = StartTagsAsBrowserReadsThem(html, name);
    EXPECT_EQ(tags.size(), 1) << html.toStdString();
    // With no such tag an empty ReadTag is returned after the failure; with several, the first is
    // checked and returned.
    if (tags.isEmpty())
        return {};
    EXPECT_EQ(tags.first().AttributeNames(), names) << html.toStdString();
    return tags.first();
}

QStringList JsStringLiterals(const QString &script)
{
    // Every quote outside a line comment opens a string. An escape not in the table keeps the
    // escaped character, so \' gives ' and \/ gives /. For example 'a\nb' yields "a", a newline
    // and "b". A string cut by a line break makes sys.exit print its message and end with status
    // 1, which RunTool turns into a failure.
    static const char *const program = R"(
import json, sys
text = sys.stdin.buffer.read().decode('utf-8')
escapes = {'n': '\n', 'r': '\r', 't': '\t', 'b': '\b', 'f': '\f', 'v': '\v', '0': '\0'}
literals = []
i = 0
while i < len(text):
    c = text[i]
    if c in '\'"':
        quote = c
        value = ''
        i += 1
        while True:
            if i >= len(text) or text[i] in '\r\n':
                sys.exit('a string ends before its closing quote: ' + quote + value)
            c = text[i]
            if c == '\\':
                value += escapes.get(text[i + 1], text[i + 1])
                i += 2
            elif c == quote:
                i += 1
                break
            else:
                value += c
                i += 1
        literals.append(value)
    elif text.startswith('//', i):
        while i < len(text) and text[i] not in '\r\n':
            i += 1
    else:
        i += 1
sys.stdout.write(json.dumps(literals))
)";
    QStringList literals;
    for (const QJsonValue &literal : PythonJson(program, script))
        literals << literal.toString();
    return literals;
}

} // namespace orvtest
