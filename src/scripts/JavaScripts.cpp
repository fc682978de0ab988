/*
 * Builds the HTML and JavaScript text that the wizard inserts. Each public function takes the
 * user's values and returns finished lines joined by Lines. Typed texts pass through
 * JsStringEscaped or QuotedAttributeValue before they are placed inside script strings or
 * attribute values. The helpers in the unnamed namespace hold the parts the scripts share: the
 * one-line write script, the clock body, the button line and the body part of both tip scripts.
 * The tip and timer scripts come in two parts: the first defines picktext or timertext and the B
 * part calls it, so the first part must run on the page before the second.
 */
#include "scripts/JavaScripts.h"

#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"

namespace orv {

namespace {

// Joins lines, each ending in CR LF.
QString Lines(const QStringList &lines)
{
    // Every line gets NL, the last one included, so an empty list gives an empty string and
    // {"a","b"} gives "a" NL "b" NL.
    QString text;
    for (const QString &line : lines)
        text += line + NL;
    return text;
}

// The colour packs red in bits 0–7, green in bits 8–15 and blue in bits 16–23. For example,
// 0x336699 gives Red 153, Green 102 and Blue 51.
QString Red(int color) { return NumToStr(color & 0xFF); }
QString Green(int color) { return NumToStr((color >> 8) & 0xFF); }
QString Blue(int color) { return NumToStr((color >> 16) & 0xFF); }

// The three one-line scripts that write a text of the user's and a value of the page.
QString WriteLineScript(const QString &writeLine)
{
    // The <!-- and // --> pair keeps browsers without script support from showing the line as
    // text. The // stops JavaScript from reading the closing marker as code.
    return Lines({
        QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">"),
        QStringLiteral("<!--"),
        writeLine,
        QStringLiteral("// -->"),
        QStringLiteral("</SCRIPT>"),
    });
}

// Lines 1 to 31 of the two clocks: they differ in the comment opener and in where the time goes.
QStringList ClockLines(const QString &commentLine, const QString &showLine)
{
    // showtime builds a 12-hour time. Hours above 12 lose 12, while 0 and 12 stay as they are, and
    // " P.M." starts at 12. For example, 14:05:09 traces to 2, then ":05", then ":09", then "
    // P.M.", giving "2:05:09 P.M.". Each call schedules the next one after 1000 ms. startclock
    // calls stopclock first, so calling it again does not start a second timer loop.
    return {
        QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">"),
        commentLine,
        QStringLiteral("var timerID = null;"),
        QStringLiteral("var timerRunning = false;"),
        QStringLiteral("function stopclock()"),
        QStringLiteral("{"),
        QStringLiteral("    if(timerRunning)"),
        QStringLiteral("        clearTimeout (timerID)"),
        QStringLiteral("    timerRunning = false;"),
        QStringLiteral("}"),
        QStringLiteral("function startclock()"),
        QStringLiteral("{"),
        QStringLiteral("    stopclock();"),
        QStringLiteral("    showtime();"),
        QStringLiteral("}"),
        QStringLiteral("function showtime()"),
        QStringLiteral("{"),
        QStringLiteral("    var now = new Date();"),
        QStringLiteral("    var hours = now.getHours();"),
        QStringLiteral("    var minutes = now.getMinutes();"),
        QStringLiteral("    var seconds = now.getSeconds();"),
        QStringLiteral("    var timeValue =  + ((hours > 12) ? hours - 12 : hours);"),
        QStringLiteral("    timeValue  += ((minutes < 10) ? \":0\" : \":\") + minutes;"),
        QStringLiteral("    timeValue  += ((seconds < 10) ? \":0\" : \":\") + seconds;"),
        QStringLiteral("    timeValue  += (hours >= 12) ? \" P.M.\" : \" A.M.\";"),
        showLine,
        QStringLiteral("    timerID = setTimeout(\"showtime()\",1000);"),
        QStringLiteral("    timerRunning = true;"),
        QStringLiteral("}"),
        QStringLiteral("//-->"),
        QStringLiteral("</SCRIPT>"),
    };
}

