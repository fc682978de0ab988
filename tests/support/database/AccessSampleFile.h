#pragma once

#include "AccessSample.h"
#include "TestSupport.h"

#include <ostream>

namespace orvtest {

// The tests' Access database (AccessSample.h) written into a folder of its own, which goes with
// the object. A file that cannot be written fails the test.
class AccessSampleFile
{
public:
    explicit AccessSampleFile(JetVersion version = JetVersion::Jet4);

    const QString &Path() const { return m_path; }
    const AccessFileLayout &Layout() const { return m_layout; }

private:
    TempFolder m_folder;
    QString m_path;
    AccessFileLayout m_layout;
};

// A version as a test's messages name it.
void PrintTo(JetVersion version, std::ostream *out);

} // namespace orvtest
