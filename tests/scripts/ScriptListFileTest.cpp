/*
 * Tests the script list files. Each holds a 273-byte header: a 15-byte signature, a 128-byte
 * description, a 128-byte caption and a 16-bit little-endian row count. 256-byte rows of name and
 * address follow, each field in Windows-1250 padded with blanks. WriteScriptList and
 * ReadScriptList are checked byte for byte and on damaged input, and JavaScriptListText and
 * InsertJavaScriptList against the exact script ListedScript builds. The helpers build file bytes
 * and expected scripts by hand, and a last test parses the script's output as a browser would.
 */
#include "scripts/ScriptListFile.h"

#include "CoreTestSupport.h"
#include "Oracles.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace orv;

namespace {

// The one message InsertJavaScriptList shows for a refused file; ReadScriptList itself shows none.
const QString kRefused = QStringLiteral("Wskazany plik nie zawiera opisu skryptu");

// A field as the file holds it: the Windows-1250 bytes padded with blanks to 128.
QByteArray Field(const QByteArray &bytes)
{
    // Callers pass at most 128 bytes, so the padding count is never negative; e.g. "Opis" gets 124
    // blanks.
    return bytes + QByteArray(128 - bytes.size(), ' ');
}

// Low byte first, then high byte: 2 gives 02 00, and -1 gives FF FF, because the shift and mask
// act on the two's complement value.
QByteArray Count(qint16 count)
{
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(count & 0xff);
    bytes[1] = static_cast<char>((count >> 8) & 0xff);
    return bytes;
}

// With the usual 15-byte signature this makes 15 + 128 + 128 + 2 = 273 bytes.
QByteArray Header(const QByteArray &signature, const QByteArray &opis, const QByteArray &tekst, qint16 count)
{
    return signature + Field(opis) + Field(tekst) + Count(count);
}

// Name then address, 256 bytes per row.
QByteArray Row(const QByteArray &name, const QByteArray &url)
{
    return Field(name) + Field(url);
}

// The script of a list, line by line as it must come out, joined with CR LF after each line.
QString ListedScript(const QString &opis, const QString &dashes, const QStringList &options, const QString &tekst)
{
    // Fixed lines: the go() function, then the form, the description option and a dashes option.
    // Both options are valued "none", which go() does not follow.
    QStringList lines = {
        QStringLiteral("<script language=\"JavaScript\">"),
        QStringLiteral("<!--"),
        QStringLiteral("// Lista stron: przejście do strony wybranej z listy"),
        QStringLiteral("function go(){"),
        QStringLiteral("if (document.selecter.select1.options[document.selecter.select1.selectedIndex].value != \"none\") {"),
        QStringLiteral("location = document.selecter.select1.options[document.selecter.select1.selectedIndex].value"),
        QStringLiteral("}"),
        QStringLiteral("}"),
        QStringLiteral("//-->"),
        QStringLiteral("</script>"),
        QStringLiteral("<script language=\"JavaScript\">"),
        QStringLiteral("<!--"),
        QStringLiteral("document.write('<form name=\"selecter\"><select name=\"select1\" size=1>');"),
        QStringLiteral("document.write('<option value=\"none\">") + opis + QStringLiteral("');"),
        QStringLiteral("document.write('<option value=\"none\">") + dashes + QStringLiteral("');"),
    };
    // Each option line is given whole by the caller, including its <option value=...> part.
    for (const QString &option : options)
        lines.append(QStringLiteral("document.write('") + option + QStringLiteral("');"));
    lines += {
        QStringLiteral("document.write('</select>');"),
        QStringLiteral("document.write('<INPUT TYPE=\"button\" VALUE=") + tekst + QStringLiteral(" onclick=\"go()\">');"),
        QStringLiteral("document.write('</FORM>');"),
        QStringLiteral("//-->"),
        QStringLiteral("</script>"),
    };
    // The last line also ends with CR LF.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// "Wybierz stronę..." in Windows-1250: the "ę" is the one byte 0xEA.
const QByteArray kWybierzBytes = QByteArray("Wybierz stron") + char(0xEA) + QByteArray("...");
const QString kWybierz = QStringLiteral("Wybierz stronę...");
// Caption bytes reused by many headers below; read back they give the caption "Idź" that the
// expected scripts use.
const QByteArray kIdzBytes = QByteArray("Id") + char(0x9F);

// WriteScriptList must write exactly the header followed by the rows in list order. Texts longer
// than a field are cut to 128 bytes, e.g. 200 a's keep 128. Blanks typed around a text are stored
// as they are, not trimmed on writing.
TEST(ScriptListFile, WritesTheHeaderAndRowsByteForByte)
{
    struct Case
    {
        const char *what;
        ScriptList list;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"an empty list is the header alone", {QString(), QString(), {}},
         Header("JAVASCRIPT LIST", "", "", 0)},
        {"two entries follow the header in list order",
         {kWybierz, QStringLiteral("Idź"),
          {{QStringLiteral("Strona główna"), QStringLiteral("index.html")},
           {QStringLiteral("Kontakt"), QStringLiteral("http://example.com/kontakt.html")}}},
         Header("JAVASCRIPT LIST", kWybierzBytes, QByteArray("Id") + char(0x9F), 2) +
             Row(QByteArray("Strona g") + char(0xB3) + char(0xF3) + QByteArray("wna"), "index.html") +
             Row("Kontakt", "http://example.com/kontakt.html")},
        {"texts longer than the field are cut to 128 bytes",
         {QString(200, u'a'), QString(130, u'b'), {{QString(129, u'c'), QString(300, u'd')}}},
         Header("JAVASCRIPT LIST", QByteArray(128, 'a'), QByteArray(128, 'b'), 1) +
             Row(QByteArray(128, 'c'), QByteArray(128, 'd'))},
        {"blanks typed around a text are kept in its field",
         {QStringLiteral("  opis "), QStringLiteral(" Skocz "), {}},
         Header("JAVASCRIPT LIST", "  opis ", " Skocz ", 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::TempFolder folder;
        const QString path = folder.File(QStringLiteral("lista.jsl"));
        ASSERT_TRUE(WriteScriptList(path, c.list));
        EXPECT_EQ(folder.Read(QStringLiteral("lista.jsl")), c.bytes);
    }
    // The header alone is 273 bytes, and two rows bring a file to 273 + 2 × 256 = 785.
    EXPECT_EQ(Header("JAVASCRIPT LIST", "", "", 0).size(), 273);
    EXPECT_EQ(Header("JAVASCRIPT LIST", "", "", 0).size() + 2 * 256, 785);
    // A successful write shows no message.
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// Saving over an existing file must truncate it. Three rows make 273 + 768 = 1041 bytes, and then
// one row leaves exactly 273 + 256 with nothing of rows b or c behind.
TEST(ScriptListFile, AShorterListSavedOverALongerFileLeavesNoOldRows)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("lista.jsl"));
    const ScriptList longer{QStringLiteral("Długa"), QStringLiteral("Idź"),
                            {{QStringLiteral("a"), QStringLiteral("a.html")},
                             {QStringLiteral("b"), QStringLiteral("b.html")},
                             {QStringLiteral("c"), QStringLiteral("c.html")}}};
    ASSERT_TRUE(WriteScriptList(path, longer));
    ASSERT_EQ(folder.Read(QStringLiteral("lista.jsl")).size(), 273 + 3 * 256);

    const ScriptList shorter{QStringLiteral("Krótka"), QStringLiteral("Idź"),
                             {{QStringLiteral("d"), QStringLiteral("d.html")}}};
    ASSERT_TRUE(WriteScriptList(path, shorter));
    EXPECT_EQ(folder.Read(QStringLiteral("lista.jsl")),
              Header("JAVASCRIPT LIST", QByteArray("Kr") + char(0xF3) + QByteArray("tka"), QByteArray("Id") + char(0x9F), 1) +
                  Row("d", "d.html"));
}

// Reading trims both the padding and the blanks typed around each text. A row of two empty texts
// still reads back as a row.
TEST(ScriptListFile, ReadsBackWhatWasWrittenTrimmed)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("lista.jsl"));
    const ScriptList list{QStringLiteral("  Wybierz stronę... "), QStringLiteral(" Idź "),
                          {{QStringLiteral(" Zażółć "), QStringLiteral(" gęślą.html ")},
                           {QString(), QString()}}};
    ASSERT_TRUE(WriteScriptList(path, list));
    const std::optional<ScriptList> read = ReadScriptList(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Opis, kWybierz);
    EXPECT_EQ(read->Tekst, QStringLiteral("Idź"));
    ASSERT_EQ(read->Rows.size(), 2);
    EXPECT_EQ(read->Rows.at(0).Name, QStringLiteral("Zażółć"));
    EXPECT_EQ(read->Rows.at(0).URL, QStringLiteral("gęślą.html"));
    EXPECT_EQ(read->Rows.at(1).Name, QString());
    EXPECT_EQ(read->Rows.at(1).URL, QString());
}

