// The table of texts (tests/database/fixtures/writers/texts.tsv) as each writer in use wrote it
// into every form that holds text (tests/database/data/texts/, remade by fixtures/writers/
// make-texts): each text in a cell, in a number format ("TEXT", a quote in it as \") and, where a
// sheet's name can hold it, as a sheet's name, by xlwt, WriteExcel, POI, JExcelAPI, SheetJS (Excel
// 97 and 5.0), LibreOffice Calc and Gnumeric (its Excel 97 and Excel 5.0/95 copies of xlwt's
// workbooks, the latter under the code page of UTF-16, and its Excel 5.0/95 workbook of a document
// of its own). Each is read as the writer was given it, but where the writer wrote another text
// or none (data/texts/written.tsv, told by xlrd reading the writer's workbook), and for the
// readings the docs list as ambiguous.

#include "database/DataSource.h"
#include "database/common/Database.h"
#include "database/reader/workbook/BiffReader.h"
#include "database/reader/workbook/CompoundFile.h"

#include "GnumericExcel95Texts.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

namespace orv {
namespace {

const QString TextsFolder = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/texts");

// The table: each text's key and text, in its order.
QList<std::pair<QString, QString>> TextsTable()
{
    QFile file(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/fixtures/writers/texts.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<std::pair<QString, QString>> texts;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        texts.append({QString::fromUtf8(fields.at(0)), QString::fromUtf8(QByteArray::fromHex(fields.value(1)))});
    }
    return texts;
}

// Whether a sheet's name can be `text`: 1 to 31 characters (UTF-16 units), none of []:*?/\.
bool SheetNameHolds(const QString &text)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    return !text.isEmpty() && text.size() <= 31 && !text.contains(forbidden);
}

QString NumberFormatOf(const QString &text)
{
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\\\"\"")) + u'"';
}

enum class Form { Cell, Format, Name };

const char *FormName(Form form)
{
    switch (form) {
    case Form::Cell: return "cell";
    case Form::Format: return "format";
    case Form::Name: return "name";
    }
    return "";
}

// What written.tsv says a writer wrote where it is not what it was given: by writer, form and key,
// the text, or none where it wrote none.
using Written = QHash<QString, std::optional<QString>>;

QString WrittenKey(const QString &writer, Form form, const QString &key)
{
    return writer + u'\t' + QLatin1String(FormName(form)) + u'\t' + key;
}

