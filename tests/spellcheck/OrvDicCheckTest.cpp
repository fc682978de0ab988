// A check of a text through the control's interface, with the library loaded as the program
// loads it, small dictionaries of the test's own, a host that records the events and scripted
// answers to the control's questions.

#include "OrvDicCheckSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

using namespace orvtest::check;

namespace {

// The dictionary of most checks: five words, each in its own two-letter group, one of them with
// Polish letters.
const QStringList CheckWords = {QStringLiteral("kot"), QStringLiteral("pies"), QStringLiteral("dom"),
                                QStringLiteral("ala"), QStringLiteral("żółw")};

// One text with the exact events its check should raise. Positions are 1-based, as the cases show:
// "xyz" in "kot xyz" is reported at 5.
struct ScanCase
{
    const char *name;
    const char16_t *text;
    QStringList events;
};


} // namespace

// Through ControlFixture, each test gets a fresh folder, fresh scripted dialogs and its own plugin
// loader.
class OrvDicCheckTest : public ::testing::Test, protected ControlFixture
{
protected:
    // A control on CheckWords that reports progress only after `each` words.
    OrvDicControl *CheckControl(quint8 each = 250)
    {
        // The default of 250 exceeds the word count of every scan text, so those checks raise no
        // progress events.
        OrvDicControl *control = ControlWith(CheckWords);
        if (control)
            control->SetRaiseEventEach(each);
        return control;
    }
};


// Which characters make words, what markup is skipped, and where each unknown word is reported;
// every unknown word is ignored.
TEST_F(OrvDicCheckTest, TheScanReadsWordsBetweenMarkup)
{
    // In "<!-- zzz -->kot<b>qq</b>" the comment takes 12 characters, "kot" takes 13-15 and the tag
    // runs to 18, so "qq" is reported at 19 with length 2. Text inside markup is neither counted
    // nor reported. In "a&nbsp;kot", "&" and ";" separate, so "nbsp" is a word at 3.
    const std::vector<ScanCase> cases = {
        {"an empty text", u"", {"CheckingFinished 0"}},
        {"a word at the very end", u"kot", {"CheckingFinished 1"}},
        {"an unknown word at the very end", u"kot xyz", {"MissSpeldSelection 5 3", "CheckingFinished 2"}},
        {"separators after the last word", u"kot. ", {"CheckingFinished 1"}},
        {"tags are not read", u"<p class=\"xq\">kot</p>", {"CheckingFinished 1"}},
        {"a comment is not read", u"<!-- zzz -->kot<b>qq</b>", {"MissSpeldSelection 19 2", "CheckingFinished 2"}},
        {"a comment ending at its own dash", u"<!->kot", {"CheckingFinished 1"}},
        {"an entity is read as a word", u"a&nbsp;kot", {"MissSpeldSelection 3 4", "CheckingFinished 3"}},
        {"hyphens and apostrophes separate words", u"pies-kot d'ala", {"CheckingFinished 4"}},
        {"a word before a hyphen", u"xx-kot", {"MissSpeldSelection 1 2", "CheckingFinished 2"}},
        {"a letter outside the word characters cuts the word", u"kot\u00e9xy",
         {"MissSpeldSelection 5 2", "CheckingFinished 2"}},
        {"Polish capitals are word characters", u"ŻÓŁW", {"CheckingFinished 1"}},
        {"digits are word characters", u"kot 123", {"MissSpeldSelection 5 3", "CheckingFinished 2"}},
        {"a \"<\" in running text skips to the next \">\"", u"kot < pies > dom", {"CheckingFinished 2"}},
        {"a \"<\" without \">\" makes the rest markup", u"a < b kot", {"CheckingFinished 1"}},
        {"a \"<\" as the last character", u"kot<", {"CheckingFinished 1"}},
        {"a \"<!-\" without \"->\" makes the rest markup", u"kot <!- xq > pies", {"CheckingFinished 1"}},
        {"a comment with its end", u"kot <!- xq -> dom", {"CheckingFinished 2"}},
        {"line ends separate words", u"kot\r\nxq\ndom", {"MissSpeldSelection 6 2", "CheckingFinished 3"}},
    };
    // Each case gets a new control and host, so no ignored word and no progress carries over
    // between cases.
    for (const ScanCase &row : cases) {
        SCOPED_TRACE(row.name);
        OrvDicControl *control = CheckControl();
        ASSERT_NE(control, nullptr);
        RecordingHost host(control->Object());
        control->SetTextToCheck(QString::fromUtf16(row.text));
        control->DoCheckSpelling();
        // A check that only ignores words sets no error.
        EXPECT_EQ(control->LastError(), QString());
        EXPECT_EQ(host.events, row.events);
        // Ignoring words leaves the text exactly as it was given.
        EXPECT_EQ(control->TextToCheck(), QString::fromUtf16(row.text));
    }
}

