#include "channels/ChannelTagEditors.h"

#include "channels/ChannelValueDialogs.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "editor/TagEditorIndex.h"
#include "platform/Prompts.h"
#include "tags/TagEditing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace orv {

namespace {

const QStringList TagEditorsValueNames = {QStringLiteral("VALUE")};

// The value of the attribute `name` (without case) as the user typed it: its quotes taken off
// and its references read ("&amp;" shows as "&"). The same reading decides which attributes the
// rebuilt tag keeps, so an attribute is either shown in the dialog or kept, never lost. A ">"
// inside a quoted value stays part of the value.
QString TagEditorsValueOf(const QString &tag, const QString &name)
{
    for (const TagAttribute &attribute : ParseTagAttributes(tag)) {
        if (attribute.Name.compare(name, Qt::CaseInsensitive) == 0)
            return XmlReferencesAsTyped(TagAttributeValue(attribute));
    }
    return QString();
}

QString TagEditorsWithoutLeadingBlanks(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

// The start tag at `tagPos` as the editor reads it. An element written to close itself loses
// its closing "/" here, so that an unquoted last value (VALUE=10/>) is read without it and the
// rebuilt tag, which writes its own "/>", does not close twice.
QString TagEditorsOldTag(const QString &tagText, qsizetype tagPos, bool closesItself)
{
    QString tag = StartTagInDocument(tagText, tagPos);
    if (closesItself) {
        while (tag.endsWith(u' '))
            tag.chop(1);
        if (tag.endsWith(u'/'))
            tag.chop(1);
    }
    return tag;
}

// How one editor shows its dialog and writes its element.
struct TagEditorsForm
{
    QString head;           // the rebuilt tag up to the answer
    QString tail;           // what follows the answer
    QStringList handled;    // the attributes the dialog writes
    bool closesItself = false;
    QString cancelMark;     // an answer that is a cancel besides ""
    // The answer is one typed value, written with its references here; otherwise it is the
    // attribute text the dialog built, its values already written so.
    bool answerIsValue = false;
};

// A whole editor: nothing without an editor window; otherwise the dialog is made with `entry`
// in DialogValue, filled from the start tag at `tagPos` by `fill(dialog, oldTag)`, shown, and
// the tag rewritten from its answer unless that is a cancel.
template<class Dialog, class Fill>
void TagEditorsRun(const QString &entry, const QString &tagText, qsizetype tagPos, const TagEditorsForm &form,
                   Fill fill)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = TagEditorsOldTag(tagText, tagPos, form.closesItself);
    DialogValue = entry;
    Dialog dialog(PromptParent());
    fill(dialog, oldTag);
    const QString answer = AskChannelValue(dialog);
    if (answer.isEmpty() || (!form.cancelMark.isEmpty() && answer == form.cancelMark))
        return;
    const QString written = form.answerIsValue ? XmlAttributeValue(TagEditorsWithoutLeadingBlanks(answer)) : answer;
    ReplaceStartTag(tagPos,
                    ChannelRebuiltTag(form.head, written, form.tail, oldTag, form.handled, form.closesItself));
}

// The value form: `<NAME VALUE="value"/>`.
TagEditorsForm TagEditorsValueForm(const QString &element)
{
    return {u'<' + element + QStringLiteral(" VALUE=") + Quote, Quote, TagEditorsValueNames, true, QString(), true};
}

// One value in the multi-edit dialog with its history list, caption and label.
void TagEditorsOneValue(const QString &element, const QString &history, const QString &caption, const QString &info,
                        const QString &tagText, qsizetype tagPos)
{
    TagEditorsRun<ChannelMultiEditDialog>(history, tagText, tagPos, TagEditorsValueForm(element),
                                          [&](ChannelMultiEditDialog &dialog, const QString &oldTag) {
                                              dialog.setWindowTitle(caption);
                                              dialog.Info->setText(info);
                                              dialog.Items->setEditText(TagEditorsValueOf(oldTag, QStringLiteral("value")));
                                          });
}

// A date in the date dialog, which reads the old value as its entry.
void TagEditorsDate(const QString &element, const QString &info, const QString &tagText, qsizetype tagPos)
{
    const QString oldTag = TagEditorsOldTag(tagText, tagPos, true);
    TagEditorsRun<ChannelDateDialog>(TagEditorsValueOf(oldTag, QStringLiteral("value")), tagText, tagPos,
                                     TagEditorsValueForm(element), [&](ChannelDateDialog &dialog, const QString &) {
                                         dialog.setWindowTitle(QStringLiteral("Edycja daty"));
                                         dialog.Info->setText(info);
                                     });
}

} // namespace

QString ChannelRebuiltTag(const QString &head, const QString &answer, const QString &tail, const QString &oldTag,
                          const QStringList &handled, bool closesItself)
{
    const QString value = TagEditorsWithoutLeadingBlanks(answer);
    const QString kept = UnhandledAttributes(oldTag, handled);
    QString rebuilt = head + value + tail;
    // Kept attributes bring their own blank.
    if (value.isEmpty() && tail.isEmpty() && !kept.isEmpty() && rebuilt.endsWith(u' '))
        rebuilt.chop(1);
    if (closesItself)
        return rebuilt + kept + QStringLiteral("/>");
    return RebuiltTag(rebuilt, oldTag, handled);
}

void EditChannelTag(QString &tagText, qsizetype &tagPos)
{
    const TagEditorsForm form{QStringLiteral("<CHANNEL "), QString(),
                              {QStringLiteral("BASE"), QStringLiteral("HREF"), QStringLiteral("LEVEL")}, false,
                              QStringLiteral("-1")};
    TagEditorsRun<ChannelChannelDialog>(EditModeMarker, tagText, tagPos, form,
                                        [](ChannelChannelDialog &dialog, const QString &oldTag) {
                                            dialog.Base->setText(TagEditorsValueOf(oldTag, QStringLiteral("BASE")));
                                            dialog.HREF->setText(TagEditorsValueOf(oldTag, QStringLiteral("HREF")));
                                            dialog.Level->setText(TagEditorsValueOf(oldTag, QStringLiteral("LEVEL")));
                                        });
}

void EditItemTag(QString &tagText, qsizetype &tagPos)
{
    const TagEditorsForm form{QStringLiteral("<ITEM "), QString(),
                              {QStringLiteral("HREF"), QStringLiteral("LASTMOD"), QStringLiteral("PRECACHE"),
                               QStringLiteral("LEVEL")},
                              false, QString()};
    TagEditorsRun<ChannelItemDialog>(EditModeMarker, tagText, tagPos, form,
                                     [](ChannelItemDialog &dialog, const QString &oldTag) {
                                         dialog.HREF->setEditText(TagEditorsValueOf(oldTag, QStringLiteral("href")));
                                         dialog.PreCache->setEditText(
                                             TagEditorsValueOf(oldTag, QStringLiteral("precache")).toUpper());
                                         dialog.Level->setText(TagEditorsValueOf(oldTag, QStringLiteral("level")).toUpper());
                                         dialog.ModDate->setText(
                                             TagEditorsValueOf(oldTag, QStringLiteral("lastmod")).toUpper());
                                     });
}

void EditLogoTag(QString &tagText, qsizetype &tagPos)
{
    const TagEditorsForm form{QStringLiteral("<LOGO "), QString(), {QStringLiteral("HREF"), QStringLiteral("STYLE")},
                              true, QString()};
    TagEditorsRun<ChannelLogoDialog>(QStringLiteral("Listy/CHLogo.lst"), tagText, tagPos, form,
                                     [](ChannelLogoDialog &dialog, const QString &oldTag) {
                                         dialog.Items->setEditText(TagEditorsValueOf(oldTag, QStringLiteral("href")));
                                         dialog.Typ->setEditText(TagEditorsValueOf(oldTag, QStringLiteral("style")));
                                     });
}

void EditLastModTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsDate(QStringLiteral("LASTMOD"), QStringLiteral("Data ostatniej modyfikacji:"), tagText, tagPos);
}

void EditStartDateTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsDate(QStringLiteral("STARTDATE"), QStringLiteral("Od kiedy obowiązuje uaktualnianie kanału:"), tagText,
                   tagPos);
}

void EditEndDateTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsDate(QStringLiteral("ENDDATE"), QStringLiteral("Do kiedy obowiązuje uaktualnianie kanału:"), tagText,
                   tagPos);
}

void EditPublicationDateTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsDate(QStringLiteral("PUBLICATIONDATE"), QStringLiteral("Data publikacji:"), tagText, tagPos);
}

void EditMinStorageTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsOneValue(QStringLiteral("MINSTORAGE"), QString(), QStringLiteral("Ilość potrzebnego miejsca"),
                       QStringLiteral("Ilość w KB"), tagText, tagPos);
}

void EditIntroUrlTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsOneValue(QStringLiteral("INTROURL"), QStringLiteral("Listy/CHCopyR.lst"),
                       QStringLiteral("Strona wprowadzająca w temat kanału"), QStringLiteral("Adres URL:"), tagText,
                       tagPos);
}

void EditCategoryNameTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsOneValue(QStringLiteral("CATEGORYNAME"), QStringLiteral("Listy/CHCat.lst"), QStringLiteral("Kategoria"),
                       QStringLiteral("Kategoria:"), tagText, tagPos);
}

void EditDescriptionTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsOneValue(QStringLiteral("DESCRIPTION"), QString(), QStringLiteral("Kategoria"),
                       QStringLiteral("Opis kategorii:"), tagText, tagPos);
}

void EditKeywordsTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsOneValue(QStringLiteral("KEYWORDS"), QStringLiteral("Listy/CHKey.lst"), QStringLiteral("Słowa kluczowe"),
                       QStringLiteral("Słowa kluczowe (rozdzielaj je przecinkiem)"), tagText, tagPos);
}

void EditAuthorTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsOneValue(QStringLiteral("AUTHOR"), QStringLiteral("Listy/CHAuthor.lst"), QStringLiteral("Autor"),
                       QStringLiteral("Autor:"), tagText, tagPos);
}

void EditPublisherTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsOneValue(QStringLiteral("PUBLISHER"), QStringLiteral("Listy/CHPub.lst"), QStringLiteral("Wydawca"),
                       QStringLiteral("Wydawca:"), tagText, tagPos);
}

void EditCopyrightTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsOneValue(QStringLiteral("COPYRIGHT"), QStringLiteral("Listy/CHCopyR.lst"),
                       QStringLiteral("Prawa autorskie"), QStringLiteral("Prawa autorskie:"), tagText, tagPos);
}

void EditChannelTitleTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsOneValue(QStringLiteral("TITLE"), QStringLiteral("Listy/CHTitle.lst"),
                       QStringLiteral("Edytuj tytuł kanału"), QStringLiteral("Tytuł kanału"), tagText, tagPos);
}

void EditAbstractTag(QString &tagText, qsizetype &tagPos)
{
    TagEditorsOneValue(QStringLiteral("ABSTRACT"), QString(), QStringLiteral("Edytuj opis kanału"),
                       QStringLiteral("Opis kanału"), tagText, tagPos);
}

void RegisterChannelTagEditors()
{
    const std::pair<const char *, TagEditor> editors[] = {
        {"<CHANNEL>", EditChannelTag},
        {"<LOGO>", EditLogoTag},
        {"<TITLE>", EditChannelTitleTag},
        {"<ABSTRACT>", EditAbstractTag},
        {"<AUTHOR>", EditAuthorTag},
        {"<PUBLISHER>", EditPublisherTag},
        {"<COPYRIGHT>", EditCopyrightTag},
        {"<KEYWORDS>", EditKeywordsTag},
        {"<CATEGORYNAME>", EditCategoryNameTag},
        {"<DESCRIPTION>", EditDescriptionTag},
        {"<INTROURL>", EditIntroUrlTag},
        {"<MINSTORAGE>", EditMinStorageTag},
        {"<LASTMOD>", EditLastModTag},
        {"<PUBLICATIONDATE>", EditPublicationDateTag},
        {"<ITEM>", EditItemTag},
        {"<STARTDATE>", EditStartDateTag},
        {"<ENDDATE>", EditEndDateTag},
    };
    for (const auto &[caption, editor] : editors)
        RegisterTagEditor(QString::fromLatin1(caption), editor);
}

} // namespace orv