// The caption and the handler are values of the button; an address in the handler is a string of
// the script first.
QString ButtonLine(const QString &caption, const QString &onClick)
{
    // Both the caption and the handler go through QuotedAttributeValue. A handler from GoTo
    // already carries its address escaped for the script, so the attribute quoting is applied on
    // top of that escaping.
    return QStringLiteral("     <INPUT TYPE=\"Button\" VALUE=") + QuotedAttributeValue(caption) +
           QStringLiteral(" onClick=") + QuotedAttributeValue(onClick) + u'>';
}

// A typed text inside a "…" string of the script.
QString InDoubleQuotes(const QString &text)
{
    // This is used for every typed text that lands between the double quotes of a document.write
    // call or a tiptext assignment.
    return JsStringEscaped(text, u'"');
}

// An address inside the '…' string of a handler.
QString GoTo(const QString &call, const QString &address)
{
    // For example, GoTo("location.href=", "a.htm") gives location.href='a.htm', with the address
    // escaped for a single-quoted string. Single quotes are needed because the handler itself sits
    // inside the quoted onClick attribute.
    return call + u'\'' + JsStringEscaped(address, u'\'') + u'\'';
}

// The body part of both tip scripts: it writes what the head part's function returns.
QString TipBody(const QString &commentLine, const QString &writeLine)
{
    // The NOSCRIPT text appears only where scripts do not run. The writeLine must call a function
    // that the matching head part has already defined.
    return Lines({
        QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">"),
        commentLine,
        writeLine,
        QStringLiteral("//-->"),
        QStringLiteral("</SCRIPT>"),
        QStringLiteral("<NOSCRIPT>"),
        QStringLiteral("zainstaluj przeglądarkę obsługującą JavaScript :))"),
        QStringLiteral("</NOSCRIPT>"),
    });
}

} // namespace

// speed is written into the script as typed and becomes fade's step count. For each i from 0 to
// step, fade sets the background to a linear blend of the two colours, and hex clamps values
// outside 0–255. For example, from black to white with step 2 gives each channel 0, then
// floor(127.5)=127, then 255.
QString InsertJavaFade(int fromColor, int toColor, const QString &speed)
{
    return Lines({
        QStringLiteral("<script language=\"JavaScript\">"),
        QStringLiteral("<!--"),
        u'/' + QString(61, u'*'),
        QStringLiteral("* Płynna zmiana koloru tła strony"),
        QStringLiteral("* od koloru początkowego do końcowego."),
        QStringLiteral("* Skrypt wolno używać i zmieniać"),
        QStringLiteral("* na własnych stronach."),
        QStringLiteral("*/"),
        QStringLiteral("function makearray(n) {"),
        QStringLiteral("    this.length = n;"),
        QStringLiteral("    for(var i = 1; i <= n; i++)"),
        QStringLiteral("        this[i] = 0;"),
        QStringLiteral("    return this;"),
        QStringLiteral("}"),
        QStringLiteral("hexa = new makearray(16);"),
        QStringLiteral("for(var i = 0; i < 10; i++)"),
        QStringLiteral("    hexa[i] = i;"),
        QStringLiteral("hexa[10]=\"a\"; hexa[11]=\"b\"; hexa[12]=\"c\";"),
        QStringLiteral("hexa[13]=\"d\"; hexa[14]=\"e\"; hexa[15]=\"f\";"),
        QStringLiteral("function hex(i) {"),
        QStringLiteral("    if (i < 0)"),
        QStringLiteral("        return \"00\";"),
        QStringLiteral("    else if (i > 255)"),
        QStringLiteral("        return \"ff\";"),
        QStringLiteral("    else"),
        QStringLiteral("        return \"\" + hexa[Math.floor(i/16)] + hexa[i%16];"),
        QStringLiteral("}"),
        QStringLiteral("function setbgColor(r, g, b) {"),
        QStringLiteral("    var hr = hex(r); var hg = hex(g); var hb = hex(b);"),
        QStringLiteral("    document.bgColor = \"#\"+hr+hg+hb;"),
        QStringLiteral("}"),
        QStringLiteral("function fade(sr, sg, sb, er, eg, eb, step) {"),
        QStringLiteral("    for(var i = 0; i <= step; i++) {"),
        QStringLiteral("        setbgColor("),
        QStringLiteral("        Math.floor(sr * ((step-i)/step) + er * (i/step)),"),
        QStringLiteral("        Math.floor(sg * ((step-i)/step) + eg * (i/step)),"),
        QStringLiteral("        Math.floor(sb * ((step-i)/step) + eb * (i/step)));"),
        QStringLiteral("    }"),
        QStringLiteral("}"),
        QStringLiteral("function fadein() {"),
        QStringLiteral("fade (") + Red(fromColor) + u',' + Green(fromColor) + u',' + Blue(fromColor) + u',' + Red(toColor) +
            u',' + Green(toColor) + u',' + Blue(toColor) + u',' + speed + QStringLiteral(");}"),
        QStringLiteral("/* do fadein */"),
        QStringLiteral("{fadein();}"),
        QString(),
        QString(),
        QStringLiteral("/***** end fade script *****/"),
        u'/' + QString(60, u'*') + u'/',
        QStringLiteral("//-->"),
        QStringLiteral("</script>"),
    });
}

