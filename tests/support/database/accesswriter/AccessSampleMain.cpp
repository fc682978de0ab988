// Writes the tests' Access database to a file: the seeds of the fuzzing of the reader, and a
// file to look at by hand.
//   access_sample <file> jet3|jet4

#include "AccessSample.h"

#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[2], "jet3") != 0 && std::strcmp(argv[2], "jet4") != 0)) {
        std::fprintf(stderr, "usage: access_sample <file> jet3|jet4\n");
        return 2;
    }
    const auto version = std::strcmp(argv[2], "jet3") == 0 ? orvtest::JetVersion::Jet3 : orvtest::JetVersion::Jet4;
    const orvtest::AccessFileLayout layout = orvtest::WriteAccessSample(QFile::decodeName(argv[1]), version);
    if (!layout.ok()) {
        std::fprintf(stderr, "access_sample: %s\n", qPrintable(layout.error));
        return 1;
    }
    return 0;
}
