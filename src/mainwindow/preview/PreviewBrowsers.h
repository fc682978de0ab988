#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace orv {

// Previews in a browser outside the program: the configured one, one the user picks from the
// list of browsers, or the system's default browser.

// What a browser is given to show: the program's one argument, and the address for the
// system's default browser.
struct BrowserTarget
{
    QString argument;
    QUrl address;
};

// The one way the program shows a page in a browser outside it. `browser` is as the settings
// name it: "domyślna" or "" for the system's default browser, which gets the target's address;
// else the program at that path, started with the target's argument as its one argument (never
// through a shell). `prepare` gives the target, or nothing when there is nothing to show (its
// error already told); it runs only once the browser is known to be there, so a preview writes
// no file for a browser that is missing. A program that does not
// exist, or cannot be started, gives "Nie mogę otworzyć przeglądarki".
void ShowInBrowser(const QString &browser, const std::function<std::optional<BrowserTarget>()> &prepare);

// True for the word that names the system's default browser ("domyślna", without regard to
// case) and for an empty setting.
bool IsDefaultBrowser(const QString &browser);

// Writes the preview file and shows the preview target in `browser`: the default browser for
// "domyślna" or "", else the program at that path, started with the target as its one
// argument (never through a shell). A program that does not exist, or cannot be started, gives
// "Nie mogę otworzyć przeglądarki", and then no file is deleted or written for a missing one.
void PreviewInGivenBrowser(const QString &browser);
// The same with the browser of the settings, [Browser] Current.
void PreviewInBrowser();
// The standard toolbar's "view" button.
void mn_htmlview_Click();

// A browser of the list as the list shows it: the file name without its last extension, in
// lower case with the first letter capital; "Domyślna" stays as it is.
QString BrowserDisplayName(const QString &item);
// The browsers of the settings, [Browser] Item1 .. Item<CountItem>, as stored ("" for a
// missing item).
QStringList ConfiguredBrowsers();

} // namespace orv