// The text is followed by one space and then the page value. For example, "Zmieniono:" gives
// document.write("Zmieniono: " + document.lastModified).
QString InsertJavaLastModDate(const QString &lastModText)
{
    return WriteLineScript(QStringLiteral("  document.write(\"") + InDoubleQuotes(lastModText) +
                           QStringLiteral(" \" + document.lastModified);"));
}

// This writes the browser's name and version after the text, in the same way as the last-modified
// script.
QString InsertJavaViewerType(const QString &viewerText)
{
    return WriteLineScript(QStringLiteral("  document.write(\"") + InDoubleQuotes(viewerText) +
                           QStringLiteral(" \" +  navigator.appName + \" \" + navigator.appVersion);"));
}

// This writes the page's own address after the text, separated by one space.
QString InsertJavaURL(const QString &urlText)
{
    return WriteLineScript(QStringLiteral("  document.write(\"") + InDoubleQuotes(urlText) + QStringLiteral(" \" + document.location);"));
}

// showLine writes into the field named face of the form named clock. The startclock call is placed
// after the form, so the field already exists when showtime first runs.
QString InsertJavaTextClock()
{
    QStringList lines = ClockLines(QStringLiteral("<!--//R3u JAVAscript Preset"),
                                   QStringLiteral("    document.clock.face.value = timeValue;"));
    lines << QStringLiteral("<FORM NAME=\"clock\" onSubmit=\"0\">")
          << QStringLiteral("  <INPUT TYPE=\"text\" NAME=\"face\" SIZE=\"24\">") << QStringLiteral("</FORM>")
          << QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\"><!-- startclock(); --></SCRIPT>");
    return Lines(lines);
}

// This writes the time into the browser's status bar. It emits only the script block, without a
// form or a startclock() call.
QString InsertJavaStatusClock()
{
    return Lines(ClockLines(QStringLiteral("<!--R3u JAVAscript Preset"), QStringLiteral("    window.status = timeValue;")));
}

// The buttons are written in the order previous, main, next. Each one sets parent.location.href to
// its own address.
QString InsertJavaGuide(const GuideButton &previous, const GuideButton &mainPage, const GuideButton &next)
{
    QStringList lines{QStringLiteral("<FORM NAME=\"Przewodnik\">")};
    for (const GuideButton *button : {&previous, &mainPage, &next})
        lines << ButtonLine(button->caption, GoTo(QStringLiteral("parent.location.href="), button->address));
    lines << QStringLiteral("</FORM>");
    return Lines(lines);
}

// Only the middle button has an address. The outer two step through the browser's history instead.
QString InsertJavaHistory(const QString &prevButton, const QString &mainButton, const QString &mainAddress,
                          const QString &nextButton)
{
    return Lines({
        QStringLiteral("<FORM NAME=\"Historia\">"),
        ButtonLine(prevButton, QStringLiteral("history.back()")),
        ButtonLine(mainButton, GoTo(QStringLiteral("location.href="), mainAddress)),
        ButtonLine(nextButton, QStringLiteral("history.forward()")),
        QStringLiteral("</FORM>"),
    });
}

