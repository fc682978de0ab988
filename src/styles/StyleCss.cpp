#include "styles/StyleCss.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "styles/StyleFile.h"

namespace orv {

namespace {

// The declarations of a version 1.5 style after the font family list, in the order they are
// written, which is not the file's: colours and background before the text keys, font-size
// after font-weight, margins, paddings and border widths top, right, bottom, left.
struct Declaration
{
    const char *property;
    bool hasUnit;
};

constexpr Declaration Declarations15[] = {
    {"font-style", false},         {"font-variant", false},          {"font-weight", false},
    {"font-size", true},           {"color", false},                 {"background-color", false},
    {"background-image", false},   {"background-repeat", false},     {"background-attachment", false},
    {"background-position", false}, {"letter-spacing", true},        {"text-decoration", false},
    {"vertical-align", false},     {"text-transform", false},        {"text-align", false},
    {"text-indent", true},         {"line-height", true},            {"margin-top", true},
    {"margin-right", true},        {"margin-bottom", true},          {"margin-left", true},
    {"padding-top", true},         {"padding-right", true},          {"padding-bottom", true},
    {"padding-left", true},        {"border-top-width", true},       {"border-right-width", true},
    {"border-bottom-width", true}, {"border-left-width", true},       {"border-color", false},
    {"border-style", false},       {"display", false},               {"list-style-type", false},
};

// A family as a browser knows it: the font list names a family that several foundries make with
// the foundry in brackets after it ("C059 [UKWN]"), which no browser would find.
QString BrowserFontFamily(const QString &family)
{
    if (!family.endsWith(u']'))
        return family;
    const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
    if (open <= 0 || family.left(open).trimmed().isEmpty())
        return family;
    return family.left(open);
}

QString Css15(const Style15 &style)
{
    QString css;
    // Names are joined as stored: no blanks, and a missing name leaves an empty place.
    if (!style.fontFamilies.isEmpty()) {
        QStringList families;
        for (const QString &family : style.fontFamilies)
            families << BrowserFontFamily(family);
        css += QStringLiteral("font-family: ") + families.join(u',') + u';';
    }
    for (const Declaration &declaration : Declarations15) {
        const QString property = QString::fromLatin1(declaration.property);
        const QString value = style.Value(property);
        if (value.isEmpty())
            continue;
        if (property == u"background-image")
            css += QStringLiteral("background-image: url(") + value + QStringLiteral(");");
        else
            css += property + QStringLiteral(": ") + value
                + (declaration.hasUnit ? style.Value(property + QStringLiteral("-j")) : QString()) + u';';
    }
    return css;
}

// The picture's link as seen from the active document (from the current folder when no editor
// window is open). A picture that is not on disk, or an address, keeps its name: only its
// separators become "/".
QString PictureLink(const QString &value)
{
    // A path from an old file may be written with backslashes.
    const QString picture = QString(value).replace(u'\\', u'/');
    const QString link = !CurEditor.isNull() ? MakeRelativePath(picture) : MakeRelativePathFrom(picture, QString());
    if (GetFileName(link).isEmpty() && !GetFileName(picture).isEmpty())
        return picture;
    return link;
}

QString CssOld(const StyleOld &style)
{
    QString css = QStringLiteral("font-family: ") + BrowserFontFamily(style.fontFamily) + u';';
    const auto add = [&](const char *property, const QString &value, const QString &unit = QString()) {
        if (!value.isEmpty())
            css += QString::fromLatin1(property) + QStringLiteral(": ") + value + unit + u';';
    };
    add("font-weight", style.fontWeight.value_or(QString()));
    add("font-style", style.fontStyle.value_or(QString()));
    add("font-size", style.fontSize, style.fontSizeType);
    add("line-height", style.leading, style.leadingType);
    add("text-decoration", style.decoration.value_or(QString()));
    add("text-align", style.textAlign);
    add("text-indent", style.textIndent, style.textIndentType);
    add("margin-left", style.leftMargin, style.leftMarginType);
    add("margin-right", style.rightMargin, style.rightMarginType);
    css += QStringLiteral(" color: #") + StyleOldColorHex(style.color) + u';';
    if (style.backGroundPicture.isEmpty())
        css += QStringLiteral(" background: #") + StyleOldColorHex(style.backGround) + u';';
    else
        css += QStringLiteral(" background: URL(") + PictureLink(style.backGroundPicture) + QStringLiteral(");");
    return css;
}

// The CSS of a style file read with `read` as the key set `keySet`; a file that does not read
// gives no CSS and the reason in the error.
template <typename Style>
StyleCssResult StyleCssWith(const QString &path, StyleKeySet keySet,
                            bool (*read)(const QString &, Style *, QString *), QString (*css)(const Style &))
{
    StyleCssResult result;
    result.keySet = keySet;
    Style style;
    result.ok = read(path, &style, &result.error);
    if (result.ok)
        result.css = css(style);
    return result;
}

} // namespace

QString StyleFilePath(const QString &name)
{
    return WithSlash(ProgramDir) + QStringLiteral("STYLE/") + name + QStringLiteral(".stl");
}

StyleCssResult StyleCss15FromFile(const QString &path)
{
    return StyleCssWith<Style15>(path, StyleKeySet::Version15, ReadStyle15, Css15);
}

StyleCssResult StyleCssOldFromFile(const QString &path)
{
    return StyleCssWith<StyleOld>(path, StyleKeySet::Old, ReadStyleOld, CssOld);
}

StyleCssResult StyleCssFromFile(const QString &path)
{
    StyleCssResult result;
    if (!CanReadStyleFile(path, &result.error)) {
        result.ok = false;
        return result;
    }
    return StyleKeySetOf(path) == StyleKeySet::Version15 ? StyleCss15FromFile(path) : StyleCssOldFromFile(path);
}

QString GetStyle15Css(const QString &name)
{
    const StyleCssResult result = StyleCss15FromFile(StyleFilePath(name));
    return result.ok ? result.css : QString();
}

QString GetStyleOldCss(const QString &name)
{
    const StyleCssResult result = StyleCssOldFromFile(StyleFilePath(name));
    return result.ok ? result.css : QString();
}

} // namespace orv