TEST_F(OrvDicCheckTest, ProgressFollowsEveryRaiseEventEachWords)
{
    struct ProgressCase
    {
        quint8 each;
        QString text;
        QStringList events;
    };
    // 61 words of 3 letters and a blank: word 30 ends at 119, word 60 at 239 of 243.
    const QString sixtyOne = QStringLiteral("kot ").repeated(60) + QStringLiteral("kot");
    // A value of 0 behaves as 30. The percentage is the 1-based end of the word over the text's
    // length, truncated: 119 of 243 gives 48, 239 of 243 gives 98, and "kot" in "kot pies" gives 3
    // of 8, so 37. With each 2 in "xq kot xw", the third word ends the check with no progress
    // event.
    const std::vector<ProgressCase> cases = {
        {0, sixtyOne, {"NextPartDone 30 48", "NextPartDone 60 98", "CheckingFinished 61"}},
        {30, sixtyOne, {"NextPartDone 30 48", "NextPartDone 60 98", "CheckingFinished 61"}},
        {1, QStringLiteral("kot pies"), {"NextPartDone 1 37", "NextPartDone 2 100", "CheckingFinished 2"}},
        {2, QStringLiteral("xq kot xw"),
         {"MissSpeldSelection 1 2", "NextPartDone 2 66", "MissSpeldSelection 8 2", "CheckingFinished 3"}},
    };
    for (const ProgressCase &row : cases) {
        SCOPED_TRACE(row.each);
        OrvDicControl *control = CheckControl(row.each);
        ASSERT_NE(control, nullptr);
        RecordingHost host(control->Object());
        control->SetTextToCheck(row.text);
        control->DoCheckSpelling();
        EXPECT_EQ(host.events, row.events);
        // A value of 0 is read back as 30; other values come back as set.
        EXPECT_EQ(control->RaiseEventEach(), row.each == 0 ? 30 : row.each);
    }
}

// For an unknown word the replacement is reported before the progress its word completes.
TEST_F(OrvDicCheckTest, AReplacementComesBeforeTheProgressOfItsWord)
{
    OrvDicControl *control = CheckControl(1);
    ASSERT_NE(control, nullptr);
    RecordingHost host(control->Object());
    control->SetTextToCheck(QStringLiteral("xq kot"));
    // One Change to "kot". The script then runs out, so any later unknown word would be ignored.
    dialogs.script = {{OrvDicDialogs::Change, QStringLiteral("kot"), false}};
    control->DoCheckSpelling();
    // Order after the dialog: the selection, then the replacement with the old word's position,
    // then progress for word 1 at 2 of 6 characters, 33 percent.
    EXPECT_EQ(host.events, QStringList({"MissSpeldSelection 1 2", "MissSpeld xq kot 1 2", "NextPartDone 1 33",
                                        "NextPartDone 2 100", "CheckingFinished 2"}));
}