// The loop in picktext calls Math.random once for each second of the current minute and keeps the
// last value. linkselect = round((n-1)·r)+1 falls in 1..n; for example, n=3 and r=0.6 give
// round(1.2)+1=2, which is the second tip. With no tips, no if line is written and the fallback
// text is returned.
QString InsertJavaTipOfTheDay(const QStringList &tips)
{
    QStringList lines{
        QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">"),
        QStringLiteral("<!-- // Porada dnia: przy każdym wczytaniu strony losowany jest jeden tekst"),
        QStringLiteral("function picktext() {"),
        QStringLiteral("var textnumber =") + NumToStr(tips.size()) + u';',
        QStringLiteral("var tiptext = \"hmmm, co¶ nie tak..\";"),
        QStringLiteral("var randomnumber;"),
        QStringLiteral("dzien = new Date();"),
        QStringLiteral("h = dzien.getSeconds();"),
        QStringLiteral("while (h >0)"),
        QStringLiteral("{"),
        QStringLiteral(" h--;"),
        QStringLiteral(" randomnumber = Math.random();"),
        QStringLiteral("}"),
        QStringLiteral("var linkselect = Math.round( (textnumber-1) * randomnumber) + 1 ;"),
    };
    // k starts at 1 to match linkselect's range, so tip k-1 is chosen when linkselect is k.
    for (qsizetype k = 1; k <= tips.size(); ++k)
        lines << QStringLiteral("if ( linkselect ==") + NumToStr(k) + u')'
              << QStringLiteral("{tiptext=\"") + InDoubleQuotes(tips.at(k - 1)) + QStringLiteral("\"}");
    lines << QStringLiteral("return tiptext;") << QStringLiteral("}") << QStringLiteral("//-->");
    // The closing tag is appended after Lines, so the result does not end with a line break,
    // unlike the other scripts here.
    return Lines(lines) + QStringLiteral("</SCRIPT>");
}

// This is placed where the tip should appear, after the part that defines picktext.
QString InsertJavaTipOfTheDayB()
{
    return TipBody(QStringLiteral("<!--// Porada dnia: wypisanie wylosowanego tekstu"),
                   QStringLiteral("document.write(picktext());"));
}

// Hours without an entry keep the fallback text. With more than 24 texts, index 24 maps again to
// hour 1; its if line comes later in the script and overwrites the earlier one.
QString InsertJavaTimerTip(const QStringList &hourTexts)
{
    QStringList lines{
        QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">"),
        QStringLiteral("<!-- "),
        QStringLiteral("function timertext() {"),
        QStringLiteral("dzien = new Date()"),
        QStringLiteral("h = dzien.getHours()"),
        QStringLiteral("var tiptext = \"hmmm, coś nie tak..\" ;"),
    };
    // The texts run from the hour after 1 o'clock; the last is for the hour after midnight, which
    // the page's clock calls 0.
    for (qsizetype i = 0; i < hourTexts.size(); ++i)
        lines << QStringLiteral("if ( h ==") + NumToStr((i + 1) % 24) + u')'
              << QStringLiteral("{tiptext=\"") + InDoubleQuotes(hourTexts.at(i)) + QStringLiteral("\"}");
    // As in the tip script, </SCRIPT> ends the text without a trailing line break.
    lines << QStringLiteral("return tiptext;") << QStringLiteral("}") << QStringLiteral("//-->");
    return Lines(lines) + QStringLiteral("</SCRIPT>");
}

// This writes the text for the current hour where it is placed. timertext must already be defined
// earlier on the page.
QString InsertJavaTimerTipB()
{
    return TipBody(QStringLiteral("<!--"), QStringLiteral("document.write(timertext());"));
}

