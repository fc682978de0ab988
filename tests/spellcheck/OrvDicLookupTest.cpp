// The control's word lookup, worked through its interface with the library loaded as the
// program loads it: the three dictionary files over small hand-made files, the order of the
// word tests, the list of recent words, additions to the user dictionary, and the groups the
// control keeps between lookups.

#include "core/DictionaryFiles.h"
#include "core/SharedState.h"
#include "spellcheck/OrvDicInterface.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv;

using orvtest::U;

namespace {

// One index record: the four key characters, then Start and End, little-endian.
QByteArray LookupRecord(const char *key, qint32 start, qint32 end)
{
    QByteArray record(key, 4);
    char numbers[8];
    qToLittleEndian(start, numbers);
    qToLittleEndian(end, numbers + 4);
    return record + QByteArray(numbers, 8);
}

// `count` records that name no group: blanks and zeros, as the dictionary tool pads its index.
QByteArray LookupPadding(int count)
{
    return LookupRecord("    ", 0, 0).repeated(count);
}

// A word file built group by group, each framed by blanks, with the index records of the groups.
struct LookupDictionary
{
    QByteArray words;
    QByteArray index;

    LookupDictionary &Group(const char *key, const QByteArray &groupWords)
    {
        const qint32 start = qint32(words.size());
        words += ' ' + groupWords + ' ';
        index += LookupRecord(key, start, qint32(words.size()) - 2);
        return *this;
    }
};

// A word of `length` letters beginning with "ka", different for every `number`.
QByteArray LookupWord(int number, int length)
{
    QByteArray word("ka");
    word.resize(length, 'a');
    for (qsizetype at = length - 1; at >= 2 && number > 0; --at, number /= 26)
        word[at] = char('a' + number % 26);
    return word;
}

QString Latin(const QByteArray &word)
{
    return QString::fromLatin1(word);
}

class OrvDicLookupTest : public ::testing::Test
{
protected:
    // A new control made by the library's server, as the host makes it.
    OrvDicControl *NewControl()
    {
        if (!m_server) {
            m_loader.setFileName(QStringLiteral(ORV_ORVDIC_MODULE_BUILT));
            m_server = qobject_cast<OrvDicServer *>(m_loader.instance());
        }
        if (!m_server) {
            ADD_FAILURE() << m_loader.errorString().toStdString();
            return nullptr;
        }
        OrvDicControl *control = m_server->DllGetClassObject(QString::fromLatin1(orvdic::ClassId), nullptr);
        if (control)
            m_controls.emplace_back(control->Object());
        return control;
    }

    // A new control on the files `name`.words and `name`.index of the test's folder, prepared.
    OrvDicControl *ControlOn(const QString &name, const LookupDictionary &dictionary)
    {
        m_folder.Write(name + QStringLiteral(".words"), dictionary.words);
        m_folder.Write(name + QStringLiteral(".index"), dictionary.index);
        OrvDicControl *control = NewControl();
        if (!control)
            return nullptr;
        Use(control, name);
        control->Restart();
        EXPECT_EQ(control->LastError(), QString());
        return control;
    }

    void Use(OrvDicControl *control, const QString &name)
    {
        control->SetMainDic(m_folder.File(name + QStringLiteral(".words")));
        control->SetMainIndex(m_folder.File(name + QStringLiteral(".index")));
    }

