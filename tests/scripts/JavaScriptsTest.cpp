/*
 * Checks the HTML and JavaScript snippets returned by the script generators by comparing each
 * whole string with an expected text built here. Expected scripts are kept as templates with
 * marked lines, and each table-driven case swaps those marks for its own line before comparing.
 * Crlf turns the templates' LF line ends into the CR LF ends the generators emit. Several cases
 * also count CR LF pairs to pin the number of lines, and the head scripts are checked alongside
 * the body scripts that call the functions they define.
 */
#include "scripts/JavaScripts.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace orv;

namespace {

// The expected scripts are written here as they read, one line per line, and get their CR LF
// line ends from this.
QString Crlf(const char *lines)
{
    return QString::fromUtf8(lines).replace(u'\n', QStringLiteral("\r\n"));
}

// Packs red into the low byte, then green, then blue, the order the fade cases read back: Rgb(255,
// 0, 0) is 255 and Rgb(0, 0, 255) is 16711680, and the generator prints them as "255,0,0" and
// "0,0,255".
int Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// Expected fade script of 49 CR LF lines. The @LINE41@ mark is the 41st line, split index 40,
// directly under "function fadein() {", so each case's line must both call fade and close that
// brace.
const QString FadeScript = Crlf(R"js(<script language="JavaScript">
<!--
/*************************************************************
* Płynna zmiana koloru tła strony
* od koloru początkowego do końcowego.
* Skrypt wolno używać i zmieniać
* na własnych stronach.
*/
function makearray(n) {
    this.length = n;
    for(var i = 1; i <= n; i++)
        this[i] = 0;
    return this;
}
hexa = new makearray(16);
for(var i = 0; i < 10; i++)
    hexa[i] = i;
hexa[10]="a"; hexa[11]="b"; hexa[12]="c";
hexa[13]="d"; hexa[14]="e"; hexa[15]="f";
function hex(i) {
    if (i < 0)
        return "00";
    else if (i > 255)
        return "ff";
    else
        return "" + hexa[Math.floor(i/16)] + hexa[i%16];
}
function setbgColor(r, g, b) {
    var hr = hex(r); var hg = hex(g); var hb = hex(b);
    document.bgColor = "#"+hr+hg+hb;
}
function fade(sr, sg, sb, er, eg, eb, step) {
    for(var i = 0; i <= step; i++) {
        setbgColor(
        Math.floor(sr * ((step-i)/step) + er * (i/step)),
        Math.floor(sg * ((step-i)/step) + eg * (i/step)),
        Math.floor(sb * ((step-i)/step) + eb * (i/step)));
    }
}
function fadein() {
@LINE41@
/* do fadein */
{fadein();}


/***** end fade script *****/
/************************************************************/
//-->
</script>
)js");

// One fade case: name labels the trace, from and to are packed colours, speed is passed as text,
// and line41 is the exact line the script must carry.
struct FadeCase
{
    const char *name;
    int from;
    int to;
    QString speed;
    QString line41;
};

TEST(JavaScriptsTest, FadeScriptCarriesTheColoursAndTheSpeedAsGiven)
{
    // The design values are expected to print as 192 for each component with speed 50. The "2.5"
    // and " 7x" cases show the speed text is copied as given, spaces and letters included, while
    // colours become plain decimals joined by commas.
    const FadeCase cases[] = {
        {"design values", FadeDesignColor, FadeDesignColor, FadeDesignSpeed,
         QStringLiteral("fade (192,192,192,192,192,192,50);}")},
        {"red to blue", Rgb(255, 0, 0), Rgb(0, 0, 255), QStringLiteral("10"),
         QStringLiteral("fade (255,0,0,0,0,255,10);}")},
        {"black to white, fraction", Rgb(0, 0, 0), Rgb(255, 255, 255), QStringLiteral("2.5"),
         QStringLiteral("fade (0,0,0,255,255,255,2.5);}")},
        {"mixed components", Rgb(1, 128, 7), Rgb(16, 32, 64), QStringLiteral("255"),
         QStringLiteral("fade (1,128,7,16,32,64,255);}")},
        {"speed as typed", FadeDesignColor, Rgb(0, 255, 0), QStringLiteral(" 7x"),
         QStringLiteral("fade (192,192,192,0,255,0, 7x);}")},
    };
    for (const FadeCase &c : cases) {
        // SCOPED_TRACE adds the case name to any failure inside this loop iteration, so a mismatch
        // shows which row failed.
        SCOPED_TRACE(c.name);
        const QString script = InsertJavaFade(c.from, c.to, c.speed);
        EXPECT_EQ(script, QString(FadeScript).replace(QStringLiteral("@LINE41@"), c.line41));
        // Both counts being 49 means every LF in the script is part of a CR LF pair, with no bare
        // LF left over.
        EXPECT_EQ(script.count(QStringLiteral("\r\n")), 49);
        EXPECT_EQ(script.count(u'\n'), 49);
    }
}

TEST(JavaScriptsTest, FadeScriptCreditLinesAreFourCommentLines)
{
    // Split on CR LF, index 0 is the script tag and index 1 the HTML comment opener, so the credit
    // block starts at index 2.
    const QStringList lines = InsertJavaFade(FadeDesignColor, FadeDesignColor, FadeDesignSpeed).split(QStringLiteral("\r\n"));
    // The opening banner is a slash and 61 stars. The closing banner at index 46 has 60 stars
    // between two slashes.
    EXPECT_EQ(lines.at(2), u'/' + QString(61, u'*'));
    for (int line = 3; line <= 6; ++line)
        EXPECT_TRUE(lines.at(line).startsWith(QStringLiteral("* "))) << qPrintable(lines.at(line));
    EXPECT_EQ(lines.at(7), QStringLiteral("*/"));
    EXPECT_EQ(lines.at(46), u'/' + QString(60, u'*') + u'/');
}

// One case for the three one-line generators: generate points at one of them, text is what the
// user typed, and line3 is the expected middle line.
struct WriteCase
{
    const char *name;
    QString (*generate)(const QString &);
    QString text;
    QString line3;
};

TEST(JavaScriptsTest, OneLineScriptsWriteTheTextBeforeTheValue)
{
    // Each text is followed by exactly one space inside the string, even when it is empty. Leading
    // and trailing spaces are kept, so "  Przeglądarka " ends in two spaces before the quote. A
    // quote or backslash gains one backslash each.
    const WriteCase cases[] = {
        {"date, design text", InsertJavaLastModDate, QStringLiteral("Data ostatniej modyfikacji"),
         QStringLiteral("  document.write(\"Data ostatniej modyfikacji \" + document.lastModified);")},
        {"date, changed text", InsertJavaLastModDate, QStringLiteral("Zmieniono:"),
         QStringLiteral("  document.write(\"Zmieniono: \" + document.lastModified);")},
        {"date, empty text", InsertJavaLastModDate, QString(),
         QStringLiteral("  document.write(\" \" + document.lastModified);")},
        {"date, quote and backslash escaped in the string", InsertJavaLastModDate, QStringLiteral("a\"b\\c"),
         QStringLiteral("  document.write(\"a\\\"b\\\\c \" + document.lastModified);")},
        {"browser, design text", InsertJavaViewerType, QStringLiteral("Twoją przeglądarką jest"),
         QStringLiteral("  document.write(\"Twoją przeglądarką jest \" +  navigator.appName + \" \" + navigator.appVersion);")},
        {"browser, changed text", InsertJavaViewerType, QStringLiteral("  Przeglądarka "),
         QStringLiteral("  document.write(\"  Przeglądarka  \" +  navigator.appName + \" \" + navigator.appVersion);")},
        {"address, design text", InsertJavaURL, QStringLiteral("Adres URL aktualnie przeglądanej strony"),
         QStringLiteral("  document.write(\"Adres URL aktualnie przeglądanej strony \" + document.location);")},
        {"address, changed text", InsertJavaURL, QStringLiteral("Jesteś tu:"),
         QStringLiteral("  document.write(\"Jesteś tu: \" + document.location);")},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every one-line script has five lines: an uppercase SCRIPT tag, the comment opener, the
        // write line, "// -->" with a space, and the closing tag, each ending in CR LF.
        EXPECT_EQ(c.generate(c.text), QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">\r\n<!--\r\n") + c.line3 +
                                          QStringLiteral("\r\n// -->\r\n</SCRIPT>\r\n"));
    }
}

const QString ClockLines = Crlf(R"js(<SCRIPT LANGUAGE="JavaScript">
@LINE2@
var timerID = null;
var timerRunning = false;
function stopclock()
{
    if(timerRunning)
        clearTimeout (timerID)
    timerRunning = false;
}
function startclock()
{
    stopclock();
    showtime();
}
function showtime()
{
    var now = new Date();
    var hours = now.getHours();
    var minutes = now.getMinutes();
    var seconds = now.getSeconds();
    var timeValue =  + ((hours > 12) ? hours - 12 : hours);
    timeValue  += ((minutes < 10) ? ":0" : ":") + minutes;
    timeValue  += ((seconds < 10) ? ":0" : ":") + seconds;
    timeValue  += (hours >= 12) ? " P.M." : " A.M.";
@LINE26@
    timerID = setTimeout("showtime()",1000);
    timerRunning = true;
}
//-->
</SCRIPT>
)js");

TEST(JavaScriptsTest, TheTwoClocks)
{
    const struct
    {
        const char *name;
        QString script;
        QString expected;
    } cases[] = {
        {"in a form field, started at once", InsertJavaTextClock(),
         QString(ClockLines)
                 .replace(QStringLiteral("@LINE2@"), QStringLiteral("<!--//R3u JAVAscript Preset"))
                 .replace(QStringLiteral("@LINE26@"), QStringLiteral("    document.clock.face.value = timeValue;")) +
             Crlf(R"js(<FORM NAME="clock" onSubmit="0">
  <INPUT TYPE="text" NAME="face" SIZE="24">
</FORM>
<SCRIPT LANGUAGE="JavaScript"><!-- startclock(); --></SCRIPT>
)js")},
        {"in the status line, started by the page", InsertJavaStatusClock(),
         QString(ClockLines)
             .replace(QStringLiteral("@LINE2@"), QStringLiteral("<!--R3u JAVAscript Preset"))
             .replace(QStringLiteral("@LINE26@"), QStringLiteral("    window.status = timeValue;"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.script, c.expected);
    }
    // 31 shared lines plus the four form and start lines make 35.
    EXPECT_EQ(InsertJavaTextClock().count(QStringLiteral("\r\n")), 35);
    EXPECT_EQ(InsertJavaStatusClock().count(QStringLiteral("\r\n")), 31);
}

TEST(JavaScriptsTest, GuideButtonsJumpToTheirAddresses)
{
    const struct
    {
        const char *name;
        GuideButton previous, mainPage, next;
        QString expected;
    } cases[] = {
        {"design values, no addresses",
         {QStringLiteral("Poprzednia"), QString()},
         {QStringLiteral("Strona główna"), QString()},
         {QStringLiteral("Następna"), QString()},
         Crlf(R"js(<FORM NAME="Przewodnik">
     <INPUT TYPE="Button" VALUE="Poprzednia" onClick="parent.location.href=''">
     <INPUT TYPE="Button" VALUE="Strona główna" onClick="parent.location.href=''">
     <INPUT TYPE="Button" VALUE="Następna" onClick="parent.location.href=''">
</FORM>
)js")},
        {"changed values",
         {QStringLiteral("<<"), QStringLiteral("rozdzial1.html")},
         {QStringLiteral("Spis"), QStringLiteral("../index.html")},
         {QString(), QStringLiteral("rozdzial3.html")},
         Crlf(R"js(<FORM NAME="Przewodnik">
     <INPUT TYPE="Button" VALUE="<<" onClick="parent.location.href='rozdzial1.html'">
     <INPUT TYPE="Button" VALUE="Spis" onClick="parent.location.href='../index.html'">
     <INPUT TYPE="Button" VALUE="" onClick="parent.location.href='rozdzial3.html'">
</FORM>
)js")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InsertJavaGuide(c.previous, c.mainPage, c.next), c.expected);
    }
}

TEST(JavaScriptsTest, HistoryButtons)
{
    const struct
    {
        const char *name;
        QString prev, main, address, next;
        QString expected;
    } cases[] = {
        {"design values", QStringLiteral("Wstecz"), QStringLiteral("Strona główna"), QString(), QStringLiteral("Dalej"),
         Crlf(R"js(<FORM NAME="Historia">
     <INPUT TYPE="Button" VALUE="Wstecz" onClick="history.back()">
     <INPUT TYPE="Button" VALUE="Strona główna" onClick="location.href=''">
     <INPUT TYPE="Button" VALUE="Dalej" onClick="history.forward()">
</FORM>
)js")},
        {"changed values", QStringLiteral("Cofnij"), QStringLiteral("Start"), QStringLiteral("index.html"),
         QStringLiteral(" Naprzód "),
         Crlf(R"js(<FORM NAME="Historia">
     <INPUT TYPE="Button" VALUE="Cofnij" onClick="history.back()">
     <INPUT TYPE="Button" VALUE="Start" onClick="location.href='index.html'">
     <INPUT TYPE="Button" VALUE=" Naprzód " onClick="history.forward()">
</FORM>
)js")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InsertJavaHistory(c.prev, c.main, c.address, c.next), c.expected);
    }
}

// Expected tip head. @N@ follows "=" with no space and takes the tip count; @TIPS@ starts the
// return line. The text ends at </SCRIPT> with no final CR LF.
const QString TipHead = Crlf(R"js(<SCRIPT LANGUAGE="JavaScript">
<!-- // Porada dnia: przy każdym wczytaniu strony losowany jest jeden tekst
function picktext() {
var textnumber =@N@;
var tiptext = "hmmm, co¶ nie tak..";
var randomnumber;
dzien = new Date();
h = dzien.getSeconds();
while (h >0)
{
 h--;
 randomnumber = Math.random();
}
var linkselect = Math.round( (textnumber-1) * randomnumber) + 1 ;
@TIPS@return tiptext;
}
//-->
</SCRIPT>)js");

TEST(JavaScriptsTest, TipOfTheDayHeadNumbersItsTips)
{
    const struct
    {
        const char *name;
        QStringList tips;
        QString n;
        QString tipLines;
    } cases[] = {
        {"empty list", {}, QStringLiteral("0"), QString()},
        {"one tip", {QStringLiteral("Zajrzyj jutro")}, QStringLiteral("1"),
         Crlf("if ( linkselect ==1)\n{tiptext=\"Zajrzyj jutro\"}\n")},
        {"three tips, one empty", {QStringLiteral("Pierwsza"), QString(), QStringLiteral("Trzecia \"cytat\"")},
         QStringLiteral("3"),
         Crlf(R"js(if ( linkselect ==1)
{tiptext="Pierwsza"}
if ( linkselect ==2)
{tiptext=""}
if ( linkselect ==3)
{tiptext="Trzecia \"cytat\""}
)js")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString script = InsertJavaTipOfTheDay(c.tips);
        EXPECT_EQ(script, QString(TipHead).replace(QStringLiteral("@N@"), c.n).replace(QStringLiteral("@TIPS@"), c.tipLines));
        // This end check pins the missing final CR LF, unlike the fade and one-line scripts, which
        // end with one.
        EXPECT_TRUE(script.endsWith(QStringLiteral("//-->\r\n</SCRIPT>")));
    }
    // The pilcrow stands in the text itself, one character.
    EXPECT_TRUE(InsertJavaTipOfTheDay({}).contains(QString::fromUtf8("co\u00b6 nie")));
}

// The body scripts only call picktext() or timertext(), which InsertJavaTipOfTheDay and
// InsertJavaTimerTip define, so those head scripts must come first in the page. Both body scripts
// end with the same NOSCRIPT text.
TEST(JavaScriptsTest, TheBodyPartsWriteWhatTheHeadPartsReturn)
{
    const struct
    {
        const char *name;
        QString script;
        QString expected;
    } cases[] = {
        {"tip of the day", InsertJavaTipOfTheDayB(), Crlf(R"js(<SCRIPT LANGUAGE="JavaScript">
<!--// Porada dnia: wypisanie wylosowanego tekstu
document.write(picktext());
//-->
</SCRIPT>
<NOSCRIPT>
zainstaluj przeglądarkę obsługującą JavaScript :))
</NOSCRIPT>
)js")},
        {"text of the hour", InsertJavaTimerTipB(), Crlf(R"js(<SCRIPT LANGUAGE="JavaScript">
<!--
document.write(timertext());
//-->
</SCRIPT>
<NOSCRIPT>
zainstaluj przeglądarkę obsługującą JavaScript :))
</NOSCRIPT>
)js")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.script, c.expected);
    }
}

// Expected hourly head: six CR LF lines before @TEXTS@, three after, and no CR LF after </SCRIPT>.
// The second line keeps a trailing space after "<!--".
const QString TimerHead = Crlf(R"js(<SCRIPT LANGUAGE="JavaScript">
<!-- 
function timertext() {
dzien = new Date()
h = dzien.getHours()
var tiptext = "hmmm, coś nie tak.." ;
@TEXTS@return tiptext;
}
//-->
</SCRIPT>)js");

// Builds the expected branches from texts that are already escaped, inserting them as given. Entry
// i tests hour (i + 1) % 24: i = 0 gives 1, i = 22 gives 23, and i = 23 gives 24 % 24 = 0.
QString HourLines(const QStringList &texts)
{
    QString lines;
    for (int i = 0; i < texts.size(); ++i)
        lines += QStringLiteral("if ( h ==%1)\r\n{tiptext=\"%2\"}\r\n").arg((i + 1) % 24).arg(texts.at(i));
    return lines;
}

TEST(JavaScriptsTest, TimerTipHeadGivesEachHourItsText)
{
    QStringList changed = TimerTipDesignTexts();
    changed[0] = QStringLiteral("Pierwsza w nocy");
    // An emptied entry at index 11 must still produce its hour-12 branch, with tiptext="".
    changed[11] = QString();
    changed[23] = QStringLiteral("Północ \"minęła\"");
    // A quote of a text is escaped in its string.
    QStringList written = changed;
    // Only the expected copy is escaped; the generator receives the raw quotes in changed and must
    // add the backslashes itself.
    written[23] = QStringLiteral("Północ \\\"minęła\\\"");
    const struct
    {
        const char *name;
        QStringList texts;
        QStringList written;
    } cases[] = {
        {"design texts", TimerTipDesignTexts(), TimerTipDesignTexts()},
        {"changed texts", changed, written},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString script = InsertJavaTimerTip(c.texts);
        EXPECT_EQ(script, QString(TimerHead).replace(QStringLiteral("@TEXTS@"), HourLines(c.written)));
        // 1 to 23 and then 0 for the hour after midnight.
        EXPECT_TRUE(script.contains(QStringLiteral("if ( h ==23)\r\n{tiptext=\"") + c.written.at(22) + QStringLiteral("\"}\r\nif ( h ==0)\r\n{tiptext=\"") + c.written.at(23) + QStringLiteral("\"}\r\n")));
        // 6 head lines, 24 texts of 2 lines each, and 3 closing lines. This holds only when
        // exactly 24 texts are given.
        EXPECT_EQ(script.count(QStringLiteral("\r\n")), 6 + 48 + 3);
    }
    // Checks the first design text directly in the generator's output, as the branch for hour 1.
    EXPECT_TRUE(InsertJavaTimerTip(TimerTipDesignTexts()).contains(Crlf(R"js(if ( h ==1)
{tiptext="Po pierwszej w nocy. Jeszcze wcześnie, możesz spokojnie serfować po naszych stronach."}
if ( h ==2)
)js")));
}

TEST(JavaScriptsTest, TheHourlyTextsAreThe24OfTheWizard)
{
    const QStringList expected{
        QString::fromUtf8("Po pierwszej w nocy. Jeszcze wcześnie, możesz spokojnie serfować po naszych stronach."),
        QString::fromUtf8("Po drugiej w nocy. Normalni ludzie powoli idą już spać, ale nasze strony są niezwykle interesujące, więc może warto posiedzieć jeszcze chwilę?"),
        QString::fromUtf8("Po trzeciej w nocy. Skoro nie możesz dzisiaj zasnąć to zapraszamy na nasze strony!"),
        QString::fromUtf8("Po czwartej w nocy. Zdecydowanie nieodpowiednia pora na serfowanie, ale właśnie teraz jest najlepszy transfer, więc zapraszamy dalej!"),
        QString::fromUtf8("Po piątej w nocy. Chyba już nie warto się kłaść, lepiej poserfuj po naszych stronach!"),
        QString::fromUtf8("Po szóstej rano. Wcześnie dzisiaj wstałeś! Skoro już jesteś na nogach zapraszamy na nasze strony!"),
        QString::fromUtf8("Po siódmej rano. Czas na pobudkę! Najlepiej zacząć dzień od naszych stron"),
        QString::fromUtf8("Po ósmej rano. Dobra pora na odwiedzenie naszych stron"),
        QString::fromUtf8("Po dziewiątej rano. Dobra pora na odwiedzenie naszych stron"),
        QString::fromUtf8("Po dziesiątej. Pewmnie właśnie na sieci panuje tłok, ale skoro już tu jesteś to zapraszamy dalej!"),
        QString::fromUtf8("Po jedenastej. Tłok na sieci jak zawsze o tej porze, ale nie będź gorszy od innych i też oglądaj teraz nasze strony!"),
        QString::fromUtf8("Po dwunastej. Południe! Pora zrobić sobie przerwę, a najlepiej odpoczniesz oglądając nasze strony!"),
        QString::fromUtf8("Po trzynastej. Pewnie jesteś już zmęczony dzisiejszym sefowaniem, ale skoro już tu jesteś to wejdź jeszcze na nasze strony!"),
        QString::fromUtf8("Po czternastej. Zaraz koniec pracy! Przed wyjściem do domu obejrzyj jeszcze nasze strony!"),
        QString::fromUtf8("Po piętnastej. Na ulicach są właśnie straszne korki, lepiej poszperaj jeszcze troche po naszych stronach"),
        QString::fromUtf8("Po szesnastej. Popołudnie! Może warto coś zjeść? Ale najpierw poserfuj po naszych stronach!"),
        QString::fromUtf8("Po siedemnastej. Popołudnie! Może warto coś zjeść? Ale najpierw poserfuj po naszych stronach!"),
        QString::fromUtf8("Po osiemnastej. Pewnie leci teraz coś ciekawego w TV, ale lepiej zostań jeszcze na Internecie i pooglądaj nasze strony!"),
        QString::fromUtf8("Po dziewiętnastej. Pewnie leci teraz coś ciekawego w TV, ale lepiej zostań jeszcze na Internecie i pooglądaj nasze strony!"),
        QString::fromUtf8("Po dwudziestej. W TV zaczyna się film, pewnie będzie trochę mniej obciążona sieć. Warto wykorzystać ten moment do obejrzenia naszych stron!"),
        QString::fromUtf8("Po dwudziestej pierwszej. Wlaśnie w TV zaczyna się film, pewnie będzie trochę mniej obciążona sieć. Warto wykorzystać ten moment do obejrzenia naszych stron!"),
        QString::fromUtf8("Po dwudziestej drugiej. Może być ciężko, bo pewnie już po filmie i wszyscy wracają na Internet, ale i tak warto oglądnąć nasze strony!"),
        QString::fromUtf8("Po dwudziestej trzeciej. Jeżeli jutro musisz wcześnie wstać to powinieneś powoli iść spać, ale przed snem zdąrzysz jeszcze oglądnąć nasze strony!"),
        QString::fromUtf8("Po północy. Ludzie powoli idą spać, warto jeszcze troche posiedzieć i pooglądć nasze strony!"),
    };
    // Exact list equality pins the count of 24, the order from the hour after one o'clock to the
    // hour after midnight, and every character of each text.
    EXPECT_EQ(TimerTipDesignTexts(), expected);
}

} // namespace
