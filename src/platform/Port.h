#pragma once

#include <vector>

namespace orv {

// What puts each port that was ever installed back to its default.
inline std::vector<void (*)()> &PortResets()
{
    static std::vector<void (*)()> resets;
    return resets;
}

// Puts every port back to its default (tests call it before each case).
inline void ResetAllPorts()
{
    for (void (*reset)() : PortResets())
        reset();
}

// The installed implementation of one interface, whatever default its port names.
template <class Interface>
struct PortSlot
{
    static void Set(Interface *implementation)
    {
        static const bool registered = (PortResets().push_back([] { installed = nullptr; }), true);
        (void)registered;
        installed = implementation;
    }

    static inline Interface *installed = nullptr;
};

// A call that lower code makes to something above it (the editor asking the frame to select a
// window tab, F4 asking for the tag dialog, a key asking the shortcut table).
//
// The lower folder declares the call as an interface whose virtual functions do nothing (or
// the least that works without the upper part) and reaches it through Port<Interface>; the
// upper folder installs its implementation at start-up, and tests install recorders. Every
// port has this one shape:
//
//     class FramePort { public: virtual ~FramePort() = default; virtual void Select() {} };
//     Port<FramePort>::InForce().Select();
//     Port<FramePort>::Install(&frame);    // not owned; nullptr puts the default back
//
// `Default` is what answers while nothing is installed: the interface itself (its do-nothing
// functions) unless a port names a working fallback of its own; the header that declares an
// interface names its port once (its InForce/Set functions), so every caller gets the same
// default. An interface has one installed implementation, whichever default is named.
template <class Interface, class Default = Interface>
class Port
{
public:
    // The implementation in force: the installed one, else the default.
    static Interface &InForce() { return Slot::installed ? *Slot::installed : Fallback(); }
    // Whether an implementation other than the default is installed.
    static bool Installed() { return Slot::installed != nullptr; }
    // Installs an implementation (not owned: it must outlive its installation); nullptr
    // restores the default.
    static void Install(Interface *implementation) { Slot::Set(implementation); }

private:
    using Slot = PortSlot<Interface>;

    static Interface &Fallback()
    {
        static Default fallback;
        return fallback;
    }
};

} // namespace orv
