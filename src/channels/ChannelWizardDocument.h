#pragma once

#include "channels/ChannelWizard.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orv {

class CommandRegistry;

namespace cdf {

// What the channel wizard's boxes hold when it writes its document.
struct ChannelWizardValues
{
    QString Title;
    QString Abstract;
    QString IntroductionPage;
    QString LogoImage;
    QString IconImage;
    QString Base;
    QString StartFrom = QStringLiteral("(od teraz)");
    QString UntilEndOf = QStringLiteral("(nigdy)");
    QString CheckEvery;
    QString CheckEverySet;         // the chosen unit, "" when none was chosen
    QString DelayMin;
    QString DelayMax;
    QString DelaySet;
};

// The texts of the schedule boxes that stand for no start and no end date.
QString NoStartDateText();
QString NoEndDateText();

// The units of "Sprawdzaj co" and of the delays, in the order of their lists.
QStringList CheckEveryUnits();
QStringList DelayUnits();

// The page an item's title is read from: its path as listed, taken from the folder kept with it
// when it is relative.
QString ChannelItemPagePath(const ChannelWizardEntry &entry);

// The whole channel document, every line ending in CR LF, an XML document whatever the boxes
// hold: the typed values go into attributes and element texts with their "&", "<" (and in
// attributes '"') as references. A count or a delay without a unit takes the first unit of its
// list; the items follow in the order of `items`, each with its slot's options and the title of
// its page.
QString ChannelWizardDocumentText(const ChannelWizardValues &values, const ChannelWizardItems &items);

} // namespace cdf

// Opens a new untitled channel window ("BezTytułu.cdf" or the first free numbered name) with the
// channel toolbars, `document` inserted at its start as a change to be saved.
void OpenChannelDocumentWindow(const QString &document);

// Gives "Kreator kanałów informacyjnych" of the menu its command.
void InstallChannelWizardCommand(CommandRegistry &commands);

} // namespace orv
