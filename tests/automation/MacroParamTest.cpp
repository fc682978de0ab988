// "Parametry makra": the key of a macro read from its key file.

#include "automation/MacroParam.h"

#include "core/SharedState.h"
#include "platform/FormRegistry.h"

#include "DialogButtons.h"
#include "MacroFolderFixture.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orv;
using orvtest::U;

namespace {

class MacroParamTest : public orvtest::MacroFolderTest
{
protected:
    void WriteKeyFile(const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(m_program.Write(QStringLiteral("MAKRO/") + name + QStringLiteral(".ini"), bytes));
    }

    static QString Selected(const MacroParam &form)
    {
        const QList<QListWidgetItem *> items = form.Znak->selectedItems();
        return items.isEmpty() ? QStringLiteral("<none>") : items.constFirst()->text();
    }
};

TEST_F(MacroParamTest, TheFormHasItsCaptionListBoxesAndButtons)
{
    MacroParam form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Parametry makra"));
    EXPECT_EQ(form.Znak->objectName(), QStringLiteral("Znak"));
    EXPECT_EQ(form.Shift->text(), QStringLiteral("Shift"));
    EXPECT_EQ(form.Ctrl->text(), QStringLiteral("Ctrl"));
    EXPECT_EQ(form.Alt->text(), QStringLiteral("Alt"));
    EXPECT_EQ(form.Command2->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(form.Command1->text(), QStringLiteral("&Anuluj"));
    ASSERT_EQ(form.Znak->count(), 36);
    EXPECT_EQ(form.Znak->item(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(form.Znak->item(25)->text(), QStringLiteral("Z"));
    EXPECT_EQ(form.Znak->item(26)->text(), QStringLiteral("0"));
    EXPECT_EQ(form.Znak->item(35)->text(), QStringLiteral("9"));
}

// Showing the form reads the key file of the macro its Tag names: the modifier boxes by the bits
// of Shift, the list entry by the character code.
TEST_F(MacroParamTest, ShowingTheFormReadsTheKeyFile)
{
    struct Case
    {
        const char *what;
        QByteArray file;
        const char *selected;
        bool shift, ctrl, alt;
    };
    const Case cases[] = {
        {"B with Ctrl+Shift", "[Global]\r\nKeyCode=66\r\nShift=3\r\n", "B", true, true, false},
        {"7 with Alt, keys in other case", "[GLOBAL]\r\nshift=4\r\nkeycode=55\r\n", "7", false, false, true},
        {"all three", "[Global]\r\nKeyCode=90\r\nShift=7\r\n", "Z", true, true, true},
        {"no Shift key", "[Global]\r\nKeyCode=65\r\n", "A", false, false, false},
        {"a code no entry has", "[Global]\r\nKeyCode=112\r\nShift=2\r\n", "<none>", false, true, false},
        {"not numbers", "[Global]\r\nKeyCode=abc\r\nShift=x\r\n", "<none>", false, false, false},
        {"another section", "[Inne]\r\nKeyCode=66\r\nShift=1\r\n", "<none>", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteKeyFile(U("Pogrubienie"), c.file);
        MacroParam form;
        FormRegistry::SetTag(&form, U("Pogrubienie"));
        // What an earlier showing left is replaced.
        form.Shift->setChecked(!c.shift);
        form.Znak->setCurrentRow(3);
        form.show();
        EXPECT_EQ(Selected(form), QString::fromLatin1(c.selected));
        EXPECT_EQ(form.Shift->isChecked(), c.shift);
        EXPECT_EQ(form.Ctrl->isChecked(), c.ctrl);
        EXPECT_EQ(form.Alt->isChecked(), c.alt);
        // "&Ok" and a click in the list change nothing and leave the form open.
        Ok(form);
        form.znak_Click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Selected(form), QString::fromLatin1(c.selected));
        Cancel(form);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(MacroFiles(), QStringList({"Pogrubienie.ini"}));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// A macro without a key file shows no key, and the file is not made by reading it; nor is a name
// that would lead out of the macro folder read.
TEST_F(MacroParamTest, AMissingKeyFileIsNotMade)
{
    for (const QString &name : {QStringLiteral("brak"), QStringLiteral("../brak"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        MacroParam form;
        FormRegistry::SetTag(&form, name);
        form.show();
        EXPECT_EQ(Selected(form), QStringLiteral("<none>"));
        EXPECT_FALSE(form.Shift->isChecked() || form.Ctrl->isChecked() || form.Alt->isChecked());
        form.close();
    }
    EXPECT_FALSE(QFileInfo::exists(MacroPath(QStringLiteral("brak"), QStringLiteral(".ini"))));
    EXPECT_TRUE(MacroFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_program.File(QStringLiteral("brak.ini"))));

    // Outside the macro folder a key file is never read.
    ASSERT_TRUE(m_program.Write(QStringLiteral("zewn.ini"), "[Global]\r\nKeyCode=66\r\nShift=1\r\n"));
    EXPECT_EQ(ReadMacroKeyFile(QStringLiteral("../zewn")).KeyCode, 0);
    EXPECT_EQ(ReadMacroKeyFile(QStringLiteral("../zewn")).Shift, 0);
}

} // namespace