TEST_F(OrvDicCheckTest, CancelAsksWhetherToStop)
{
    OrvDicControl *control = CheckControl(1);
    ASSERT_NE(control, nullptr);
    RecordingHost host(control->Object());
    control->SetTextToCheck(QStringLiteral("kot xq kot xq kot"));
    // The first Cancel answers No to stopping, the second answers Yes.
    dialogs.script = {{OrvDicDialogs::Cancel, QString(), false}, {OrvDicDialogs::Cancel, QString(), true}};
    control->DoCheckSpelling();
    // No goes on and forgets nothing: the same word is asked about again; Yes stops with the
    // percentage last reported.
    EXPECT_EQ(host.events, QStringList({"NextPartDone 1 17", "MissSpeldSelection 5 2", "NextPartDone 2 35",
                                        "NextPartDone 3 58", "MissSpeldSelection 12 2", "CheckingStoped 4 58"}));
    EXPECT_EQ(dialogs.asked, QStringList({"xq", "xq"}));
    EXPECT_EQ(dialogs.stopQuestions, 2);
}

TEST_F(OrvDicCheckTest, StoppingBeforeAnyProgressReportsZero)
{
    OrvDicControl *control = CheckControl();
    ASSERT_NE(control, nullptr);
    RecordingHost host(control->Object());
    control->SetTextToCheck(QStringLiteral("kot pies xq dom"));
    dialogs.script = {{OrvDicDialogs::Cancel, QString(), true}};
    control->DoCheckSpelling();
    // The stop comes at word 3, before any progress event, so CheckingStoped reports 3 words and 0
    // percent.
    EXPECT_EQ(host.events, QStringList({"MissSpeldSelection 10 2", "CheckingStoped 3 0"}));
}

TEST_F(OrvDicCheckTest, AddPutsTheWordAsFoundIntoTheUserDictionary)
{
    OrvDicControl *control = CheckControl();
    ASSERT_NE(control, nullptr);
    RecordingHost host(control->Object());
    control->SetTextToCheck(QStringLiteral("Xqz kot xqz XQZ"));
    // Add stores the word as found in the text, lowered ("Xqz" becomes "xqz"), not the changeTo
    // text "inne". The later "xqz" and "XQZ" then pass without a dialog, and all 4 words are
    // counted.
    dialogs.script = {{OrvDicDialogs::Add, QStringLiteral("inne"), false}};
    control->DoCheckSpelling();
    EXPECT_EQ(host.events, QStringList({"MissSpeldSelection 1 3", "CheckingFinished 4"}));
    // The user file holds the one added word framed by blanks.
    EXPECT_EQ(folder.Read(QFileInfo(control->UserDic()).fileName()), QByteArray(" xqz "));
    EXPECT_TRUE(control->IsWord(QStringLiteral("xqz")));
    EXPECT_FALSE(control->IsWord(QStringLiteral("inne")));
}

TEST_F(OrvDicCheckTest, IgnoreKeepsTheWordForLaterChecksOfTheControl)
{
    OrvDicControl *control = CheckControl();
    ASSERT_NE(control, nullptr);
    RecordingHost host(control->Object());
    control->SetTextToCheck(QStringLiteral("Xqz kot xqz"));
    dialogs.script = {{OrvDicDialogs::Ignore, QStringLiteral("inne"), false}};
    control->DoCheckSpelling();
    EXPECT_EQ(host.events, QStringList({"MissSpeldSelection 1 3", "CheckingFinished 3"}));
    host.events.clear();
    // The ignored word stays known to the control in any case: "XQZ" passes in the second check
    // without a question.
    control->SetTextToCheck(QStringLiteral("XQZ"));
    control->DoCheckSpelling();
    EXPECT_EQ(host.events, QStringList({"CheckingFinished 1"}));
    EXPECT_EQ(dialogs.asked, QStringList({"Xqz"}));
    // Ignoring writes nothing.
    EXPECT_FALSE(QFileInfo::exists(control->UserDic()));
}

