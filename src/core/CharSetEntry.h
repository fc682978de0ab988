#pragma once

#include "core/CharSetDefs.h"

#include <QString>

#include <array>

namespace orv {

// What the user types into the form that defines a character set, turned into a record of
// CharSets.Def. The form only reads its boxes and calls these.

constexpr int CharSetSlotCount = 20;

// The text a code box holds once the user leaves it. An empty box stays empty: it marks an
// unused slot, saved as code 0 (a code of 32 there would turn every blank into a national
// letter). One character stands for itself and becomes its Windows-1250 code ("ą" gives
// "185", "7" gives "55"). Anything else is read as a number (its leading number, 0 without
// one) and kept within 32 to 255.
QString CharSetCodeBoxText(const QString &text);

// The code a box's text gives the record: 0 for an empty box, else its leading number kept
// within 0 to 255.
quint8 CharSetCodeFromBox(const QString &text);

// The text a box shows for a stored code: empty for an unused slot (code 0).
QString CharSetCodeBoxTextFor(quint8 code);

// Whether a set may be saved under `name`: a name that a document's declaration can carry and
// that reading it finds again - not empty, and only ASCII letters, digits and "-_.:+" (the
// declaration is read from the ASCII characters of the head, and a blank or a quote would end
// it).
bool IsUsableCharSetName(const QString &name);
// What the user is told when the name is not usable.
QString UnusableCharSetNameText(const QString &name);

// The record the form saves: NotFound 0, the name and description as typed (the record cuts
// them to their fields), the slots' codes from their boxes and their characters (the first
// character of each; a blank for none).
CharSetDef MakeCharSetDef(const QString &name, const QString &description,
                          const std::array<QString, CharSetSlotCount> &codeBoxes,
                          const std::array<QString, CharSetSlotCount> &characters);

} // namespace orv
