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

// The texts of a workbook of Excel 5.0/95 or older, one byte a character, and the code page they
// are decoded in: the one its code-page record names, else (Excel 5.0) the character set its
// fonts name, else the program's own, Windows-1250.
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

    // The code page of an Excel 5.0 workbook's texts once its own records have been read.
    int Chosen() const;

    // Takes the code page texts of `version` are decoded in: 0 (none given) is the program's own.
    // False when no library here knows it; the texts then read empty, never as another set's.
    bool Use(int codePage, int version);

    // The text `bytes` hold; none when they are no text of the code page of UTF-16: an odd
    // number of bytes, or half of a pair alone (Python's strict decoder, which xlrd uses, refuses
    // them; a byte cut off or added, or a damaged code-page record, makes them).
    std::optional<QString> Decode(const QByteArray &bytes) const;

    // Whether Gnumeric, writing an Excel 5.0 workbook that names UTF-16, wrote `bytes` as ASCII
    // (it writes a text in UTF-16 only when it holds another letter): ASCII's printable
    // characters never make a byte below 0x20 or above 0x7E; UTF-16 of any letter beside them
    // does (0x00 of the Latin letters, 0x01 of the Polish ones).
    static bool GnumericAscii(QByteArrayView bytes);

private:
    // A text of an Excel 5.0 workbook that names UTF-16, as Gnumeric writes it.
    std::optional<QString> GnumericUnicodeText(const QByteArray &bytes) const;

    std::optional<int> m_codePageRecord;
    const CodePageDecoder *m_decoder = CodePageDecoder::Find(1250);
    // An Excel 5.0 workbook that names UTF-16: its texts as Gnumeric writes them.
    bool m_gnumericUnicode = false;
    // The code pages the fonts name by their character sets, and that of the first font (0 for
    // none).
    QList<int> m_fontCodePages;
    int m_firstFontCodePage = 0;
    int m_fonts = 0;
};

} // namespace orv
