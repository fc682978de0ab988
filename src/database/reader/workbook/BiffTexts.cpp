#include "database/reader/workbook/BiffTexts.h"

#include <QtEndian>

#include <algorithm>

namespace orv {

bool Utf16HalvesPaired(const char *units, qint64 count)
{
    for (qint64 index = 0; index < count; ++index) {
        const quint16 unit = qFromLittleEndian<quint16>(units + 2 * index);
        if ((unit & 0xF800) != 0xD800)
            continue;
        if (unit >= 0xDC00 || index + 1 >= count)
            return false;
        if ((qFromLittleEndian<quint16>(units + 2 * (index + 1)) & 0xFC00) != 0xDC00)
            return false;
        ++index;
    }
    return true;
}

void BiffTexts::FontCharSet(quint8 charSet)
{
    const int codePage = WindowsCodePageOfCharSet(charSet).value_or(0);
    if (m_fonts++ == 0)
        m_firstFontCodePage = codePage;
    if (codePage > 0 && !m_fontCodePages.contains(codePage))
        m_fontCodePages.append(codePage);
}

int BiffTexts::Chosen() const
{
    if (m_codePageRecord)
        return *m_codePageRecord;
    if (m_fontCodePages.size() == 1)
        return m_fontCodePages.constFirst();
    return m_firstFontCodePage;
}

bool BiffTexts::Use(int codePage, int version)
{
    // Texts of Excel 5.0 and older are of one byte a character: a workbook of those versions
    // that names UTF-16 (Gnumeric copies the code page of the Excel 97 workbook it converts)
    // holds its texts as Gnumeric writes them then (see GnumericUnicodeText).
    m_gnumericUnicode = codePage == 1200 && version <= 5;
    m_decoder = CodePageDecoder::Find(codePage == 0 ? 1250 : codePage);
    return m_decoder != nullptr;
}

std::optional<QString> BiffTexts::Decode(const QByteArray &bytes) const
{
    if (m_gnumericUnicode)
        return GnumericUnicodeText(bytes);
    return m_decoder ? m_decoder->Decode(bytes) : QString();
}

bool BiffTexts::GnumericAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) {
        const quint8 byte = quint8(c);
        return (byte >= 0x20 && byte < 0x7F) || byte == '\t' || byte == '\n' || byte == '\r';
    });
}

// In ASCII when it holds no other character, else in UTF-16 (its length counting bytes; a
// defined name's counts characters, see BiffRecordChecks::DefinedName), whole: Gnumeric writes
// each character's two bytes, and the halves of a pair together.
std::optional<QString> BiffTexts::GnumericUnicodeText(const QByteArray &bytes) const
{
    if (GnumericAscii(bytes))
        return QString::fromLatin1(bytes);
    if (bytes.size() % 2 != 0 || !Utf16HalvesPaired(bytes.constData(), bytes.size() / 2))
        return std::nullopt;
    return m_decoder->Decode(bytes);
}

} // namespace orv
