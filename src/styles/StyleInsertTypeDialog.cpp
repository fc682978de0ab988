/*
 * Asks which of four forms a style goes into the document in, and leaves the answer in the shared
 * DialogResult. Each radio button sits in one button group with its index as its id, so a checked
 * button's id is the StyleInsertionType code itself. Accepting leaves the last chosen index in
 * place, and any cancel overwrites it with StyleInsertionCancelled.
 */
#include "styles/StyleInsertTypeDialog.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "styles/StyleInsertion.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orv {

StyleInsertTypeDialog::StyleInsertTypeDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("StyleInsertType"), QStringLiteral("Znacznik stylu"));

    Label1 = new QLabel(QStringLiteral("Wybierz znacznik"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);

    static const char *const Captions[] = {"<STYLE>..</STYLE>", "<SPAN STYLE>..</SPAN>", "STYLE=", "{..}"};
    m_group = new QButtonGroup(this);
    for (int index = 0; index < 4; ++index) {
        typ[index] = new QRadioButton(QString::fromLatin1(Captions[index]), this);
        typ[index]->setObjectName(QStringLiteral("typ_%1").arg(index));
        // The id must match the form codes 0 to 3 of StyleInsertionType, because typ_Click stores
        // it unchanged.
        m_group->addButton(typ[index], index);
        layout->addWidget(typ[index]);
    }

    AddOkCancelRow(this, layout, Command2, Command1);

    SkipOnError([&] { CenterForm(this); });
    // The form opens with the STYLE block chosen.
    DialogResult = StyleBlockForm;
    // The idToggled connection is made only after this, so the check does not go through
    // typ_Click; the line above sets DialogResult directly instead.
    typ[StyleBlockForm]->setChecked(true);

    // An option chosen by the mouse or by the arrow keys alike.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        // In an exclusive group the button left behind also reports a toggle, unchecked, and it is
        // skipped so that it cannot overwrite the new choice.
        if (checked)
            typ_Click(index);
    });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // "&Anuluj" is wired to reject() by the button row, as Esc and the close box are.
}

void StyleInsertTypeDialog::typ_Click(int index)
{
    DialogResult = index;
}

void StyleInsertTypeDialog::Command2_Click()
{
    accept();
}

void StyleInsertTypeDialog::Command1_Click()
{
    reject();
}

void StyleInsertTypeDialog::reject()
{
    // This is set before the dialog closes so that every way of cancelling yields 255, whatever
    // option was checked.
    DialogResult = StyleInsertionCancelled;
    QDialog::reject();
}

int ShowStyleInsertType()
{
    {
        // The inner scope destroys the dialog before ReturnToEditor runs.
        StyleInsertTypeDialog dialog;
        dialog.exec();
    }
    ReturnToEditor();
    return DialogResult;
}

} // namespace orv
