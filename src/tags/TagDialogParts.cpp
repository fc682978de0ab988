#include "tags/TagDialogParts.h"

#include "core/DialogHelpers.h"
#include "editor/Documents.h"
#include "editor/OkCancelHelpRow.h"
#include "platform/OrvError.h"

#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

namespace {

class SelectAllOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto *field = qobject_cast<QLineEdit *>(watched);
            // After the click that gave the focus has placed the caret.
            if (field)
                QTimer::singleShot(0, field, [field] { SelectAllText(field); });
        }
        return false;
    }
};

// Swallows Enter typed into the line edit of an editable combo box, where the combo would take
// it for a pick of the item whose text was typed.
class EnterIsNoPick : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

} // namespace

void PicksOnlyFromTheList(QComboBox *combo)
{
    if (combo && combo->lineEdit()) {
        combo->setCompleter(nullptr);
        combo->lineEdit()->installEventFilter(new EnterIsNoPick(combo->lineEdit()));
    }
}

void SelectWholeTextOnFocus(QLineEdit *field)
{
    field->installEventFilter(new SelectAllOnFocus(field));
}

QLineEdit *NewSelectingField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    SelectWholeTextOnFocus(field);
    return field;
}

QPushButton *NewPlainButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QString DocumentRelativePath(const QString &path)
{
    try {
        return MakeRelativePath(path);
    } catch (const OrvError &) {
        return path;
    }
}

QColor ColorOfLong(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void PaintSwatch(QWidget *swatch, int color)
{
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ColorOfLong(color));
    swatch->setPalette(palette);
}

QVBoxLayout *BeginDialog(QDialog *dialog, const QString &name, const QString &title)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    return new QVBoxLayout(dialog);
}

bool FocusMovesToAnotherControl(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

void AddOkCancelRow(QDialog *dialog, QVBoxLayout *layout, QPushButton *&ok, QPushButton *&cancel, EnterPresses enter,
                    QPushButton **help, int helpContext)
{
    ok = new QPushButton(QStringLiteral("&Ok"), dialog);
    ok->setObjectName(QStringLiteral("Command2"));
    if (enter == EnterPresses::Ok)
        ok->setDefault(true);
    else
        ok->setAutoDefault(false);
    cancel = new QPushButton(QStringLiteral("&Anuluj"), dialog);
    cancel->setObjectName(QStringLiteral("Command1"));
    cancel->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    if (help) {
        *help = new QPushButton(dialog->style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), dialog);
        (*help)->setObjectName(QStringLiteral("Command3"));
        (*help)->setAutoDefault(false);
        (*help)->setProperty("helpContext", helpContext);
        ConnectHelpButton(*help);
        row->addWidget(*help);
    }
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace orv
