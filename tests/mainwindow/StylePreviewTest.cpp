// A shipped style put into a page as a STYLE attribute and as a SPAN, seen in the internal
// preview as a browser applies it.

#include "mainwindow/InternalBrowser.h"
#include "mainwindow/Preview.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/OrvanServices.h"
#include "mainwindow/PreviewFile.h"
#include "platform/FormRegistry.h"
#include "styles/StyleInsertTypeDialog.h"
#include "styles/StyleInsertion.h"

#include "../editor/EditorWindowFixture.h"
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

template <class Condition>
bool WaitFor(Condition done, int milliseconds = 30000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

class StylePreviewTest : public ::testing::Test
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
        m_orvan = std::make_unique<Orvan>();
        m_orvan->show();
        preview = m_orvan->Services()->Preview();
        ASSERT_NE(preview, nullptr);
    }

    void TearDown() override
    {
        for (QWidget *form : FormRegistry::Forms())
            if (auto *editor = qobject_cast<TEditor *>(form))
                editor->EditedText->SetTextModified(false);
        m_orvan.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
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
        return WaitFor([&] { return RunScript(script) == u"true"; });
    }

    QString RunScript(const QString &script)
    {
        QVariant result;
        bool done = false;
        preview->Browser()->RunJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        WaitFor([&] { return done; }, 10000);
        return result.toString();
    }

    QString Computed(const QString &selector, const QString &property)
    {
        return RunScript(QStringLiteral("getComputedStyle(document.querySelector('%1')).%2").arg(selector, property));
    }

    std::unique_ptr<Orvan> m_orvan;
    PreviewController *preview = nullptr;

private:
    orvtest::TempFolder m_work;
};

} // namespace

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
