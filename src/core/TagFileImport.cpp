/*
 * Converts a TAG document, a byte stream of text, line marks and formatting codes, into an HTML
 * page. ImportTagFile reads the bytes and hands them to TagFileToHtml. That function finds the
 * first line mark, runs a TagConverter from there, and wraps the converter's body in HTML and BODY
 * with generator and charset meta tags. TagConverter builds one line at a time, tracking the open
 * attribute byte, any open sub- or superscript and the line's alignment. At each line end it
 * closes whatever is open through TagAttrCloseTags, which mirrors TagAttrOpenTags in reverse.
 */
#include "core/TagFileImport.h"

#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/MetaTags.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"

namespace orv {

namespace {

// Open compares against this value, so an attribute byte of 32 has none of the bits 1 to 16 and
// names no font; it opens no tags.
constexpr int kNoAttributes = 32;
constexpr int kSubscript = 17;
constexpr int kSuperscript = 18;
constexpr unsigned char kCentred = 137;
constexpr unsigned char kLeftParagraph = 129;

// The font of an attribute byte; empty for a byte that names none.
QString FontOf(int attributes)
{
    // Matched against the whole byte, not a bit: a byte such as 72 gives <B> through its bit 8 but
    // no font, since only these six values name one.
    switch (attributes) {
    case 64:
    case 160: return QStringLiteral("Arial");
    case 96:
    case 224: return QStringLiteral("Courier CE");
    case 128: return QStringLiteral("Times New Roman");
    case 192: return QStringLiteral("Sans Serif");
    default: return QString();
    }
}

// The Polish letters of code page 852; a null character for any other byte.
QChar PolishLetter(unsigned char byte)
{
    switch (byte) {
    case 0xA5: return QChar(u'ą');
    case 0xA4: return QChar(u'Ą');
    case 0x86: return QChar(u'ć');
    case 0x8F: return QChar(u'Ć');
    case 0xA9: return QChar(u'ę');
    case 0xA8: return QChar(u'Ę');
    case 0x88: return QChar(u'ł');
    case 0x9D: return QChar(u'Ł');
    case 0xE4: return QChar(u'ń');
    case 0xE3: return QChar(u'Ń');
    case 0xA2: return QChar(u'ó');
    case 0xE0: return QChar(u'Ó');
    case 0x98: return QChar(u'ś');
    case 0x97: return QChar(u'Ś');
    case 0xAB: return QChar(u'ź');
    case 0x8D: return QChar(u'Ź');
    case 0xBE: return QChar(u'ż');
    case 0xBD: return QChar(u'Ż');
    default: return QChar();
    }
}

struct TagConverter
{
    QString line;
    QString body;
    // attributes and script record what is open on the current line, so CloseAll closes exactly
    // that; alignment holds for one line only and is reset by EndLine.
    int attributes = kNoAttributes;
    int script = 0;
    unsigned char alignment = 0;

    bool Open() const { return attributes != kNoAttributes || script != 0; }

    void CloseAll()
    {
        line += TagAttrCloseTags(attributes, script);
        attributes = kNoAttributes;
        script = 0;
    }

    void EndLine()
    {
        // The alignment byte may appear anywhere in the line; it only sets a field, which is read
        // here when the line ends.
        if (alignment == kCentred)
            line = QStringLiteral("<CENTER>") + line + QStringLiteral("</CENTER>");
        else if (alignment == kLeftParagraph)
            line = QStringLiteral("<P ALIGN=LEFT>") + line + QStringLiteral("</P>");
        if (Open())
            CloseAll();
        alignment = 0;
        // Every line becomes a BR, even an empty one, so the line mark at which Run starts opens
        // the body with an empty break.
        body += line + BR + NL;
        line.clear();
    }

    // Byte 16, 17 or 18 with the attribute byte that follows it.
    void Attributes(int code, int a)
    {
        const QString scriptTag = code == kSubscript ? QStringLiteral("<SUB>") : QStringLiteral("<SUP>");
        // An attribute byte of 32 only closes what is open; with 17 or 18 it still opens the
        // script tag, leaving a script open with no attributes.
        if (a == kNoAttributes) {
            CloseAll();
            if (code != 16) {
                line += scriptTag;
                script = code;
            }
            return;
        }
        // Worked case: code 18 with byte 8 while <I> (16) is open appends </I>, then <SUP><B>,
        // leaving attributes 8 and script 18. The line end later appends </B></SUP>.
        if (Open())
            CloseAll();
        if (code != 16) {
            line += scriptTag;
            script = code;
        }
        line += TagAttrOpenTags(a);
        attributes = a;
    }

    // Only markup characters are escaped; all other printable ASCII passes through unchanged.
    void Text(char c)
    {
        switch (c) {
        case '<': line += QStringLiteral("&lt;"); break;
        case '>': line += QStringLiteral("&gt;"); break;
        case '&': line += QStringLiteral("&amp;"); break;
        case '"': line += QStringLiteral("&quot;"); break;
        default: line += QLatin1Char(c);
        }
    }

