#include "core/CharSetConversion.h"

#include "platform/Cp1250.h"

#include <QByteArrayView>

#include <vector>

namespace orv {

using namespace detail;

namespace {

const QString kUtf8 = QStringLiteral("utf-8");

// The one mark of the menu "Znaki narodowe" that a declared set gets.
CharSetChecks ChecksOf(const DocumentSet &set)
{
    CharSetChecks checks;
    if (set.way == DocumentWay::Plain)
        checks.Win1250 = true;
    else if (set.way == DocumentWay::Utf8)
        checks.Unicode = true;
    else if (set.kind == SetKind::Iso88592)
        checks.Iso88592 = true;
    else if (set.kind == SetKind::Ascii)
        checks.Ascii = true;
    else
        checks.Other = true;
    return checks;
}

std::vector<NationalSlot> NationalsOf(const DocumentSet &set)
{
    if (set.way == DocumentWay::System)
        return SystemNationals();
    return NationalSlotsOf(set.record);
}

} // namespace

DecodedDocument DecodeDocument(const QByteArray &bytes, const ConversionProgress &progress)
{
    DecodedDocument decoded;
    decoded.charSet = kWin1250;

    const Declaration declaration = FindDeclaration(QByteArrayView(bytes));
    if (!declaration.found) {
        if (IsMultiByteUtf8(bytes)) {
            decoded.charSet = kUtf8;
            decoded.checks.Unicode = true;
            decoded.text = DecodeUnicode(bytes, &decoded.invalidBytes, progress);
        } else {
            decoded.text = DecodeCp1250(bytes);
        }
        return decoded;
    }
    const QString &cs = declaration.charSet;
    const DocumentSet set = ResolveDocumentSet(cs);
    if (set.way == DocumentWay::Plain) {
        decoded.checks = ChecksOf(set);
        decoded.text = DecodeCp1250(bytes);
        return decoded;
    }

    decoded.declared = cs;
    decoded.checks = ChecksOf(set);

    switch (set.way) {
    case DocumentWay::Utf8:
        decoded.text = DecodeUnicode(bytes, &decoded.invalidBytes, progress);
        return decoded;
    case DocumentWay::NoSet:
        // No record resembles the declaration (it names no set): Windows-1250, and no set
        // whose references could be read.
        decoded.charSet.clear();
        decoded.text = DecodeCp1250(bytes);
        return decoded;
    default:
        break;
    }
    decoded.charSet = set.way == DocumentWay::System ? cs : set.record;
    decoded.text = DecodeSet(bytes, set.table, kWin1250, &decoded.invalidBytes, progress);
    int references = 0;
    decoded.text = ReadReferences(decoded.text, NationalsOf(set), &references, progress);
    decoded.referencesRead = references > 0;
    return decoded;
}

CharSetChecks CharSetChecksFor(const QString &declared, const QString &readIn)
{
    if (!declared.isEmpty())
        return ChecksOf(ResolveDocumentSet(declared));
    CharSetChecks checks;
    if (readIn.compare(kUtf8, Qt::CaseInsensitive) == 0)
        checks.Unicode = true;
    else
        checks.Other = true;
    return checks;
}

SavedText EncodeDocument(const QString &text, const QString &declared, bool symbols, const ConversionProgress &progress)
{
    SavedText saved;
    saved.charSet = kWin1250;
    const DocumentSet set = declared.isEmpty() || declared == u"win1250" ? DocumentSet {} : ResolveDocumentSet(declared);
    if (set.way == DocumentWay::Utf8) {
        saved.charSet = kUtf8;
        saved.bytes = EncodeUnicode(text, &saved.referencesWritten, progress);
        return saved;
    }
    if (set.way == DocumentWay::NoSet || (set.way == DocumentWay::Plain && set.record.isEmpty())) {
        saved.bytes = EncodeWin1250Exact(text, &saved.referencesWritten);
        return saved;
    }
    const bool system = set.way == DocumentWay::System;
    saved.charSet = system ? declared : set.record;
    const QString source = symbols ? WriteReferences(text, NationalsOf(set), progress) : text;
    const QString table = set.way == DocumentWay::Plain ? kWin1250 : set.table;
    saved.bytes = EncodeSet(source, kWin1250, table, &saved.referencesWritten, progress);
    return saved;
}

} // namespace orv
