/*
 * Builds the text of FORM start tags and of form field markup from plain field structures, and
 * reads a FORM tag back into its fields. Optional attributes go through AttributeUnlessEmpty,
 * which drops empty ones and quotes the rest with QuotedAttributeValue. FormFieldsFromTag relies
 * on EditedTagValue for each value and on FormMethodIndex to map any METHOD onto an entry of
 * FormMethods.
 */
#include "tags/FormBuilders.h"

#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "tags/InlineTagBuilders.h"

#include <cmath>

namespace orv {

namespace {

// " NAME=\"text\"", or nothing for an empty text.
QString AttributeUnlessEmpty(const QString &name, const QString &text)
{
    if (text.isEmpty())
        return QString();
    // The leading blank lets callers append the result straight after a tag name or the previous
    // attribute.
    return u' ' + name + u'=' + QuotedAttributeValue(text);
}

QString InputStart(const QString &type)
{
    // The type is wrapped in Quote directly, not passed through QuotedAttributeValue.
    return QStringLiteral("<INPUT TYPE=") + Quote + type + Quote;
}

} // namespace

// ---- the form outline ----

QString FormTagOpen(const FormOutlineFields &fields)
{
    // ACTION and METHOD are written even when empty; only TARGET and ENCTYPE are dropped when
    // empty.
    QString tag = QStringLiteral("<FORM ACTION=") + QuotedAttributeValue(fields.Action);
    tag += QStringLiteral(" METHOD=") + QuotedAttributeValue(fields.Method);
    tag += AttributeUnlessEmpty(QStringLiteral("TARGET"), fields.Target);
    tag += AttributeUnlessEmpty(QStringLiteral("ENCTYPE"), fields.Enctype);
    return tag;
}

QString FormTag(const FormOutlineFields &fields)
{
    return FormTagOpen(fields) + u'>';
}

int FormMethodIndex(const QString &method)
{
    return method.toLower() == QStringLiteral("post") ? 1 : 0;
}

FormOutlineFields FormFieldsFromTag(const QString &tag)
{
    FormOutlineFields fields;
    fields.Action = EditedTagValue(tag, QStringLiteral("ACTION"));
    // FormMethodIndex yields only 0 or 1, so at() stays within the two entries of FormMethods. A
    // missing or unknown METHOD reads as GET.
    fields.Method = FormMethods.at(FormMethodIndex(EditedTagValue(tag, QStringLiteral("METHOD"))));
    fields.Target = EditedTagValue(tag, QStringLiteral("TARGET"));
    fields.Enctype = EditedTagValue(tag, QStringLiteral("ENCTYPE"));
    return fields;
}

// ---- form fields ----

const QStringList &FormElementCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Tekst \"Text\""),
        QStringLiteral("Hasło \"Password\""),
        QStringLiteral("Obszar tekstu \"TextArea\""),
        QStringLiteral("Opcja \"CheckBox\""),
        QStringLiteral("Opcja \"RadioButton\""),
        QStringLiteral("Wyślij \"Submit\""),
        QStringLiteral("Wyczyść \"Reset\""),
        QStringLiteral("Element ukryty \"Hidden\""),
        QStringLiteral("Rysunek zatwierdzający \"Image\""),
        QStringLiteral("Plik \"File\""),
        QStringLiteral("Lista"),
    };
    return captions;
}

FormElementKind FormElementKindFromText(const QString &text)
{
    bool ok = false;
    // Blanks around the number are allowed. For example, " 4 " gives Radio, while "11", "-1" or
    // "x" give Text.
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < 0 || number >= FormElementKindCount)
        return FormElementKind::Text;
    return static_cast<FormElementKind>(number);
}

int OptionRowCount(const QString &rows)
{
    // Per the rule in the header, "3.7" gives 3, "0.5" gives none, and "5000" gives MaxOptionRows.
    const double number = Val(rows);
    // NaN fails both comparisons and gives no rows as well.
    if (!(number >= 1))
        return 0;
    // Clamping before the cast keeps a huge value from overflowing int.
    if (number >= MaxOptionRows)
        return MaxOptionRows;
    return static_cast<int>(std::floor(number));
}

FormElementTexts FormElementMarkup(FormElementKind kind, const FormElementFields &fields)
{
    const QString name = AttributeUnlessEmpty(QStringLiteral("NAME"), fields.Name);
    const QString value = AttributeUnlessEmpty(QStringLiteral("VALUE"), fields.Value);
    const QString checked = fields.Checked ? QStringLiteral(" CHECKED") : QString();
    // Text, Password and File share this shape: NAME, VALUE, SIZE and MAXLENGTH, each only when
    // filled.
    const auto textInput = [&](const QString &type) {
        return InputStart(type) + name + value + AttributeUnlessEmpty(QStringLiteral("SIZE"), fields.Size) +
               AttributeUnlessEmpty(QStringLiteral("MAXLENGTH"), fields.MaxLength) + u'>';
    };
    switch (kind) {
    case FormElementKind::Text:
        return {textInput(QStringLiteral("TEXT")), QString()};
    case FormElementKind::Password:
        return {textInput(QStringLiteral("PASSWORD")), QString()};
    case FormElementKind::File:
        return {textInput(QStringLiteral("FILE")), QString()};
    case FormElementKind::TextArea:
        // For a text area, Size is written as ROWS and MaxLength as COLS. The end tag is returned
        // as Closing, the text that goes behind the selection.
        return {QStringLiteral("<TEXTAREA") + name + AttributeUnlessEmpty(QStringLiteral("ROWS"), fields.Size) +
                    AttributeUnlessEmpty(QStringLiteral("COLS"), fields.MaxLength) + u'>',
                QStringLiteral("</TEXTAREA>")};
    case FormElementKind::CheckBox:
        return {InputStart(QStringLiteral("CHECKBOX")) + name + value + checked + u'>', QString()};
    case FormElementKind::Radio:
        return {InputStart(QStringLiteral("RADIO")) + name + value + checked + u'>', QString()};
    case FormElementKind::Submit:
        return {InputStart(QStringLiteral("SUBMIT")) + name + value + u'>', QString()};
    case FormElementKind::Hidden:
        return {InputStart(QStringLiteral("HIDDEN")) + name + value + u'>', QString()};
    case FormElementKind::Reset:
        // Reset writes no NAME, only VALUE.
        return {InputStart(QStringLiteral("RESET")) + value + u'>', QString()};
    case FormElementKind::Image:
        return {InputStart(QStringLiteral("IMAGE")) + name + AttributeUnlessEmpty(QStringLiteral("SRC"), fields.Src) +
                    AttributeUnlessEmpty(QStringLiteral("ALIGN"), fields.Align) + u'>',
                QString()};
    case FormElementKind::List: {
        // SIZE is written from the raw text, while the row count comes from OptionRowCount. For
        // example, Size "3" gives three " <OPTION>" lines, each ending in NL.
        QString text = QStringLiteral("<SELECT") + name + AttributeUnlessEmpty(QStringLiteral("SIZE"), fields.Size) + u'>' + NL;
        const int rows = OptionRowCount(fields.Size);
        const QString row = QStringLiteral(" <OPTION>") + NL;
        // The extra 9 is the length of "</SELECT>".
        text.reserve(text.size() + rows * row.size() + 9);
        for (int i = 0; i < rows; ++i)
            text += row;
        text += QStringLiteral("</SELECT>");
        return {text, QString()};
    }
    }
    // Reached only for a value outside the enum; both texts are then empty.
    return {};
}

} // namespace orv
