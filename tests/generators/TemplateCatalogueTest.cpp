/*
 * Tests for the template catalogue, an INI file at SZABLONY/Szablony.ini in the program folder.
 * They cover reading a section into items, telling creators by their text, resolving entry paths,
 * appending entries and writing empty templates. Before each test the fixture points ProgramDir
 * and the current folder at two fresh temporary folders, so every catalogue and path call resolves
 * inside them. Catalogue text passes through Ansi before it is written, and item lists are
 * compared as one string built by Dump.
 */
#include "QtPrinters.h"
#include "CoreTestSupport.h"
#include "TestSupport.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "generators/TemplateCatalogue.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::Ansi;

namespace {

// "key|text|icon" per item, items separated by "; ".
QString Dump(const QList<TemplateItem> &items)
{
    // An empty list joins to an empty string, so an empty section compares equal to QString(); two
    // items give "a.hst|a|doc; b.hst|b|doc".
    QStringList parts;
    for (const TemplateItem &item : items)
        parts.append(item.key + u'|' + item.text + u'|' + item.icon);
    return parts.join(QStringLiteral("; "));
}

// Each test gets its own program and current folders, created fresh by the fixture, so no
// catalogue or template file carries over between tests.
class TemplateCatalogueTest : public testing::Test
{
protected:
    // ProgramDir must be set before any catalogue call, because TemplateFolder and
    // TemplateCatalogPath are resolved under it; the template-folder tests show files landing in
    // m_program's SZABLONY.
    void SetUp() override
    {
        ProgramDir = m_program.Path();
        SetCurrentFolder(m_current.Path());
    }

    // ASSERT_TRUE inside this void helper only returns from the helper on failure; the calling
    // test goes on with its next steps.
    void WriteCatalog(const QByteArray &bytes) { ASSERT_TRUE(m_program.Write(QStringLiteral("SZABLONY/Szablony.ini"), bytes)); }
    QByteArray Catalog() const { return m_program.Read(QStringLiteral("SZABLONY/Szablony.ini")); }

    // Program and current folders are kept apart so a case can tell a path taken from the current
    // folder from one taken from the template folder.
    orvtest::TempFolder m_program;
    orvtest::TempFolder m_current;
};

TEST_F(TemplateCatalogueTest, SectionsBecomeItemsInEntryOrder)
{
    struct Case
    {
        const char *catalog;
        const char *section;
        const char *expected;
    };
    // Items caps how many ItemN keys are read, from 1 upward. A missing, zero, negative or
    // non-numeric count gives nothing, and 2.7 reads as 2, so Item3 is ignored. The section name
    // matches regardless of letter case, and entries ending in a case-insensitive ".frm" become
    // "(Kreator)" items with the creator icon.
    const std::vector<Case> cases = {
        {"[Standard]\r\nItems=2\r\nItem1=Start.hst\r\nItem2=Inna strona.hst\r\n", "Standard",
         "Start.hst|Start|doc; Inna strona.hst|Inna strona|doc"},
        // Questionnaire definitions are creators, whatever the case of "frm"; only the last
        // extension goes.
        {"[Form]\r\nItems=2\r\nItem1=Survey.frm\r\nItem2=Ank.v2.FRM\r\n", "Form",
         "Survey.frm|Survey (Kreator)|creator; Ank.v2.FRM|Ank.v2 (Kreator)|creator"},
        // Full paths show their file name; old paths with "\" too.
        {"[Other]\r\nItems=2\r\nItem1=/srv/www/Strona.hst\r\nItem2=C:\\stare\\Stary.hst\r\n", "Other",
         "/srv/www/Strona.hst|Strona|doc; C:\\stare\\Stary.hst|Stary|doc"},
        // A template named like a creator keeps the template picture.
        {"[Other]\r\nItems=1\r\nItem1=Mój (Kreator).hst\r\n", "Other", "Mój (Kreator).hst|Mój (Kreator)|doc"},
        {"[List]\r\nItem1=a.hst\r\n", "List", ""},
        {"[List]\r\nItems=0\r\nItem1=a.hst\r\n", "List", ""},
        {"[List]\r\nItems=-3\r\nItem1=a.hst\r\n", "List", ""},
        {"[List]\r\nItems=dwa\r\nItem1=a.hst\r\n", "List", ""},
        {"[List]\r\nItems=2.7\r\nItem1=a.hst\r\nItem2=b.hst\r\nItem3=c.hst\r\n", "List", "a.hst|a|doc; b.hst|b|doc"},
        {"[Table]\r\nItems=1\r\nItem1=a.hst\r\n", "List", ""},
        // A repeated entry ends the section; what came before stays.
        {"[List]\r\nItems=3\r\nItem1=a.hst\r\nItem2=a.hst\r\nItem3=b.hst\r\n", "List", "a.hst|a|doc"},
        // Entries differing in letter case name different files.
        {"[List]\r\nItems=2\r\nItem1=a.hst\r\nItem2=A.hst\r\n", "List", "a.hst|a|doc; A.hst|A|doc"},
        // A missing or empty entry names no file and gives no item.
        {"[List]\r\nItems=4\r\nItem1=a.hst\r\nItem3=c.hst\r\nItem4=\r\n", "List", "a.hst|a|doc; c.hst|c|doc"},
        // A damaged count does not make loading run on.
        {"[List]\r\nItems=999999999999\r\nItem1=a.hst\r\n", "List", "a.hst|a|doc"},
        {"[list]\r\nITEMS=1\r\nitem1=a.hst\r\n", "List", "a.hst|a|doc"},
        {"[Info]\r\nItems=1\r\nItem1=Kanał.hst\r\n", "Info", "Kanał.hst|Kanał|doc"},
    };
    // Every case rewrites the same catalogue file, so each one is read on its own.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.catalog);
        WriteCatalog(Ansi(c.catalog));
        // Section names are plain ASCII; expected strings hold Polish letters in UTF-8 source,
        // hence fromUtf8.
        EXPECT_EQ(Dump(ReadTemplateSection(QString::fromLatin1(c.section))), QString::fromUtf8(c.expected));
    }
}

