#pragma once

#include "core/CharSetCodecs.h"

#include <QString>

#include <vector>

namespace orv {

// References to a set's national letters: "&#N;" with the letter's Unicode number, as HTML
// writes them and as the program writes them, and the older "&#N" without ";" whose N is the
// letter's code in the set, which is still read.

// References to characters, as the set named setName reads them: "&#N;" (Unicode, HTML's
// form) becomes its character when that is one of the set's national letters; the older
// "&#N" without ";" (N the code in the set) when N is one of the set's slot codes. Every other
// reference stays as written. *count gets the number converted.
QString EntitiesToChars(const QString &text, const QString &setName, int *count = nullptr);
// The national letters of the set named setName, written as "&#N;" with their Unicode number.
QString CharsToEntities(const QString &text, const QString &setName);

// For the document conversions of core (CharSetConversion.cpp), not for callers.
namespace detail {

// As EntitiesToChars and CharsToEntities for the letters `nationals`, each step told to
// `progress` instead of the status bar.
QString ReadReferences(const QString &text, const std::vector<NationalSlot> &nationals, int *count,
                       const ConversionProgress &progress);
QString WriteReferences(const QString &text, const std::vector<NationalSlot> &nationals,
                        const ConversionProgress &progress);

} // namespace detail

} // namespace orv
