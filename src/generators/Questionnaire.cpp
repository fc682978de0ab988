/*
 * Reads questionnaire definitions from INI text into a QuestionnaireDefinition and writes the HTML
 * form page for a list of elements. IniSections splits the text into lower-cased sections and
 * keys, keeping the first occurrence of each. ParseQuestionnaire then follows the Element<i> keys
 * of the [Form] section to per-element sections. It turns numbers into bytes with DefinitionByte
 * and counts the element keys past the limit. QuestionnairePage builds the page from string
 * pieces: a header, the form tag with optional hidden fields, one table row per element from
 * RowLines, and the button table.
 */
#include "generators/Questionnaire.h"

#include "core/AnsiText.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// The sections of an INI text, found as INIFile finds them: a section is the first line that
// reads "[name]" (name without regard to case) and runs up to the next line that starts with
// "["; a key is the text of a line before its first "=", its value the rest of the line; the
// first line of a key counts.
class IniSections
{
public:
    // The text is walked line by line. `current` points at the key table of the section being
    // read, or is null when lines are to be ignored: before any section, or after a bracket line
    // that opens no new section.
    explicit IniSections(const QString &text)
    {
        QHash<QString, QString> *current = nullptr;
        qsizetype pos = 0;
        const qsizetype size = text.size();
        while (pos < size) {
            qsizetype end = pos;
            while (end < size && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            const QStringView line = QStringView(text).mid(pos, end - pos);
            // Any line starting with "[" ends the current section. Only a line that also ends with
            // "]" names one, so "[Form" closes the section and starts none.
            if (line.startsWith(u'[')) {
                current = nullptr;
                if (line.size() >= 2 && line.endsWith(u']')) {
                    const QString name = line.mid(1, line.size() - 2).toString().toLower();
                    // A second header for a section already seen leaves `current` null. Its lines
                    // are skipped, so the first section of a name wins.
                    if (!m_sections.contains(name))
                        current = &m_sections[name];
                }
            } else if (current) {
                const qsizetype equals = line.indexOf(u'=');
                if (equals >= 0) {
                    const QString key = line.left(equals).toString().toLower();
                    // A later repeat of a key in the same section is ignored.
                    if (!current->contains(key))
                        current->insert(key, line.mid(equals + 1).toString());
                }
            }
            // One line break: CR LF, or a lone CR or LF.
            if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
                ++end;
            // Only the line-break characters are skipped, so an empty line between breaks is read
            // as an empty line.
            pos = end + 1;
        }
    }

    // Section and key are lower-cased here as they were when stored, so lookups ignore case. A
    // missing section or key gives an empty string.
    QString Value(const QString &section, const QString &key) const
    {
        const auto found = m_sections.constFind(section.toLower());
        if (found == m_sections.constEnd())
            return {};
        return found->value(key.toLower());
    }

    // The returned pointer points into m_sections and stays valid only while this object lives.
    const QHash<QString, QString> *Section(const QString &section) const
    {
        const auto found = m_sections.constFind(section.toLower());
        return found == m_sections.constEnd() ? nullptr : &*found;
    }

private:
    // Section name to its key table. Both levels are keyed by lower-case text.
    QHash<QString, QHash<QString, QString>> m_sections;
};

const QString FormSection = QStringLiteral("Form");
const QString ElementKey = QStringLiteral("Element");

// The number of an "Element<i>" key: i written in decimal without blanks or leading zeros.
std::optional<qint64> ElementNumber(const QString &lowerKey)
{
    // "element" has seven letters, so the digits start at index 7. At most 18 digits always fit a
    // qint64. A leading zero is refused, so "element12" gives 12 while "element012" and "element"
    // give nothing.
    if (!lowerKey.startsWith(QStringLiteral("element")))
        return std::nullopt;
    const QStringView digits = QStringView(lowerKey).mid(7);
    if (digits.isEmpty() || digits.size() > 18 || digits.front() == u'0')
        return std::nullopt;
    for (QChar ch : digits)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    return digits.toLongLong();
}

// Gives a leading blank, the name, "=" and the value as QuotedAttributeValue writes it, ready to
// append to a tag.
QString Attribute(const QString &name, const QString &value)
{
    return u' ' + name + u'=' + QuotedAttributeValue(value);
}

// One complete hidden input tag on its own line.
QString HiddenField(const QString &name, const QString &value)
{
    return QStringLiteral("<INPUT TYPE=") + Quote + QStringLiteral("HIDDEN") + Quote + Attribute(QStringLiteral("NAME"), name)
        + Attribute(QStringLiteral("VALUE"), value) + u'>' + NL;
}

QString Cell(const QString &content)
{
    return QStringLiteral("  <TD>") + content + QStringLiteral("</TD>") + NL;
}

// Every element row holds two cells. The order and content depend on the kind, and the numbers are
// written in decimal.
QString RowLines(const QuestionnaireElement &element)
{
    const QString n = NumToStr(element.Size);
    switch (element.Type) {
    case ElementType::Text:
    case ElementType::Password:
    case ElementType::Hidden: {
        // Indexed by Type, which is 0, 1 or 2 in this branch, matching Text, Password and Hidden.
        static const QString kinds[] = {QStringLiteral("TEXT"), QStringLiteral("PASSWORD"), QStringLiteral("HIDDEN")};
        return Cell(element.Label)
            + Cell(QStringLiteral("<INPUT TYPE=") + Quote + kinds[element.Type] + Quote
                   + Attribute(QStringLiteral("NAME"), element.Name) + Attribute(QStringLiteral("SIZE"), n)
                   + Attribute(QStringLiteral("MAXLENGTH"), NumToStr(element.MaxLength))
                   + Attribute(QStringLiteral("VALUE"), element.Value) + u'>');
    }
    // The value goes between the textarea tags on a line of its own, so this cell is written by
    // hand and not with Cell.
    case ElementType::TextBlock:
        return Cell(element.Label) + QStringLiteral("  <TD>") + QStringLiteral("<TEXTAREA ROWS=") + Quote
            + NumToStr(element.Rows) + Quote + Attribute(QStringLiteral("COLS"), NumToStr(element.Cols))
            + Attribute(QStringLiteral("NAME"), element.Name) + u'>' + NL + element.Value
            + QStringLiteral("   </TEXTAREA>") + NL + QStringLiteral("</TD>") + NL;
    // For switches the input comes first and the label second.
    case ElementType::CheckBox:
    case ElementType::Radio:
        return Cell(QStringLiteral("<INPUT TYPE=") + Quote
                    + (element.Type == ElementType::CheckBox ? QStringLiteral("CHECKBOX") : QStringLiteral("RADIO"))
                    + Quote + Attribute(QStringLiteral("NAME"), element.Name)
                    + Attribute(QStringLiteral("VALUE"), element.Value)
                    + (element.Checked ? QStringLiteral(" CHECKED") : QString()) + u'>')
            + Cell(element.Label);
    // The empty second cell keeps the label row at two cells like the others.
    case ElementType::Label:
        return QStringLiteral("  <TD><B>") + element.Label + QStringLiteral("</B></TD>") + NL + Cell(QString());
    default:
        // A kind the creator does not know: an empty row.
        return {};
    }
}

} // namespace

