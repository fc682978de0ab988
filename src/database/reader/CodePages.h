#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace orv {

// The texts of one code page that a database file names (Excel's code-page record, a DBF's
// language byte, Paradox's code page), given as its Windows code-page number, each set read by
// its own table from a library the system keeps: the C library's iconv for the Windows, DOS, ISO
// 8859, KOI8 and EBCDIC sets, those of the Far East and UTF-7, ICU (through Qt) for most Mac sets
// and DOS Arabic (720); UTF-8 and UTF-16 are read here. A byte the set leaves undefined, or a
// sequence it does not allow, reads as U+FFFD (or, decoded strictly, is no text): the value of a
// database is text, never bytes kept for a round trip (the escapes of the editor's own sets). In the sets of the Far East a lead and
// a trail byte the table has no character for are one U+FFFD; a lead byte followed by a byte that
// cannot follow it is one, and that byte is read as it reads on its own.
//
// Found once per number and kept for the program's life: the reader looks its workbook's code
// page up once and decodes each text through the pointer. Decode may be called from any thread.
class CodePageDecoder
{
public:
    // The decoder of `codePage` (Excel's old marks 32768 and 32769 read as 10000 and 1252); null
    // when no library here holds that set's own table: the caller says so rather than reading
    // the texts as another set.
    static const CodePageDecoder *Find(int codePage);

    QString Decode(QByteArrayView bytes) const;
    // The same, clearing *whole when the bytes are no text of the set: a byte it leaves undefined,
    // a lead byte without its trail, a sequence its table has no character for, bytes that are no
    // UTF-8 (Python's codecs, which xlrd decodes with, refuse each). Every sequence the table
    // defines is read.
    QString Decode(QByteArrayView bytes, bool *whole) const;
    // The text `bytes` hold; none when they are no text of the set (as Decode clears *whole).
    std::optional<QString> DecodeStrictly(QByteArrayView bytes) const;

    // The Windows code page it reads (10000 and 1252 for the old marks).
    int CodePage() const { return m_codePage; }

    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder &) = delete;
    CodePageDecoder &operator=(const CodePageDecoder &) = delete;

private:
    struct State;
    CodePageDecoder(int codePage, std::unique_ptr<State> state);
    // The decoder of `codePage` built from its library's table; null when no library holds it.
    static std::unique_ptr<CodePageDecoder> Made(int codePage);

    int m_codePage;
    std::unique_ptr<State> m_state;
};

// The text of a dBase or Paradox file: `codePage` as CodePageDecoder reads it, and 0 (no mark) or
// a number no library here knows as Windows-1250, the set of the Polish Windows those files
// were written on.
QString DecodeCodePage(const QByteArray &bytes, int codePage);

// The Windows code page that a FONT record's character set (Windows' charset number) means:
// nothing for ANSI (0), DEFAULT (1) and SYMBOL (2), which name no set of their own, for OEM
// (255), the DOS set of whatever machine wrote the file, and for a number Windows does not
// define.
std::optional<int> WindowsCodePageOfCharSet(int charSet);

} // namespace orv
