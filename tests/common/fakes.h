// Test doubles for the forms runtime's message boxes and shell: they record
// every call and answer Yes/No boxes from a script.
#pragma once

#include "forms/services.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace testing_support {

// One recorded box; owner is the widget passed in, kept as given.
struct ShownBox {
    enum Kind { Ok, YesNo } kind;
    QString prompt;
    QString title;
    QWidget* owner;
};

class FakeMessageBoxes : public forms::MessageBoxes {
public:
    // Construction installs this object as the runtime's message boxes and destruction clears the
    // installed one. A second instance replaces the first, and destroying either leaves none
    // installed.
    FakeMessageBoxes() { forms::setMessageBoxes(this); }
    ~FakeMessageBoxes() override { forms::setMessageBoxes(nullptr); }

    void ok(QWidget* owner, const QString& prompt, const QString& title) override
    {
        shown.push_back({ShownBox::Ok, prompt, title, owner});
        if (onShow)
            onShow(shown.back());
    }
    // Records the box and runs onShow before answering, so a test can act while the box is open.
    // The answer is the next scripted one, or Yes once the script runs out.
    int yesNo(QWidget* owner, const QString& prompt, const QString& title) override
    {
        shown.push_back({ShownBox::YesNo, prompt, title, owner});
        if (onShow)
            onShow(shown.back());
        if (answers.empty())
            return forms::kResultYes;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<ShownBox> shown;
    std::deque<int> answers;                     // kResultYes / kResultNo, in order; Yes when empty
    std::function<void(const ShownBox&)> onShow; // runs while the box is "open"
};

// Records each request and does nothing else. openUrl and openDocument always report success,
// startProgram returns startSucceeds, and endProgram only counts.
class FakeShell : public forms::Shell {
public:
    FakeShell() { forms::setShell(this); }
    ~FakeShell() override { forms::setShell(nullptr); }

    bool openUrl(const QString& address) override { urls << address; return true; }
    bool openDocument(const QString& path) override { documents << path; return true; }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        programs << program;
        (void)arguments;
        return startSucceeds;
    }
    void endProgram() override { ++endRequests; }

    QStringList urls, documents, programs;
    bool startSucceeds = true;
    int endRequests = 0;
};

} // namespace testing_support
