/*
 * Checks the frame-layout model against its fixed 11648-byte file form, the wizard's opening
 * state, the list of saved layouts and the FRAMESET markup built from the model. A layout file
 * holds one layout byte, two reserved bytes, 81 frame records of 131 bytes stored strip by strip,
 * nine per-strip frame counts, a 1024-byte NOFRAMES text and the strip count. The file tests point
 * ProgramDir at a temporary folder and save and load under its Listy folder. They check that a
 * refused or invalid load leaves both the model and the file as they were. The other tests go from
 * the wizard's text fields to records and back, and from records to markup lines.
 */
#include "tablewizards/FrameSet.h"

#include "tablewizards/FramesWizardState.h"
#include "tablewizards/TableWizard.h"
#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

using namespace orv;

using orvtest::FileBytes;

namespace {

// One frame record is 10 (FrameSize) + 10 (StripSize) + 80 (Src) + 20 (Name) + 2 + 2 (margins) + 1
// (scrolling) + 2 (NORESIZE) + 2 (border) + 2 (spacing) = 131 bytes, as the offsets in
// EveryFieldLiesAtItsOffset show.
constexpr int kRecord = 131;
// The records start after the layout byte and the two reserved bytes.
constexpr int kFramesAt = 3;
// The nine per-strip frame counts follow the 81 records: 3 + 81 * 131 = 10614.
constexpr int kStripFramesAt = 10614;
// The 1024-byte NOFRAMES text follows the nine counts: 10614 + 9 = 10623.
constexpr int kNoFramesAt = 10623;
// The strip count is the last byte: 10623 + 1024 = 11647, so a whole file is 11648 bytes.
constexpr int kStripCountAt = 11647;
constexpr int kFileSize = 11648;

// Offset of the record of frame a in strip b, with the nine frames of a strip stored together. For
// example, RecordAt(1, 2) = 3 + 131 * 9 = 1182 and RecordAt(9, 9) = 3 + 131 * 80 = 10483.
int RecordAt(int a, int b)
{
    return kFramesAt + kRecord * ((a - 1) + 9 * (b - 1));
}

QByteArray Blanks(int count)
{
    return QByteArray(count, ' ');
}

QByteArray Nuls(int count)
{
    return QByteArray(count, '\0');
}

// Little-endian, which is how the record's 16-bit fields are expected on disk; 258 gives bytes 02
// 01.
QByteArray Int16Bytes(qint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The default NOFRAMES text in Windows-1250: "ą" 0xB9, "ś" 0x9C, "ć" 0xE6.
const QByteArray kDefaultNoFramesBytes("Ta przegl\xB9" "darka nie potrafi wy\x9Cwietla\xE6 ramek. Przepraszamy!");

// The model as the wizard's opening leaves it at the first use in a run, with the strip count
// that leaving the "Rows" field with its "2" commits.
FrameSetRecord OpenedFrameSet()
{
    FramesWizardState state;
    SetOpeningFrameSet(state);
    // The opening leaves StripCount as it found it, as ResetsOnlyWhatItNames shows, so the count
    // is set here to stand for the committed "Rows" field.
    state.CurFrameSet.StripCount = 2;
    return state.CurFrameSet;
}

// SetUp points the global ProgramDir at a fresh folder and creates Listy in it, because
// FrameLayoutPath and FrameLayoutNames both work under ProgramDir/Listy.
class FrameLayoutFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProgramDir = m_folder.Path();
        ASSERT_TRUE(QDir(m_folder.Path()).mkdir(QStringLiteral("Listy")));
    }

    QString Listy(const QString &file) const { return m_folder.Path() + QStringLiteral("Listy/") + file; }

    orvtest::TempFolder m_folder;
};

// ---- the opening state and the first save ----

TEST_F(FrameLayoutFileTest, TheFirstSaveOfARunHoldsEveryByteOfTheOpeningState)
{
    // The wizard state is process-wide, so it is reset first to keep values left by earlier tests
    // out of this save.
    ResetFramesWizard();
    FramesWizardState &state = FramesWizard();
    SetOpeningFrameSet(state);
    state.CurFrameSet.StripCount = 2;
    const QString path = FrameLayoutPath(QStringLiteral("pierwszy"));
    EXPECT_EQ(path, Listy(QStringLiteral("pierwszy.fra")));

    QString error;
    ASSERT_TRUE(SaveFrameLayoutFile(path, state.LayoutKind, state.CurFrameSet, &error)) << error.toStdString();

    // The expected file is built field by field, in the same order as the loops of the writer:
    // strip b outer, frame a inner.
    QByteArray expected;
    expected.append('\x01');
    expected.append(Nuls(2));
    for (int b = 1; b <= 9; ++b) {
        for (int a = 1; a <= 9; ++a) {
            expected.append("*" + Blanks(9));                       // FrameSize
            expected.append("*" + Blanks(9));                       // StripSize
            expected.append(Nuls(80));                              // Src, never stored
            // Names carry the strip digit first and then the frame digit, so the record for frame
            // 1 of strip 2 reads "Ramka21".
            expected.append(QByteArray("Ramka") + QByteArray::number(b) + QByteArray::number(a) + Blanks(13));
            expected.append(Nuls(2 + 2 + 1 + 2));                   // margins, scrolling, NORESIZE
            expected.append("\xFF\xFF");                            // FRAMEBORDER true
            expected.append(Nuls(2));                               // spacing
        }
    }
    // All nine strips have one frame after the opening. Next comes the default text, padded with
    // blanks to 1024, and finally the strip count byte 2.
    expected.append(QByteArray(9, '\x01'));
    expected.append(kDefaultNoFramesBytes + Blanks(1024 - kDefaultNoFramesBytes.size()));
    expected.append('\x02');
    ASSERT_EQ(expected.size(), kFileSize);

    const QByteArray written = FileBytes(path);
    ASSERT_EQ(written.size(), kFileSize);
    // The bytes are compared one at a time so that a failure reports the first offset that
    // differs, not two 11648-byte arrays.
    for (int at = 0; at < kFileSize; ++at)
        ASSERT_EQ(written.at(at), expected.at(at)) << "byte " << at;
    // RecordAt(1, 2) is 1182, and the Name field starts 100 bytes into a record, after the two
    // sizes and Src.
    EXPECT_EQ(written.mid(RecordAt(1, 2) + 100, 20), QByteArray("Ramka21") + Blanks(13));
    // FrameLayoutBytes must give exactly what SaveFrameLayoutFile wrote to a new file.
    EXPECT_EQ(FrameLayoutBytes(state.LayoutKind, state.CurFrameSet), expected);
}

