// A window for the tests that type keys into another program's window: it writes every key
// pressed in it to the file named on its command line, one line a key, at once. A line is the
// key as Qt names it with its modifiers ("Shift+A", "Return"), then a blank and the text the key
// typed when that is printable ("Shift+A A", "Return").

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <cstdio>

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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: key_window <file>\n");
        return 2;
    }
    KeyWindow window(arguments.at(1));
    window.show();
    return QApplication::exec();
}
