#pragma once

// Questionnaire definition files (.frm) for the tests: the program only reads them.

#include "generators/Questionnaire.h"

#include <QString>

namespace orvtest {

// The definition as INI text with CR LF line ends, as the shipped definitions are written: a
// header line, [Form] with Name, Elements and Element1..n naming the sections Element1..n, then
// one section per element with its nine keys (Checked as "True" or "False").
QString QuestionnaireText(const orv::QuestionnaireDefinition &definition);

// Writes QuestionnaireText as Windows-1250 text; false when the file could not be written.
bool WriteQuestionnaire(const QString &path, const orv::QuestionnaireDefinition &definition);

} // namespace orvtest
