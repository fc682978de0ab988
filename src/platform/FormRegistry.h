#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace orv {

// The loaded forms of the program in the order they were loaded, as the procedures that walk
// "the forms" need them: main window, editor windows and dialogs alike, hidden or shown.
// A form joins when it is loaded (RegisterForm) and leaves when it is destroyed or unloaded.
// The registry only references the forms; it owns none of them.
class FormRegistry
{
public:
    static void RegisterForm(QWidget *form, const QString &tag = QString());
    static void UnregisterForm(QWidget *form);
    static bool IsLoaded(const QWidget *form);

    // The live forms in load order.
    static QList<QWidget *> Forms();

    // A form's Tag (a free text, "edytor" for editor windows) and Caption (its window title).
    static QString Tag(const QWidget *form);
    static void SetTag(QWidget *form, const QString &tag);
    static QString Caption(const QWidget *form);
};

// A dialog used through one default instance: created on first use, kept while hidden, and
// made anew after Unload. The instance is parented to nothing; Unload deletes it.
template<typename Dialog>
class DefaultInstance
{
public:
    Dialog &Get()
    {
        if (!m_instance) {
            m_instance = new Dialog();
            FormRegistry::RegisterForm(m_instance);
        }
        return *m_instance;
    }

    bool IsLoaded() const { return !m_instance.isNull(); }

    void Unload()
    {
        if (m_instance) {
            FormRegistry::UnregisterForm(m_instance);
            delete m_instance.data();
        }
    }

private:
    QPointer<Dialog> m_instance;
};

} // namespace orv
