#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The ready-made scripts of the JavaScript wizard. Each generator takes the values of its tab and
// returns the script text: every line ends in CR LF (the head parts of the two tip scripts end
// with "</SCRIPT>" alone), and the user's texts go in exactly as typed, neither trimmed nor
// escaped, even where a quote in them breaks the script.

// Colours are given as red + 256 green + 65536 blue.
inline constexpr int FadeDesignColor = 192 + 256 * 192 + 65536 * 192;   // light grey
inline const QString FadeDesignSpeed = QStringLiteral("50");

// The background colour fade, from `fromColor` to `toColor` in `speed` steps (the text of the
// speed box, as typed). 49 lines.
QString InsertJavaFade(int fromColor, int toColor, const QString &speed);

// "<text> " followed by the date the page was last changed, its browser, its address.
QString InsertJavaLastModDate(const QString &lastModText);
QString InsertJavaViewerType(const QString &viewerText);
QString InsertJavaURL(const QString &urlText);

// A clock in a form field of its own, started at once; and a clock in the status line, which the
// page starts from its BODY tag.
QString InsertJavaTextClock();
QString InsertJavaStatusClock();

// The caption and target address of one button of the guide.
struct GuideButton
{
    QString caption;
    QString address;
};

// Buttons to the previous, main and next page, in that order.
QString InsertJavaGuide(const GuideButton &previous, const GuideButton &mainPage, const GuideButton &next);

// Back, main page and forward buttons.
QString InsertJavaHistory(const QString &prevButton, const QString &mainButton, const QString &mainAddress,
                          const QString &nextButton);

// The tip of the day: the head part picks one of `tips` at random, the body part writes it.
QString InsertJavaTipOfTheDay(const QStringList &tips);
QString InsertJavaTipOfTheDayB();

// The text of the hour: the head part holds one text per hour (the first for the hour after 1
// o'clock, ..., the 24th for the hour after midnight), the body part writes the current one.
QString InsertJavaTimerTip(const QStringList &hourTexts);
QString InsertJavaTimerTipB();

// The 24 texts the wizard offers for the hours, the first for the hour after 1 o'clock.
const QStringList &TimerTipDesignTexts();

} // namespace orv
