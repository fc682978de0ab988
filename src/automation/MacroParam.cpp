/*
 * Shows, in a dialog, the shortcut key that a macro's key file assigns. ReadMacroKeyFile turns the
 * file's two numbers into a MacroKey. Each time the dialog is shown, showEvent calls
 * Form_Activate, which reads the file named by the form's Tag. It ticks the modifier boxes from
 * the Shift bits and selects the list row whose first character's Windows-1250 code equals
 * KeyCode. The list's entries come from MacroKeyEntries, which builds them once.
 */
#include "automation/MacroParam.h"

#include "core/DialogHelpers.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "platform/Cp1250.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace orv {

namespace {

// A number of the key file as a whole number; what no int can hold counts as 0.
int KeyFileNumber(const QString &text)
{
    // NaN, infinity or a magnitude above INT_MAX give 0, e.g. "1e20" gives 0; other values round
    // half to even, so "2.5" gives 2 and "65.5" gives 66.
    const double value = Val(text);
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(RoundHalfEven(value));
}

} // namespace

MacroKey ReadMacroKeyFile(const QString &name)
{
    MacroKey key;
    // A rejected name returns the all-zero key before any path is built from it.
    if (!IsAllowedName(name))
        return key;
    INIFile ini;
    ini.Init(ProgramDir + QStringLiteral("MAKRO/") + name + QStringLiteral(".ini"));
    key.KeyCode = KeyFileNumber(ini.GetSubItemValue(QStringLiteral("Global"), QStringLiteral("KeyCode")));
    key.Shift = KeyFileNumber(ini.GetSubItemValue(QStringLiteral("Global"), QStringLiteral("Shift")));
    return key;
}

const QStringList &MacroKeyEntries()
{
    // The lambda runs once, on the first call; every later call returns the same list, so the
    // returned reference stays valid.
    static const QStringList entries = [] {
        QStringList list;
        for (char c = 'A'; c <= 'Z'; ++c)
            list << QString(QLatin1Char(c));
        for (char c = '0'; c <= '9'; ++c)
            list << QString(QLatin1Char(c));
        return list;
    }();
    return entries;
}

MacroParam::MacroParam(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *column = BeginDialog(this, QStringLiteral("MacroParam"), QStringLiteral("Parametry makra"));
    auto *grid = new QGridLayout;
    auto *label = new QLabel(QStringLiteral("Znak"), this);
    label->setObjectName(QStringLiteral("Label1"));
    Znak = new QListWidget(this);
    Znak->setObjectName(QStringLiteral("Znak"));
    Znak->addItems(MacroKeyEntries());
    label->setBuddy(Znak);
    grid->addWidget(label, 0, 0);
    // The list spans rows 1 to 4 of column 0, beside the three boxes in rows 1 to 3 of column 1.
    grid->addWidget(Znak, 1, 0, 4, 1);
    Shift = new QCheckBox(QStringLiteral("Shift"), this);
    Shift->setObjectName(QStringLiteral("Shift"));
    Ctrl = new QCheckBox(QStringLiteral("Ctrl"), this);
    Ctrl->setObjectName(QStringLiteral("Ctrl"));
    Alt = new QCheckBox(QStringLiteral("Alt"), this);
    Alt->setObjectName(QStringLiteral("Alt"));
    grid->addWidget(Shift, 1, 1);
    grid->addWidget(Ctrl, 2, 1);
    grid->addWidget(Alt, 3, 1);
    column->addLayout(grid);
    AddOkCancelRow(this, column, Command2, Command1);

    // Command2 is connected only after AddOkCancelRow has built the button row.
    connect(Command2, &QPushButton::clicked, this, &MacroParam::Command2_Click);
    connect(Znak, &QListWidget::itemClicked, this, &MacroParam::znak_Click);
    CenterForm(this);
}

void MacroParam::Form_Activate()
{
    const MacroKey key = ReadMacroKeyFile(FormRegistry::Tag(this));
    // Each box tests one bit, e.g. Shift = 6 ticks Ctrl and Alt but not Shift.
    Shift->setChecked(key.Shift & 1);
    Ctrl->setChecked(key.Shift & 2);
    Alt->setChecked(key.Shift & 4);
    int row = -1;
    // Stops at the first match; row stays -1 when nothing matches, e.g. KeyCode 0. For the letters
    // and digits of the list the code equals ASCII, e.g. 'A' gives 65.
    for (int i = 0; i < Znak->count() && row < 0; ++i) {
        const QString entry = Znak->item(i)->text();
        if (!entry.isEmpty() && Cp1250Code(entry.at(0)) == key.KeyCode)
            row = i;
    }
    // setCurrentRow(-1) removes the current item, and clearSelection removes any highlight left
    // from an earlier showing.
    if (row < 0)
        Znak->clearSelection();
    Znak->setCurrentRow(row);
}

void MacroParam::Command2_Click()
{
    // The form only shows the key; storing one is the shortcut dialog's work.
}

void MacroParam::znak_Click()
{
}

void MacroParam::showEvent(QShowEvent *event)
{
    // The base event runs first; the file is then reread on every showing, so changes made to it
    // since the last one appear.
    QDialog::showEvent(event);
    Form_Activate();
}

} // namespace orv
