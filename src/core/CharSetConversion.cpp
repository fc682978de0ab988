/*
 * Turns a document's file bytes into the editor's text and back. Reading picks its codec in this
 * order: a UTF-16 mark, then a declaration found in the bytes, then well-formed multi-byte UTF-8,
 * and otherwise Windows-1250. DecodeInDeclaredSet does the reading for both DecodeDocument, which
 * also turns references to national letters into characters, and DecodePage, which leaves them as
 * written. EncodeDocument resolves the declared name again through ResolveDocumentSet, so saving
 * picks the same set that opening chose. Nothing here keeps state, and status texts go only to the
 * caller's progress function.
 */
#include "core/CharSetConversion.h"

#include "core/AnsiText.h"

#include "platform/Cp1250.h"

#include <QByteArrayView>

#include <vector>

namespace orv {

namespace {

const QString kUtf8 = QStringLiteral("utf-8");

// The one mark of the menu "Znaki narodowe" that a declared set gets.
CharSetChecks ChecksOf(const detail::DocumentSet &set)
{
    // Exactly one mark is set. Plain is tested before the kind, so a name that is only resembled
    // as Windows-1250 (such as "windows-1251") gets the Windows-1250 mark. CP852, user-defined and
    // system sets all fall through to "Inne...".
    CharSetChecks checks;
    if (set.way == detail::DocumentWay::Plain)
        checks.Win1250 = true;
    else if (set.way == detail::DocumentWay::Utf8)
        checks.Unicode = true;
    else if (set.kind == detail::SetKind::Iso88592)
        checks.Iso88592 = true;
    else if (set.kind == detail::SetKind::Ascii)
        checks.Ascii = true;
    else
        checks.Other = true;
    return checks;
}

// A system set has no CharSets.Def record, so it borrows the editor's own letters. Any other set
// uses its record's usable slots, and an empty record gives no slots.
std::vector<detail::NationalSlot> NationalsOf(const detail::DocumentSet &set)
{
    if (set.way == detail::DocumentWay::System)
        return detail::SystemNationals();
    return detail::NationalSlotsOf(set.record);
}

} // namespace

namespace {

// The bytes of a page read in the set it declares, else as UTF-8 where they are well-formed
// UTF-8, else as Windows-1250. `readNationals`: the references to the set's national letters are
// read too, the older ones in the code of the set included, as opening a document reads them.
DecodedDocument DecodeInDeclaredSet(const QByteArray &bytes, bool readNationals, const ConversionProgress &progress)
{
    DecodedDocument decoded;
    // This default stays as the result for a page without a declaration that is not UTF-8, and for
    // a Plain declaration.
    decoded.charSet = detail::kWin1250;

    // The mark decides before any declaration, as for a browser; a declaration could not even
    // be found in the bytes of UTF-16, whose ASCII letters each stand beside a zero byte.
    if (const Utf16Order order = Utf16MarkOf(bytes); order != Utf16Order::None) {
        decoded.charSet = Utf16SetName(order);
        decoded.checks.Unicode = true;
        decoded.text = DecodeUtf16Exact(bytes, order, &decoded.invalidBytes);
        return decoded;
    }

    const detail::Declaration declaration = detail::FindDeclaration(QByteArrayView(bytes));
    if (!declaration.found) {
        // Pure ASCII bytes fail this test, and Windows-1250 reads them identically anyway.
        if (IsMultiByteUtf8(bytes)) {
            decoded.charSet = kUtf8;
            decoded.checks.Unicode = true;
            decoded.text = detail::DecodeUnicode(bytes, &decoded.invalidBytes, progress);
        } else {
            decoded.text = DecodeCp1250(bytes);
        }
        return decoded;
    }
    const QString &cs = declaration.charSet;
    const detail::DocumentSet set = detail::ResolveDocumentSet(cs);
    // A Plain set leaves `declared` empty and charSet as "Win1250": the text is saved back as
    // Windows-1250.
    if (set.way == detail::DocumentWay::Plain) {
        decoded.checks = ChecksOf(set);
        decoded.text = DecodeCp1250(bytes);
        return decoded;
    }

    decoded.declared = cs;
    decoded.checks = ChecksOf(set);

    switch (set.way) {
    case detail::DocumentWay::Utf8:
        decoded.text = detail::DecodeUnicode(bytes, &decoded.invalidBytes, progress);
        return decoded;
    case detail::DocumentWay::NoSet:
        // No record resembles the declaration (it names no set): Windows-1250, and no set
        // whose references could be read.
        decoded.charSet.clear();
        decoded.text = DecodeCp1250(bytes);
        return decoded;
    default:
        break;
    }
    // A system set keeps the declared name because iconv knows it by that name; a table set keeps
    // its record's name.
    decoded.charSet = set.way == detail::DocumentWay::System ? cs : set.record;
    decoded.text = detail::DecodeSet(bytes, set.table, detail::kWin1250, &decoded.invalidBytes, progress);
    if (!readNationals)
        return decoded;
    int references = 0;
    // References are read only after the bytes are decoded, since they are ASCII in every set.
    decoded.text = detail::ReadReferences(decoded.text, NationalsOf(set), &references, progress);
    decoded.referencesRead = references > 0;
    return decoded;
}

} // namespace

DecodedDocument DecodeDocument(const QByteArray &bytes, const ConversionProgress &progress)
{
    return DecodeInDeclaredSet(bytes, true, progress);
}

QString DecodePage(const QByteArray &bytes)
{
    return DecodeInDeclaredSet(bytes, false, {}).text;
}

QString ReadPageFile(const QString &path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    // A missing or unreadable file gives an empty optional, and therefore an empty string.
    return bytes ? DecodePage(*bytes) : QString();
}

QString Utf16SetName(Utf16Order order)
{
    switch (order) {
    case Utf16Order::LittleEndian: return QStringLiteral("UTF-16LE");
    case Utf16Order::BigEndian: return QStringLiteral("UTF-16BE");
    case Utf16Order::None: break;
    }
    return QString();
}

Utf16Order Utf16OrderOfSet(const QString &readIn)
{
    // Compared without case, so the declared "utf-16le" still matches "UTF-16LE".
    for (const Utf16Order order : {Utf16Order::LittleEndian, Utf16Order::BigEndian})
        if (readIn.compare(Utf16SetName(order), Qt::CaseInsensitive) == 0)
            return order;
    return Utf16Order::None;
}

bool NamesUtf16(const QString &declared)
{
    // Only hyphens are removed, so "utf-16be" becomes "utf16be". Upper-case input does not match,
    // because the name must already be cleaned.
    const QString name = QString(declared).remove(u'-');
    return name == u"utf16" || name == u"utf16le" || name == u"utf16be";
}

CharSetChecks CharSetChecksFor(const QString &declared, const QString &readIn)
{
    // A document read as UTF-16 gets only the Unicode mark, whatever its text declares.
    if (Utf16OrderOfSet(readIn) != Utf16Order::None) {
        CharSetChecks checks;
        checks.Unicode = true;
        return checks;
    }
    if (!declared.isEmpty())
        return ChecksOf(detail::ResolveDocumentSet(declared));
    CharSetChecks checks;
    // Without a declaration, a page is either UTF-8 or Windows-1250 read by default. The latter
    // gets "Inne...", not the Windows-1250 mark.
    if (readIn.compare(kUtf8, Qt::CaseInsensitive) == 0)
        checks.Unicode = true;
    else
        checks.Other = true;
    return checks;
}

SavedText EncodeDocument(const QString &text, const QString &declared, bool symbols, const ConversionProgress &progress)
{
    SavedText saved;
    saved.charSet = detail::kWin1250;
    // An empty declaration and the editor's own name "win1250" are not resolved, so saving looks
    // up no record for them.
    const detail::DocumentSet set = declared.isEmpty() || declared == u"win1250" ? detail::DocumentSet {} : detail::ResolveDocumentSet(declared);
    if (set.way == detail::DocumentWay::Utf8) {
        saved.charSet = kUtf8;
        saved.bytes = detail::EncodeUnicode(text, &saved.referencesWritten, progress);
        return saved;
    }
    // These sets are written as exact Windows-1250, so escaped invalid bytes return as the same
    // bytes, and charSet stays "Win1250".
    if (set.way == detail::DocumentWay::NoSet || (set.way == detail::DocumentWay::Plain && set.record.isEmpty())) {
        saved.bytes = detail::EncodeWin1250Exact(text, &saved.referencesWritten);
        return saved;
    }
    const bool system = set.way == detail::DocumentWay::System;
    saved.charSet = system ? declared : set.record;
    // References are written before encoding, so national letters no longer reach the table
    // conversion as characters.
    const QString source = symbols ? detail::WriteReferences(text, NationalsOf(set), progress) : text;
    // A Plain set with a record, for example one chosen for "windows-1251", still encodes through
    // the Windows-1250 table.
    const QString table = set.way == detail::DocumentWay::Plain ? detail::kWin1250 : set.table;
    saved.bytes = detail::EncodeSet(source, detail::kWin1250, table, &saved.referencesWritten, progress);
    return saved;
}

SavedText EncodeUtf16Document(const QString &text, Utf16Order order)
{
    SavedText saved;
    saved.charSet = Utf16SetName(order);
    saved.bytes = EncodeUtf16Exact(text, order);
    return saved;
}

} // namespace orv