    QStringList FolderEntries() const
    {
        return QDir(m_folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    orvtest::TempFolder m_folder;
    QPluginLoader m_loader;
    OrvDicServer *m_server = nullptr;
    std::vector<std::unique_ptr<QObject>> m_controls;
};

struct LookupFormatCase
{
    const char *name;
    QByteArray index;
    QByteArray words;
    const char *word;
    bool known;
};

// The index and the word file byte for byte: where keys are taken, which records count, and how
// a group's bytes frame its words.
TEST_F(OrvDicLookupTest, TheFilesAreReadByteForByte)
{
    const QByteArray kotKos(" kot kos ");
    // The bytes of " AB " read as a little-endian number.
    const qint32 keyAsNumber = 0x20424120;
    const std::vector<LookupFormatCase> cases = {
        {"a key at the first record", LookupRecord(" KO ", 0, 7), kotKos, "kot", true},
        {"the last word of a group", LookupRecord(" KO ", 0, 7), kotKos, "kos", true},
        {"a word only the front of a word in the group", LookupRecord(" KO ", 0, 7), kotKos, "ko", false},
        {"a word looked up in lower case", LookupRecord(" KO ", 0, 7), kotKos, "KoT", true},
        {"records in any order between blank records",
         LookupPadding(3) + LookupRecord(" PI ", 8, 12) + LookupRecord(" KO ", 0, 7) + LookupPadding(2),
         kotKos + "pies ", "pies", true},
        {"the key inside an earlier record's Start",
         LookupRecord(" XY ", keyAsNumber, keyAsNumber + 4) + LookupRecord(" AB ", 0, 7), " abc abd ", "abd", true},
        {"the key inside an earlier record's End",
         LookupRecord(" XY ", 0, keyAsNumber) + LookupRecord(" AB ", 0, 7), " abc abd ", "abc", true},
        {"the key across two records' numbers",
         LookupRecord(" XY ", 0, 0x41200000) + LookupRecord("B   ", 0, 0) + LookupRecord(" AB ", 0, 7), " abc abd ",
         "abc", true},
        {"of two records with one key only the first counts",
         LookupRecord(" KO ", 0, 4) + LookupRecord(" KO ", 0, 7), kotKos, "kos", false},
        {"the key at record 700", LookupPadding(699) + LookupRecord(" KO ", 0, 7), kotKos, "kot", true},
        {"the key beyond record 700", LookupPadding(700) + LookupRecord(" KO ", 0, 7), kotKos, "kot", false},
        {"a key with no record, its words in the file", LookupRecord(" PI ", 8, 12), kotKos + "pies ", "kot", false},
        {"End below Start - 1", LookupRecord(" KO ", 5, 3), kotKos, "kos", false},
        {"End at Start - 1, a group of one blank", LookupRecord(" KO ", 5, 4), kotKos, "kos", false},
        {"a negative Start", LookupRecord(" KO ", -1, 7), kotKos, "kot", false},
        {"a group ending on the file's last byte", LookupRecord(" KO ", 0, 7), kotKos, "kos", true},
        {"a group reaching past the end of the file", LookupRecord(" KO ", 0, 8), kotKos, "kot", false},
        {"a group far past the end of the file", LookupRecord(" KO ", 100, 200), kotKos, "kot", false},
        {"a group not beginning with a blank leaves its first word unframed", LookupRecord(" KO ", 1, 7), kotKos,
         "kot", false},
        {"... but frames the next", LookupRecord(" KO ", 1, 7), kotKos, "kos", true},
        {"a group whose byte after End is no blank leaves its last word unframed", LookupRecord(" KO ", 0, 6),
         kotKos, "kos", false},
        {"a word holding a blank is searched for as it is", LookupRecord(" KO ", 0, 7), kotKos, "kot kos", true},
        {"a word holding a blank, not in the group", LookupRecord(" KO ", 0, 7), kotKos, "ko tkos", false},
        {"an empty word", LookupRecord(" KO ", 0, 7), kotKos, "", false},
        {"an empty index", QByteArray(), kotKos, "kot", false},
        {"an empty word file", LookupRecord(" KO ", 0, 7), QByteArray(), "kot", false},
        {"Polish letters in the key and the word", LookupRecord(" \xAF\xD3 ", 0, 4), " \xBF\xF3\xB3w ",
         "\xC5\xBB\xC3\xB3\xC5\x82w", true},
    };
    for (const LookupFormatCase &row : cases) {
        SCOPED_TRACE(row.name);
        OrvDicControl *control = ControlOn(QStringLiteral("row"), LookupDictionary{row.words, row.index});
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->IsWord(QString::fromUtf8(row.word)), row.known);
        EXPECT_EQ(control->LastError(), QString());
    }
}

struct LookupOrderCase
{
    bool ignoreCapitalized;
    bool ignoreNumbers;
    const char16_t *word;
    bool known;
    bool readsWordFile;
};

// The tests run in their order and the first that decides gives the answer: the options, one
// character, the recent and the user's words, then the index and the word file. Each row is
// asked twice: once on the real files, and once with the word file replaced by a folder, which
// makes any read of it fail, to show whether the answer came without it.
TEST_F(OrvDicLookupTest, TheTestsOfAWordRunInTheirOrder)
{
    LookupDictionary dictionary;
    dictionary.Group(" NA ", "nato").Group(" B2 ", "b2b").Group(" KO ", "kot").Group(" \xAF\xD3 ", "\xBF\xF3\xB3w");
    dictionary.words += " zebra ";
    m_folder.Write(QStringLiteral("user"), " ulica ");
    QDir(m_folder.Path()).mkdir(QStringLiteral("folder"));

    const std::vector<LookupOrderCase> cases = {
        {false, false, u"a", true, false},
        {false, false, u"5", true, false},
        {false, false, u"Ż", true, false},
        {false, false, u"", false, false},
        {true, false, u"", true, false},
        {true, false, u"NATO", true, false},
        {true, false, u"NATU", true, false},
        {true, false, u"STRAßE", true, false},
        {true, false, u"ŻÓŁTY", true, false},
        {true, false, u"12", true, false},
        {true, false, u"Nato", true, true},
        {true, false, u"Natu", false, true},
        {false, false, u"NATO", true, true},
        {false, false, u"ŻÓŁW", true, true},
        {false, false, u"Żółw", true, true},
        {false, true, u"B2B", true, false},
        {false, true, u"4x4", true, false},
        {false, true, u"kot5", true, false},
        {false, false, u"B2B", true, true},
        {false, false, u"4x4", false, false},
        {false, false, u"Kot", true, true},
        {false, false, u"kota", false, true},
        {false, false, u"zebra", false, false},
        {false, false, u"Ulica", true, false},
    };
    for (const LookupOrderCase &row : cases) {
        SCOPED_TRACE(QString::fromUtf16(row.word).toStdString() + (row.ignoreCapitalized ? " IgnoreCapitalized" : "") +
                     (row.ignoreNumbers ? " IgnoreNumbers" : ""));
        for (const bool wordFileReadable : {true, false}) {
            OrvDicControl *control = ControlOn(QStringLiteral("order"), dictionary);
            ASSERT_NE(control, nullptr);
            control->SetUserDic(m_folder.File(QStringLiteral("user")));
            control->Restart();
            if (!wordFileReadable)
                control->SetMainDic(m_folder.File(QStringLiteral("folder")));
            control->SetIgnoreCapitalized(row.ignoreCapitalized);
            control->SetIgnoreNumbers(row.ignoreNumbers);
            const bool known = control->IsWord(QString::fromUtf16(row.word));
            if (wordFileReadable) {
                EXPECT_EQ(known, row.known);
                EXPECT_EQ(control->LastError(), QString());
            } else {
                EXPECT_EQ(control->LastError().isEmpty(), !row.readsWordFile) << control->LastError().toStdString();
            }
        }
    }
}

// A word found in the main dictionary is remembered, and asked for again it is known without
// the index or the word file.
TEST_F(OrvDicLookupTest, AWordFoundOnceIsKnownWithoutTheFiles)
{
    OrvDicControl *control = ControlOn(QStringLiteral("pl"), LookupDictionary().Group(" KO ", "kot kos"));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsWord(QStringLiteral("Kot")));