TEST_F(TemplateCatalogueTest, MissingCatalogueIsEmptyAndStaysMissing)
{
    EXPECT_EQ(Dump(ReadTemplateSection(QStringLiteral("Standard"))), QString());
    // Reading a section from a missing catalogue must not create the file.
    EXPECT_FALSE(QFileInfo::exists(TemplateCatalogPath()));
}

TEST_F(TemplateCatalogueTest, CreatorsAreToldByTheirText)
{
    EXPECT_TRUE(IsCreatorText(QStringLiteral("Survey (Kreator)")));
    EXPECT_TRUE(IsCreatorText(GalleryCreatorText()));
    // The "(Kreator)" ending is matched with exact letter case.
    EXPECT_FALSE(IsCreatorText(QStringLiteral("Survey (kreator)")));
    // The gallery text holds a CR LF before "(Kreator)" and still counts as a creator, since it
    // ends with that text.
    EXPECT_EQ(GalleryCreatorText(), QStringLiteral("Galeria miniaturek \r\n(Kreator)"));
}

TEST_F(TemplateCatalogueTest, FullPathPrefersAnExistingFileThenTheTemplateFolder)
{
    const QString szablony = m_program.Path() + QStringLiteral("SZABLONY/");
    ASSERT_TRUE(m_program.Write(QStringLiteral("SZABLONY/Start.hst"), "x"));
    ASSERT_TRUE(m_program.Write(QStringLiteral("elsewhere/Own.hst"), "x"));
    ASSERT_TRUE(m_current.Write(QStringLiteral("Here.hst"), "x"));
    ASSERT_TRUE(m_current.Write(QStringLiteral("Survey.frm"), "x"));
    ASSERT_TRUE(m_program.Write(QStringLiteral("SZABLONY/Survey.frm"), "x"));

    struct Case
    {
        QString entry;
        QString full;
        QString definition;
    };
    // TemplateFullPath takes an existing file named by the entry itself, then one in the current
    // folder, and otherwise joins the template folder and the entry, even for an absolute path.
    // FindDefinitionFile gives that path only when a file exists there, otherwise empty.
    // Survey.frm exists in both folders, and the current folder wins.
    const std::vector<Case> cases = {
        {QStringLiteral("Start.hst"), szablony + QStringLiteral("Start.hst"), szablony + QStringLiteral("Start.hst")},
        {QStringLiteral("Gone.hst"), szablony + QStringLiteral("Gone.hst"), QString()},
        {m_program.File(QStringLiteral("elsewhere/Own.hst")), m_program.File(QStringLiteral("elsewhere/Own.hst")),
         m_program.File(QStringLiteral("elsewhere/Own.hst"))},
        {QStringLiteral("/no/such/Own.hst"), szablony + QStringLiteral("/no/such/Own.hst"), QString()},
        // A relative entry that names a file in the current folder is that file, as a full path.
        {QStringLiteral("Here.hst"), m_current.File(QStringLiteral("Here.hst")), m_current.File(QStringLiteral("Here.hst"))},
        {QStringLiteral("Survey.frm"), m_current.File(QStringLiteral("Survey.frm")), m_current.File(QStringLiteral("Survey.frm"))},
        // A folder is no file.
        {QStringLiteral("elsewhere"), szablony + QStringLiteral("elsewhere"), QString()},
    };
    // Made in the current folder just before the loop, so the "elsewhere" case meets a directory
    // there and still falls back to the template folder.
    QDir().mkpath(m_current.File(QStringLiteral("elsewhere")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        EXPECT_EQ(TemplateFullPath(c.entry), c.full);
        EXPECT_EQ(FindDefinitionFile(c.entry), c.definition);
    }
}

TEST_F(TemplateCatalogueTest, AppendingAnEntryCountsOnFromItems)
{
    struct Case
    {
        const char *name;
        QByteArray before;   // empty: no catalogue file
        const char *section;
        QByteArray after;
    };
    // With a positive or zero Items the count is updated in place and the new ItemN goes after it.
    // With no Items key, or a new section, Item1 is written before Items=1. A new section goes
    // after a blank line, and a new file starts with one.
    const std::vector<Case> cases = {
        {"existing section", "[Standard]\r\nItems=1\r\nItem1=a.hst\r\n[Table]\r\nItems=0\r\n", "Standard",
         "[Standard]\r\nItems=2\r\nItem1=a.hst\r\nItem2=Nowy.hst\r\n[Table]\r\nItems=0\r\n"},
        {"section without Items", "[Table]\r\n", "Table", "[Table]\r\nItem1=Nowy.hst\r\nItems=1\r\n"},
        {"Items of zero", "[List]\r\nItems=0\r\n", "List", "[List]\r\nItems=1\r\nItem1=Nowy.hst\r\n"},
        {"missing section", "[Table]\r\nItems=0\r\n", "Other", "[Table]\r\nItems=0\r\n\r\n[Other]\r\nItem1=Nowy.hst\r\nItems=1\r\n"},
        {"missing catalogue", "", "Info", "\r\n[Info]\r\nItem1=Nowy.hst\r\nItems=1\r\n"},
        // A stale key past the count is overwritten, not duplicated.
        {"stale key", "[List]\r\nItems=1\r\nItem1=a.hst\r\nItem2=old.hst\r\n", "List",
         "[List]\r\nItems=2\r\nItem1=a.hst\r\nItem2=Nowy.hst\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no catalogue but an existing SZABLONY folder, so "missing
        // catalogue" lacks only the file.
        QFile::remove(TemplateCatalogPath());
        QDir().mkpath(TemplateFolder());
        if (!c.before.isEmpty())
            WriteCatalog(c.before);
        QString error;
        // On failure the message AppendTemplateEntry put in error is printed with the expectation.
        EXPECT_TRUE(AppendTemplateEntry(QString::fromLatin1(c.section), QStringLiteral("Nowy.hst"), &error)) << error.toStdString();
        EXPECT_EQ(Catalog(), c.after);
    }
}

QByteArray CatalogueFixture(const char *name)
{
    QFile file(QStringLiteral(ORV_TEST_SOURCE_DIR "/generators/fixtures/") + QString::fromLatin1(name));
    // An unreadable fixture gives an empty array, so the expectations that follow fail instead of
    // the helper stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A catalogue whose lines end in a bare CR reads as one with CR LF: every entry is listed, and
// a template added to it is listed too.
TEST_F(TemplateCatalogueTest, BareCrLineEndsAreLineEnds)
{
    WriteCatalog(CatalogueFixture("Szablony-cr.ini"));
    EXPECT_EQ(Dump(ReadTemplateSection(QStringLiteral("Standard"))),
              QStringLiteral("Start.hst|Start|doc; Pusta.hst|Pusta|doc; Firma.hst|Firma|doc"));
    EXPECT_EQ(Dump(ReadTemplateSection(QStringLiteral("Table"))), QStringLiteral("Cennik.hst|Cennik|doc; Plan.hst|Plan|doc"));
    EXPECT_TRUE(SectionHasEntry(QStringLiteral("Standard"), QStringLiteral("Firma.hst")));

    ASSERT_TRUE(AppendTemplateEntry(QStringLiteral("Table"), QStringLiteral("Nowy.hst")));
    EXPECT_EQ(Dump(ReadTemplateSection(QStringLiteral("Table"))),
              QStringLiteral("Cennik.hst|Cennik|doc; Plan.hst|Plan|doc; Nowy.hst|Nowy|doc"));
    // Appending to Table leaves Standard's three entries intact in a CR-only file.
    EXPECT_EQ(ReadTemplateSection(QStringLiteral("Standard")).size(), 3);
}

// An Items value larger than the catalogue could hold is damaged: the entries there are listed,
// and templates added afterwards follow them and are listed as well.
TEST_F(TemplateCatalogueTest, ADamagedItemsValueDoesNotHideTemplatesAddedAfterIt)
{
    WriteCatalog(CatalogueFixture("Szablony-damaged-items.ini"));
    EXPECT_EQ(Dump(ReadTemplateSection(QStringLiteral("Standard"))), QStringLiteral("Start.hst|Start|doc; Pusta.hst|Pusta|doc"));

    ASSERT_TRUE(AppendTemplateEntry(QStringLiteral("Standard"), QStringLiteral("Nowy.hst")));
    ASSERT_TRUE(AppendTemplateEntry(QStringLiteral("Standard"), QStringLiteral("Drugi.hst")));
    EXPECT_EQ(Dump(ReadTemplateSection(QStringLiteral("Standard"))),
              QStringLiteral("Start.hst|Start|doc; Pusta.hst|Pusta|doc; Nowy.hst|Nowy|doc; Drugi.hst|Drugi|doc"));
    // After the appends, Drugi.hst lies within the section's count, so it is found as an entry.
    EXPECT_TRUE(SectionHasEntry(QStringLiteral("Standard"), QStringLiteral("Drugi.hst")));
    // The count is whole again.
    EXPECT_EQ(CatalogItemCount(QStringLiteral("Standard")), 4);
}

TEST_F(TemplateCatalogueTest, EntriesAreFoundExactly)
{
    // Items=2 makes Item3 lie outside the section for lookups, though the key is present in the
    // file.
    WriteCatalog(Ansi("[Standard]\r\nItems=2\r\nItem1=a.hst\r\nItem2=Treść.hst\r\nItem3=late.hst\r\n"));
    EXPECT_TRUE(SectionHasEntry(QStringLiteral("Standard"), QStringLiteral("Treść.hst")));
    // Lookups compare the file name with exact letter case, so A.hst does not match a.hst.
    EXPECT_FALSE(SectionHasEntry(QStringLiteral("Standard"), QStringLiteral("A.hst")));
    EXPECT_FALSE(SectionHasEntry(QStringLiteral("Standard"), QStringLiteral("late.hst")));
    EXPECT_FALSE(SectionHasEntry(QStringLiteral("Table"), QStringLiteral("a.hst")));
}

TEST_F(TemplateCatalogueTest, NewTemplateHoldsOneEmptyLineAndMakesItsFolder)
{
    const QString path = TemplateFolder() + QStringLiteral("Nowy.hst");
    // A fresh program folder has no SZABLONY yet, so this checks that WriteEmptyTemplate creates
    // the folder itself.
    ASSERT_FALSE(QFileInfo::exists(TemplateFolder()));
    QString error;
    ASSERT_TRUE(WriteEmptyTemplate(path, &error)) << error.toStdString();
    // The new template's content is exactly one CR LF.
    EXPECT_EQ(m_program.Read(QStringLiteral("SZABLONY/Nowy.hst")), QByteArray("\r\n"));
}

} // namespace