TEST(FramesWizardOpening, ResetsOnlyWhatItNamesAndKeepsTheRestOfThePreviousUse)
{
    ResetFramesWizard();
    FramesWizardState &state = FramesWizard();
    EXPECT_EQ(state.LayoutKind, 0);
    EXPECT_EQ(state.CurCol, 0);
    EXPECT_EQ(state.CurFrameSet.StripCount, 0);
    EXPECT_TRUE(state.CurFrameSet.Frame(1, 1).Name.isEmpty());

    // What a first use leaves behind.
    SetOpeningFrameSet(state);
    // This is a reference into the shared state, so the checks after the second opening see what
    // that opening did to this very frame.
    FrameRecord &frame = state.CurFrameSet.Frame(2, 3);
    frame.Src = FixedFieldText(QStringLiteral("a.htm"), 80);
    frame.Name = FixedFieldText(QStringLiteral("inna"), 20);
    frame.FrameSize = FixedFieldText(QStringLiteral("20%"), 10);
    frame.MarginWidth = 5;
    frame.MarginHeight = 6;
    frame.Scrolling = 1;
    frame.NoResize = -1;
    frame.FrameBorder = 0;
    frame.FrameSpacing = 7;
    state.CurFrameSet.StripFrames[2] = 4;
    state.CurFrameSet.NoFrames = FixedFieldText(QStringLiteral("brak"), 1024);
    state.CurFrameSet.StripCount = 3;
    state.CurFrameSet.Reserved = {'\x12', '\x34'};
    state.LayoutKind = ColumnsLayout;
    state.CurCol = 2;
    state.CurRow = 3;
    state.PreviewCounts = FrameCounts{3, 1, 1, 4};

    // The second opening rewrites the sizes, the name, the border, the strip frame counts,
    // NOFRAMES and the layout. It keeps Src, margins, scrolling, NORESIZE, spacing, StripCount,
    // the reserved bytes, the current cell and the preview counts.
    SetOpeningFrameSet(state);
    EXPECT_EQ(frame.FrameSize, QStringLiteral("*         "));
    EXPECT_EQ(frame.StripSize, QStringLiteral("*         "));
    EXPECT_EQ(frame.Name, QStringLiteral("Ramka32             "));
    EXPECT_EQ(frame.FrameBorder, -1);
    EXPECT_EQ(TrimFixed(frame.Src), QStringLiteral("a.htm"));
    EXPECT_EQ(frame.MarginWidth, 5);
    EXPECT_EQ(frame.MarginHeight, 6);
    EXPECT_EQ(frame.Scrolling, 1);
    EXPECT_EQ(frame.NoResize, -1);
    EXPECT_EQ(frame.FrameSpacing, 7);
    EXPECT_EQ(state.CurFrameSet.StripFrames[2], 1);
    EXPECT_EQ(TrimFixed(state.CurFrameSet.NoFrames), DefaultNoFramesText);
    EXPECT_EQ(state.CurFrameSet.NoFrames.size(), 1024);
    EXPECT_EQ(state.CurFrameSet.StripCount, 3);
    EXPECT_EQ(state.CurFrameSet.Reserved[0], '\x12');
    EXPECT_EQ(state.CurFrameSet.Reserved[1], '\x34');
    EXPECT_EQ(state.LayoutKind, RowsLayout);
    EXPECT_EQ(state.CurCol, 2);
    EXPECT_EQ(state.CurRow, 3);
    EXPECT_EQ(state.PreviewCounts[3], 4);

    // Only ResetFramesWizard clears the fields the opening keeps, back to zero.
    ResetFramesWizard();
    EXPECT_EQ(FramesWizard().CurFrameSet.Frame(2, 3).MarginWidth, 0);
    EXPECT_EQ(FramesWizard().LayoutKind, 0);
}

// ---- restoring and saving again ----

