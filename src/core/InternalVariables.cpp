/*
 * Fills and reads the fixed table of internal variables: the constructor runs
 * VariablesInitialization, which resets the count and adds the two program variables through
 * AddInternalVariable, and Entry reads any slot by index after a range check.
 */
#include "core/InternalVariables.h"

#include "core/SharedState.h"
#include "platform/OrvError.h"

namespace orv {
namespace {

// The run-time error number of an index out of range.
constexpr int OutOfRange = 9;

} // namespace

OrvantaLanguage::OrvantaLanguage()
{
    VariablesInitialization();
}

void OrvantaLanguage::AddInternalVariable(const QString &name, const QVariant &value)
{
    // The count is raised before the check, so slot 0 is never written and a failed addition still
    // counts; the 101st addition makes m_count 101 and throws.
    ++m_count;
    if (m_count > LastIndex)
        throw OrvError(QStringLiteral("Tabela zmiennych wewnętrznych jest pełna (najwyżej %1 zmiennych).")
                           .arg(LastIndex),
                       OutOfRange);
    Variable &entry = m_entries[static_cast<std::size_t>(m_count)];
    entry.Name = name.left(NameWidth).leftJustified(NameWidth, u' ');
    entry.Value = value;
}

void OrvantaLanguage::VariablesInitialization()
{
    m_count = 0;
    AddInternalVariable(QStringLiteral("Application.Name"), QStringLiteral("Orvanta"));
    AddInternalVariable(QStringLiteral("Application.Version"), VersionText());
}

const OrvantaLanguage::Variable &OrvantaLanguage::Entry(int index) const
{
    if (index < 0 || index > LastIndex)
        throw OrvError(QStringLiteral("Indeks zmiennej wewnętrznej poza zakresem: %1.").arg(index), OutOfRange);
    return m_entries[static_cast<std::size_t>(index)];
}

} // namespace orv