const QList<QString> &ElementTypeNames()
{
    static const QList<QString> names = {
        QStringLiteral("Pole Tekstowe"),          QStringLiteral("Pole Hasła"),
        QStringLiteral("Pole Ukryte"),            QStringLiteral("Blok Tekstu"),
        QStringLiteral("Przełącznik (CheckBox)"), QStringLiteral("Przełącznik (Radio)"),
        QStringLiteral("Etykieta"),
    };
    return names;
}

QString ElementLimitMessage()
{
    return QStringLiteral("Formularz ma już ") + NumToStr(MaxQuestionnaireElements)
        + QStringLiteral(" elementów. Nie moge wstawić więcej");
}

quint8 DefinitionByte(const QString &text)
{
    // A text with no leading number gives NaN here, and that reads as 0.
    const double value = Val(text);
    if (std::isnan(value))
        return 0;
    // Clamping happens in qint64 before the narrowing cast, so 300 becomes 255 and -1 becomes 0
    // instead of wrapping around.
    return static_cast<quint8>(std::clamp<qint64>(RoundHalfEven(value), 0, 255));
}

bool DefinitionBoolean(const QString &text)
{
    return text.toLower() == QStringLiteral("true");
}

QuestionnaireDefinition ParseQuestionnaire(const QString &text)
{
    const IniSections ini(text);
    QuestionnaireDefinition definition;
    // A definition with no Name key gets an empty name.
    definition.Name = ini.Value(FormSection, QStringLiteral("Name"));

    // Elements i = 1, 2, ... as long as i is not above the number given.
    const double declared = Val(ini.Value(FormSection, QStringLiteral("Elements")));
    // A NaN or a value below 1 gives no elements. A fraction is cut down, so "3.9" gives 3. The
    // cap at 9e18 keeps the conversion to qint64 in range.
    const qint64 count = declared >= 1 ? static_cast<qint64>(std::min(std::floor(declared), 9e18)) : 0;

    // At most MaxQuestionnaireElements elements are read. The rest are only counted below.
    const qint64 read = std::min<qint64>(count, MaxQuestionnaireElements);
    for (qint64 i = 1; i <= read; ++i) {
        // The section name comes from the key Element<i>, with i written in decimal.
        const QString section = ini.Value(FormSection, ElementKey + NumToStr(i));
        QuestionnaireElement element;
        element.InUse = true;
        // Only the listed keys are read. Lookups use the lower-cased names the section table
        // stores.
        if (const QHash<QString, QString> *keys = ini.Section(section)) {
            element.Label = keys->value(QStringLiteral("label"));
            element.Type = DefinitionByte(keys->value(QStringLiteral("type")));
            element.Checked = DefinitionBoolean(keys->value(QStringLiteral("checked")));
            element.MaxLength = DefinitionByte(keys->value(QStringLiteral("maxlength")));
            element.Size = DefinitionByte(keys->value(QStringLiteral("size")));
            element.Name = keys->value(QStringLiteral("name"));
            element.Value = keys->value(QStringLiteral("value"));
            element.Rows = DefinitionByte(keys->value(QStringLiteral("rows")));
            element.Cols = DefinitionByte(keys->value(QStringLiteral("cols")));
        }
        definition.Elements.append(element);
    }

    // Only keys actually present in [Form] are counted, and each key once. For example, with
    // Elements=150 and keys Element101 to Element120, Dropped is 20, while Element151 is not
    // counted because it lies above the declared number.
    if (count > MaxQuestionnaireElements) {
        if (const QHash<QString, QString> *form = ini.Section(FormSection)) {
            for (auto it = form->constBegin(); it != form->constEnd(); ++it) {
                const std::optional<qint64> number = ElementNumber(it.key());
                if (number && *number > MaxQuestionnaireElements && *number <= count)
                    ++definition.Dropped;
            }
        }
    }
    return definition;
}