// A field that starts with NUL bytes was taken for one never written, and the text after them
// was gone once the list was saved again. Read and saved unchanged, a list keeps every byte.
TEST(ScriptListFile, AListReadAndSavedAgainKeepsItsBytesNulsIncluded)
{
    // Each case writes raw bytes, reads them, saves them to a second file and compares the two
    // files. A NUL at the start of or inside a field must not cut off the text after it.
    const QByteArray nuls(2, '\0');
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"text after two NULs", Header("JAVASCRIPT LIST", nuls + "Opis", kIdzBytes, 1) + Row(nuls + "x", "x.html")},
        {"a NUL inside a text",
         Header("JAVASCRIPT LIST", "Op" + nuls + "is", kIdzBytes, 1) + Row(QByteArray("a\0b", 3), "a.html")},
        {"NULs alone and blanks behind",
         Header("JAVASCRIPT LIST", nuls, kIdzBytes, 1) + Row(QByteArray(1, '\0'), nuls + "a.html")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::TempFolder folder;
        ASSERT_TRUE(folder.Write(QStringLiteral("lista.jsl"), c.bytes));
        const std::optional<ScriptList> read = ReadScriptList(folder.File(QStringLiteral("lista.jsl")));
        ASSERT_TRUE(read);
        ASSERT_TRUE(WriteScriptList(folder.File(QStringLiteral("zapis.jsl")), *read));
        EXPECT_EQ(folder.Read(QStringLiteral("zapis.jsl")), c.bytes);
    }
    // A field of nothing but NUL bytes was never written: it reads as empty.
    const QByteArray unwritten = Header("JAVASCRIPT LIST", QByteArray(128, '\0'), kIdzBytes, 0);
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("lista.jsl"), unwritten));
    const std::optional<ScriptList> read = ReadScriptList(folder.File(QStringLiteral("lista.jsl")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Opis, QString());
}