TEST_F(FrameLayoutFileTest, ALayoutRestoredAndSavedUnderAnotherNameKeepsEveryByteTheReservedOnesToo)
{
    FrameSetRecord design = OpenedFrameSet();
    design.StripCount = 3;
    design.StripFrames = {2, 1, 4, 1, 1, 1, 1, 1, 1};
    design.Frame(2, 1).Src = FixedFieldText(QStringLiteral("góra.htm"), 80);
    design.Frame(4, 3).MarginWidth = -3;
    QByteArray source = FrameLayoutBytes(ColumnsLayout, design);
    // The reserved bytes get values the model never writes itself, to show that a load copies them
    // and a save gives them back.
    source[1] = '\xAB';
    source[2] = '\xCD';
    {
        QFile file(Listy(QStringLiteral("stary.fra")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(source), source.size());
    }

    // The layout and the set start with values unlike the file's, so each field the load fills in
    // can be seen to change.
    quint8 layout = RowsLayout;
    FrameSetRecord set = OpenedFrameSet();
    QString error;
    ASSERT_EQ(LoadFrameLayoutFile(FrameLayoutPath(QStringLiteral("stary")), layout, set, &error), FrameLayoutLoad::Loaded);
    EXPECT_EQ(layout, ColumnsLayout);
    EXPECT_EQ(set.Reserved[0], '\xAB');
    EXPECT_EQ(set.Reserved[1], '\xCD');
    EXPECT_EQ(set.StripCount, 3);
    EXPECT_EQ(set.StripFrames[2], 4);
    EXPECT_EQ(TrimFixed(set.Frame(2, 1).Src), QStringLiteral("góra.htm"));
    EXPECT_EQ(set.Frame(4, 3).MarginWidth, -3);

    const QString copy = FrameLayoutPath(QStringLiteral("nowy"));
    ASSERT_TRUE(SaveFrameLayoutFile(copy, layout, set, &error)) << error.toStdString();
    // Saving under a new name reproduces the source file byte for byte, including the reserved
    // bytes and the Src text.
    EXPECT_EQ(FileBytes(copy), source);
}

TEST_F(FrameLayoutFileTest, SavingWritesInPlaceKeepingWhatLiesBehindTheLayout)
{
    const FrameSetRecord set = OpenedFrameSet();
    const QByteArray layoutBytes = FrameLayoutBytes(RowsLayout, set);
    const QString path = Listy(QStringLiteral("dluzszy.fra"));
    // An existing longer file is overwritten only over its first 11648 bytes; the bytes after the
    // layout stay as they were.
    ASSERT_TRUE(m_folder.Write(QStringLiteral("Listy/dluzszy.fra"), QByteArray(kFileSize, 'x') + "ogon"));
    ASSERT_TRUE(SaveFrameLayoutFile(path, RowsLayout, set));
    EXPECT_EQ(FileBytes(path), layoutBytes + "ogon");

    const QString shorter = Listy(QStringLiteral("krotszy.fra"));
    // A shorter existing file ends up holding just the layout, because its three old bytes all lie
    // inside the part that is written.
    ASSERT_TRUE(m_folder.Write(QStringLiteral("Listy/krotszy.fra"), "abc"));
    ASSERT_TRUE(SaveFrameLayoutFile(shorter, RowsLayout, set));
    EXPECT_EQ(FileBytes(shorter), layoutBytes);
}

// ---- damaged, missing and refused files ----

TEST_F(FrameLayoutFileTest, ALayoutTheWizardCannotShowIsRefusedAndTheDesignStaysAsItWas)
{
    FrameSetRecord good = OpenedFrameSet();
    // Nine strips of nine frames sit at the upper bounds, so each case below goes out of range by
    // changing a single byte.
    good.StripCount = 9;
    good.StripFrames.fill(9);
    const QByteArray sound = FrameLayoutBytes(ColumnsLayout, good);
    // Returns a copy of the sound bytes with one byte changed, leaving sound itself untouched for
    // the next case.
    const auto with = [&sound](int at, char value) {
        QByteArray bytes = sound;
        bytes[at] = value;
        return bytes;
    };
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"one byte short", sound.left(kFileSize - 1)},
        {"one byte long", sound + 'x'},
        {"layout byte 0", with(0, '\x00')},
        {"layout byte 2", with(0, '\x02')},
        {"layout byte 10", with(0, '\x0A')},
        {"layout byte 12", with(0, '\x0C')},
        {"strip count 0", with(kStripCountAt, '\x00')},
        {"strip count 10", with(kStripCountAt, '\x0A')},
        {"strip count 255", with(kStripCountAt, '\xFF')},
        {"frames of strip 1: 0", with(kStripFramesAt, '\x00')},
        {"frames of strip 4: 10", with(kStripFramesAt + 3, '\x0A')},
        {"frames of strip 9: 0", with(kStripFramesAt + 8, '\x00')},
    };
    const QString path = FrameLayoutPath(QStringLiteral("zly"));
    // Each case is saved to disk and loaded through the file, not only checked with
    // IsValidFrameLayout, so that the load path also refuses it.
    for (const auto &c : cases) {
        ASSERT_TRUE(m_folder.Write(QStringLiteral("Listy/zly.fra"), c.bytes));
        EXPECT_FALSE(IsValidFrameLayout(c.bytes)) << c.what;
        quint8 layout = RowsLayout;
        FrameSetRecord set = OpenedFrameSet();
        const QByteArray before = FrameLayoutBytes(layout, set);
        EXPECT_EQ(LoadFrameLayoutFile(path, layout, set), FrameLayoutLoad::Invalid) << c.what;
        // A refused load must not write into the layout or the set, even partly; both are compared
        // through their bytes.
        EXPECT_EQ(FrameLayoutBytes(layout, set), before) << c.what;
        EXPECT_EQ(FileBytes(path), c.bytes) << c.what;
    }

    // The bounds themselves are sound: counts 1 and 9, layouts 1 and 11.
    EXPECT_TRUE(IsValidFrameLayout(sound));
    // Layout 1 (rows), strip count 1 and nine counts of 1 are the lowest values that still count
    // as valid.
    QByteArray lowest = with(0, '\x01');
    lowest[kStripCountAt] = '\x01';
    for (int i = 0; i < 9; ++i)
        lowest[kStripFramesAt + i] = '\x01';
    EXPECT_TRUE(IsValidFrameLayout(lowest));
}