    control->SetMainIndex(m_folder.File(QStringLiteral("missing.index")));
    control->SetMainDic(m_folder.File(QStringLiteral("missing.words")));
    control->Restart();
    EXPECT_TRUE(control->IsWord(QStringLiteral("KOT")));
    EXPECT_FALSE(control->IsWord(QStringLiteral("kos")));
    EXPECT_EQ(control->LastError(), QString());
}

// The recent words are cut by 50 characters from their front whenever they grow past 5000: an
// addition that takes them from 4,990 to 5,010 characters leaves 4,960, and a word whose front
// was cut off is no longer known.
TEST_F(OrvDicLookupTest, TheRecentWordsAreCutFromTheFront)
{
    QByteArrayList words;
    words << LookupWord(0, 42) << LookupWord(0, 14); // entries of 44 and 16 characters: 0-43, 44-59
    for (int n = 1; n <= 493; ++n)
        words << LookupWord(n, 8); // entries of 10 characters, up to 4,990
    const QByteArray longWord = LookupWord(0, 18); // an entry of 20 characters
    QByteArrayList later;
    for (int n = 494; n <= 498; ++n)
        later << LookupWord(n, 8);
    OrvDicControl *control =
        ControlOn(QStringLiteral("recent"), LookupDictionary().Group(" KA ", (words + later + QByteArrayList{longWord}).join(' ')));
    ASSERT_NE(control, nullptr);
    for (const QByteArray &word : words)
        ASSERT_TRUE(control->IsWord(Latin(word)));

    ASSERT_TRUE(control->IsWord(Latin(longWord))); // 5,010 characters, cut to 4,960
    // Known words are asked for freely: a word found among the recent ones is not added again.
    EXPECT_TRUE(control->IsWord(Latin(words[2])));
    EXPECT_TRUE(control->IsWord(Latin(longWord)));
    for (int n = 0; n < 4; ++n)
        ASSERT_TRUE(control->IsWord(Latin(later[n]))); // up to 5,000: nothing is cut
    EXPECT_TRUE(control->IsWord(Latin(words[2])));
    ASSERT_TRUE(control->IsWord(Latin(later[4]))); // 5,010 again, cut to 4,960

    // Without the main dictionary only the recent words answer.
    control->SetMainIndex(m_folder.File(QStringLiteral("missing.index")));
    control->Restart();
    const QByteArray cutWord = words[1];
    const std::vector<std::pair<QByteArray, bool>> expected = {
        {words[0], false},         {cutWord, false},          {cutWord.mid(5), false},   {words[2], false},
        {words[5], false},         {words[6], true},          {words[493], true},        {longWord, true},
        {later[3], true},          {later[4], true},
    };
    for (const auto &[word, known] : expected) {
        SCOPED_TRACE(word.toStdString());
        EXPECT_EQ(control->IsWord(Latin(word)), known);
    }
}

// Added words go to the user dictionary in lower case, each between two blanks, and are known
// at once; the file is made by the first addition.
TEST_F(OrvDicLookupTest, AddedWordsAreKnownAndWrittenToTheUserDictionary)
{
    OrvDicControl *control = ControlOn(QStringLiteral("pl"), LookupDictionary());
    ASSERT_NE(control, nullptr);
    const QString user = m_folder.File(QStringLiteral("user"));
    control->SetUserDic(user);
    control->Restart();
    EXPECT_FALSE(QFileInfo::exists(user));

    control->AddWord(QStringLiteral("kot"));
    control->AddWord(QStringLiteral("Pies"));
    control->AddWord(U(u"ŻÓŁW"));
    EXPECT_EQ(control->LastError(), QString());
    EXPECT_EQ(orvtest::FileBytes(user), QByteArray(" kot  pies  \xBF\xF3\xB3w "));
    for (const char16_t *word : {u"kot", u"PIES", u"żółw"})
        EXPECT_TRUE(control->IsWord(QString::fromUtf16(word)));

    OrvDicControl *next = ControlOn(QStringLiteral("pl"), LookupDictionary());
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsWord(QStringLiteral("pies")));
    next->SetUserDic(user);
    next->Restart();
    for (const char16_t *word : {u"Kot", u"pies", u"Żółw"})
        EXPECT_TRUE(next->IsWord(QString::fromUtf16(word)));
}

