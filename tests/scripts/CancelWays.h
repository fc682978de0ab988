#pragma once

#include "../tags/DialogButtons.h"

#include <utility>

// The ways out of a dialog that are not "&Ok", named for the test's trace.
using CloseWay = void (*)(QDialog &);
inline const std::pair<const char *, CloseWay> CancelWays[] = {
    {"Anuluj", [](QDialog &d) { Cancel(d); }},
    {"Esc", [](QDialog &d) { Escape(d); }},
    {"close box", [](QDialog &d) { CloseBox(d); }},
};
