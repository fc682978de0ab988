#include "scripts/ScriptListFile.h"

#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/LittleEndian.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"

#include <QRegularExpression>

#include <algorithm>

namespace orv {

namespace {

const QByteArray kSignature = QByteArrayLiteral("JAVASCRIPT LIST");
constexpr qsizetype kFieldWidth = 128;
constexpr qsizetype kOpisAt = 15;
constexpr qsizetype kTekstAt = kOpisAt + kFieldWidth;
constexpr qsizetype kCountAt = kTekstAt + kFieldWidth;
constexpr qsizetype kHeaderSize = kCountAt + 2;
constexpr qsizetype kRowSize = 2 * kFieldWidth;
static_assert(kHeaderSize == 273);

// A text as its field holds it: Windows-1250 bytes (a character the code page lacks as "&#N;",
// never cut inside), cut to the width and padded with blanks.
QByteArray FieldBytes(const QString &text)
{
    QByteArray field = EncodeCp1250Field(text, kFieldWidth);
    field.append(QByteArray(kFieldWidth - field.size(), ' '));
    return field;
}

// A field's text without the blanks around it. Only a field of nothing but NUL bytes was never
// written: NULs before or inside a text belong to it, so that saving the list again gives back
// every byte of it.
QString FieldText(const QByteArray &bytes, qsizetype at)
{
    const QByteArrayView field = QByteArrayView(bytes).sliced(at, kFieldWidth);
    if (std::all_of(field.begin(), field.end(), [](char byte) { return byte == '\0'; }))
        return {};
    return TrimBlanks(DecodeCp1250(field));
}

QByteArray ScriptListBytes(const ScriptList &list)
{
    // The count field is a signed 16-bit number: a longer list keeps its first 32767 rows, so
    // that the count always tells the rows that follow.
    const qsizetype rows = std::min<qsizetype>(list.Rows.size(), 32767);
    QByteArray bytes;
    bytes.reserve(kHeaderSize + rows * kRowSize);
    bytes.append(kSignature);
    bytes.append(FieldBytes(list.Opis));
    bytes.append(FieldBytes(list.Tekst));
    AppendLittleEndianInt16(bytes, static_cast<qint16>(rows));
    for (qsizetype i = 0; i < rows; ++i) {
        bytes.append(FieldBytes(list.Rows.at(i).Name));
        bytes.append(FieldBytes(list.Rows.at(i).URL));
    }
    return bytes;
}

enum class ReadOutcome { Read, Unreadable, NoSignature };

ReadOutcome ReadList(const QString &path, ScriptList &list)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return ReadOutcome::Unreadable;
    // A file shorter than the header has no whole header to read, whatever it begins with.
    if (bytes->size() < kHeaderSize || !bytes->startsWith(kSignature))
        return ReadOutcome::NoSignature;
    list.Opis = FieldText(*bytes, kOpisAt);
    list.Tekst = FieldText(*bytes, kTekstAt);
    const qint16 count = LittleEndianInt16At(*bytes, kCountAt);
    // The count is only a claim of the file: rows it names past the end are not there to read.
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = kHeaderSize + i * kRowSize;
        if (at + kRowSize > bytes->size())
            break;
        list.Rows.append({FieldText(*bytes, at), FieldText(*bytes, at + kFieldWidth)});
    }
    return ReadOutcome::Read;
}

QString Line(const QString &text)
{
    return text + NL;
}

// A text of the file inside the '…' string of a document.write.
QString InWrittenString(const QString &text)
{
    return JsStringEscaped(text, u'\'');
}

QString Write(const QString &html)
{
    return Line(QStringLiteral("document.write('") + html + QStringLiteral("');"));
}

// The button's caption stands after VALUE= without quotes while nothing in it needs them; a caption
// that is empty or holds a blank, a quote or a character that ends a bare value is quoted.
QString CaptionValue(const QString &caption)
{
    static const QRegularExpression needsQuotes(QStringLiteral("[\\s\"'=<>`]"));
    if (!caption.isEmpty() && !needsQuotes.match(caption).hasMatch())
        return caption;
    return QuotedAttributeValue(caption);
}

} // namespace

bool WriteScriptList(const QString &path, const ScriptList &list)
{
    QString error;
    if (WriteFileAtomic(path, ScriptListBytes(list), &error))
        return true;
    ShowError(QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(" !") + NL + error);
    return false;
}

std::optional<ScriptList> ReadScriptList(const QString &path)
{
    ScriptList list;
    if (ReadList(path, list) != ReadOutcome::Read)
        return std::nullopt;
    return list;
}

QString JavaScriptListText(const ScriptList &list)
{
    const QString opis = TrimBlanks(list.Opis);
    const QString tekst = TrimBlanks(list.Tekst);

    QString text;
    text += Line(QStringLiteral("<script language=\"JavaScript\">"));
    text += Line(QStringLiteral("<!--"));
    text += Line(QStringLiteral("// Lista stron: przejście do strony wybranej z listy"));
    text += Line(QStringLiteral("function go(){"));
    text += Line(QStringLiteral("if (document.selecter.select1.options[document.selecter.select1.selectedIndex].value != \"none\") {"));
    text += Line(QStringLiteral("location = document.selecter.select1.options[document.selecter.select1.selectedIndex].value"));
    text += Line(QStringLiteral("}"));
    text += Line(QStringLiteral("}"));
    text += Line(QStringLiteral("//-->"));
    text += Line(QStringLiteral("</script>"));

    text += Line(QStringLiteral("<script language=\"JavaScript\">"));
    text += Line(QStringLiteral("<!--"));
    text += Write(QStringLiteral("<form name=\"selecter\"><select name=\"select1\" size=1>"));
    // Every text of the file goes into a string of the script, and an address into a value too:
    // each is escaped for both, so no apostrophe ends the string and no quote the value.
    text += Write(QStringLiteral("<option value=\"none\">") + InWrittenString(opis));
    text += Write(QStringLiteral("<option value=\"none\">") + QString(opis.size(), u'-'));
    for (const ScriptListRow &row : list.Rows) {
        text += Write(QStringLiteral("<option value=") + InWrittenString(QuotedAttributeValue(TrimBlanks(row.URL))) +
                      QStringLiteral(">") + InWrittenString(TrimBlanks(row.Name)));
    }
    text += Write(QStringLiteral("</select>"));
    text += Write(QStringLiteral("<INPUT TYPE=\"button\" VALUE=") + InWrittenString(CaptionValue(tekst)) +
                  QStringLiteral(" onclick=\"go()\">"));
    text += Write(QStringLiteral("</FORM>"));
    text += Line(QStringLiteral("//-->"));
    text += Line(QStringLiteral("</script>"));
    return text;
}

QString InsertJavaScriptList(const QString &path)
{
    ScriptList list;
    switch (ReadList(path, list)) {
    case ReadOutcome::Read:
        return JavaScriptListText(list);
    case ReadOutcome::Unreadable:
        ShowError(QStringLiteral("Nie można odczytać pliku ") + path + QStringLiteral(" !"));
        return {};
    case ReadOutcome::NoSignature:
        break;
    }
    ShowError(QStringLiteral("Wskazany plik nie zawiera opisu skryptu"));
    return {};
}

} // namespace orv