// The refused cases are a file shorter than the header and a signature that differs, even only in
// case. Otherwise the count decides how many rows are read, within what the file holds. A negative
// count reads none, a count too large stops at the end of the file, a partial row is dropped, and
// bytes past the counted rows are ignored.
TEST(ScriptListFile, DamagedFilesAreRefusedOrReadAsFarAsTheyGo)
{
    const QByteArray oneRow = Row("Jedna", "jedna.html");
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool refused;
        QStringList names;   // the rows read, when the file is not refused
    };
    const std::vector<Case> cases = {
        {"an empty file", QByteArray(), true, {}},
        {"the signature alone", QByteArray("JAVASCRIPT LIST"), true, {}},
        {"a header one byte short", Header("JAVASCRIPT LIST", "Opis", kIdzBytes, 0).chopped(1), true, {}},
        {"a signature in lower case", Header("javascript list", "Opis", kIdzBytes, 1) + oneRow, true, {}},
        {"another signature", Header("JAVASCRIPT LIFT", "Opis", kIdzBytes, 0), true, {}},
        {"a negative count reads as no rows", Header("JAVASCRIPT LIST", "Opis", kIdzBytes, -1) + oneRow, false, {}},
        {"the lowest count reads as no rows", Header("JAVASCRIPT LIST", "Opis", kIdzBytes, -32768) + oneRow, false, {}},
        {"a count beyond the rows stops at the end of the file",
         Header("JAVASCRIPT LIST", "Opis", kIdzBytes, 32767) + oneRow, false, {QStringLiteral("Jedna")}},
        {"a row cut short is not read", Header("JAVASCRIPT LIST", "Opis", kIdzBytes, 2) + oneRow + oneRow.left(200),
         false, {QStringLiteral("Jedna")}},
        {"bytes after the last counted row are ignored",
         Header("JAVASCRIPT LIST", "Opis", kIdzBytes, 1) + oneRow + Row("Stara", "stara.html"), false,
         {QStringLiteral("Jedna")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::Prompts().Reset();
        orvtest::TempFolder folder;
        ASSERT_TRUE(folder.Write(QStringLiteral("lista.jsl"), c.bytes));
        const QString path = folder.File(QStringLiteral("lista.jsl"));

        const std::optional<ScriptList> read = ReadScriptList(path);
        EXPECT_EQ(read.has_value(), !c.refused);
        // Reporting is left to InsertJavaScriptList, checked next.
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty()) << "the reader itself shows nothing";

        const QString script = InsertJavaScriptList(path);
        // A refused file gives an empty script and exactly the one refusal message.
        if (c.refused) {
            EXPECT_EQ(script, QString());
            EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{kRefused});
            continue;
        }
        QStringList names;
        QStringList options;
        for (const ScriptListRow &row : read->Rows) {
            names.append(row.Name);
            // Expected option lines are built from the rows actually read, so the script must list
            // exactly those and no others.
            options.append(QStringLiteral("<option value=\"") + row.URL + QStringLiteral("\">") + row.Name);
        }
        EXPECT_EQ(names, c.names);
        // The description "Opis" has four letters, hence four dashes.
        EXPECT_EQ(script, ListedScript(QStringLiteral("Opis"), QStringLiteral("----"), options, QStringLiteral("Idź")));
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    }
}

