#include "tags/TagDialogParts.h"

#include "core/DialogHelpers.h"
#include "editor/Documents.h"
#include "platform/OrvError.h"

#include <QColor>
#include <QEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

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

} // namespace orv
