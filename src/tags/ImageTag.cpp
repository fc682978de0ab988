/*
 * Converts between ImageFields and the text of an IMG tag. ImageTagOpen writes SRC, ALT and USEMAP
 * quoted and the remaining attributes bare, in a fixed order. ImageFieldsFromTag reads each
 * attribute through EditedTagValue and passes ALIGN through PictureAlignFromTag, so that the
 * dialog's list can select it. MeasurePicture takes the width and height from a chosen file.
 */
#include "tags/ImageTag.h"

#include "core/PathUtils.h"
#include "core/PictureFiles.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "tags/InlineTagBuilders.h"

namespace orv {

// Examples: "middle" returns the entry "MIDDLE", while "center" matches no entry and is returned
// as "center".
QString PictureAlignFromTag(const QString &value)
{
    if (value.isEmpty())
        return QString();
    for (const QString &entry : PictureAlignEntries) {
        if (!entry.isEmpty() && entry.compare(value, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return value;
}

// Examples: "map1" becomes "#map1"; "#map1" and an empty name are returned unchanged.
QString UseMapWithHash(const QString &useMap)
{
    if (useMap.isEmpty() || useMap.startsWith(u'#'))
        return useMap;
    return u'#' + useMap;
}

QString ImageTagOpen(const ImageFields &fields)
{
    // SRC is always written, even when the source is empty.
    QString tag = QStringLiteral("<IMG SRC=") + QuotedAttributeValue(fields.Source);
    if (!fields.Alt.isEmpty())
        tag += QStringLiteral(" ALT=") + QuotedAttributeValue(fields.Alt);
    if (!fields.UseMap.isEmpty())
        tag += QStringLiteral(" USEMAP=") + QuotedAttributeValue(UseMapWithHash(fields.UseMap));
    // The order of this table fixes the order of these attributes in the tag.
    const std::pair<const char *, const QString *> plain[] = {
        {" WIDTH=", &fields.Width},   {" HEIGHT=", &fields.Height}, {" BORDER=", &fields.Border},
        {" VSPACE=", &fields.VSpace}, {" HSPACE=", &fields.HSpace}, {" ALIGN=", &fields.Align},
    };
    for (const auto &[name, value] : plain) {
        if (!value->isEmpty())
            tag += QLatin1String(name) + BareAttributeValue(*value);
    }
    if (fields.IsMap)
        tag += QStringLiteral(" ISMAP");
    return tag;
}

QString ImageTag(const ImageFields &fields)
{
    return ImageTagOpen(fields) + u'>';
}

ImageFields ImageFieldsFromTag(const QString &tag)
{
    const auto value = [&tag](const char *name) { return EditedTagValue(tag, QLatin1String(name)); };
    ImageFields fields;
    fields.Source = value("SRC");
    fields.Alt = value("ALT");
    fields.UseMap = value("USEMAP");
    fields.Width = value("WIDTH");
    fields.Height = value("HEIGHT");
    fields.Border = value("BORDER");
    fields.VSpace = value("VSPACE");
    fields.HSpace = value("HSPACE");
    fields.Align = PictureAlignFromTag(value("ALIGN"));
    // Written bare, or as ISMAP="ismap" in the XML style: both set the flag.
    const QString isMap = value("ISMAP");
    // A bare ISMAP comes back from EditedTagValue as "true".
    fields.IsMap = StrToBool(isMap) || isMap.compare(QLatin1String("ismap"), Qt::CaseInsensitive) == 0;
    return fields;
}

bool MeasurePicture(const QString &path, QString &width, QString &height)
{
    // A picture of another kind is not measured and gives zeros.
    const PictureInfo info = PictureInfoOf(path);
    // Both sides must be above 0, so a size that was only partly read counts as not measured.
    if (info.Width <= 0 || info.Height <= 0)
        return false;
    width = QString::number(info.Width);
    height = QString::number(info.Height);
    return true;
}

} // namespace orv