// The dashes count the trimmed description in characters: "Zażółć gęślą jaźń" is 17 characters, so
// 17 dashes, whatever its byte form. A description of blanks trims to an empty item with no
// dashes. A caption holding blanks is trimmed and quoted. Apostrophes become \' for the script,
// and a quote in an address becomes &quot; for its value.
TEST(ScriptListFile, TheScriptOfAListIsExact)
{
    struct Case
    {
        const char *what;
        ScriptList list;
        QString script;
    };
    const std::vector<Case> cases = {
        {"an empty list holds the description and its dashes only", {kWybierz, QStringLiteral("Idź"), {}},
         ListedScript(kWybierz, QString(17, u'-'), {}, QStringLiteral("Idź"))},
        {"Polish letters count one each in the dashes and go in as typed",
         {QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("Skocz"),
          {{QStringLiteral("Strona główna"), QStringLiteral("index.html")},
           {QStringLiteral("Łódź"), QStringLiteral("http://example.com/łódź.html")}}},
         ListedScript(QStringLiteral("Zażółć gęślą jaźń"), QString(17, u'-'),
                {QStringLiteral("<option value=\"index.html\">Strona główna"),
                 QStringLiteral("<option value=\"http://example.com/łódź.html\">Łódź")},
                QStringLiteral("Skocz"))},
        {"a description of blanks only gives an empty item and no dashes",
         {QStringLiteral("    "), QStringLiteral("Idź"), {}}, ListedScript(QString(), QString(), {}, QStringLiteral("Idź"))},
        {"a caption with blanks stands after VALUE= in quotes, trimmed at its ends",
         {QStringLiteral("Opis"), QStringLiteral(" Idź  dalej "), {}},
         ListedScript(QStringLiteral("Opis"), QStringLiteral("----"), {}, QStringLiteral("\"Idź  dalej\""))},
        {"apostrophes are escaped for the script, a quote of an address for its value",
         {QStringLiteral("Tom's"), QStringLiteral("Go"), {{QStringLiteral("It's"), QStringLiteral("a\"b.html")}}},
         ListedScript(QStringLiteral("Tom\\'s"), QStringLiteral("-----"),
                      {QStringLiteral("<option value=\"a&quot;b.html\">It\\'s")}, QStringLiteral("Go"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The same script is expected straight from the list and after a round trip through a
        // written file.
        EXPECT_EQ(JavaScriptListText(c.list), c.script);
        orvtest::TempFolder folder;
        const QString path = folder.File(QStringLiteral("lista.jsl"));
        ASSERT_TRUE(WriteScriptList(path, c.list));
        EXPECT_EQ(InsertJavaScriptList(path), c.script) << "through the file";
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// A long description is cut to 128 characters, which is also 128 bytes since each Polish letter is
// one byte. A cut ending in blanks is trimmed when read: 120 y's plus 8 of the 20 blanks fit in
// 128, and trimming leaves the 120 y's.
TEST(ScriptListFile, ALongDescriptionIsStoredAsItsFirst128Characters)
{
    struct Case
    {
        const char *what;
        QString opis;
        QString stored;
    };
    // Nine letters repeated 23 times give 207 characters, cut to 200.
    const QString polish = QStringLiteral("ąęśćżźńłó").repeated(23).left(200);
    const std::vector<Case> cases = {
        {"200 plain letters", QString(200, u'x'), QString(128, u'x')},
        {"200 Polish letters, one byte each", polish, polish.left(128)},
        {"a cut that ends in blanks loses them", QString(120, u'y') + QString(20, u' ') + QString(60, u'z'),
         QString(120, u'y')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::TempFolder folder;
        const QString path = folder.File(QStringLiteral("lista.jsl"));
        ASSERT_TRUE(WriteScriptList(path, {c.opis, QStringLiteral("Idź"), {}}));
        // The file stays at 273 bytes however long the description was.
        EXPECT_EQ(folder.Read(QStringLiteral("lista.jsl")).size(), 273);
        EXPECT_EQ(InsertJavaScriptList(path),
                  ListedScript(c.stored, QString(c.stored.size(), u'-'), {}, QStringLiteral("Idź")));
    }
}

// Within its scope, RefusedFiles blocks writing the path. The write fails, one message names the
// path, and no file is left. After the scope the file is missing, so InsertJavaScriptList returns
// an empty string and shows the read-failure message ending in " !".
TEST(ScriptListFile, FilesThatCannotBeReadOrWrittenAreReported)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("lista.jsl"));
    const ScriptList list{QStringLiteral("Opis"), QStringLiteral("Idź"), {{QStringLiteral("a"), QStringLiteral("a.html")}}};
    {
        orvtest::RefusedFiles refused;
        refused.RefuseWriting(path);
        EXPECT_FALSE(WriteScriptList(path, list));
        ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
        EXPECT_TRUE(orvtest::Prompts().Messages().at(0).startsWith(QStringLiteral("Nie można zapisać pliku ") + path));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    // Clears the write-failure message so only the read message is compared.
    orvtest::Prompts().Reset();
    EXPECT_EQ(InsertJavaScriptList(path), QString()) << "a missing file";
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Nie można odczytać pliku ") + path + QStringLiteral(" !")});
}

} // namespace

// Names, addresses and captions of a list, from the wizard's fields or a file from elsewhere, each
// with a character that would end its script string or its value: the script's strings close
// where they should, and the page they write holds every text whole, in its place.
TEST(ScriptListFile, EveryTextOfAListStaysInItsStringAndItsValue)
{
    // Trace label, then the description, the caption and one row, each case putting a troublesome
    // character in one of them.
    struct Case
    {
        const char *what;
        QString opis;
        QString tekst;
        ScriptListRow row;
    };
    const std::vector<Case> cases = {
        {"an apostrophe in a name", kWybierz, QStringLiteral("Idź"),
         {QStringLiteral("Kreator JavaScript'u"), QStringLiteral("kreator.html")}},
        {"an apostrophe in the description and the caption", QStringLiteral("Strony Ann'y"), QStringLiteral("Idź'"),
         {QStringLiteral("Start"), QStringLiteral("index.html")}},
        {"a quote in an address", kWybierz, QStringLiteral("Idź"),
         {QStringLiteral("Zła"), QStringLiteral("a\" onmouseover=\"alert(1).html")}},
        {"an apostrophe in an address", kWybierz, QStringLiteral("Idź"),
         {QStringLiteral("Zła"), QStringLiteral("x');alert('1.html")}},
        {"backslashes", QStringLiteral("C:\\strony\\"), QStringLiteral("\\"),
         {QStringLiteral("a\\'b"), QStringLiteral("c:\\dok\\a.html")}},
        {"a caption with blanks and a quote", kWybierz, QStringLiteral("Idź \"tam\" teraz"),
         {QStringLiteral("Start"), QStringLiteral("index.html")}},
        {"a closing script tag in a name", kWybierz, QStringLiteral("Idź"),
         {QStringLiteral("a</script>b"), QStringLiteral("index.html")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::TempFolder folder;
        const QString path = folder.File(QStringLiteral("lista.jsl"));
        ASSERT_TRUE(WriteScriptList(path, {c.opis, c.tekst, {c.row}}));
        const QString script = InsertJavaScriptList(path);

        QString page;
        // Only document.write lines make up the page. Each must hold exactly one JavaScript string
        // literal, and the literals are joined to form the written page. A character that ended a
        // string early would change that count.
        for (const QString &line : script.split(QStringLiteral("\r\n"))) {
            if (!line.startsWith(QStringLiteral("document.write(")))
                continue;
            const QStringList literals = orvtest::JsStringLiterals(line);
            ASSERT_EQ(literals.size(), 1) << line.toStdString();
            page += literals.first();
        }
        // The written page parsed as a browser would, giving its start tags in order.
        const QList<orvtest::ReadTag> tags = orvtest::StartTagsAsBrowserReadsThem(page);
        QStringList names;
        for (const orvtest::ReadTag &tag : tags)
            names << tag.name;
        // Exactly six tags: form, select, the description option, the dashes option, the row's
        // option and the input.
        ASSERT_EQ(names, (QStringList{QStringLiteral("form"), QStringLiteral("select"), QStringLiteral("option"),
                                      QStringLiteral("option"), QStringLiteral("option"), QStringLiteral("input")}))
            << page.toStdString();
        // The row's option must carry only a value attribute, equal to the address as typed.
        EXPECT_EQ(tags.at(4).AttributeNames(), QStringLiteral("value"));
        EXPECT_EQ(tags.at(4).Value(QStringLiteral("value")), c.row.URL);
        // The input keeps its three attributes, and its value holds the caption whole.
        EXPECT_EQ(tags.at(5).AttributeNames(), QStringLiteral("type,value,onclick"));
        EXPECT_EQ(tags.at(5).Value(QStringLiteral("value")), c.tekst);
        // The description and the row name are checked as text between their tags, since they are
        // not attribute values.
        EXPECT_TRUE(page.contains(QStringLiteral("<option value=\"none\">") + c.opis + QStringLiteral("<option")));
        EXPECT_TRUE(page.contains(QStringLiteral(">") + c.row.Name + QStringLiteral("</select>"))) << page.toStdString();
    }
}
