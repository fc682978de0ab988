#include "channels/ChannelInserters.h"

#include "channels/ChannelElements.h"
#include "channels/ChannelValueDialogs.h"
#include "core/SharedState.h"
#include "editor/InsertTag.h"
#include "platform/Prompts.h"

#include <QLabel>

namespace orv {

namespace {

using InserterBuild = cdf::ChannelTexts (*)(const QString &name, const QString &value);

// Inserts what the answer of a value dialog makes; an empty answer (a cancel, or an empty value
// confirmed) inserts nothing. One undo takes the element away again, wrapping pair and all.
void InserterInsertAnswer(const QString &answer, const cdf::ChannelTexts &texts)
{
    if (answer.isEmpty())
        return;
    InsertTagAsOneStep(texts.Opening, texts.Closing);
}

// The commands of one kind of value dialog: `entry` goes into DialogValue before the dialog is
// made (the history list of the multi-edit dialog, nothing for the others); the caller's
// caption and label Info are set before it is shown; its answer becomes the element `name`.
template<class Dialog>
void InserterAskAndInsert(const QString &entry, const QString &caption, const QString &info, const QString &name,
                          InserterBuild build)
{
    DialogValue = entry;
    Dialog dialog(PromptParent());
    dialog.setWindowTitle(caption);
    dialog.Info->setText(info);
    const QString answer = AskChannelValue(dialog);
    InserterInsertAnswer(answer, build(name, answer));
}

cdf::ChannelTexts InserterLink(const QString &, const QString &href)
{
    return cdf::LinkElement(href);
}

void InserterValueElement(const QString &history, const QString &caption, const QString &info, const QString &name)
{
    InserterAskAndInsert<ChannelMultiEditDialog>(history, caption, info, name, cdf::ValueElement);
}

void InserterDateElement(const QString &info, const QString &name)
{
    InserterAskAndInsert<ChannelDateDialog>(QString(), QStringLiteral("Edycja daty"), info, name, cdf::ValueElement);
}

void InserterTimeElement(const QString &caption, const QString &info, const QString &name)
{
    InserterAskAndInsert<ChannelTimeDialog>(QString(), caption, info, name, cdf::UnitElement);
}

} // namespace

void InsertChannelLogo()
{
    // The logo dialog keeps its own history (the same list) and reads no entry value.
    DialogValue = QStringLiteral("Listy/CHLogo.lst");
    ChannelLogoDialog dialog(PromptParent());
    const QString answer = AskChannelValue(dialog);
    InserterInsertAnswer(answer, cdf::LogoElement(answer));
}

void InsertChannelItem()
{
    // Always a new item: the dialog offers PRECACHE="YES" only when it opens with nothing.
    DialogValue.clear();
    ChannelItemDialog dialog(PromptParent());
    const QString answer = AskChannelValue(dialog);
    InserterInsertAnswer(answer, cdf::ItemElement(answer));
}

void InsertChannelLastMod()
{
    InserterDateElement(QStringLiteral("Data ostatniej modyfikacji:"), QStringLiteral("LASTMOD"));
}

void InsertChannelIntervalTime()
{
    InserterTimeElement(QStringLiteral("Opóźnienie"), QStringLiteral("Co jaki czas uaktualniać kanał:"),
                        QStringLiteral("INTERVALTIME"));
}

void InsertChannelEarliestTime()
{
    InserterTimeElement(QStringLiteral("W którym momencie uaktualniać"),
                        QStringLiteral("Po której godzinie, minucie ... itp"), QStringLiteral("EARLIESTTIME"));
}

void InsertChannelLatestTime()
{
    InserterTimeElement(QStringLiteral("W którym momencie uaktualniać"),
                        QStringLiteral("Przed którą godziną, minutą ... itp"), QStringLiteral("LATESTTIME"));
}

void InsertChannelPublicationDate()
{
    InserterDateElement(QStringLiteral("Data publikacji:"), QStringLiteral("PUBLICATIONDATE"));
}

void InsertChannelIntroUrl()
{
    InserterValueElement(QStringLiteral("Listy/CHCopyR.lst"), QStringLiteral("Strona wprowadzająca w temat kanału"),
                         QStringLiteral("Adres URL:"), QStringLiteral("INTROURL"));
}

void InsertChannelLink()
{
    InserterAskAndInsert<ChannelMultiEditDialog>(QStringLiteral("Listy/HREF.lst"), QStringLiteral("Połączenie"),
                                                 QStringLiteral("Adres URL:"), QStringLiteral("A"), InserterLink);
}

void InsertChannelMinStorage()
{
    InserterValueElement(QString(), QStringLiteral("Ilość potrzebnego miejsca"), QStringLiteral("Ilość w KB"),
                         QStringLiteral("MINSTORAGE"));
}

void InsertChannelCopyright()
{
    InserterValueElement(QStringLiteral("Listy/CHCopyR.lst"), QStringLiteral("Prawa autorskie"),
                         QStringLiteral("Prawa autorskie:"), QStringLiteral("COPYRIGHT"));
}

void InsertChannelKeywords()
{
    InserterValueElement(QStringLiteral("Listy/CHKey.lst"), QStringLiteral("Słowa kluczowe"),
                         QStringLiteral("Słowa kluczowe (rozdzielaj je przecinkiem):"), QStringLiteral("KEYWORDS"));
}

void InsertChannelCategoryName()
{
    InserterValueElement(QStringLiteral("Listy/CHCat.lst"), QStringLiteral("Kategoria"), QStringLiteral("Kategoria:"),
                         QStringLiteral("CATEGORYNAME"));
}

void InsertChannelDescription()
{
    InserterValueElement(QString(), QStringLiteral("Kategoria"), QStringLiteral("Opis kategorii:"),
                         QStringLiteral("DESCRIPTION"));
}

void InsertChannelCategory()
{
    InserterValueElement(QStringLiteral("Listy/CHCat.lst"), QStringLiteral("Kategoria"), QStringLiteral("Kategoria:"),
                         QStringLiteral("CATEGORY"));
}

void InsertChannelAuthor()
{
    InserterValueElement(QStringLiteral("Listy/CHAuthor.lst"), QStringLiteral("Autor"), QStringLiteral("Autor:"),
                         QStringLiteral("AUTHOR"));
}

void InsertChannelPublisher()
{
    InserterValueElement(QStringLiteral("Listy/CHPub.lst"), QStringLiteral("Wydawca"), QStringLiteral("Wydawca:"),
                         QStringLiteral("PUBLISHER"));
}

void ShowChannelChannel()
{
    // Made with nothing in DialogValue, the dialog inserts the CHANNEL element itself on OK.
    DialogValue.clear();
    ChannelChannelDialog dialog(PromptParent());
    AskChannelValue(dialog);
}

} // namespace orv