// With no user dictionary named, an added word is known for the control's life and written
// nowhere.
TEST_F(OrvDicLookupTest, AWordAddedWithoutAUserDictionaryStaysInMemory)
{
    OrvDicControl *control = ControlOn(QStringLiteral("pl"), LookupDictionary());
    ASSERT_NE(control, nullptr);
    const QStringList before = FolderEntries();
    control->AddWord(QStringLiteral("Kot"));
    control->Restart();
    EXPECT_TRUE(control->IsWord(QStringLiteral("kot")));
    EXPECT_EQ(FolderEntries(), before);
}

// The program's own writer of the user dictionary and the control write the same bytes, and a
// new control knows the words of both.
TEST_F(OrvDicLookupTest, TheProgramAndTheControlAddWordsAlike)
{
    orvtest::TempFolder program;
    ProgramDir = program.Path();
    DictionaryExt = QStringLiteral("pol");
    const QStringList words = {QStringLiteral("Kot"), U(u"Żółw"), QStringLiteral("pies")};
    for (const QString &word : words)
        ASSERT_TRUE(AddToUserDictionary(word));
    const QByteArray programBytes = orvtest::FileBytes(UserDictionaryFile());

    OrvDicControl *control = ControlOn(QStringLiteral("pl"), LookupDictionary());
    ASSERT_NE(control, nullptr);
    control->SetUserDic(m_folder.File(QStringLiteral("user")));
    for (const QString &word : words)
        control->AddWord(word);
    EXPECT_EQ(m_folder.Read(QStringLiteral("user")), programBytes);

    // Both write into the one file: the program's word, then the control's.
    control->SetUserDic(UserDictionaryFile());
    control->AddWord(QStringLiteral("Mysz"));
    ASSERT_TRUE(AddToUserDictionary(U(u"Łoś")));
    OrvDicControl *next = ControlOn(QStringLiteral("pl"), LookupDictionary());
    ASSERT_NE(next, nullptr);
    next->SetUserDic(UserDictionaryFile());
    next->Restart();
    for (const char16_t *word : {u"kot", u"żółw", u"pies", u"mysz", u"łoś"})
        EXPECT_TRUE(next->IsWord(QString::fromUtf16(word)));
}

