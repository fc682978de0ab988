/*
 * On construction, writes the sample Access database into the object's own temporary folder, with
 * a file name that follows the Jet version. A write that fails adds a non-fatal test failure.
 */
#include "AccessSampleFile.h"

#include <gtest/gtest.h>

namespace orvtest {

AccessSampleFile::AccessSampleFile(JetVersion version)
    : m_path(m_folder.File(version == JetVersion::Jet3 ? QStringLiteral("proba97.mdb") : QStringLiteral("proba2000.mdb"))),
      m_layout(WriteAccessSample(m_path, version))
{
    if (!m_layout.ok())
        ADD_FAILURE() << "the sample Access database was not written: " << m_layout.error.toStdString();
}

void PrintTo(JetVersion version, std::ostream *out)
{
    *out << (version == JetVersion::Jet3 ? "Access 97" : "Access 2000");
}

} // namespace orvtest
