/*
 * Builds the widgets that the find and replace dialogs share, and converts between them and the
 * search state: the text boxes, the options group, the sum of option flags, and the history list
 * of each box.
 */
#include "editor/SearchDialogParts.h"

#include "core/ListFiles.h"
#include "core/TextSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orv {

QComboBox *NewSearchTextBox(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // NoInsert stops Enter from adding typed text to the list, so only ListSearchText adds
    // entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(260);
    if (QCompleter *completer = box->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);
    return box;
}

QGroupBox *NewSearchOptionsBox(QWidget *parent, QCheckBox *&wholewords, QCheckBox *&matchcase)
{
    auto *frame = new QGroupBox(QStringLiteral("Opcje"), parent);
    wholewords = new QCheckBox(QStringLiteral("Tylko całe wyrazy"), frame);
    wholewords->setObjectName(QStringLiteral("wholewords"));
    matchcase = new QCheckBox(QStringLiteral("Zgodnie z wielkością liter"), frame);
    matchcase->setObjectName(QStringLiteral("matchcase"));
    auto *options = new QVBoxLayout(frame);
    options->addWidget(wholewords);
    options->addWidget(matchcase);
    return frame;
}

int SearchOptionsOf(const QCheckBox *wholewords, const QCheckBox *matchcase)
{
    // The flags add up, so both boxes ticked give WholeWords plus MatchCase, and neither gives 0.
    int options = 0;
    if (wholewords->isChecked())
        options += SearchOption::WholeWords;
    if (matchcase->isChecked())
        options += SearchOption::MatchCase;
    return options;
}

void ListSearchText(QComboBox *box, const QString &what)
{
    if (ListContains(box, what))
        return;
    // The blocker keeps addItem and setEditText from emitting change signals until the scope ends,
    // so listing the text does not count as an edit.
    const QSignalBlocker blocker(box);
    box->addItem(what);
    box->setEditText(what);
}

} // namespace orv
