/*
 * Converts between EmbedFields and the text of an EMBED start tag, and tells which attributes that
 * tag handles. The MIDI test on the source decides both whether AUTOSTART and LOOP are written and
 * whether an old tag's copies of them are replaced or kept.
 */
#include "tags/EmbedTag.h"

#include "core/PathUtils.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "tags/ImageTag.h"
#include "tags/InlineTagBuilders.h"

namespace orv {

bool IsMidiSource(const QString &source)
{
    return GetFileExt(source) == u"mid";
}

// The list tells RebuiltTag what to drop from the old tag; for a non-MIDI source AUTOSTART and
// LOOP are not in it, so their old values stay.
QStringList EmbedHandledAttributes(const QString &source)
{
    QStringList handled = {QStringLiteral("SRC"), QStringLiteral("WIDTH"), QStringLiteral("HEIGHT"),
                           QStringLiteral("BORDER"), QStringLiteral("ALIGN")};
    if (IsMidiSource(source))
        handled << QStringLiteral("AUTOSTART") << QStringLiteral("LOOP");
    return handled;
}

// SRC is always written, quoted; the others are written bare and only when non-empty. Source
// a.mid, width 100, AutoStart on and Loop off give <EMBED SRC= with the quoted a.mid, then
// WIDTH=100 AUTOSTART=True LOOP=False, without the closing bracket.
QString EmbedTagOpen(const EmbedFields &fields)
{
    QString tag = QStringLiteral("<EMBED SRC=") + QuotedAttributeValue(fields.Source);
    const std::pair<const char *, const QString *> plain[] = {
        {" WIDTH=", &fields.Width}, {" HEIGHT=", &fields.Height},
        {" BORDER=", &fields.Border}, {" ALIGN=", &fields.Align},
    };
    for (const auto &[name, value] : plain) {
        if (!value->isEmpty())
            tag += QLatin1String(name) + BareAttributeValue(*value);
    }
    if (IsMidiSource(fields.Source)) {
        const auto word = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
        tag += QStringLiteral(" AUTOSTART=") + word(fields.AutoStart) + QStringLiteral(" LOOP=") + word(fields.Loop);
    }
    return tag;
}

QString EmbedTag(const EmbedFields &fields)
{
    // The bracket is left out of EmbedTagOpen, so that in the tag editor the kept attributes can
    // follow the rebuilt ones.
    return EmbedTagOpen(fields) + u'>';
}

EmbedFields EmbedFieldsFromTag(const QString &tag)
{
    const auto value = [&tag](const char *name) { return EditedTagValue(tag, QLatin1String(name)); };
    EmbedFields fields;
    fields.Source = value("SRC");
    fields.Width = value("WIDTH");
    fields.Height = value("HEIGHT");
    fields.Border = value("BORDER");
    fields.Align = PictureAlignFromTag(value("ALIGN"));
    fields.AutoStart = StrToBool(value("AUTOSTART"));
    fields.Loop = StrToBool(value("LOOP"));
    return fields;
}

} // namespace orv
