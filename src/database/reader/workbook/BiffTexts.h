#pragma once

#include "database/reader/CodePages.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orv {

// Whether the `count` units of UTF-16 at `units` pair every half of a surrogate pair with its
// other half: a strict decoder (Python's, which xlrd uses) refuses a text where one stands alone.
bool Utf16HalvesPaired(const char *units, qint64 count);

// Whether `bytes`, read one byte a character, are printable text: every byte printable ASCII
// (0x20-0x7E), a tab, a line feed or a carriage return.
bool ReadsAsPrintableText(QByteArrayView bytes);

// The texts of a workbook of Excel 5.0/95 or older, one byte a character, and the code page they
// are decoded in: the one its code-page record names, else (Excel 5.0) the character set its
// fonts name, else (Excel 2.1 to 4.0) the program's own, Windows-1250. Decoded strictly, as xlrd
// decodes them: bytes that are no text of the code page are damage. An Excel 5.0 workbook whose
// records name no code page holds ASCII alone: a text with a byte of 0x80 or more is refused, as
// xlrd refuses it, for no set is known to read it in.
class BiffTexts
{
public:
    // A code-page record's code page. One of 0 names none (some writers write it so): the texts
    // are then in the set the fonts name, as in a workbook without the record.
    void CodePageRecord(int codePage)
    {
        if (codePage != 0)
            m_codePageRecord = codePage;
    }

    // The character set a font of an Excel 5.0 workbook names (the first font, the workbook's
    // own, decides where the fonts name several).
    void FontCharSet(quint8 charSet);

    // The code page of an Excel 5.0 workbook's texts once its own records have been read (0 for
    // none the records name).
    int Chosen() const;

    // Takes the code page texts of `version` are decoded in: 0 (none given) is the program's own
    // for Excel 2.1 to 4.0, and ASCII alone for Excel 5.0/95. False when no library here knows it;
    // the texts then read empty, never as another set's.
    bool Use(int codePage, int version);

    // The code page texts are decoded in; 0 for ASCII alone (an Excel 5.0 workbook naming none).
    int CodePage() const { return m_asciiAlone ? 0 : m_decoder ? m_decoder->CodePage() : m_codePage; }

    // Why `bytes` hold no text.
    enum class Fault : quint8
    {
        NotOfTheCodePage,   // bytes the code page leaves undefined, a sequence cut off, no UTF-16
        NulCharacter,       // a NUL character in a code page no record named
        NoCodePage,         // a byte of 0x80 or more where the workbook names no code page
        NoGnumericUtf16,    // UTF-16 of characters Unicode leaves unassigned or to private use,
                            // under the code page of UTF-16 in Excel 5.0 (Gnumeric's)
    };

    // The text `bytes` hold; none when they hold no text of the code page (Python's strict
    // decoding, which xlrd uses, refuses them: a byte cut off or added, or a damaged code-page
    // record, makes them), and none when the code page was taken without a code-page record and
    // the text holds a NUL character (a text of UTF-16 read in the fonts' code page or the
    // program's own, as Gnumeric's copy under a lost code-page record holds them), and none for a
    // byte of 0x80 or more in an Excel 5.0 workbook that names no code page, with why in *fault.
    std::optional<QString> Decode(const QByteArray &bytes, Fault *fault) const
    {
        // Asked of every text: the common case, a code page a record names, without a call.
        if (m_plain) [[likely]] {
            bool whole = true;
            QString text = m_decoder->Decode(bytes, &whole);
            if (whole) [[likely]]
                return text;
            *fault = Fault::NotOfTheCodePage;
            return std::nullopt;
        }
        return DecodeOtherwise(bytes, fault);
    }

    // Whether Gnumeric, writing an Excel 5.0 workbook that names UTF-16, wrote `bytes` as ASCII:
    // it writes a text whose characters all lie below 0x80 one byte a character, control
    // characters too, and any other text in UTF-16. Bytes that are all 0x01-0x7F may be either:
    // an odd number of them is ASCII; an even number is ASCII where they read as printable text
    // (ReadsAsPrintableText: punctuation and letters of ASCII, tab, line feed, carriage return)
    // and UTF-16 otherwise: the UTF-16 of dashes, quotes, "№", "∂", Polish, Cyrillic and Greek
    // letters and most CJK holds a byte below 0x20 or 0x7F, which ASCII text beside letters seldom
    // does. A NUL byte, or one of 0x80 and above, is UTF-16. It cannot tell UTF-16 whose bytes all
    // read as printable text ("性别" is "'`+R", "上" is "\nN") from ASCII, nor even ASCII holding
    // another control character ("x\x01yz") from UTF-16 of characters Unicode assigns (see
    // GnumericUnicodeText).
    static bool GnumericAscii(QByteArrayView bytes);

    // The bytes of a number format's text of an Excel 5.0 workbook to decode: Gnumeric, writing
    // one under the code page of UTF-16 whose UTF-16 runs past the 255 bytes its count can state,
    // cuts it at 255 bytes, inside a character, between the halves of a pair too; the whole
    // characters before the cut are the format (xlrd refuses the text). Any other format's bytes
    // as they are.
    QByteArray GnumericFormatBytes(const QByteArray &bytes) const
    {
        if (!m_gnumericUnicode || bytes.size() != 255 || GnumericAscii(bytes))
            return bytes;
        const auto lastUnit = quint16(quint8(bytes[252]) | quint8(bytes[253]) << 8);
        const bool pairCut = lastUnit >= 0xD800 && lastUnit <= 0xDBFF;
        return bytes.first(pairCut ? 252 : 254);
    }

private:
    // Decode where the code page is Gnumeric's UTF-16, unknown, or taken without a record.
    std::optional<QString> DecodeOtherwise(const QByteArray &bytes, Fault *fault) const;
    // A text of an Excel 5.0 workbook that names UTF-16, as Gnumeric writes it; none, with why in
    // *fault, for bytes Gnumeric writes for no text.
    std::optional<QString> GnumericUnicodeText(const QByteArray &bytes, Fault *fault) const;

    std::optional<int> m_codePageRecord;
    // The decoder of the code page Use took; none before (a text read then is read in the
    // program's own, Windows-1250, whose table is made only then: making one takes the C
    // library's conversion of every byte, and most workbooks name another code page).
    const CodePageDecoder *m_decoder = nullptr;
    bool m_used = false;
    // Windows-1250's decoder, found with the first text read before Use and kept: Find takes a
    // lock and a search, and an Excel 2.1 to 4.0 workbook without a code-page record reads every
    // text so.
    const CodePageDecoder *ProgramsOwnDecoder() const
    {
        if (!m_programsOwn)
            m_programsOwn = CodePageDecoder::Find(1250);
        return m_programsOwn;
    }
    mutable const CodePageDecoder *m_programsOwn = nullptr;
    // The code page asked for, which m_decoder reads unless no library here knows it.
    int m_codePage = 1250;
    // No code-page record named the code page: the fonts' or the program's own is taken.
    bool m_guessed = true;
    // A code page a record named is known, and texts are of it alone (not Gnumeric's).
    bool m_plain = false;
    // An Excel 5.0 workbook names no code page: its texts are ASCII alone.
    bool m_asciiAlone = false;
    // An Excel 5.0 workbook that names UTF-16: its texts as Gnumeric writes them.
    bool m_gnumericUnicode = false;
    // The code pages the fonts name by their character sets, and that of the first font (0 for
    // none).
    QList<int> m_fontCodePages;
    int m_firstFontCodePage = 0;
    int m_fonts = 0;
};

} // namespace orv
