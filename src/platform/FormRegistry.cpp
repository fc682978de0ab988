/*
 * Keeps one process-wide list of registered forms as guarded pointers, in registration order, and
 * stores each form's tag as a dynamic property on the widget itself. Entries of destroyed forms
 * turn null; they are pruned when a form is destroyed and again before Forms lists them.
 */
#include "platform/FormRegistry.h"

#include <QObject>

namespace orv {
namespace {

constexpr const char *kTagProperty = "orvFormTag";

QList<QPointer<QWidget>> &forms()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

void prune()
{
    forms().removeIf([](const QPointer<QWidget> &form) { return form.isNull(); });
}

} // namespace

void FormRegistry::RegisterForm(QWidget *form, const QString &tag)
{
    if (!form)
        return;
    // A null tag leaves any earlier tag as it was, while an empty non-null tag replaces it.
    if (!tag.isNull())
        SetTag(form, tag);
    // Registering a form twice keeps its first place in the order.
    if (IsLoaded(form))
        return;
    forms().append(form);
    QObject::connect(form, &QObject::destroyed, [] { prune(); });
}

void FormRegistry::UnregisterForm(QWidget *form)
{
    forms().removeIf([form](const QPointer<QWidget> &f) { return f.isNull() || f.data() == form; });
}

bool FormRegistry::IsLoaded(const QWidget *form)
{
    for (const auto &f : forms())
        if (f.data() == form)
            return true;
    return false;
}

QList<QWidget *> FormRegistry::Forms()
{
    prune();
    QList<QWidget *> out;
    out.reserve(forms().size());
    for (const auto &f : forms())
        out.append(f.data());
    return out;
}

QString FormRegistry::Tag(const QWidget *form)
{
    return form ? form->property(kTagProperty).toString() : QString();
}

void FormRegistry::SetTag(QWidget *form, const QString &tag)
{
    if (form)
        form->setProperty(kTagProperty, tag);
}

QString FormRegistry::Caption(const QWidget *form)
{
    return form ? form->windowTitle() : QString();
}

} // namespace orv
