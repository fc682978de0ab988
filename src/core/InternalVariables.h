#pragma once

#include <QString>
#include <QVariant>

#include <array>

namespace orv {

// A small table of the program's own named values (its internal variables), under dotted names
// such as "Application.Name". Entries are used from index 1 upwards; entry 0 stays empty, so the
// table holds at most 100 variables. A name is kept as exactly 30 characters: a longer one is
// cut, a shorter one padded with blanks. Adding a name twice stores it twice.
class OrvantaLanguage
{
public:
    static constexpr int LastIndex = 100;
    static constexpr int NameWidth = 30;

    struct Variable
    {
        QString Name;    // NameWidth characters once stored
        QVariant Value;
    };

    // A new table holds the program's own variables (VariablesInitialization).
    OrvantaLanguage();

    // Adds one variable in the entry after the last one used. When the table is full this throws
    // OrvError (number 9, out of range); the count stays raised, so every later addition fails
    // too, until VariablesInitialization.
    void AddInternalVariable(const QString &name, const QVariant &value);

    // Starts the table again with the program's own variables: the count goes back to 0 (older
    // entries stay until later additions overwrite them), then "Application.Name" ("Orvanta")
    // and "Application.Version" (the version the main window's caption shows) are added.
    void VariablesInitialization();

    // The number of additions since VariablesInitialization, failed ones included.
    int Count() const { return m_count; }

    // The entry at `index` (0 to LastIndex); OrvError (number 9) for any other index.
    const Variable &Entry(int index) const;

private:
    std::array<Variable, LastIndex + 1> m_entries;
    int m_count = 0;
};

} // namespace orv