QuestionnaireDefinition ReadQuestionnaire(const QString &path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    // A file that cannot be read gives empty text, which parses to a definition with no name and
    // no elements.
    return ParseQuestionnaire(bytes ? DecodeAnsi(*bytes) : QString());
}

QString FormMailAddress()
{
    return QStringLiteral("http://www.example.com/cgi-bin/MailForm.cgi");
}

QString DefaultRedirectAddress()
{
    return QStringLiteral("http://www.example.com/orvan/index.html");
}

QString DefaultFormSubject()
{
    return QStringLiteral("Formularz ankiety");
}

QString QuestionnairePage(const QList<QuestionnaireElement> &elements, const QuestionnaireDelivery &delivery)
{
    QString page = QStringLiteral("<HTML>") + NL + QStringLiteral("<HEAD>") + NL
        + QStringLiteral("<TITLE>Moja ankieta</TITLE>") + NL + QStringLiteral("</HEAD>") + NL + QStringLiteral("<BODY>") + NL
        + QStringLiteral("<H1 ALIGN=CENTER><FONT COLOR=") + Quote + QStringLiteral("#FF0000") + Quote
        + QStringLiteral(">Moja ankieta</FONT></H1>") + NL + QStringLiteral("<HR SIZE=2>") + NL + QStringLiteral("<BR>") + NL
        + QStringLiteral("<BR>") + NL;

    // Without the setup the ACTION attribute is still written, with an empty value.
    const QString action = delivery.MakeSetup ? FormMailAddress() : QString();
    page += QStringLiteral("<FORM METHOD=") + Quote + QStringLiteral("POST") + Quote + Attribute(QStringLiteral("ACTION"), action)
        + Attribute(QStringLiteral("NAME"), QStringLiteral("Formularz1")) + u'>' + NL;
    if (delivery.MakeSetup) {
        // The hidden fields come in this fixed order, each on its own line, inside the form and
        // before the element table.
        page += HiddenField(QStringLiteral("recipient"), delivery.Recipient);
        page += HiddenField(QStringLiteral("redirect"), delivery.Redirect);
        page += HiddenField(QStringLiteral("env_report"), QStringLiteral("REMOTE_HOST,HTTP_USER_AGENT"));
        page += HiddenField(QStringLiteral("subiect"), delivery.Subject);
    }

    page += QStringLiteral("<TABLE>") + NL;
    // Elements are written in the order given, including any whose Type is not a known kind. Those
    // get a row with no cells.
    for (const QuestionnaireElement &element : elements)
        page += QStringLiteral(" <TR>") + NL + RowLines(element) + QStringLiteral(" </TR>") + NL;

    const QString buttonTag = QStringLiteral("<INPUT TYPE=") + Quote;
    // The send and reset buttons sit in a second table after a rule line, and the page closes the
    // form, body and document.
    page += QStringLiteral("</TABLE>") + NL + QStringLiteral("<HR>") + NL + QStringLiteral("<TABLE>") + NL
        + QStringLiteral(" <TR>") + NL
        + Cell(buttonTag + QStringLiteral("SUBMIT") + Quote + Attribute(QStringLiteral("VALUE"), QStringLiteral("Wyślij")) + u'>')
        + Cell(buttonTag + QStringLiteral("RESET") + Quote + Attribute(QStringLiteral("VALUE"), QStringLiteral("Wyczyść")) + u'>')
        + QStringLiteral(" </TR>") + NL + QStringLiteral("</TABLE>") + NL + QStringLiteral("</FORM>") + NL
        + QStringLiteral("</BODY>") + NL + QStringLiteral("</HTML>") + NL;
    return page;
}

} // namespace orv