// The main dictionary is shipped data: read-only files in a read-only folder work, nothing is
// created or changed, and missing files read as empty without being made.
TEST_F(OrvDicLookupTest, AReadOnlyDictionaryFolderIsOnlyRead)
{
    const LookupDictionary dictionary = LookupDictionary().Group(" KO ", "kot kos");
    m_folder.Write(QStringLiteral("orvantas.pol"), dictionary.words);
    m_folder.Write(QStringLiteral("orvantai.pol"), dictionary.index);
    const auto readOnlyFile = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const char *name : {"orvantas.pol", "orvantai.pol"})
        QFile::setPermissions(m_folder.File(QString::fromLatin1(name)), readOnlyFile);
    const QDateTime written = QFileInfo(m_folder.File(QStringLiteral("orvantas.pol"))).lastModified();
    QFile::setPermissions(m_folder.Path(), readOnlyFile | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                               QFileDevice::ExeOther);
    const QStringList before = FolderEntries();

    OrvDicControl *control = NewControl();
    ASSERT_NE(control, nullptr);
    control->SetMainDic(m_folder.File(QStringLiteral("orvantas.pol")));
    control->SetMainIndex(m_folder.File(QStringLiteral("orvantai.pol")));
    control->SetUserDic(m_folder.File(QStringLiteral("orvantau.pol")));
    control->Restart();
    EXPECT_EQ(control->LastError(), QString());
    EXPECT_TRUE(control->IsWord(QStringLiteral("kot")));
    EXPECT_FALSE(control->IsWord(QStringLiteral("kox")));
    EXPECT_EQ(control->LastError(), QString());

    control->SetMainDic(m_folder.File(QStringLiteral("orvantas.ang")));
    control->SetMainIndex(m_folder.File(QStringLiteral("orvantai.ang")));
    control->Restart();
    EXPECT_EQ(control->LastError(), QString());
    EXPECT_FALSE(control->IsWord(QStringLiteral("cat")));
    EXPECT_EQ(control->LastError(), QString());

    EXPECT_EQ(FolderEntries(), before);
    EXPECT_EQ(m_folder.Read(QStringLiteral("orvantas.pol")), dictionary.words);
    EXPECT_EQ(m_folder.Read(QStringLiteral("orvantai.pol")), dictionary.index);
    EXPECT_EQ(QFileInfo(m_folder.File(QStringLiteral("orvantas.pol"))).lastModified(), written);
    QFile::setPermissions(m_folder.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A file that is there but cannot be read ends the call with the reason, and what was read
// before stays.
TEST_F(OrvDicLookupTest, AnUnreadableFileEndsTheCallAndKeepsTheStateReached)
{
    OrvDicControl *control = ControlOn(QStringLiteral("pl"), LookupDictionary().Group(" KO ", "kot kos"));
    ASSERT_NE(control, nullptr);
    const QString folder = m_folder.File(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));

    control->SetMainIndex(folder);
    control->ReLoadIndex();
    EXPECT_NE(control->LastError(), QString());
    control->Restart();
    EXPECT_NE(control->LastError(), QString());
    EXPECT_TRUE(control->IsWord(QStringLiteral("kot"))); // the index read before
    EXPECT_EQ(control->LastError(), QString());

    control->SetMainDic(folder);
    EXPECT_FALSE(control->IsWord(QStringLiteral("kos")));
    EXPECT_NE(control->LastError(), QString());

    Use(control, QStringLiteral("pl"));
    control->SetUserDic(folder);
    control->Restart();
    EXPECT_NE(control->LastError(), QString());
    control->AddWord(QStringLiteral("Mysz"));
    EXPECT_NE(control->LastError(), QString());
    EXPECT_TRUE(control->IsWord(QStringLiteral("mysz"))); // in memory all the same
}

