/*
 * Writes a questionnaire definition as INI text, one key per line ending in NL, then encodes it as
 * ANSI and writes it in one atomic file write.
 */
#include "QuestionnaireFixture.h"

#include "core/AnsiText.h"
#include "core/Numbers.h"
#include "core/SharedState.h"

namespace orvtest {

using orv::NL;
using orv::NumToStr;

QString QuestionnaireText(const orv::QuestionnaireDefinition &definition)
{
    QString text = QStringLiteral("[Orvanta]") + NL;
    text += QStringLiteral("[Form]") + NL;
    text += QStringLiteral("Name=") + definition.Name + NL;
    text += QStringLiteral("Elements=") + NumToStr(definition.Elements.size()) + NL;
    // Element keys and sections are numbered from 1. With two elements the text holds
    // Element1=Element1 and Element2=Element2, then the sections [Element1] and [Element2].
    for (qsizetype i = 1; i <= definition.Elements.size(); ++i)
        text += QStringLiteral("Element") + NumToStr(i) + QStringLiteral("=Element") + NumToStr(i) + NL;
    for (qsizetype i = 1; i <= definition.Elements.size(); ++i) {
        // The 1-based section number i maps to list index i - 1.
        const orv::QuestionnaireElement &element = definition.Elements[i - 1];
        text += QStringLiteral("[Element") + NumToStr(i) + u']' + NL;
        text += QStringLiteral("Label=") + element.Label + NL;
        text += QStringLiteral("Type=") + NumToStr(element.Type) + NL;
        text += QStringLiteral("Checked=") + (element.Checked ? QStringLiteral("True") : QStringLiteral("False")) + NL;
        text += QStringLiteral("MaxLength=") + NumToStr(element.MaxLength) + NL;
        text += QStringLiteral("Size=") + NumToStr(element.Size) + NL;
        text += QStringLiteral("Name=") + element.Name + NL;
        text += QStringLiteral("Value=") + element.Value + NL;
        text += QStringLiteral("Rows=") + NumToStr(element.Rows) + NL;
        text += QStringLiteral("Cols=") + NumToStr(element.Cols) + NL;
    }
    return text;
}

bool WriteQuestionnaire(const QString &path, const orv::QuestionnaireDefinition &definition)
{
    // False when the atomic write fails.
    return orv::WriteFileAtomic(path, orv::EncodeAnsi(QuestionnaireText(definition)));
}

} // namespace orvtest
