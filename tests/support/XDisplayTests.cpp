#include "XDisplayTests.h"

#include <QDeadlineTimer>

// X11's headers come last: their macros (None, Bool, Status) clash with Qt's names. libX11 comes
// with the platform library, which types keys through it.
extern "C" {
#include <X11/Xatom.h>
#include <X11/Xlib.h>
}

namespace orvtest {

bool WindowManagerAnswers(int ms)
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const Window root = DefaultRootWindow(display);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const auto answered = [&] {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        const bool set = XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                                            &count, &after, &data)
                             == Success
                         && type == XA_CARDINAL && count == 4;
        if (data != nullptr)
            XFree(data);
        return set;
    };
    // A request that comes while the window manager is still starting may wait unread until
    // another event wakes it: it is asked again until it answers.
    QDeadlineTimer askAgain(0);
    const bool answers = WaitUntil(ms, [&] {
        if (answered())
            return true;
        if (askAgain.hasExpired()) {
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = request;
            event.xclient.format = 32;
            XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
            XFlush(display);
            askAgain.setRemainingTime(200);
        }
        return false;
    });
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return answers;
}

} // namespace orvtest
