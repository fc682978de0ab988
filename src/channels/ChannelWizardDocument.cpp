/*
 * Turns the wizard's values and items into channel-document text and opens that text in a new
 * window. ChannelWizardDocumentText writes, in order, the XML declaration, the CHANNEL start tag
 * with its link, title, abstract and optional logo and icon, a SCHEDULE block, one ITEM block per
 * entry from WizardDocItemBlock, and the closing CHANNEL tag. Every line goes through
 * WizardDocLine, which indents two spaces per level and ends the line with CR LF. The placeholder
 * texts and unit lists are defined here and used by the dialog too, so both sides compare against
 * the same strings.
 */
#include "channels/ChannelWizardDocument.h"

#include "channels/ChannelElements.h"
#include "channels/ChannelWizardDialog.h"
#include "core/Commands.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/MainWindowServices.h"
#include "editor/TEditor.h"

#include <QDir>

namespace orv::cdf {

namespace {

const QString WizardDocNewLine = QStringLiteral("\r\n");

// One line of the document: its indentation, the text and CR LF.
QString WizardDocLine(int level, const QString &text)
{
    // Level 2 with "<A>" gives "    <A>\r\n".
    return QString(level * 2, QLatin1Char(' ')) + text + WizardDocNewLine;
}

// `<NAME>text</NAME>` on one line, `text` already fit for an element's text.
QString WizardDocTextElement(const QString &name, const QString &text)
{
    return StartTag(name) + text + EndTag(name);
}

// A unit element of the schedule, its number quoted; without a chosen unit the list's first.
QString WizardDocUnitLine(const QString &name, const QString &unit, const QStringList &units, const QString &number)
{
    // An empty unit, which is what the dialog gives when no unit was picked, falls back to the
    // list's first entry: "DAY" for both lists.
    const QString unitName = unit.isEmpty() ? units.constFirst() : unit;
    // The unit name becomes the attribute's name and the typed number its value, so minutes give
    // MIN="number".
    return WizardDocLine(2, EmptyElement(name, Attribute(unitName, number)).Opening);
}

QString WizardDocUsageLine(const QString &value)
{
    // A USAGE element with a VALUE attribute, closed on the same line.
    return WizardDocLine(2, PlainPair(QStringLiteral("USAGE"), Attribute(QStringLiteral("VALUE"), value)).Opening
                                + EndTag(QStringLiteral("USAGE")));
}

QString WizardDocItemBlock(const ChannelWizardEntry &entry, const ChannelItemSlot &slot)
{
    QString preCache;
    // PageCache indices follow the dialog's list: 0 writes YES, 1 writes NO, and any other value,
    // such as 2 ("Domyślnie"), writes no PRECACHE attribute.
    if (slot.PageCache == 0)
        preCache = Attribute(QStringLiteral("PRECACHE"), QStringLiteral("YES"));
    else if (slot.PageCache == 1)
        preCache = Attribute(QStringLiteral("PRECACHE"), QStringLiteral("NO"));

    QString block = WizardDocLine(1, StartTag(QStringLiteral("ITEM"), Attribute(QStringLiteral("HREF"), entry.Path) + preCache));
    block += WizardDocLine(2, LinkElement(entry.Path).Opening + EndTag(QStringLiteral("A")));
    // The title is the page's HTML text: the references it holds are kept, not escaped twice.
    block += WizardDocLine(2, WizardDocTextElement(QStringLiteral("TITLE"),
                                                   HtmlTextAsXmlText(GetHtmlTitle(ChannelItemPagePath(entry)))));
    block += WizardDocLine(2, WizardDocTextElement(QStringLiteral("ABSTRACT"), EscapeHtmlText(TrimFixed(slot.Abstract))));
    // A hidden item gets only USAGE NONE; its usage checkboxes are ignored even when they are
    // checked.
    if (slot.Hidden) {
        block += WizardDocUsageLine(QStringLiteral("NONE"));
    } else {
        if (slot.UsageChannel)
            block += WizardDocUsageLine(QStringLiteral("CHANNEL"));
        if (slot.UsageDeskTop) {
            // The desktop usage is the only one with children: WIDTH and HEIGHT, taken from the
            // slot's sizes.
            block += WizardDocLine(2, StartTag(QStringLiteral("USAGE"),
                                               Attribute(QStringLiteral("VALUE"), QStringLiteral("DESKTOPCOMPONENT"))));
            block += WizardDocLine(3, ValueElement(QStringLiteral("WIDTH"), NumToStr(slot.UsageWidth)).Opening);
            block += WizardDocLine(3, ValueElement(QStringLiteral("HEIGHT"), NumToStr(slot.UsageHeight)).Opening);
            block += WizardDocLine(2, EndTag(QStringLiteral("USAGE")));
        }
        if (slot.UsageEmailNotify)
            block += WizardDocUsageLine(QStringLiteral("EMAIL"));
        if (slot.UsageScreenSaver)
            block += WizardDocUsageLine(QStringLiteral("SCREENSAVER"));
    }
    block += WizardDocLine(1, EndTag(QStringLiteral("ITEM")));
    return block;
}

} // namespace

QString NoStartDateText()
{
    // The dialog and the schedule compare against these exact strings: a box holding one of them
    // gets no STARTDATE or ENDDATE attribute.
    return QStringLiteral("(od teraz)");
}

QString NoEndDateText()
{
    return QStringLiteral("(nigdy)");
}

// The first entry is the unit used when none is chosen; the dialog's list shows the units in this
// same order.
QStringList CheckEveryUnits()
{
    return {QStringLiteral("DAY"), QStringLiteral("HOUR"), QStringLiteral("MIN")};
}

QStringList DelayUnits()
{
    return {QStringLiteral("DAY"), QStringLiteral("MIN"), QStringLiteral("HOUR")};
}

QString ChannelItemPagePath(const ChannelWizardEntry &entry)
{
    // Without a folder the path is used as listed. With a folder, QDir::filePath joins a relative
    // path to it and returns an absolute path unchanged.
    if (entry.Folder.isEmpty())
        return entry.Path;
    return QDir(entry.Folder).filePath(entry.Path);
}

QString ChannelWizardDocumentText(const ChannelWizardValues &values, const ChannelWizardItems &items)
{
    // An XML declaration is only one in lower case: "<?XML" would be a processing instruction
    // that no XML reader accepts.
    QString text = WizardDocLine(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\" ?>"));
    text += WizardDocLine(0, StartTag(QStringLiteral("CHANNEL"), Attribute(QStringLiteral("HREF"), values.IntroductionPage)
                                                                    + Attribute(QStringLiteral("BASE"), values.Base)));
    text += WizardDocLine(1, LinkElement(values.IntroductionPage).Opening + EndTag(QStringLiteral("A")));
    text += WizardDocLine(1, WizardDocTextElement(QStringLiteral("TITLE"), EscapeHtmlText(values.Title)));
    text += WizardDocLine(1, WizardDocTextElement(QStringLiteral("ABSTRACT"), EscapeHtmlText(values.Abstract)));
    if (!values.LogoImage.isEmpty())
        text += WizardDocLine(1, LogoElement(LogoAttributes(values.LogoImage, QStringLiteral("IMAGE"))).Opening);
    if (!values.IconImage.isEmpty())
        text += WizardDocLine(1, LogoElement(LogoAttributes(values.IconImage, QStringLiteral("ICON"))).Opening);

