#pragma once

// A channel document read by an XML reader, the oracle for what a reader of the channel makes of
// the text the program wrote: whether it parses, and the values it finds.

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace orvtest {

// The reader's error for `document`, "" when it is well-formed. Text without one root element
// (a fragment the commands inserted) is read inside a root of the test's own.
inline QString ChannelXmlError(const QString &document, bool fragment = false)
{
    QXmlStreamReader reader(fragment ? QStringLiteral("<ROOT>") + document + QStringLiteral("</ROOT>") : document);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() + QStringLiteral(" at line %1").arg(reader.lineNumber()) : QString();
}

// The values of the attribute `attribute` of every element `element`, in document order, as the
// reader gives them.
inline QStringList ChannelXmlValues(const QString &document, const QString &element, const QString &attribute,
                                    bool fragment = false)
{
    QXmlStreamReader reader(fragment ? QStringLiteral("<ROOT>") + document + QStringLiteral("</ROOT>") : document);
    QStringList values;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            values << reader.attributes().value(attribute).toString();
    }
    return values;
}

// The text of every element `element`, in document order, as the reader gives it.
inline QStringList ChannelXmlTexts(const QString &document, const QString &element)
{
    QXmlStreamReader reader(document);
    QStringList texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element)
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return texts;
}

} // namespace orvtest
