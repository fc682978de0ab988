#pragma once

#include "core/TagDefinitionFile.h"

#include <QString>
#include <QStringList>

namespace orv {

// What the tag-definition editors read from and write to a tag-definition file, without a
// window.

// The trimmed names of the tags in chain order; none for a missing or empty file. A damaged
// file is refused with an OrvError (TagDefinitionFile), as every reading below is.
QStringList DefinedTagNames(const TagDefinitionFile &file);
// The trimmed names of the tag's parameters in chain order (none for an unknown tag).
QStringList DefinedParamNames(const TagDefinitionFile &file, const QString &tagName);

// Appends a tag of that name without parameters. False, with nothing written, when the file
// already holds the name (compared without case).
bool AddDefinedTag(const TagDefinitionFile &file, const QString &tagName);

// Appends `param` to the tag's parameters with its stored values: kinds "Kolor" and "Tekst"
// store `values` first entry (the default text as typed, also when empty), "Lista" stores every
// entry in the given order through CapitalizeFirst, other kinds store none. False, with nothing
// written, when the file has no tag of that name.
bool AddParameterDefinition(const TagDefinitionFile &file, const QString &tagName, ParamRecord param,
                            const QStringList &values);

} // namespace orv
