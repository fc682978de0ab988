/*
 * Checks where the spelling dictionaries live and how words are appended to the user dictionary.
 * The fixture points the shared program folder at a fresh temporary folder and sets the shared
 * dictionary extension. Each test builds paths from that state and reads the raw file bytes back.
 * The failure cases use orvtest::RefusedFiles to refuse or fail reads, writes or folder creation,
 * and expect the dictionary bytes to be left as they were.
 */
#include "core/DictionaryFiles.h"

#include "core/SharedState.h"

#include "CoreTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::U;

namespace {

class DictionaryFilesTest : public ::testing::Test
{
protected:
    // ProgramDir and DictionaryExt are globals read by every function under test, so they are set
    // before any test body runs. m_program already exists here because members are built before
    // the constructor body.
    DictionaryFilesTest()
    {
        ProgramDir = m_program.Path();
        DictionaryExt = QStringLiteral("pol");
    }
    // Clears the extension so a later test does not inherit this value.
    ~DictionaryFilesTest() override { DictionaryExt.clear(); }

    QByteArray UserWords() const { return m_program.Read(QStringLiteral("SLOWNIKI/orvantau.pol")); }

    orvtest::TempFolder m_program;
};

TEST_F(DictionaryFilesTest, TheFilesOfTheLanguageAreInSlownikiOfTheProgramFolder)
{
    // Path() is joined to SLOWNIKI/ with no separator added, so it is taken to end with one.
    EXPECT_EQ(DictionaryFolder(), m_program.Path() + QStringLiteral("SLOWNIKI/"));
    EXPECT_EQ(UserDictionaryFile(), m_program.Path() + QStringLiteral("SLOWNIKI/orvantau.pol"));
    EXPECT_EQ(LegacyDicFile(), m_program.Path() + QStringLiteral("SLOWNIKI/orvantab.pol"));
    // Changing the global changes the very next name, so the extension is read on each call.
    DictionaryExt = QStringLiteral("ang");
    EXPECT_EQ(UserDictionaryFile(), m_program.Path() + QStringLiteral("SLOWNIKI/orvantau.ang"));
}

// Words go in as the spelling control reads them: lower case, Windows-1250, each between two
// blanks, no line breaks.
TEST_F(DictionaryFilesTest, AddedWordsAreAppendedInLowerCaseBetweenBlanks)
{
    EXPECT_TRUE(AddToUserDictionary(QStringLiteral("kot")));
    EXPECT_EQ(UserWords(), QByteArray(" kot "));
    EXPECT_TRUE(AddToUserDictionary(QStringLiteral("Pies")));
    EXPECT_TRUE(AddToUserDictionary(U(u"ŻÓŁW")));
    // Every word carries a blank on both sides, so neighbouring words end up two blanks apart.
    // Upper case letters are lowered before they are written in the single-byte code page.
    EXPECT_EQ(UserWords(), QByteArray(" kot  pies  \xBF\xF3\xB3w "));

    // An empty word adds nothing.
    EXPECT_FALSE(AddToUserDictionary(QString()));
    EXPECT_EQ(UserWords(), QByteArray(" kot  pies  \xBF\xF3\xB3w "));
}

TEST_F(DictionaryFilesTest, AFailedAdditionLeavesTheDictionaryAsItWas)
{
    ASSERT_TRUE(AddToUserDictionary(QStringLiteral("kot")));
    const QString file = UserDictionaryFile();
    {
        orvtest::RefusedFiles refused;
        refused.RefuseWriting(file);
        // Each refusal lives in its own block, so only one kind of failure applies at a time.
        EXPECT_FALSE(AddToUserDictionary(QStringLiteral("pies")));
    }
    {
        orvtest::RefusedFiles refused;
        refused.FailWriting(file);
        EXPECT_FALSE(AddToUserDictionary(QStringLiteral("pies")));
    }
    {
        // One that cannot be read is not replaced by one that holds only the new word.
        orvtest::RefusedFiles refused;
        refused.RefuseReading(file);
        EXPECT_FALSE(AddToUserDictionary(QStringLiteral("pies")));
    }
    // After the three failed attempts, the bytes are still those of the first, successful
    // addition.
    EXPECT_EQ(UserWords(), QByteArray(" kot "));
}

TEST_F(DictionaryFilesTest, AFolderThatCannotBeMadeAddsNothing)
{
    orvtest::RefusedFiles refused;
    refused.RefuseWritingIn(m_program.Path());
    EXPECT_FALSE(AddToUserDictionary(QStringLiteral("kot")));
    // The failed addition leaves no folder behind either.
    EXPECT_FALSE(QFileInfo::exists(DictionaryFolder()));
}

} // namespace
