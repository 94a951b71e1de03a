// Shared pieces of the forms runtime tests: a window that records its
// events, and waiting for the event loop.
#pragma once

#include "forms/form.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <functional>
#include <ostream>
#include <memory>

// Readable values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace forms_testing {

// Processes events until the condition holds; false if it never does.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(1);
    }
    return true;
}

inline QString elementKey(const forms::Element& element)
{
    return element.index() ? QStringLiteral("%1(%2)").arg(element.name()).arg(*element.index()) : element.name();
}

// A window that writes each event it receives into `events`.
class RecordingForm : public forms::Form {
public:
    QStringList events;
    std::function<void(forms::Element&, int&)> onKeyPress; // runs after the key is recorded
    std::function<void(forms::Element&)> onClick;
    std::function<void(forms::Timer&)> onTimer;

    int count(const QString& event) const { return int(events.count(event)); }

protected:
    void Form_Load() override { events << QStringLiteral("load"); }
    void Form_Activate() override { events << QStringLiteral("activate"); }
    void Form_Resize() override { events << QStringLiteral("resize"); }
    void elementClick(forms::Element& element) override
    {
        events << QStringLiteral("click ") + elementKey(element);
        if (onClick)
            onClick(element);
    }
    void elementKeyPress(forms::Element& element, int& keyAscii) override
    {
        events << QStringLiteral("key %1 %2").arg(elementKey(element)).arg(keyAscii);
        if (onKeyPress)
            onKeyPress(element, keyAscii);
    }
    void elementTimer(forms::Timer& timer) override
    {
        events << QStringLiteral("timer ") + elementKey(timer);
        if (onTimer)
            onTimer(timer);
    }
};

// Owns a window for one test; the window deletes itself when closed.
struct WindowHolder {
    QPointer<RecordingForm> form = new RecordingForm;
    WindowHolder() = default;
    WindowHolder(const WindowHolder&) = delete;
    WindowHolder& operator=(const WindowHolder&) = delete;
    ~WindowHolder() { delete form.data(); }
    RecordingForm* operator->() const { return form.data(); }
    RecordingForm& operator*() const { return *form; }
};

// Shows the window and waits until the system has made it active.
inline bool showAndActivate(forms::Form& form)
{
    form.showWindow();
    return QTest::qWaitForWindowActive(&form);
}

} // namespace forms_testing
