#include "platform/SpinButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

QToolButton *NewArrow(QWidget *parent, Qt::ArrowType arrow, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(16);
    return button;
}

} // namespace

SpinButton::SpinButton(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    m_edit = new QLineEdit(text, this);
    m_edit->setObjectName(QStringLiteral("SpinText"));
    m_up = NewArrow(this, Qt::UpArrow, QStringLiteral("SpinUpArrow"));
    m_down = NewArrow(this, Qt::DownArrow, QStringLiteral("SpinDownArrow"));

    auto *arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_edit, 1);
    row->addLayout(arrows);

    // Focus given to the widget goes to its text; the text alone is a stop of the tab order.
    setFocusProxy(m_edit);

    connect(m_up, &QToolButton::clicked, this, &SpinButton::SpinUp);
    connect(m_down, &QToolButton::clicked, this, &SpinButton::SpinDown);
    m_edit->installEventFilter(this);
}

QString SpinButton::Text() const
{
    return m_edit->text();
}

void SpinButton::SetText(const QString &text)
{
    m_edit->setText(text);
}

bool SpinButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        if (held == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            if (key->key() == Qt::Key_Up)
                emit SpinUp();
            else
                emit SpinDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv
