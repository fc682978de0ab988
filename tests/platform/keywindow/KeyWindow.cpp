// A window for the tests that type keys into another program's window: it writes every key
// pressed in it to the file named on its command line, one line a key, at once. A line is the
// key as Qt names it with its modifiers ("Shift+A", "Return"), then a blank and the text the key
// typed when that is printable ("Shift+A A", "Return"). With --no-ping before the file, the window
// does not offer to answer pings (_NET_WM_PING), as some programs do not.

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

class KeyWindow : public QWidget
{
public:
    explicit KeyWindow(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            std::fprintf(stderr, "key window: cannot write %s\n", qPrintable(path));
        setWindowTitle(QStringLiteral("Okno klawiszy"));
        resize(320, 200);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            return;
        default:
            break;
        }
        QString line = QKeySequence(event->keyCombination()).toString(QKeySequence::PortableText);
        const QString text = event->text();
        if (!text.isEmpty() && text.at(0).isPrint())
            line += u' ' + text;
        m_file.write((line + u'\n').toUtf8());
    }

private:
    QFile m_file;
};

// Takes _NET_WM_PING off the protocols the window offers (X11's headers come last, below: their
// macros clash with Qt's names).
bool OfferNoPings(WId window);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    const bool noPings = arguments.size() == 3 && arguments.at(1) == QStringLiteral("--no-ping");
    if (noPings)
        arguments.removeAt(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: key_window [--no-ping] <file>\n");
        return 2;
    }
    KeyWindow window(arguments.at(1));
    if (noPings && !OfferNoPings(window.winId())) {
        std::fprintf(stderr, "key window: cannot change the window's protocols\n");
        return 1;
    }
    window.show();
    return QApplication::exec();
}

extern "C" {
#include <X11/Xlib.h>
}

namespace {

bool OfferNoPings(WId window)
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    Atom *offered = nullptr;
    int count = 0;
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    std::vector<Atom> kept;
    if (XGetWMProtocols(display, window, &offered, &count) != 0) {
        for (int n = 0; n < count; ++n) {
            if (offered[n] != ping)
                kept.push_back(offered[n]);
        }
        XFree(offered);
    }
    XSetWMProtocols(display, window, kept.data(), static_cast<int>(kept.size()));
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

} // namespace
