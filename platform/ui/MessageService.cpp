/*
 * Holds the replaceable message box and pause services, and the scripted boxes that tests use.
 * Both are reached through a function that creates a default on first use: for boxes one that
 * refuses to answer, for pauses one that really sleeps.
 */
#include "MessageService.h"

#include "AppError.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace tw::ui {

namespace {
// Until the program installs its boxes (or a test its scripted ones) nobody can answer a box, and
// none is answered on somebody's behalf: asking raises.
class NobodyToAnswer : public MessageService {
public:
    Answer show(QWidget*, Icon, Buttons, const QString& title, const QString& text, int) override
    {
        // Written before raising, so the box's text reaches stderr even if the error is swallowed
        // further up.
        std::fprintf(stderr, "A box nobody can answer: %s: %s\n", qPrintable(title), qPrintable(text));
        tw::raiseError(tw::err::InvalidProcedureCall, QStringLiteral("MessageService"),
                       QStringLiteral("No message boxes are installed: nobody can answer \"%1\".").arg(title));
    }
};

std::unique_ptr<MessageService>& slot()
{
    static std::unique_ptr<MessageService> s = std::make_unique<NobodyToAnswer>();
    return s;
}
std::unique_ptr<PauseService>& pauseSlot()
{
    static std::unique_ptr<PauseService> s = std::make_unique<PauseService>();
    return s;
}
}

MessageService& messages() { return *slot(); }

void setMessageService(std::unique_ptr<MessageService> s)
{
    // Destroys the service it replaces, so fetch messages() anew rather than keep the reference.
    slot() = s ? std::move(s) : std::make_unique<NobodyToAnswer>();
}

Answer defaultAnswer(Buttons buttons, int defaultButton)
{
    // Button numbers start at 1, and anything lower counts as the first. For YesNoCancel, 3 gives
    // index 2, Cancel; 4 is past the end and falls back to Yes.
    const int i = defaultButton < 1 ? 0 : defaultButton - 1;
    auto pick = [i](std::initializer_list<Answer> list) {
        const auto* b = list.begin();
        return size_t(i) < list.size() ? b[i] : b[0];
    };
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return pick({Answer::Ok, Answer::Cancel});
    case Buttons::YesNo: return pick({Answer::Yes, Answer::No});
    case Buttons::YesNoCancel: return pick({Answer::Yes, Answer::No, Answer::Cancel});
    case Buttons::RetryCancel: return pick({Answer::Retry, Answer::Cancel});
    case Buttons::AbortRetryIgnore: return pick({Answer::Abort, Answer::Retry, Answer::Ignore});
    }
    return Answer::Ok;
}

Answer ScriptedMessageService::show(QWidget*, Icon icon, Buttons buttons, const QString& title, const QString& text,
                                    int defaultButton)
{
    // The default answer is filled in first and a scripted one overrides it. The record is stored
    // before onShow runs, so the callback sees the box with its final answer, and changing the
    // script there affects only later boxes.
    BoxRecord r{icon, buttons, title, text, defaultButton, defaultAnswer(buttons, defaultButton)};
    if (!answers.empty()) {
        r.answer = answers.front();
        answers.pop_front();
    }
    shown.push_back(r);
    if (onShow)
        onShow(shown.back());
    return r.answer;
}

void PauseService::pause(long milliseconds)
{
    // Zero or a negative time returns at once.
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

PauseService& pauser() { return *pauseSlot(); }

void setPauseService(std::unique_ptr<PauseService> s)
{
    pauseSlot() = s ? std::move(s) : std::make_unique<PauseService>();
}

}