// There are 24 texts in hour order. Text i is shown at hour (i+1)%24 by InsertJavaTimerTip, so the
// last one is for hour 0.
const QStringList &TimerTipDesignTexts()
{
    static const QStringList texts{
        QStringLiteral("Po pierwszej w nocy. Jeszcze wcześnie, możesz spokojnie serfować po naszych stronach."),
        QStringLiteral("Po drugiej w nocy. Normalni ludzie powoli idą już spać, ale nasze strony są niezwykle interesujące, więc może warto posiedzieć jeszcze chwilę?"),
        QStringLiteral("Po trzeciej w nocy. Skoro nie możesz dzisiaj zasnąć to zapraszamy na nasze strony!"),
        QStringLiteral("Po czwartej w nocy. Zdecydowanie nieodpowiednia pora na serfowanie, ale właśnie teraz jest najlepszy transfer, więc zapraszamy dalej!"),
        QStringLiteral("Po piątej w nocy. Chyba już nie warto się kłaść, lepiej poserfuj po naszych stronach!"),
        QStringLiteral("Po szóstej rano. Wcześnie dzisiaj wstałeś! Skoro już jesteś na nogach zapraszamy na nasze strony!"),
        QStringLiteral("Po siódmej rano. Czas na pobudkę! Najlepiej zacząć dzień od naszych stron"),
        QStringLiteral("Po ósmej rano. Dobra pora na odwiedzenie naszych stron"),
        QStringLiteral("Po dziewiątej rano. Dobra pora na odwiedzenie naszych stron"),
        QStringLiteral("Po dziesiątej. Pewmnie właśnie na sieci panuje tłok, ale skoro już tu jesteś to zapraszamy dalej!"),
        QStringLiteral("Po jedenastej. Tłok na sieci jak zawsze o tej porze, ale nie będź gorszy od innych i też oglądaj teraz nasze strony!"),
        QStringLiteral("Po dwunastej. Południe! Pora zrobić sobie przerwę, a najlepiej odpoczniesz oglądając nasze strony!"),
        QStringLiteral("Po trzynastej. Pewnie jesteś już zmęczony dzisiejszym sefowaniem, ale skoro już tu jesteś to wejdź jeszcze na nasze strony!"),
        QStringLiteral("Po czternastej. Zaraz koniec pracy! Przed wyjściem do domu obejrzyj jeszcze nasze strony!"),
        QStringLiteral("Po piętnastej. Na ulicach są właśnie straszne korki, lepiej poszperaj jeszcze troche po naszych stronach"),
        QStringLiteral("Po szesnastej. Popołudnie! Może warto coś zjeść? Ale najpierw poserfuj po naszych stronach!"),
        QStringLiteral("Po siedemnastej. Popołudnie! Może warto coś zjeść? Ale najpierw poserfuj po naszych stronach!"),
        QStringLiteral("Po osiemnastej. Pewnie leci teraz coś ciekawego w TV, ale lepiej zostań jeszcze na Internecie i pooglądaj nasze strony!"),
        QStringLiteral("Po dziewiętnastej. Pewnie leci teraz coś ciekawego w TV, ale lepiej zostań jeszcze na Internecie i pooglądaj nasze strony!"),
        QStringLiteral("Po dwudziestej. W TV zaczyna się film, pewnie będzie trochę mniej obciążona sieć. Warto wykorzystać ten moment do obejrzenia naszych stron!"),
        QStringLiteral("Po dwudziestej pierwszej. Wlaśnie w TV zaczyna się film, pewnie będzie trochę mniej obciążona sieć. Warto wykorzystać ten moment do obejrzenia naszych stron!"),
        QStringLiteral("Po dwudziestej drugiej. Może być ciężko, bo pewnie już po filmie i wszyscy wracają na Internet, ale i tak warto oglądnąć nasze strony!"),
        QStringLiteral("Po dwudziestej trzeciej. Jeżeli jutro musisz wcześnie wstać to powinieneś powoli iść spać, ale przed snem zdąrzysz jeszcze oglądnąć nasze strony!"),
        QStringLiteral("Po północy. Ludzie powoli idą spać, warto jeszcze troche posiedzieć i pooglądć nasze strony!"),
    };
    // The list is a function-local static, built on the first call and shared by every caller for
    // the rest of the run. Callers that change the texts must copy it first.
    return texts;
}

} // namespace orv
