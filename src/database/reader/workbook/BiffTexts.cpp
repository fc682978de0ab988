#include "database/reader/workbook/BiffTexts.h"

#include <QtEndian>

#include <algorithm>

namespace orv {

bool ReadsAsPrintableText(QByteArrayView bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) {
        const quint8 byte = quint8(c);
        return (byte >= 0x20 && byte <= 0x7E) || byte == '\t' || byte == '\n' || byte == '\r';
    });
}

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
    // Excel 5.0 names its code page (xlrd reads ASCII alone where it does not); Excel 2.1 to 4.0
    // workbooks without one are read in the program's own.
    m_asciiAlone = codePage == 0 && version == 5;
    m_codePage = codePage == 0 ? 1250 : codePage;
    m_guessed = !m_codePageRecord;
    m_decoder = CodePageDecoder::Find(m_codePage);
    m_used = true;
    m_plain = m_decoder && !m_guessed && !m_gnumericUnicode;
    return m_decoder != nullptr;
}

std::optional<QString> BiffTexts::DecodeOtherwise(const QByteArray &bytes, Fault *fault) const
{
    std::optional<QString> text;
    if (!m_used || (!m_asciiAlone && !m_gnumericUnicode)) {
        // Before Use (every text of an Excel 2.1 to 4.0 workbook without a code-page record) the
        // program's own code page, tested first; then the one Use took, unless no library knows it.
        const CodePageDecoder *decoder = m_used ? m_decoder : ProgramsOwnDecoder();
        text = decoder ? decoder->DecodeStrictly(bytes) : QString();
    } else if (m_asciiAlone) {
        if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) >= 0x80; })) {
            *fault = Fault::NoCodePage;
            return std::nullopt;
        }
        text = QString::fromLatin1(bytes);
    } else {
        text = GnumericUnicodeText(bytes, fault);
        if (!text)
            return std::nullopt;
    }
    if (!text) {
        *fault = Fault::NotOfTheCodePage;
        return std::nullopt;
    }
    if (m_guessed && text->contains(QChar(0))) [[unlikely]] {
        *fault = Fault::NulCharacter;
        return std::nullopt;
    }
    return text;
}

namespace {

// Whether each byte of `bytes` is of ASCII but NUL (0x01-0x7F): what Gnumeric may have written
// one byte a character.
bool GnumericAsciiBytes(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) - 1u < 0x7Fu; });
}

// Whether each character of `text`, its halves of pairs paired, is one Unicode assigns, outside
// the areas of private use: a character Gnumeric's document holds. The UTF-16 a changed byte of a
// code-page record makes of another code page's text often is one too: about two in three Polish
// words of an even number of bytes in Windows-1250 read as assigned characters, most of them CJK.
// The test catches only the others ("Łódź" reads as U+F3A3 U+9F64, of private use); the rest
// are read as Gnumeric's UTF-16.
bool GnumericAssignedCharacters(QStringView text)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        char32_t character = text[index].unicode();
        if (text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[index], text[index + 1]);
            ++index;
        }
        switch (QChar::category(character)) {
        case QChar::Other_NotAssigned:
        case QChar::Other_PrivateUse:
        case QChar::Other_Surrogate:
            return false;
        default:
            break;
        }
    }
    return true;
}

} // namespace

bool BiffTexts::GnumericAscii(QByteArrayView bytes)
{
    return GnumericAsciiBytes(bytes) && (bytes.size() % 2 != 0 || ReadsAsPrintableText(bytes));
}

// In ASCII when it holds no other character, else in UTF-16 (its length counting bytes; a
// defined name's counts characters, see BiffRecordChecks::DefinedName), whole: Gnumeric writes
// each character's two bytes, and the halves of a pair together. Its document holds characters
// Unicode assigns, outside the areas of private use: bytes of ASCII whose UTF-16 holds another
// are its ASCII, a control character among it ("x\x03yz", whose U+0378 Unicode leaves
// unassigned); other bytes are no text of it, as a code-page record of another code page whose
// one changed byte says UTF-16 makes of that code page's texts (a text of an odd number of bytes
// of 0x80 or more, or one whose UTF-16 holds such a character: "Łódź" of Windows-1250).
std::optional<QString> BiffTexts::GnumericUnicodeText(const QByteArray &bytes, Fault *fault) const
{
    if (GnumericAscii(bytes))
        return QString::fromLatin1(bytes);
    std::optional<QString> text = m_decoder->DecodeStrictly(bytes);
    if (!text) {
        *fault = Fault::NotOfTheCodePage;
        return std::nullopt;
    }
    if (GnumericAssignedCharacters(*text))
        return text;
    if (GnumericAsciiBytes(bytes))
        return QString::fromLatin1(bytes);
    *fault = Fault::NoGnumericUtf16;
    return std::nullopt;
}

} // namespace orv