Written WrittenTexts()
{
    QFile file(TextsFolder + QStringLiteral("/written.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    Written written;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        EXPECT_EQ(fields.size(), 4) << line.toStdString();
        const QString key = QString::fromUtf8(fields.value(0) + '\t' + fields.value(1) + '\t' + fields.value(2));
        written.insert(key, fields.value(3) == "-" ? std::nullopt : std::optional(QString::fromUtf8(QByteArray::fromHex(fields.value(3)))));
    }
    return written;
}

// Texts whose bytes the writer gives fit two readings, read by the rule the docs list, and not as
// written: Gnumeric's Excel 5.0/95 copy under the code page of UTF-16 writes "性别" in UTF-16, whose
// bytes 27 60 2B 52 are all printable ASCII, the ASCII "'`+R" as it writes it, and "x\x01yz" (and
// the format "\"x\x01yz\"") in ASCII, whose bytes are UTF-16 too. Each such text is listed with
// what it is read as (GnumericExcel95Texts.h).
std::optional<QString> AmbiguousReading(const QString &writer, const QString &written)
{
    if (writer != QLatin1String("gnumeric-texts-biff7"))
        return std::nullopt;
    for (const QHash<QString, QString> *readings : {&orvtest::GnumericExcel95OpenReadings(), &orvtest::GnumericExcel95OpenFormatReadings()}) {
        if (const auto listed = readings->constFind(written); listed != readings->cend())
            return *listed;
    }
    return std::nullopt;
}

// The number formats the reader read of a workbook, by their numbers.
QHash<int, QString> NumberFormatsRead(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const CompoundStream stream = ReadCompoundFileStream(file.readAll(), {QStringLiteral("Workbook"), QStringLiteral("Book")});
    EXPECT_EQ(stream.outcome, CompoundStream::Outcome::Read);
    const BiffWorkbook workbook = ReadWorkbookStream(stream.bytes);
    EXPECT_EQ(workbook.damage, QString());
    return workbook.numberFormats;
}

// The text of a cell; an empty one (some writers write no cell for the empty text) is empty.
QString TextOf(const FieldValue &value)
{
    EXPECT_TRUE(value.kind == FieldValue::Kind::Text || value.kind == FieldValue::Kind::Null) << int(value.kind);
    return value.text;
}

TEST(WriterTextsTest, EveryTextReadsAsItsWriterWroteIt)
{
    const QList<std::pair<QString, QString>> table = TextsTable();
    ASSERT_GT(table.size(), 80);
    const Written written = WrittenTexts();

    // Each writer's workbooks: WRITER.xls, and WRITER-names-N.xls with more of its sheets' names.
    std::map<QString, QStringList> writers;
    static const QRegularExpression stem(QStringLiteral("^(.*?)(-names-\\d+)?\\.xls$"));
    for (const QString &file : QDir(TextsFolder).entryList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name))
        writers[stem.match(file).captured(1)].append(file);
    ASSERT_EQ(writers.size(), 10u);

    for (const auto &[writer, files] : writers) {
        SCOPED_TRACE(writer.toStdString());
        // What each form holds, by key, as ours reads it.
        std::map<Form, QHash<QString, QString>> read;
        QStringList formatsRead;
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            const QString path = TextsFolder + u'/' + file;
            try {
                const std::unique_ptr<Database> database = OpenDatabase(path, QStringLiteral("Excel 5.0;"));
                for (const QString &name : database->TableNames()) {
                    std::unique_ptr<Recordset> records = database->OpenRecordset(name);
                    for (; !records->AtEnd(); records->MoveNext()) {
                        const QString key = records->Value(QStringLiteral("Klucz")).text;
                        if (name == QLatin1String("Teksty")) {
                            read[Form::Cell].insert(key, TextOf(records->Value(QStringLiteral("Tekst"))));
                        } else if (name == QLatin1String("Formaty")) {
                            // A number in a format of a text shows no date.
                            const FieldValue number = records->Value(QStringLiteral("Liczba"));
                            EXPECT_EQ(number.kind, FieldValue::Kind::Number) << key.toStdString();
                            EXPECT_EQ(number.number, 1.5) << key.toStdString();
                        } else {
                            EXPECT_FALSE(read[Form::Name].contains(key)) << key.toStdString();
                            read[Form::Name].insert(key, name);
                        }
                    }
                }
            } catch (const OrvError &error) {
                ADD_FAILURE() << "not read: " << error.message().toStdString();
                continue;
            }
            formatsRead += NumberFormatsRead(path).values();
        }

        for (const Form form : {Form::Cell, Form::Format, Form::Name}) {
            for (const auto &[key, text] : table) {
                if (form == Form::Name && !SheetNameHolds(text))
                    continue;
                SCOPED_TRACE(testing::Message() << FormName(form) << " " << key.toStdString());
                std::optional<QString> expected = form == Form::Format ? NumberFormatOf(text) : text;
                const auto other = written.constFind(WrittenKey(writer, form, key));
                if (other != written.cend())
                    expected = *other;
                if (const std::optional<QString> ambiguous = expected ? AmbiguousReading(writer, *expected) : std::nullopt)
                    expected = ambiguous;
                if (form == Form::Format) {
                    // The format is the workbook's; which cell is in it the reader does not keep.
                    if (expected) {
                        EXPECT_TRUE(formatsRead.contains(*expected)) << expected->toStdString();
                    }
                    continue;
                }
                const auto found = read[form].constFind(key);
                if (!expected) {
                    EXPECT_EQ(found, read[form].cend()) << found->toStdString();
                    continue;
                }
                if (found == read[form].cend()) {
                    ADD_FAILURE() << "not read";
                    continue;
                }
                EXPECT_EQ(*found, *expected);
            }
        }
    }
}


// Gnumeric, given a quoted text of 124, 125 or 126 Polish letters and an emoji as number formats,
// writes each in its Excel 5.0/95 copy under the code page of UTF-16 cut at 255 bytes: the emoji's
// pair whole before the cut, cut between its halves, cut in its first half. Each format is the
// characters it was given that the 255 bytes hold whole.
TEST(WriterTextsTest, GnumericsFormatsCutAt255BytesAreTheWholeCharactersGiven)
{
    const QString letters = QStringLiteral("ą");
    const QString emoji = QStringLiteral("\U0001F600");
    const QHash<int, QString> formats =
        NumberFormatsRead(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/forms/gnumeric-biff7-format-cut-in-pair.xls"));
    const QList<QString> read = formats.values();
    for (const QString &expected : {u'"' + letters.repeated(124) + emoji, u'"' + letters.repeated(125),
                                    u'"' + letters.repeated(126)}) {
        EXPECT_TRUE(read.contains(expected)) << expected.size();
    }
}

} // namespace
} // namespace orv