TEST_F(OrvDicCheckTest, ChangeReportsTheReplacementInTheCaseOfTheWord)
{
    struct CaseRuleCase
    {
        const char16_t *word;
        const char16_t *changeTo;
        const char16_t *shouldBe;
    };
    // As the cases show: an all-lower word lowers the replacement, and a word with no lower-case
    // letters (also "123") upper-cases it. "Kot", "kOT" and "Żółw" give the replacement sentence
    // case, and "kotX" leaves it as typed. An empty replacement stays empty.
    const std::vector<CaseRuleCase> cases = {
        {u"Kot", u"pies", u"Pies"},     {u"kot", u"Pies", u"pies"},   {u"KOT", u"pies", u"PIES"},
        {u"kOT", u"Pies", u"Pies"},     {u"123", u"abc", u"ABC"},     {u"Kot", u"", u""},
        {u"Żółw", u"ŻABA", u"Żaba"},    {u"kot", u"Dobry Dzień", u"dobry dzień"},
        {u"ŻÓŁW", u"żaba", u"ŻABA"},    {u"kotX", u"pIES", u"pIES"},
    };
    for (const CaseRuleCase &row : cases) {
        const QString word = QString::fromUtf16(row.word);
        SCOPED_TRACE(word.toStdString() + " -> " + QString::fromUtf16(row.changeTo).toStdString());
        // A control knowing only "dom", so the word after "dom " is always unknown and is reported
        // at 5.
        OrvDicControl *control = ControlWith({QStringLiteral("dom")});
        ASSERT_NE(control, nullptr);
        // 100 words per progress event, so this two-word text raises no NextPartDone.
        control->SetRaiseEventEach(100);
        RecordingHost host(control->Object());
        control->SetTextToCheck(QStringLiteral("dom ") + word);
        dialogs.script = {{OrvDicDialogs::Change, QString::fromUtf16(row.changeTo), false}};
        control->DoCheckSpelling();
        const QString position = QStringLiteral(" 5 %1").arg(word.size());
        EXPECT_EQ(host.events, QStringList({QStringLiteral("MissSpeldSelection") + position,
                                            QStringLiteral("MissSpeld %1 %2").arg(word, QString::fromUtf16(row.shouldBe)) +
                                                position,
                                            QStringLiteral("CheckingFinished 2")}));
    }
}

TEST_F(OrvDicCheckTest, MakeSentenceLowersAllButTheFirstCharacter)
{
    OrvDicControl *control = NewControl();
    ASSERT_NE(control, nullptr);
    // The first character is upper-cased whatever it is, so " kot" keeps its k and "123ABC" gets
    // no capital. The rest is lowered, including after blanks.
    const std::vector<std::pair<const char16_t *, const char16_t *>> cases = {
        {u"", u""},           {u"a", u"A"},           {u"kOT", u"Kot"},       {u"żÓŁW", u"Żółw"},
        {u"123ABC", u"123abc"}, {u" kot", u" kot"},   {u"DOBRY DZIEŃ", u"Dobry dzień"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(control->MakeSentence(QString::fromUtf16(in)), QString::fromUtf16(out));
}

TEST_F(OrvDicCheckTest, AHandlerThatMovesTheWordMovesTheScan)
{
    struct MoveCase
    {
        const char *name;
        qint32 startAt; // 0: as reported
        qint32 length;
        QStringList asked;
        QStringList events;
    };
    // "xq kot xw kot xe": the unknown words at 1, 8 and 15.
    const std::vector<MoveCase> cases = {
        {"a longer word", 0, 9, {"xq", "xe"}, {"MissSpeldSelection 1 2", "MissSpeldSelection 15 2", "CheckingFinished 3"}},
        {"a later start", 8, 2, {"xq", "xe"}, {"MissSpeldSelection 1 2", "MissSpeldSelection 15 2", "CheckingFinished 3"}},
        {"past the end", 14, 10, {"xq"}, {"MissSpeldSelection 1 2", "CheckingFinished 1"}},
    };
    for (const MoveCase &row : cases) {
        SCOPED_TRACE(row.name);
        OrvDicControl *control = CheckControl();
        ASSERT_NE(control, nullptr);
        RecordingHost host(control->Object());
        bool moved = false;
        // The hook changes the first reported selection only, through the reference arguments, and
        // the scan resumes after the moved span. Words in that span are neither asked about nor
        // counted: 9 from 1 covers "xq kot xw", so only "kot" and "xe" follow, for 3 words read.
        // Moving the span past the text's end ends the check after 1 word.
        host.onSelection = [&](qint32 &startAt, qint32 &length) {
            if (moved)
                return;
            moved = true;
            // A start of 0 in the case keeps the start the control reported.
            if (row.startAt > 0)
                startAt = row.startAt;
            length = row.length;
        };
        dialogs.asked.clear();
        control->SetTextToCheck(QStringLiteral("xq kot xw kot xe"));
        control->DoCheckSpelling();
        EXPECT_EQ(dialogs.asked, row.asked);
        EXPECT_EQ(host.events, row.events);
    }
}

TEST_F(OrvDicCheckTest, SeekInLengthStartsEveryCheckAtZero)
{
    OrvDicControl *control = CheckControl();
    ASSERT_NE(control, nullptr);
    // The value set beforehand is not kept: after the check, 17 reads back as 0.
    control->SetSeekInLength(17);
    control->SetTextToCheck(QStringLiteral("kot"));
    control->DoCheckSpelling();
    EXPECT_EQ(control->SeekInLength(), 0);
}

TEST_F(OrvDicCheckTest, AnUnreadableFileEndsTheCheckWithoutAnEndingEvent)
{
    // A folder where a file is expected cannot be read as one, which gives an unreadable file
    // without changing permissions.
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("folder")));
    for (const bool indexUnreadable : {true, false}) {
        SCOPED_TRACE(indexUnreadable ? "the index" : "the word file");
        OrvDicControl *control = CheckControl();
        ASSERT_NE(control, nullptr);
        if (indexUnreadable)
            control->SetMainIndex(folder.File(QStringLiteral("folder")));
        else
            control->SetMainDic(folder.File(QStringLiteral("folder")));
        RecordingHost host(control->Object());
        dialogs.asked.clear();
        control->SetTextToCheck(QStringLiteral("kot pies"));
        control->DoCheckSpelling();
        EXPECT_NE(control->LastError(), QString());
        // There is no event at all, not even CheckingFinished or CheckingStoped. Only LastError
        // tells of the failure.
        EXPECT_EQ(host.events, QStringList());
        EXPECT_EQ(dialogs.asked, QStringList());
    }
}

