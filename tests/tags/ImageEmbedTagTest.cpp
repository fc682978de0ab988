/*
 * Checks the picture and embed tag builders against literal expected tags. Filled fields are
 * turned into an IMG or EMBED start tag and compared, and tags are read back into fields and
 * rebuilt, so reading and then writing is tested as a round trip. MeasurePicture runs on files
 * written into a temporary folder, with preset width and height strings so that a failed measure
 * shows as untouched values. Image gives each case fields with only the source set, and the cases
 * then add attributes one at a time.
 */
#include "tags/EmbedTag.h"
#include "tags/ImageTag.h"

#include "PictureBytes.h"
#include "TestSupport.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace orv;

namespace {

using orvtest::ExifJpeg;
using orvtest::Gif;

// Sets only Source, so every other field keeps its default; the Image("x.jpg") case below shows
// those defaults write nothing beyond SRC.
ImageFields Image(const char *source)
{
    ImageFields fields;
    fields.Source = QString::fromUtf8(source);
    return fields;
}

} // namespace

TEST(ImageTag, TheTagHoldsTheFilledFieldsInItsFixedOrder)
{
    ImageFields all = Image("obrazki/logo.gif");
    all.Alt = QStringLiteral("Logo firmy");
    all.UseMap = QStringLiteral("mapa");
    all.Width = QStringLiteral("120");
    all.Height = QStringLiteral("60");
    all.Border = QStringLiteral("0");
    all.VSpace = QStringLiteral("5");
    all.HSpace = QStringLiteral("7");
    all.Align = QStringLiteral("TEXTOP");
    all.IsMap = true;
    ImageFields loaded = Image("logo.gif");
    loaded.Border = QStringLiteral("0");
    // DefaultPictureAlign comes out as ALIGN=TOP in this case's expected tag.
    loaded.Align = DefaultPictureAlign;
    ImageFields hashed = Image("a b.gif");
    // The map name already starts with "#", so the expected tag shows it is not given a second
    // one.
    hashed.UseMap = QStringLiteral("#m");
    hashed.Align = QStringLiteral("texttop");   // a value the list lacks, kept from a tag

    // The all case fixes the written order SRC, ALT, USEMAP, WIDTH, HEIGHT, BORDER, VSPACE,
    // HSPACE, ALIGN, ISMAP. Only SRC, ALT and USEMAP are quoted, USEMAP "mapa" gains a leading
    // "#", and a SRC with a space is kept whole inside its quotes.
    const struct { ImageFields fields; const char *tag; } cases[] = {
        {all, R"(<IMG SRC="obrazki/logo.gif" ALT="Logo firmy" USEMAP="#mapa" WIDTH=120 HEIGHT=60 BORDER=0 VSPACE=5 HSPACE=7 ALIGN=TEXTOP ISMAP>)"},
        {loaded, R"(<IMG SRC="logo.gif" BORDER=0 ALIGN=TOP>)"},
        // The empty alignment writes no ALIGN, an empty border no BORDER.
        {Image("x.jpg"), R"(<IMG SRC="x.jpg">)"},
        {hashed, R"(<IMG SRC="a b.gif" USEMAP="#m" ALIGN=texttop>)"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ImageTag(c.fields), QString::fromUtf8(c.tag));
        // The open form must be the full tag minus only its closing '>'.
        EXPECT_EQ(ImageTagOpen(c.fields) + u'>', ImageTag(c.fields));
    }
    // An empty map name stays empty rather than becoming a lone "#", and only a name lacking "#"
    // gets one prepended.
    EXPECT_EQ(UseMapWithHash(QString()), QString());
    EXPECT_EQ(UseMapWithHash(QStringLiteral("#m")), QStringLiteral("#m"));
    EXPECT_EQ(UseMapWithHash(QStringLiteral("m")), QStringLiteral("#m"));
}

TEST(ImageTag, ATagIsReadIntoFieldsThatRebuildIt)
{
    // Each input is a complete tag, but the loop drops its final '>' before reading, so the reader
    // is always given the tag text without it.
    const struct { const char *tag; const char *rebuilt; } cases[] = {
        // Written by the dialog: read back unchanged.
        {R"(<IMG SRC="obrazki/logo.gif" ALT="Logo firmy" USEMAP="#m" WIDTH=120 HEIGHT=60 BORDER=0 VSPACE=5 HSPACE=7 ALIGN=ABSBOTTOM ISMAP>)",
         R"(<IMG SRC="obrazki/logo.gif" ALT="Logo firmy" USEMAP="#m" WIDTH=120 HEIGHT=60 BORDER=0 VSPACE=5 HSPACE=7 ALIGN=ABSBOTTOM ISMAP>)"},
        // Without ALIGN and BORDER: rebuilt without them.
        {R"(<img src="a.gif">)", R"(<IMG SRC="a.gif">)"},
        // Lower case, an unquoted SRC read whole, single quotes, the alignment matched without case.
        {R"(<img src=dir/a.gif alt='x' align=middle ismap="ismap">)", R"(<IMG SRC="dir/a.gif" ALT="x" ALIGN=MIDDLE ISMAP>)"},
        // An alignment the list lacks goes back as it was written.
        {R"(<IMG SRC="a.gif" ALIGN=texttop>)", R"(<IMG SRC="a.gif" ALIGN=texttop>)"},
        // ISMAP=no is not set.
        {R"(<IMG SRC="a.gif" ISMAP=no>)", R"(<IMG SRC="a.gif">)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        const QString tag = QString::fromUtf8(c.tag);
        EXPECT_EQ(ImageTag(ImageFieldsFromTag(tag.chopped(1))), QString::fromUtf8(c.rebuilt));
    }
    // This tag has no closing '>', ALIGN comes before SRC, and it holds a class attribute the
    // fields have no slot for. Reading ignores class, and "Left" is matched without case to the
    // listed LEFT.
    const ImageFields fields = ImageFieldsFromTag(QStringLiteral("<IMG ALIGN=\"Left\" SRC=\"p.gif\" class=x"));
    EXPECT_EQ(fields.Align, QStringLiteral("LEFT"));
    EXPECT_EQ(fields.Source, QStringLiteral("p.gif"));
    EXPECT_TRUE(fields.Alt.isEmpty());
    EXPECT_TRUE(fields.Border.isEmpty());
    EXPECT_FALSE(fields.IsMap);
}

TEST(ImageTag, AlignmentsReadFromATag)
{
    // Listed alignments come back in the list's upper-case spelling whatever case they were read
    // in. Unlisted ones such as texttop and center come back unchanged, and an empty value stays
    // empty.
    const struct { const char *value; const char *align; } cases[] = {
        {"", ""}, {"top", "TOP"}, {"TEXTOP", "TEXTOP"}, {"absMiddle", "ABSMIDDLE"}, {"texttop", "texttop"}, {"center", "center"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PictureAlignFromTag(QString::fromUtf8(c.value)), QString::fromUtf8(c.align)) << c.value;
    // The list holds ten entries, and the first is the empty choice that writes no ALIGN.
    EXPECT_EQ(PictureAlignEntries.size(), 10);
    EXPECT_TRUE(PictureAlignEntries.front().isEmpty());
}

TEST(ImageTag, OnlyAGifOrJpegFileWhoseSizeIsReadSetsTheSizeFields)
{
    // The folder's name holds a dot (moje.obrazki), which must not count as an extension.
    const orvtest::TempFolder folder;
    // Plain text bytes saved under a .jpg name, used to check that a file with the right extension
    // but unreadable content is not measured.
    const QByteArray notJpeg("to nie jest obraz");
    // In these cases only .gif and .jpg names, in either case, are measured. The .jpeg, .png and
    // extensionless names fail, as do non-JPEG bytes and a 0 by 0 GIF.
    const struct { const char *name; QByteArray bytes; bool measured; const char *width; const char *height; } cases[] = {
        {"moje.obrazki/logo.gif", Gif(120, 60), true, "120", "60"},
        {"moje.obrazki/FOTO.JPG", ExifJpeg(640, 480), true, "640", "480"},
        {"moje.obrazki/foto.jpg", ExifJpeg(1, 2), true, "1", "2"},
        // Not measured: the size fields keep what they held.
        {"moje.obrazki/foto.jpeg", ExifJpeg(640, 480), false, "7", "8"},
        {"moje.obrazki/pic.png", Gif(5, 5), false, "7", "8"},
        {"moje.obrazki/bez", Gif(5, 5), false, "7", "8"},
        {"moje.obrazki/zepsuty.jpg", notJpeg, false, "7", "8"},
        {"moje.obrazki/zero.gif", Gif(0, 0), false, "7", "8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(folder.Write(QString::fromUtf8(c.name), c.bytes));
        // Preset to 7 and 8 so that a case that is not measured can be seen to leave both strings
        // as they were.
        QString width = QStringLiteral("7");
        QString height = QStringLiteral("8");
        EXPECT_EQ(MeasurePicture(folder.File(QString::fromUtf8(c.name)), width, height), c.measured);
        EXPECT_EQ(width, QString::fromUtf8(c.width));
        EXPECT_EQ(height, QString::fromUtf8(c.height));
    }
    // No case, including the failed reads, may leave a message in Prompts.
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST(EmbedTag, TheTagHoldsTheFilledFieldsAndMidiOptionsOnlyForAMidiFile)
{
    const auto embed = [](const char *source, const char *align, bool autoStart, bool loop) {
        EmbedFields fields;
        fields.Source = QString::fromUtf8(source);
        fields.Align = QString::fromUtf8(align);
        fields.AutoStart = autoStart;
        fields.Loop = loop;
        return fields;
    };
    EmbedFields sized = embed("film.avi", "LEFT", true, true);
    sized.Width = QStringLiteral("320");
    sized.Height = QStringLiteral("240");
    sized.Border = QStringLiteral("0");
    // AUTOSTART and LOOP are written only for a lowercase .mid source; UTWOR.MID and the
    // extensionless name get neither even though both flags are set. For other files the order is
    // SRC, WIDTH, HEIGHT, BORDER, ALIGN, while for MIDI ALIGN comes before the two options.
    const struct { EmbedFields fields; const char *tag; } cases[] = {
        {embed("muzyka/utwor.mid", "TOP", true, false), R"(<EMBED SRC="muzyka/utwor.mid" ALIGN=TOP AUTOSTART=True LOOP=False>)"},
        {embed("moje.pliki/utwor.mid", "", false, true), R"(<EMBED SRC="moje.pliki/utwor.mid" AUTOSTART=False LOOP=True>)"},
        {embed("moje.pliki/utwor", "TOP", true, true), R"(<EMBED SRC="moje.pliki/utwor" ALIGN=TOP>)"},
        {embed("UTWOR.MID", "TOP", true, true), R"(<EMBED SRC="UTWOR.MID" ALIGN=TOP>)"},
        {sized, R"(<EMBED SRC="film.avi" WIDTH=320 HEIGHT=240 BORDER=0 ALIGN=LEFT>)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EmbedTag(c.fields), QString::fromUtf8(c.tag));
    EXPECT_TRUE(IsMidiSource(QStringLiteral("moje.pliki/utwor.mid")));
    EXPECT_FALSE(IsMidiSource(QStringLiteral("moje.pliki/utwor")));
    EXPECT_FALSE(IsMidiSource(QStringLiteral("a.wav")));
    // Which attributes count as handled depends on the source, and the MIDI options belong to the
    // set only for a .mid name.
    EXPECT_TRUE(EmbedHandledAttributes(QStringLiteral("a.mid")).contains(QStringLiteral("LOOP")));
    EXPECT_FALSE(EmbedHandledAttributes(QStringLiteral("a.wav")).contains(QStringLiteral("AUTOSTART")));
}

TEST(EmbedTag, ATagIsReadIntoFieldsThatRebuildIt)
{
    // A bare AUTOSTART or a value of true in any case reads as set, while yes and 1 read as unset
    // and are written False. A listed alignment is upper-cased, and an unlisted one such as center
    // is kept as written.
    const struct { const char *tag; const char *rebuilt; } cases[] = {
        {R"(<EMBED SRC="muzyka/utwor.mid" AUTOSTART=true>)", R"(<EMBED SRC="muzyka/utwor.mid" AUTOSTART=True LOOP=False>)"},
        {R"(<embed src=muzyka/utwor.mid autostart loop=TRUE align=bottom>)", R"(<EMBED SRC="muzyka/utwor.mid" ALIGN=BOTTOM AUTOSTART=True LOOP=True>)"},
        {R"(<EMBED SRC="a.mid" AUTOSTART=yes LOOP=1>)", R"(<EMBED SRC="a.mid" AUTOSTART=False LOOP=False>)"},
        {R"(<EMBED SRC="f.avi" WIDTH=1 HEIGHT=2 BORDER=3 ALIGN=absmiddle>)", R"(<EMBED SRC="f.avi" WIDTH=1 HEIGHT=2 BORDER=3 ALIGN=ABSMIDDLE>)"},
        {R"(<EMBED SRC="f.avi" ALIGN=center>)", R"(<EMBED SRC="f.avi" ALIGN=center>)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(EmbedTag(EmbedFieldsFromTag(QString::fromUtf8(c.tag).chopped(1))), QString::fromUtf8(c.rebuilt));
    }
}
