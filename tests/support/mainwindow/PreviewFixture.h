#pragma once

// A main window for the tests of the preview: its preview controller, a work folder, and help
// to wait for the internal preview's page and to run a script in it.

#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/preview/InternalBrowser.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/OrvanServices.h"
#include "mainwindow/preview/Preview.h"
#include "platform/FormRegistry.h"

#include "ForgetChanges.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace orvtest {

// Lets the event loop run until `done` holds or the time is up.
template <class Condition>
bool WaitFor(Condition done, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

class PreviewWindowTest : public ::testing::Test
{
protected:
    // Shows the main window and takes its preview controller.
    void ShowWindow()
    {
        m_orvan = std::make_unique<orv::Orvan>();
        m_orvan->show();
        preview = m_orvan->Services()->Preview();
        ASSERT_NE(preview, nullptr);
    }

    void TearDown() override
    {
        orvtest::ForgetChanges();
        m_orvan.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The value of `script` run in the internal preview's page, waited for as long as
    // `milliseconds`.
    QVariant ScriptValue(const QString &script, int milliseconds)
    {
        QVariant result;
        bool done = false;
        preview->Browser()->RunJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        WaitFor([&] { return done; }, milliseconds);
        return result;
    }

    std::unique_ptr<orv::Orvan> m_orvan;
    orv::PreviewController *preview = nullptr;
    TempFolder m_work;
};

} // namespace orvtest