    void Run(const QByteArray &data, qsizetype from)
    {
        const qsizetype n = data.size();
        qsizetype i = from;
        while (i < n) {
            const auto byte = static_cast<unsigned char>(data[i]);
            const bool hasNext = i + 1 < n;
            const char next = hasNext ? data[i + 1] : '\0';
            // Each test also checks the next byte, so a 1 or 0 without its partner falls through
            // to the last branch and is skipped like any other control byte.
            if (byte == 1 && next == '!') {
                EndLine();
                i += 2;
            } else if (byte == 0 && next == '}') {
                if (!line.isEmpty())
                    EndLine();
                return;
            } else if (byte >= 32 && byte <= 126) {
                Text(static_cast<char>(byte));
                ++i;
            } else if (const QChar letter = PolishLetter(byte); !letter.isNull()) {
                line += letter;
                ++i;
            } else if (byte == kCentred || byte == kLeftParagraph) {
                alignment = byte;
                ++i;
            } else if (byte == 16 || byte == kSubscript || byte == kSuperscript) {
                // A formatting code in the last byte has no attribute byte after it, so it ends
                // the walk; the line built so far is still kept below.
                if (!hasNext)
                    break;
                Attributes(byte, static_cast<unsigned char>(next));
                i += 2;
            } else {
                ++i;   // other control bytes and bytes the letter table does not know
            }
        }
        // A file that ends without its end mark keeps its last line.
        if (!line.isEmpty())
            EndLine();
    }
};

} // namespace

// Tags open in bit order H1, H2, U, B, I, then the font; sub- and superscript are opened by the
// converter, not here.
QString TagAttrOpenTags(int attributes)
{
    QString tags;
    if (attributes & 1)
        tags += QStringLiteral("<H1>");
    if (attributes & 2)
        tags += QStringLiteral("<H2>");
    if (attributes & 4)
        tags += QStringLiteral("<U>");
    if (attributes & 8)
        tags += QStringLiteral("<B>");
    if (attributes & 16)
        tags += QStringLiteral("<I>");
    const QString font = FontOf(attributes);
    if (!font.isEmpty())
        tags += QStringLiteral("<FONT FACE=") + Quote + font + Quote + QStringLiteral(">");
    return tags;
}

// Closes in the exact reverse of TagAttrOpenTags, with the script last, since the converter opens
// it before the attribute tags.
QString TagAttrCloseTags(int attributes, int script)
{
    QString tags;
    if (!FontOf(attributes).isEmpty())
        tags += QStringLiteral("</FONT>");
    if (attributes & 16)
        tags += QStringLiteral("</I>");
    if (attributes & 8)
        tags += QStringLiteral("</B>");
    if (attributes & 4)
        tags += QStringLiteral("</U>");
    if (attributes & 2)
        tags += QStringLiteral("</H2>");
    if (attributes & 1)
        tags += QStringLiteral("</H1>");
    if (script == kSubscript)
        tags += QStringLiteral("</SUB>");
    else if (script == kSuperscript)
        tags += QStringLiteral("</SUP>");
    return tags;
}

QString TagFileToHtml(const QByteArray &data)
{
    // Everything before the first line mark is skipped; a document without one is refused with an
    // error box and gives an empty string.
    const qsizetype start = data.indexOf(QByteArrayView("\x01!", 2));
    if (start < 0) {
        ShowError(QStringLiteral("Plik nie jest plikiem TAG"));
        return QString();
    }
    // The busy status is shown only after the data is accepted, and reset before the page is
    // returned.
    ShowBusyStatus(QStringLiteral("Importuję plik..."));
    TagConverter converter;
    converter.Run(data, start);
    QString page = QStringLiteral("<HTML>") + NL + QStringLiteral("<BODY>") + NL + converter.body + NL
                   + QStringLiteral("</BODY>") + NL + QStringLiteral("</HTML>");
    // The meta tags are set in the finished text: a Generator entry carrying the program version,
    // and a Content-Type built for ISO-8859-2.
    SetMetaTagInText(page, QStringLiteral("Name"), QStringLiteral("Generator"), QStringLiteral("Orvanta ") + VersionText());
    SetMetaTagInText(page, QStringLiteral("HTTP-EQUIV"), QStringLiteral("Content-Type"),
                     CharSetDeclarationContent(QStringLiteral("ISO-8859-2")));
    ShowReadyStatus();
    return page;
}

QString ImportTagFile(const QString &path)
{
    // A file that cannot be read is reported with its path and gives an empty string, just as a
    // file that is not a TAG file does.
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes) {
        ShowError(QStringLiteral("Nie można odczytać pliku ") + path + QStringLiteral(" !"));
        return QString();
    }
    return TagFileToHtml(*bytes);
}

} // namespace orv