    QString schedule;
    // Only the placeholder text means no date; any other text is written into the attribute as
    // typed.
    if (values.StartFrom != NoStartDateText())
        schedule += Attribute(QStringLiteral("STARTDATE"), values.StartFrom);
    if (values.UntilEndOf != NoEndDateText())
        schedule += Attribute(QStringLiteral("ENDDATE"), values.UntilEndOf);
    // SCHEDULE is always written, even with no attributes and no children.
    text += WizardDocLine(1, StartTag(QStringLiteral("SCHEDULE"), schedule));
    if (!values.CheckEvery.isEmpty())
        text += WizardDocUnitLine(QStringLiteral("INTERVALTIME"), values.CheckEverySet, CheckEveryUnits(), values.CheckEvery);
    // Both delay bounds share the one DelaySet unit.
    if (!values.DelayMin.isEmpty())
        text += WizardDocUnitLine(QStringLiteral("EARLIESTTIME"), values.DelaySet, DelayUnits(), values.DelayMin);
    if (!values.DelayMax.isEmpty())
        text += WizardDocUnitLine(QStringLiteral("LATESTTIME"), values.DelaySet, DelayUnits(), values.DelayMax);
    text += WizardDocLine(1, EndTag(QStringLiteral("SCHEDULE")));

    // Items come in the entries' order, each paired with its options through the slot number it
    // names.
    for (const ChannelWizardEntry &entry : items.Entries())
        text += WizardDocItemBlock(entry, items.Slot(entry.Slot));
    text += WizardDocLine(0, EndTag(QStringLiteral("CHANNEL")));
    return text;
}

} // namespace orv::cdf

namespace orv {

void OpenChannelDocumentWindow(const QString &document)
{
    CreateNewDocumentWindow(GetUntitledCdfName(), QStringLiteral("cdf"));
    // The to-be-saved flag is set only when a current editor exists.
    if (TEditor *window = CurEditor.data())
        window->NeedToBeSaved = QStringLiteral("True");
    SetCdfMode();
    // The whole document goes in through InsertTag with an empty second part.
    InsertTag(document, QString());
}

void InstallChannelWizardCommand(CommandRegistry &commands)
{
    // The menu name "mn_channelwizard" is bound to the wizard command; the action passed in is not
    // used.
    commands.SetMenuHandler(QStringLiteral("mn_channelwizard"), [](QAction *) { mn_channelwizard_Click(); });
}

} // namespace orv
