// A shipped style put into a page as a STYLE attribute and as a SPAN, seen in the internal
// preview as a browser applies it.

#include "mainwindow/preview/InternalBrowser.h"
#include "mainwindow/preview/Preview.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/OrvanServices.h"
#include "mainwindow/preview/PreviewFile.h"
#include "platform/FormRegistry.h"
#include "styles/StyleInsertTypeDialog.h"
#include "styles/StyleInsertion.h"

#include "EditorWindowFixture.h"
#include "PreviewFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

class StylePreviewTest : public orvtest::PreviewWindowTest
{
protected:
    void SetUp() override
    {
        Activated = true;
        MainIni.Init(m_work.File(QStringLiteral("Orvanta.ini")));
        ForgetOwnPreviewFile();
        ProgramDir = QStringLiteral(ORV_SOURCE_DATA_DIR "/");
        QDir().mkpath(m_work.File(QStringLiteral("strona")));
        SetCurrentFolder(m_work.File(QStringLiteral("strona/")));
        ShowWindow();
    }

    // Inserts a shipped style in the form chosen in "Znacznik stylu".
    static void InsertShipped(const QString &name, int form)
    {
        ASSERT_TRUE(orvtest::DriveModal<StyleInsertTypeDialog>(
            [&] { InsertStyleFileAsk(StyleFilePath(name)); },
            [form](StyleInsertTypeDialog &dialog) {
                dialog.typ[form]->click();
                dialog.Command2->click();
            }));
    }

    // Runs the internal preview command (F5) and waits until the page shows the element
    // `selector`.
    bool PreviewInternallyAndWait(const QString &selector)
    {
        QAction *item = m_orvan->MenuBar()->Action(QStringLiteral("mn_internal_view"));
        if (!item)
            return false;
        item->trigger();
        if (!preview->Browser())
            return false;
        const QString script = QStringLiteral("String(document.querySelector('%1') !== null)").arg(selector);
        return orvtest::WaitFor([&] { return RunScript(script) == u"true"; }, 30000);
    }

    QString RunScript(const QString &script) { return ScriptValue(script, 10000).toString(); }

    QString Computed(const QString &selector, const QString &property)
    {
        return RunScript(QStringLiteral("getComputedStyle(document.querySelector('%1')).%2").arg(selector, property));
    }
};

TEST_F(StylePreviewTest, ShippedStylesAreAppliedAsAttributeAndAsSpan)
{
    CreateNewDocumentWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurText);
    OrvEditor &text = *CurText;
    const QString page = QStringLiteral("<HTML><BODY>\r\n<P >Akapit</P>\r\n</BODY></HTML>");
    text.SetText(page);

    // The version 1.5 sample as a STYLE attribute, the caret inside the typed <P> tag.
    text.SetSelStart(page.indexOf(QStringLiteral("<P ")) + 3);
    InsertShipped(QStringLiteral("Naglowek"), 2);
    ASSERT_TRUE(text.Text().contains(QStringLiteral("<P STYLE=\"font-family: Verdana,Arial;")));

    // The old-set sample as a SPAN, with text typed into it.
    text.SetSelStart(text.Text().indexOf(QStringLiteral("</BODY>")));
    InsertShipped(QStringLiteral("Notatka"), 1);
    text.SetSelStart(text.Text().indexOf(QStringLiteral("\r\n</SPAN>")));
    text.SetSelText(QStringLiteral("Notka"));

    ASSERT_TRUE(PreviewInternallyAndWait(QStringLiteral("span")));
    EXPECT_EQ(Computed(QStringLiteral("p"), QStringLiteral("fontWeight")), QStringLiteral("700"));
    EXPECT_EQ(Computed(QStringLiteral("p"), QStringLiteral("color")), QStringLiteral("rgb(0, 0, 128)"));
    EXPECT_EQ(Computed(QStringLiteral("p"), QStringLiteral("textAlign")), QStringLiteral("center"));
    EXPECT_EQ(Computed(QStringLiteral("span"), QStringLiteral("fontStyle")), QStringLiteral("italic"));
    EXPECT_EQ(Computed(QStringLiteral("span"), QStringLiteral("color")), QStringLiteral("rgb(51, 51, 51)"));
    EXPECT_EQ(RunScript(QStringLiteral("document.querySelector('span').textContent.trim()")), QStringLiteral("Notka"));
}

} // namespace