TEST_F(FrameLayoutFileTest, AMissingLayoutOrAFolderIsRefusedAndNothingIsCreated)
{
    quint8 layout = ColumnsLayout;
    FrameSetRecord set = OpenedFrameSet();
    const QByteArray before = FrameLayoutBytes(layout, set);
    const QString missing = FrameLayoutPath(QStringLiteral("brak"));
    EXPECT_EQ(LoadFrameLayoutFile(missing, layout, set), FrameLayoutLoad::Invalid);
    // A failed load must not create the file it looked for.
    EXPECT_FALSE(QFileInfo::exists(missing));
    // An empty name in the list restores nothing either.
    EXPECT_EQ(LoadFrameLayoutFile(FrameLayoutPath(QString()), layout, set), FrameLayoutLoad::Invalid);
    EXPECT_FALSE(QFileInfo::exists(FrameLayoutPath(QString())));
    EXPECT_EQ(LoadFrameLayoutFile(QString(), layout, set), FrameLayoutLoad::Invalid);

    // A folder that carries a layout's name exists but is no file: a load refuses it, a save fails
    // with a message, and the folder is left in place.
    ASSERT_TRUE(QDir(m_folder.Path()).mkdir(QStringLiteral("Listy/katalog.fra")));
    EXPECT_EQ(LoadFrameLayoutFile(Listy(QStringLiteral("katalog.fra")), layout, set), FrameLayoutLoad::Invalid);
    QString error;
    EXPECT_FALSE(SaveFrameLayoutFile(Listy(QStringLiteral("katalog.fra")), layout, set, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(Listy(QStringLiteral("katalog.fra"))).isDir());
    EXPECT_EQ(FrameLayoutBytes(layout, set), before);
}

TEST_F(FrameLayoutFileTest, RefusedReadsAndWritesCarryTheSystemsReason)
{
    const FrameSetRecord saved = OpenedFrameSet();
    const QString path = FrameLayoutPath(QStringLiteral("zapisany"));
    ASSERT_TRUE(SaveFrameLayoutFile(path, RowsLayout, saved));
    const QByteArray onDisk = FileBytes(path);
    const QString fresh = FrameLayoutPath(QStringLiteral("nowy"));

    // The test helper makes reads of path and writes of path be refused, and makes writes to fresh
    // fail, each with a text that Refusal or the assertion below can compare.
    orvtest::RefusedFiles refused;
    refused.RefuseReading(path);
    refused.RefuseWriting(path);
    refused.FailWriting(fresh);

    quint8 layout = ColumnsLayout;
    FrameSetRecord set;
    set.StripCount = 5;
    QString error;
    EXPECT_EQ(LoadFrameLayoutFile(path, layout, set, &error), FrameLayoutLoad::Unreadable);
    // The reason returned is the system's own text for the refused read, passed through unchanged.
    EXPECT_EQ(error, *refused.Refusal(FileUse::Read, path));
    EXPECT_EQ(layout, ColumnsLayout);
    EXPECT_EQ(set.StripCount, 5);

    error.clear();
    EXPECT_FALSE(SaveFrameLayoutFile(path, ColumnsLayout, set, &error));
    EXPECT_EQ(error, *refused.Refusal(FileUse::Write, path));
    EXPECT_EQ(FileBytes(path), onDisk);

    error.clear();
    EXPECT_FALSE(SaveFrameLayoutFile(fresh, ColumnsLayout, set, &error));
    // A write that fails after the file could be opened reports the failure text and leaves no
    // partial file behind.
    EXPECT_EQ(error, QStringLiteral("Brak miejsca na dysku"));
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

// The superuser may open any file for writing; the mode of a read-only layout keeps it all the
// same, as it keeps every file the program writes.
TEST_F(FrameLayoutFileTest, AReadOnlyLayoutIsNeverOverwrittenWhoeverSaves)
{
    const QString path = FrameLayoutPath(QStringLiteral("stały"));
    ASSERT_TRUE(SaveFrameLayoutFile(path, RowsLayout, OpenedFrameSet()));
    // With the write bits removed the file is read-only by its mode; the save must fail even where
    // the process itself could open it for writing.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray onDisk = FileBytes(path);

    FrameSetRecord other = OpenedFrameSet();
    other.StripCount = 3;
    QString error;
    EXPECT_FALSE(SaveFrameLayoutFile(path, ColumnsLayout, other, &error));
    EXPECT_EQ(error, ReadOnlyFileText());
    EXPECT_EQ(FileBytes(path), onDisk);
}

TEST_F(FrameLayoutFileTest, TheLayoutListHoldsTheLayoutNamesInTheSortedOrder)
{
    // Only names ending in a lower-case ".fra" count. The extension is dropped, "wielkie.FRA",
    // "notatki.txt" and the bare ".fra" are left out, and so is the folder made next.
    for (const char *name :
         {"zebra.fra", "Łąka.fra", "alfa.fra", "Lato.fra", "notatki.txt", "wielkie.FRA", ".fra", ".ukryty.fra"})
        ASSERT_TRUE(m_folder.Write(QStringLiteral("Listy/") + QString::fromUtf8(name), "x"));
    // A folder whose name ends in ".fra" is not listed.
    ASSERT_TRUE(QDir(m_folder.Path()).mkdir(QStringLiteral("Listy/folder.fra")));
    // A name the wizard accepts may begin with a full stop; the file of no name is no layout.
    EXPECT_EQ(FrameLayoutNames(),
              (QStringList{QStringLiteral(".ukryty"), QStringLiteral("alfa"), QStringLiteral("Lato"),
                           QStringLiteral("Łąka"), QStringLiteral("zebra")}));

    // A ProgramDir whose Listy folder does not exist gives an empty list rather than an error.
    ProgramDir = m_folder.Path() + QStringLiteral("nic/");
    EXPECT_TRUE(FrameLayoutNames().isEmpty());
}

// ---- records and fields ----

TEST(FrameRecordBytes, EveryFieldLiesAtItsOffset)
{
    FrameRecord frame;
    frame.FrameSize = QStringLiteral("20%");
    frame.StripSize = FixedFieldText(QStringLiteral("100"), 10);
    frame.Src = FixedFieldText(QStringLiteral("ś.htm"), 80);
    frame.Name = FixedFieldText(QStringLiteral("n"), 20);
    // 258 has a nonzero high byte and -2 is negative, so the byte order and the sign of the stored
    // fields both show.
    frame.MarginWidth = 258;
    frame.MarginHeight = -2;
    frame.Scrolling = 2;
    frame.NoResize = -1;
    frame.FrameBorder = 1;
    frame.FrameSpacing = 0x1234;
    const QByteArray bytes = frame.ToBytes();
    ASSERT_EQ(bytes.size(), kRecord);
    // FrameSize was set without padding; ToBytes pads it with blanks to its 10-byte width.
    EXPECT_EQ(bytes.mid(0, 10), "20%" + Blanks(7));
    EXPECT_EQ(bytes.mid(10, 10), "100" + Blanks(7));
    // "ś" is one byte in the code page, so the padding is 80 - 5 = 75 blanks.
    EXPECT_EQ(bytes.mid(20, 80), "\x9C.htm" + Blanks(75));
    EXPECT_EQ(bytes.mid(100, 20), "n" + Blanks(19));
    EXPECT_EQ(bytes.mid(120, 2), Int16Bytes(258));
    EXPECT_EQ(bytes.mid(122, 2), Int16Bytes(-2));
    EXPECT_EQ(bytes.at(124), '\x02');
    EXPECT_EQ(bytes.mid(125, 2), Int16Bytes(-1));
    EXPECT_EQ(bytes.mid(127, 2), Int16Bytes(1));
    EXPECT_EQ(bytes.mid(129, 2), Int16Bytes(0x1234));

    // A record read back keeps its fields at their full fixed widths, so the short FrameSize comes
    // back padded.
    const FrameRecord back = FrameRecord::FromBytes(bytes);
    EXPECT_EQ(back.FrameSize, QStringLiteral("20%       "));
    EXPECT_EQ(back.Src, frame.Src);
    EXPECT_EQ(back.MarginHeight, -2);
    EXPECT_EQ(back.FrameBorder, 1);
    EXPECT_EQ(back.ToBytes(), bytes);

    // A field never stored is NUL bytes and reads back as empty.
    const FrameRecord empty;
    EXPECT_EQ(empty.ToBytes(), Nuls(kRecord));
    EXPECT_EQ(TrimFixed(FrameRecord::FromBytes(Nuls(kRecord)).Name), QString());

    // A character the code page lacks becomes a reference, never cut inside.
    FrameRecord foreign;
    foreign.Name = QStringLiteral("abcdefghijklmnop\u4E2D");
    // The reference "&#20013;" has 8 characters and 16 + 8 exceeds 20, so it is left out whole and
    // the field is padded with 4 blanks.
    EXPECT_EQ(foreign.ToBytes().mid(100, 20), "abcdefghijklmnop" + Blanks(4));
    foreign.Name = QStringLiteral("ab\u4E2D");
    // Here 2 + 8 = 10 characters fit, and the rest of the 20 is blanks.
    EXPECT_EQ(foreign.ToBytes().mid(100, 20), "ab&#20013;" + Blanks(10));
}

TEST(FrameRecordBytes, TheFrameSetLiesInItsOrderWithFramesOfAStripTogether)
{
    FrameSetRecord set;
    // The reserved bytes go to offsets 1 and 2, right after the layout byte 0x0B that
    // ColumnsLayout writes.
    set.Reserved = {'\x01', '\x02'};
    set.Frame(3, 2).MarginWidth = 77;
    set.Frame(9, 9).FrameSpacing = -1;
    set.StripFrames = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    set.NoFrames = QStringLiteral("x");
    set.StripCount = 7;
    const QByteArray bytes = FrameLayoutBytes(ColumnsLayout, set);
    ASSERT_EQ(bytes.size(), kFileSize);
    EXPECT_EQ(bytes.at(0), '\x0B');
    EXPECT_EQ(bytes.mid(1, 2), QByteArray("\x01\x02"));
    EXPECT_EQ(bytes.mid(RecordAt(3, 2) + 120, 2), Int16Bytes(77));
    EXPECT_EQ(bytes.mid(RecordAt(9, 9) + 129, 2), Int16Bytes(-1));
    // The ninth record of the ninth strip ends exactly where the strip frame counts begin.
    EXPECT_EQ(RecordAt(9, 9) + kRecord, kStripFramesAt);
    EXPECT_EQ(bytes.mid(kStripFramesAt, 9), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09"));
    EXPECT_EQ(bytes.mid(kNoFramesAt, 1024), "x" + Blanks(1023));
    EXPECT_EQ(bytes.at(kStripCountAt), '\x07');

    // FromBytes takes the bytes after the layout byte, so the layout is read and passed on its
    // own.
    const FrameSetRecord back = FrameSetRecord::FromBytes(bytes.mid(1));
    EXPECT_EQ(FrameLayoutBytes(ColumnsLayout, back), bytes);
    EXPECT_EQ(back.Frame(3, 2).MarginWidth, 77);
    EXPECT_EQ(back.StripCount, 7);
    // Empty input gives a set with a strip count of 0 rather than failing.
    EXPECT_EQ(FrameSetRecord::FromBytes(QByteArray()).StripCount, 0);
}

TEST(FrameRecordFieldsTest, FieldsAreStoredCutPaddedAndRoundedAndComeBackCut)
{
    FrameRecordFields fields;
    // wrozm goes to StripSize and krozm to FrameSize; the 14 characters are cut to the field's 10.
    fields.wrozm = QStringLiteral("12345678901234");
    fields.krozm = QStringLiteral("20%");
    fields.src = QString(90, QLatin1Char('s'));
    fields.Name_ = QStringLiteral("nazwa_dluzsza_niz_dwadziescia");
    // Halves round to the even neighbour: 3.5 gives 4 and 2.5 gives 2.
    fields.marginwidth = QStringLiteral("3.5");
    fields.marginheight = QStringLiteral("2.5");
    fields.scrolling = 2;
    fields.noresize = true;
    fields.FrameBorder = false;
    // Only the leading number of the text is kept, so "12 pikseli" stores 12.
    fields.framespacing = QStringLiteral("12 pikseli");

    // Going through ToBytes and FromBytes checks the fields as a saved file would hold them, not
    // just as the model holds them in memory.
    const FrameRecord frame = FrameRecord::FromBytes(FrameFromFields(fields).ToBytes());
    EXPECT_EQ(frame.StripSize, QStringLiteral("1234567890"));
    EXPECT_EQ(frame.FrameSize, QStringLiteral("20%       "));
    EXPECT_EQ(frame.MarginWidth, 4);
    EXPECT_EQ(frame.MarginHeight, 2);
    EXPECT_EQ(frame.Scrolling, 2);
    EXPECT_EQ(frame.NoResize, -1);
    EXPECT_EQ(frame.FrameBorder, 0);
    EXPECT_EQ(frame.FrameSpacing, 12);

    const FrameRecordFields shown = FieldsFromFrame(frame);
    EXPECT_EQ(shown.wrozm, QStringLiteral("1234567890"));
    EXPECT_EQ(shown.krozm, QStringLiteral("20%"));
    EXPECT_EQ(shown.src, QString(80, QLatin1Char('s')));
    EXPECT_EQ(shown.Name_, QStringLiteral("nazwa_dluzsza_niz_dw"));
    EXPECT_EQ(shown.marginwidth, QStringLiteral("4"));
    EXPECT_EQ(shown.marginheight, QStringLiteral("2"));
    EXPECT_EQ(shown.scrolling, 2);
    EXPECT_TRUE(shown.noresize);
    EXPECT_FALSE(shown.FrameBorder);
    EXPECT_EQ(shown.framespacing, QStringLiteral("12"));

    // Emptied fields store blanks, which read back as empty; the numbers as 0.
    const FrameRecord emptied = FrameFromFields(FrameRecordFields{});
    // An empty name is stored as 20 blanks rather than as NUL bytes.
    EXPECT_EQ(emptied.Name, QString(20, QLatin1Char(' ')));
    EXPECT_EQ(FieldsFromFrame(emptied).Name_, QString());
    EXPECT_EQ(FieldsFromFrame(emptied).marginwidth, QStringLiteral("0"));
    // The NOFRAMES field is padded to the full 1024 characters it takes in the file.
    EXPECT_EQ(NoFramesFieldText(QStringLiteral("abc")).size(), 1024);
}

TEST(FrameRecordFieldsTest, NumbersBeyondSixteenBitsAreStoredAsTheNearestValueThatFits)
{
    const struct
    {
        const char *text;
        qint16 stored;
    } cases[] = {
        {"32767", 32767},
        {"32768", std::numeric_limits<qint16>::max()},
        {"99999", std::numeric_limits<qint16>::max()},
        {"-32768", -32768},
        {"-40000", std::numeric_limits<qint16>::min()},
        {"1e12", std::numeric_limits<qint16>::max()},
        {"abc", 0},
        {"", 0},
    };
    // All three 16-bit numeric fields clamp the same way: out-of-range values go to the nearest
    // limit, "1e12" is read as a number, and text that is not a number stores 0.
    for (const auto &c : cases) {
        FrameRecordFields fields;
        fields.marginwidth = QString::fromLatin1(c.text);
        fields.marginheight = QString::fromLatin1(c.text);
        fields.framespacing = QString::fromLatin1(c.text);
        const FrameRecord frame = FrameFromFields(fields);
        EXPECT_EQ(frame.MarginWidth, c.stored) << c.text;
        EXPECT_EQ(frame.MarginHeight, c.stored) << c.text;
        EXPECT_EQ(frame.FrameSpacing, c.stored) << c.text;
    }
    // A list without a selection, or a position beyond a byte, stores 0.
    FrameRecordFields fields;
    // Scrolling is one byte, so a position outside 0 to 255 stores 0 rather than a cut-off value.
    fields.scrolling = -1;
    EXPECT_EQ(FrameFromFields(fields).Scrolling, 0);
    fields.scrolling = 300;
    EXPECT_EQ(FrameFromFields(fields).Scrolling, 0);
}

// ---- the FRAMESET markup ----

const QString kDefaultNoFramesField = DefaultNoFramesText + QStringLiteral("\r\n");

TEST(FramesetMarkupTest, TheFirstUseGivesTheElevenLinesInBothLayouts)
{
    const FrameSetRecord set = OpenedFrameSet();
    // Strip sizes and frame sizes are "*" after the opening, and SRC comes out empty because the
    // stored Src is NUL bytes.
    const QString rows = QStringLiteral(
        "<FRAMESET ROWS=\"*,*\">\r\n"
        " <FRAMESET COLS=\"*\">\r\n"
        "  <FRAME SRC=\"\" NAME=\"Ramka11\" FRAMEBORDER=\"YES\" SCROLLING=\"AUTO\">\r\n"
        " </FRAMESET>\r\n"
        " <FRAMESET COLS=\"*\">\r\n"
        "  <FRAME SRC=\"\" NAME=\"Ramka21\" FRAMEBORDER=\"YES\" SCROLLING=\"AUTO\">\r\n"
        " </FRAMESET>\r\n"
        "</FRAMESET>\r\n"
        "<NOFRAMES>\r\n"
        " Ta przeglądarka nie potrafi wyświetlać ramek. Przepraszamy!\r\n"
        "</NOFRAMES>");
    EXPECT_EQ(FramesetMarkup(RowsLayout, set, kDefaultNoFramesField), rows);

    QString columns = rows;
    // The "@" placeholder keeps the second replacement from turning the first one's result back
    // into ROWS.
    columns.replace(QStringLiteral("<FRAMESET ROWS="), QStringLiteral("<FRAMESET @="));
    columns.replace(QStringLiteral("<FRAMESET COLS="), QStringLiteral("<FRAMESET ROWS="));
    columns.replace(QStringLiteral("<FRAMESET @="), QStringLiteral("<FRAMESET COLS="));
    EXPECT_TRUE(columns.startsWith(QStringLiteral("<FRAMESET COLS=\"*,*\">\r\n <FRAMESET ROWS=\"*\">")));
    EXPECT_EQ(FramesetMarkup(ColumnsLayout, set, kDefaultNoFramesField), columns);

    // Any layout byte other than 1 or 11 gives no markup at all.
    for (quint8 other : {quint8(0), quint8(2), quint8(10), quint8(12), quint8(255)})
        EXPECT_FALSE(FramesetMarkup(other, set, kDefaultNoFramesField).has_value()) << int(other);
}

TEST(FramesetMarkupTest, SizesAreWrittenAsTypedStripSizesFromEachStripsFirstFrame)
{
    FrameSetRecord set = OpenedFrameSet();
    set.StripCount = 2;
    set.StripFrames[0] = 3;
    set.Frame(1, 1).FrameSize = FixedFieldText(QStringLiteral("20%"), 10);
    set.Frame(3, 1).FrameSize = FixedFieldText(QStringLiteral("100"), 10);
    set.Frame(1, 1).StripSize = FixedFieldText(QStringLiteral("  40% "), 10);
    // Only the first frame of each strip gives that strip's size, so this 99 never shows in the
    // markup.
    set.Frame(2, 1).StripSize = FixedFieldText(QStringLiteral("99"), 10);   // not the strip's first
    set.Frame(1, 2).StripSize = FixedFieldText(QString(), 10);              // empty item
    // The outer sizes are the trimmed StripSize of each strip's first frame. The inner sizes are
    // each frame's trimmed FrameSize, so strip 1 reads "20%,*,100" and strip 2 gives an empty
    // item.
    const QString text = *FramesetMarkup(RowsLayout, set, QString());
    EXPECT_TRUE(text.startsWith(QStringLiteral("<FRAMESET ROWS=\"40%,\">\r\n <FRAMESET COLS=\"20%,*,100\">\r\n")))
        << text.toStdString();
    // Three frames in strip 1 and the single frame of strip 2.
    EXPECT_EQ(text.count(QStringLiteral("<FRAME ")), 4);
    EXPECT_TRUE(text.contains(QStringLiteral(" <FRAMESET COLS=\"*\">\r\n  <FRAME SRC=\"\" NAME=\"Ramka21\"")));
    // An empty NOFRAMES field gives a last line of one blank and the end tag.
    EXPECT_TRUE(text.endsWith(QStringLiteral("<NOFRAMES>\r\n </NOFRAMES>")));
}

TEST(FramesetMarkupTest, EachFrameWritesItsAttributesInOrderLeavingOutWhatIsNotSet)
{
    const struct
    {
        const char *what;
        FrameRecord frame;
        QString tag;
    } cases[] = {
        {"nothing stored", FrameRecord{}, QStringLiteral("  <FRAME SRC=\"\" FRAMEBORDER=\"NO\" SCROLLING=\"AUTO\">")},
        {"name emptied, margins 0",
         FrameRecord{QStringLiteral("*"), QStringLiteral("*"), QStringLiteral(" a.htm "), QString(20, u' '), 0, 0, 2, 0, -1, 0},
         QStringLiteral("  <FRAME SRC=\"a.htm\" FRAMEBORDER=\"YES\" SCROLLING=\"NO\">")},
        {"everything",
         FrameRecord{QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("b.htm"), QStringLiteral("gora"), 5, 6, 1, -1, -1, 3},
         QStringLiteral("  <FRAME SRC=\"b.htm\" NAME=\"gora\" MARGINWIDTH=\"5\" MARGINHEIGHT=\"6\" NORESIZE "
                        "FRAMEBORDER=\"YES\" FRAMESPACING=\"3\" SCROLLING=\"YES\">")},
        {"negative numbers and true other than -1",
         FrameRecord{QString(), QString(), QString(), QStringLiteral("x"), -5, -1, 0, 1, 1, -7},
         QStringLiteral("  <FRAME SRC=\"\" NAME=\"x\" FRAMEBORDER=\"NO\" SCROLLING=\"AUTO\">")},
        {"NORESIZE alone between the margins and the border",
         FrameRecord{QString(), QString(), QString(), QString(), 0, 9, 0, -1, 0, 0},
         QStringLiteral("  <FRAME SRC=\"\" MARGINHEIGHT=\"9\" NORESIZE FRAMEBORDER=\"NO\" SCROLLING=\"AUTO\">")},
        {"scrolling out of range", FrameRecord{QString(), QString(), QString(), QString(), 1, 0, 3, 0, 0, 0},
         QStringLiteral("  <FRAME SRC=\"\" MARGINWIDTH=\"1\" FRAMEBORDER=\"NO\" SCROLLING=\"\">")},
        {"scrolling 255", FrameRecord{QString(), QString(), QString(), QString(), 0, 0, 255, 0, 0, 32767},
         QStringLiteral("  <FRAME SRC=\"\" FRAMEBORDER=\"NO\" FRAMESPACING=\"32767\" SCROLLING=\"\">")},
    };
    // The attributes come in a fixed order. NAME is written only when not blank and the margins
    // and spacing only when above 0. NORESIZE and FRAMEBORDER="YES" are written only for -1, and
    // SCROLLING gives AUTO, YES or NO for 0, 1 or 2 and is empty otherwise.
    for (const auto &c : cases) {
        FrameSetRecord set;
        set.StripCount = 1;
        set.StripFrames[0] = 1;
        set.Frame(1, 1) = c.frame;
        const QString text = *FramesetMarkup(RowsLayout, set, QStringLiteral("t"));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        // One strip of one frame gives seven lines: the outer and inner open tags, the frame, both
        // close tags, the NOFRAMES tag and the text with its end tag.
        ASSERT_EQ(lines.size(), 7) << c.what;
        EXPECT_EQ(lines[2], c.tag) << c.what;
        EXPECT_EQ(lines[6], QStringLiteral(" t</NOFRAMES>")) << c.what;
    }
}

TEST(FramesetMarkupTest, OnlyStripsUpToTheCountAreWrittenAndTheRestComeBackWhenItIsRaised)
{
    FrameSetRecord set = OpenedFrameSet();
    set.StripFrames = {1, 2, 3, 1, 1, 1, 1, 1, 1};
    set.Frame(3, 3).Src = FixedFieldText(QStringLiteral("trzeci.htm"), 80);

    set.StripCount = 3;
    // Strip 3 is written with three frames, so frame 3 of strip 3 carries the Src set above.
    const QString three = *FramesetMarkup(RowsLayout, set, QStringLiteral("n"));
    EXPECT_TRUE(three.startsWith(QStringLiteral("<FRAMESET ROWS=\"*,*,*\">\r\n")));
    EXPECT_EQ(three.count(QStringLiteral(" <FRAMESET COLS=")), 3);
    EXPECT_EQ(three.count(QStringLiteral("<FRAME ")), 6);
    EXPECT_TRUE(three.contains(QStringLiteral("SRC=\"trzeci.htm\" NAME=\"Ramka33\"")));

    // Strips beyond the count are left out of the markup but stay in the model unchanged.
    set.StripCount = 1;
    const QString one = *FramesetMarkup(RowsLayout, set, QStringLiteral("n"));
    EXPECT_EQ(one, QStringLiteral("<FRAMESET ROWS=\"*\">\r\n"
                                  " <FRAMESET COLS=\"*\">\r\n"
                                  "  <FRAME SRC=\"\" NAME=\"Ramka11\" FRAMEBORDER=\"YES\" SCROLLING=\"AUTO\">\r\n"
                                  " </FRAMESET>\r\n"
                                  "</FRAMESET>\r\n"
                                  "<NOFRAMES>\r\n"
                                  " n</NOFRAMES>"));

    // Raising the count again brings back the earlier text exactly.
    set.StripCount = 3;
    EXPECT_EQ(FramesetMarkup(RowsLayout, set, QStringLiteral("n")), three);

    // Counts a damaged model might hold never read past the set.
    set.StripCount = 200;
    set.StripFrames.fill(200);
    const QString clipped = *FramesetMarkup(ColumnsLayout, set, QString());
    EXPECT_EQ(clipped.count(QStringLiteral(" <FRAMESET ROWS=")), 9);
    EXPECT_EQ(clipped.count(QStringLiteral("<FRAME ")), 81);
    // With no strips the outer size list is empty and no inner set is written.
    set.StripCount = 0;
    EXPECT_EQ(FramesetMarkup(RowsLayout, set, QString()),
              QStringLiteral("<FRAMESET ROWS=\"\">\r\n</FRAMESET>\r\n<NOFRAMES>\r\n </NOFRAMES>"));
}

TEST(FramesetMarkupTest, TheNoFramesTextIsTheFieldsNotTheStoredOne)
{
    FrameSetRecord set = OpenedFrameSet();
    set.NoFrames = FixedFieldText(QStringLiteral("zapisany"), 1024);
    // The text passed in is written as given, line breaks included, with one leading blank and the
    // end tag right after it.
    const QString text = *FramesetMarkup(RowsLayout, set, QStringLiteral("z pola\r\ndruga linia"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("<NOFRAMES>\r\n z pola\r\ndruga linia</NOFRAMES>")));
    EXPECT_FALSE(text.contains(QStringLiteral("zapisany")));
    // After a frame was picked the field shows the stored text trimmed: the end tag follows it.
    EXPECT_TRUE(FramesetMarkup(RowsLayout, OpenedFrameSet(), TrimFixed(OpenedFrameSet().NoFrames))
                    ->endsWith(QStringLiteral(" Przepraszamy!</NOFRAMES>")));
}

} // namespace