// Two languages whose groups stand at the same place of their word files: checks alternating
// on one control take each language's words from its own file; only the words found before
// carry over, as recent words.
TEST_F(OrvDicLookupTest, TwoLanguagesNeverShareAGroup)
{
    // The same index for both, and word files of one size.
    const LookupDictionary polish = LookupDictionary().Group(" KO ", "kot kos");
    const LookupDictionary other = LookupDictionary().Group(" KO ", "kod koi");
    ASSERT_EQ(polish.index, other.index);
    ASSERT_EQ(polish.words.size(), other.words.size());
    OrvDicControl *control = ControlOn(QStringLiteral("pol"), polish);
    ASSERT_NE(control, nullptr);
    m_folder.Write(QStringLiteral("ang.words"), other.words);
    m_folder.Write(QStringLiteral("ang.index"), other.index);

    EXPECT_TRUE(control->IsWord(QStringLiteral("kot")));
    Use(control, QStringLiteral("ang"));
    control->Restart();
    EXPECT_FALSE(control->IsWord(QStringLiteral("kos")));
    EXPECT_TRUE(control->IsWord(QStringLiteral("kod")));
    EXPECT_TRUE(control->IsWord(QStringLiteral("kot"))); // found before: a recent word
    Use(control, QStringLiteral("pol"));
    control->Restart();
    EXPECT_FALSE(control->IsWord(QStringLiteral("koi")));
    EXPECT_TRUE(control->IsWord(QStringLiteral("kos")));
    // A host that only sets the files, without Restart, gets the other file's groups as well.
    Use(control, QStringLiteral("ang"));
    EXPECT_TRUE(control->IsWord(QStringLiteral("koi")));
    EXPECT_EQ(control->LastError(), QString());
}

