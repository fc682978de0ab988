/*
 * Supplies what the quick formatting menu needs without touching the menu itself: a fixed table of
 * colour items, the opening FONT tag for a colour value, and the check that turns a selected
 * number into words. SelectedAmountInWords reads the selection with Val and refuses zero,
 * non-finite values and numbers whose NumToStr text is longer than six characters. It then asks
 * AmountInWords for the words and returns either the words or a refusal message.
 */
#include "editor/QuickFormat.h"

#include "core/Numbers.h"
#include "core/TextUtils.h"

#include <cmath>

namespace orv {

const std::array<QuickColour, 17> &QuickColours()
{
    // Built once on the first call; every caller gets a reference to this same array.
    static const std::array<QuickColour, 17> colours = {{
        {"mn_black", "&Czarny", "Black"},
        {"mn_white", "&Biały", "White"},
        {"mn_gray", "&Szary", "Gray"},
        {"mn_red", "C&zerwony", "Red"},
        {"mn_green", "C&iemnozielony", "Green"},
        {"mn_olive", "&Oliwkowy", "Olive"},
        {"mn_lime", "Zie&lony", "Lime"},
        {"mn_fuchsia", "&Amarant", "Fuchsia"},
        {"mn_navy", "&Granatowy", "Navy"},
        {"mn_maroon", "&Kasztanowy", "Maroon"},
        {"mn_Blue", "&Niebieski", "Blue"},
        {"mn_purple", "&Purpurowy", "Purple"},
        {"mn_brown", "B&rązowy", "Brown"},
        {"mn_magneta", "Karmaz&ynowy", "Magenta"},
        {"mn_yellow", "Żół&ty", "Yellow"},
        {"mn_aqua", "&Mlecznoniebieski", "Aqua"},
        {"mn_silver", "Sr&ebrny", "Silver"},
    }};
    return colours;
}

QString FontColorTag(const QString &value)
{
    return QStringLiteral("<FONT COLOR=\"") + value + QStringLiteral("\">");
}

const QString NotANumberMessage = QStringLiteral("Ta opcja wymaga zaznaczenie fragmentu będącego liczbą");
const QString NumberTooLongMessage = QStringLiteral("Zaznaczona liczba nie może być dłuższa niż 6 cyfr");

SelectedAmount SelectedAmountInWords(const QString &selected)
{
    const double number = Val(selected);
    // Val gives 0 for the text "0" and for text holding no number, so both get the same refusal.
    if (number == 0)
        return {QString(), NotANumberMessage};
    // The finiteness test comes first so an infinite or NaN value never reaches NumToStr; e.g. if
    // NumToStr gives "1234567", that is seven characters and is refused.
    if (!std::isfinite(number) || NumToStr(number).size() > 6)
        return {QString(), NumberTooLongMessage};
    // An amount below one has no words: replacing the selection with nothing would only
    // delete the number.
    const QString words = AmountInWords(number);
    if (words.isEmpty())
        return {QString(), NotANumberMessage};
    return {words, QString()};
}

} // namespace orv
