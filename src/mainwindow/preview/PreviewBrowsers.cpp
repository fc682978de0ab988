/*
 * Sends a page to a browser outside the program. ShowInBrowser chooses between the system's
 * default browser and a program path, and calls the caller's prepare step only when a browser is
 * there to receive it. PreviewInGivenBrowser supplies a prepare step that writes the preview file,
 * and PreviewInBrowser takes the browser from the settings. BrowserDisplayName and
 * ConfiguredBrowsers give the names the browser list shows.
 */
#include "mainwindow/preview/PreviewBrowsers.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "mainwindow/preview/PreviewFile.h"
#include "mainwindow/settings/SettingsValues.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace orv {

bool IsDefaultBrowser(const QString &browser)
{
    return browser.isEmpty() || browser.compare(QStringLiteral("domyślna"), Qt::CaseInsensitive) == 0;
}

void ShowInBrowser(const QString &browser, const std::function<std::optional<BrowserTarget>()> &prepare)
{
    if (IsDefaultBrowser(browser)) {
        // A system without a default browser says so rather than doing nothing.
        if (const std::optional<BrowserTarget> target = prepare(); target && !QDesktopServices::openUrl(target->address))
            ShowError(QStringLiteral("Nie mogę otworzyć przeglądarki"));
        return;
    }
    // isFile is false both for a missing path and for a folder, so neither one reaches prepare.
    if (!QFileInfo(browser).isFile()) {
        ShowError(QStringLiteral("Nie mogę otworzyć przeglądarki"));
        return;
    }
    const std::optional<BrowserTarget> target = prepare();
    if (!target)
        return;
    // The target is one argument however many blanks it holds; no shell reads it.
    if (!QProcess::startDetached(browser, {target->argument}))
        ShowError(QStringLiteral("Nie mogę otworzyć przeglądarki"));
}

void PreviewInGivenBrowser(const QString &browser)
{
    ShowInBrowser(browser, []() -> std::optional<BrowserTarget> {
        // A failed write with no fixed file to show instead ends the preview here, before any
        // browser is started.
        if (!PreparePreviewTarget())
            return std::nullopt;
        return BrowserTarget{PreviewTarget(), PreviewTargetUrl()};
    });
}

void PreviewInBrowser()
{
    PreviewInGivenBrowser(MainIni.GetSubItemValue(QStringLiteral("Browser"), QStringLiteral("Current")));
}

void mn_htmlview_Click()
{
    PreviewInBrowser();
}

QString BrowserDisplayName(const QString &item)
{
    // Both separators are searched, so Windows and Unix paths work; with neither, slash is -1 and
    // mid(0) keeps the whole text. Example: "C:\Tools\MyView.EXE" gives "MyView.EXE", then
    // "MyView", "myview", "Myview".
    const qsizetype slash = std::max(item.lastIndexOf(u'\\'), item.lastIndexOf(u'/'));
    QString name = item.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    name = name.toLower();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

QStringList ConfiguredBrowsers()
{
    return StoredBrowsers(MainIni);
}

} // namespace orv