// A kept group belongs to the word file as it was read: a file rewritten since, with another
// size or only another time, is read again.
TEST_F(OrvDicLookupTest, AKeptGroupIsReadAgainFromARewrittenFile)
{
    OrvDicControl *control = ControlOn(QStringLiteral("pl"), LookupDictionary().Group(" KO ", "kot kos"));
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsWord(QStringLiteral("kot")));

    const QString words = m_folder.File(QStringLiteral("pl.words"));
    const QDateTime firstTime = QFileInfo(words).lastModified();
    // The same size, another time.
    m_folder.Write(QStringLiteral("pl.words"), LookupDictionary().Group(" KO ", "kod koi").words);
    {
        QFile file(words);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(firstTime.addSecs(5), QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(control->IsWord(QStringLiteral("koi")));
    EXPECT_FALSE(control->IsWord(QStringLiteral("kos")));

    // Another size, the index rewritten with it.
    const LookupDictionary longer = LookupDictionary().Group(" KO ", "koala kobra");
    m_folder.Write(QStringLiteral("pl.words"), longer.words);
    m_folder.Write(QStringLiteral("pl.index"), longer.index);
    control->Restart();
    EXPECT_TRUE(control->IsWord(QStringLiteral("kobra")));
    EXPECT_FALSE(control->IsWord(QStringLiteral("kod")));
    EXPECT_EQ(control->LastError(), QString());
}

// The dictionary tool writes its groups sorted, but a group that is not answers alike.
TEST_F(OrvDicLookupTest, AnUnsortedGroupAnswersAsASortedOne)
{
    OrvDicControl *control =
        ControlOn(QStringLiteral("pl"), LookupDictionary().Group(" KO ", "kot koza kos  kobra kot ko\xB3o"));
    ASSERT_NE(control, nullptr);
    for (const char16_t *word : {u"kot", u"koza", u"kos", u"kobra", u"koło"})
        EXPECT_TRUE(control->IsWord(QString::fromUtf16(word))) << QString::fromUtf16(word).toStdString();
    for (const char16_t *word : {u"ko", u"kota", u"koz", u"kol", u"kozy"})
        EXPECT_FALSE(control->IsWord(QString::fromUtf16(word))) << QString::fromUtf16(word).toStdString();
}

// A file missing from its folder reads as empty; a folder that is not there, or something that
// is not a plain file, ends the call with the reason.
TEST_F(OrvDicLookupTest, OnlyAFileMissingFromItsFolderReadsAsEmpty)
{
    OrvDicControl *control = ControlOn(QStringLiteral("pl"), LookupDictionary().Group(" KO ", "kot kos"));
    ASSERT_NE(control, nullptr);
    struct Case
    {
        const char *what;
        QString index;
        bool fails;
    };
    const std::vector<Case> cases = {
        {"a file missing from its folder", m_folder.File(QStringLiteral("brak.index")), false},
        {"a folder that is not there", m_folder.File(QStringLiteral("brak/pl.index")), true},
        {"a device", QStringLiteral("/dev/zero"), true},
        {"a file standing for a folder", m_folder.File(QStringLiteral("pl.words/pl.index")), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        control->SetMainIndex(c.index);
        control->ReLoadIndex();
        EXPECT_EQ(control->LastError().isEmpty(), !c.fails) << control->LastError().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(m_folder.File(QStringLiteral("brak.index"))));
    EXPECT_FALSE(QFileInfo::exists(m_folder.File(QStringLiteral("brak"))));
}

// The properties hold what the host puts, starting empty; Restart sets the scan's figures as it
// prepares a check, whether or not the host's values were there before.
TEST_F(OrvDicLookupTest, RestartPreparesTheControlsFigures)
{
    OrvDicControl *control = NewControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->MainDic(), QString());
    EXPECT_EQ(control->MainIndex(), QString());
    EXPECT_EQ(control->UserDic(), QString());
    EXPECT_EQ(control->TextToCheck(), QString());
    EXPECT_EQ(control->Language(), 0);
    EXPECT_EQ(control->SeekInLength(), 0);
    EXPECT_FALSE(control->IgnoreNumbers());
    EXPECT_FALSE(control->IgnoreCapitalized());
    EXPECT_EQ(control->RaiseEventEach(), 0);

    control->SetTextToCheck(U("Zażółć gęślą"));
    control->SetLanguage(2);
    control->SetIgnoreNumbers(true);
    control->SetIgnoreCapitalized(true);
    EXPECT_EQ(control->TextToCheck(), U("Zażółć gęślą"));
    EXPECT_EQ(control->Language(), 2);
    EXPECT_TRUE(control->IgnoreNumbers());
    EXPECT_TRUE(control->IgnoreCapitalized());

    struct Case
    {
        qint32 seekInLength;
        quint8 raiseEventEach;
        quint8 raiseEventEachAfter;
    };
    for (const Case &c : std::vector<Case>{{17, 0, 30}, {-5, 5, 5}, {0, 255, 255}, {1000, 1, 1}}) {
        SCOPED_TRACE(c.raiseEventEach);
        control->SetSeekInLength(c.seekInLength);
        control->SetRaiseEventEach(c.raiseEventEach);
        EXPECT_EQ(control->SeekInLength(), c.seekInLength);
        control->Restart();
        EXPECT_EQ(control->LastError(), QString());
        EXPECT_EQ(control->SeekInLength(), 0);
        EXPECT_EQ(control->RaiseEventEach(), c.raiseEventEachAfter);
    }

    // An index that cannot be read stops Restart after its first step.
    control->SetMainIndex(QStringLiteral("/dev/zero"));
    control->SetSeekInLength(9);
    control->SetRaiseEventEach(0);
    control->Restart();
    EXPECT_NE(control->LastError(), QString());
    EXPECT_EQ(control->SeekInLength(), 0);
    EXPECT_EQ(control->RaiseEventEach(), 0);
}

// The host connects the five events by their signatures, directly.
TEST_F(OrvDicLookupTest, TheEventsAreThereForTheHost)
{
    OrvDicControl *control = NewControl();
    ASSERT_NE(control, nullptr);
    QObject receiver;
    for (const char *signal : {orvdic::MissSpeldSignal, orvdic::NextPartDoneSignal, orvdic::CheckingFinishedSignal,
                               orvdic::CheckingStopedSignal, orvdic::MissSpeldSelectionSignal}) {
        SCOPED_TRACE(signal);
        EXPECT_TRUE(QObject::connect(control->Object(), signal, &receiver, SLOT(deleteLater()), Qt::DirectConnection));
    }
}

} // namespace
