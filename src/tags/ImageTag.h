#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The text of an IMG tag built from what the picture dialog holds, and the reading of an
// existing IMG tag that fills the dialog. Plain functions: nothing here touches a widget or a
// document.

// The alignments of the picture and embed dialogs, each written into the tag as it stands. The
// empty first entry writes no ALIGN, so that a tag without one is rebuilt without one.
inline const QStringList PictureAlignEntries = {
    QString(),
    QStringLiteral("TOP"),
    QStringLiteral("MIDDLE"),
    QStringLiteral("BOTTOM"),
    QStringLiteral("RIGHT"),
    QStringLiteral("LEFT"),
    QStringLiteral("TEXTOP"),
    QStringLiteral("BASELINE"),
    QStringLiteral("ABSMIDDLE"),
    QStringLiteral("ABSBOTTOM"),
};
// The entry a freshly loaded dialog shows.
inline const QString DefaultPictureAlign = QStringLiteral("TOP");

// The alignment an ALIGN value read from a tag selects: the entry that equals it without regard
// to case, "" for a missing value, and any other value as it was written, so that an alignment
// the list lacks goes back into the tag unchanged.
QString PictureAlignFromTag(const QString &value);

struct ImageFields
{
    QString Source;
    QString Alt;
    QString UseMap;
    QString Width;
    QString Height;
    QString Border;
    QString VSpace;
    QString HSpace;
    QString Align;      // written as it stands; empty writes no ALIGN
    bool IsMap = false;
};

// The attributes the picture dialog writes (all others of an edited tag are kept).
inline const QStringList ImageHandledAttributes = {
    QStringLiteral("SRC"),    QStringLiteral("ALT"),    QStringLiteral("USEMAP"), QStringLiteral("WIDTH"),
    QStringLiteral("HEIGHT"), QStringLiteral("BORDER"), QStringLiteral("VSPACE"), QStringLiteral("HSPACE"),
    QStringLiteral("ALIGN"),  QStringLiteral("ISMAP"),
};

// A map name as the tag needs it: with "#" in front unless it is empty or has one already.
QString UseMapWithHash(const QString &useMap);

// "<IMG SRC=\"…\"" and the attributes ALT, USEMAP (quoted), WIDTH, HEIGHT, BORDER, VSPACE,
// HSPACE, ALIGN (unquoted) and ISMAP in this order, each only when its field holds something;
// without the closing ">". Texts go in as typed, apart from the "#" of the map name.
QString ImageTagOpen(const ImageFields &fields);
// The whole tag.
QString ImageTag(const ImageFields &fields);
// The dialog's fields for an existing tag: every field from the tag's own value, empty (or
// unchecked) for an attribute it lacks.
ImageFields ImageFieldsFromTag(const QString &tag);

// The size the dialog takes from a chosen picture file: a GIF or JPEG file (by the extension
// of its file name, without regard to case) measured to a width and height both above 0.
// False, and `width` and `height` untouched, for any other file and for a size that could not
// be read, so that the fields keep what they held.
bool MeasurePicture(const QString &path, QString &width, QString &height);

} // namespace orv