TEST_F(OrvDicCheckTest, AnUnwritableUserDictionaryEndsTheCheckAtAdd)
{
    OrvDicControl *control = CheckControl();
    ASSERT_NE(control, nullptr);
    RecordingHost host(control->Object());
    // The user dictionary read at the start, then a folder in its place.
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("folder")));
    // The user dictionary was already read when the check started. Swapping its path while the
    // first word is selected makes Add fail to write, and the check ends without further events or
    // an ending event.
    host.onSelection = [&](qint32 &, qint32 &) { control->SetUserDic(folder.File(QStringLiteral("folder"))); };
    control->SetTextToCheck(QStringLiteral("xz kot xy"));
    dialogs.script = {{OrvDicDialogs::Add, QString(), false}};
    control->DoCheckSpelling();
    EXPECT_NE(control->LastError(), QString());
    EXPECT_EQ(host.events, QStringList({"MissSpeldSelection 1 2"}));
}

TEST_F(OrvDicCheckTest, ANewCheckSeesAWordFileRewrittenSinceTheLast)
{
    OrvDicControl *control = CheckControl();
    ASSERT_NE(control, nullptr);
    control->SetTextToCheck(QStringLiteral("kot pies"));
    control->DoCheckSpelling();
    EXPECT_EQ(dialogs.asked, QStringList());
    // Other words in the same files: "kot" and "pies" stay known as recent words, "mysz" is read
    // from the new file.
    const SmallDictionary rewritten = SmallDictionaryOf({QStringLiteral("mysz"), QStringLiteral("dom")});
    // The control's own file names are reused, so the same paths are rewritten in place between
    // the two checks.
    ASSERT_TRUE(folder.Write(QFileInfo(control->MainDic()).fileName(), rewritten.words));
    ASSERT_TRUE(folder.Write(QFileInfo(control->MainIndex()).fileName(), rewritten.index));
    control->SetTextToCheck(QStringLiteral("mysz kot pies tygrys"));
    control->DoCheckSpelling();
    EXPECT_EQ(dialogs.asked, QStringList({"tygrys"}));
}
