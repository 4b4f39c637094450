#pragma once
// Message boxes as a service: the program asks, a Qt implementation shows the box (the program
// installs it at start-up), and tests install a scripted one that records every box and answers it.
// With neither installed, asking raises: no box is ever answered without a person or a test's script.
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace tw::ui {

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct BoxRecord {
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString title;
    QString text;            // exactly as the program wrote it, "\r\n" line breaks included
    int defaultButton = 1;   // 1 = first button
    Answer answer = Answer::Ok;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer show(QWidget* owner, Icon icon, Buttons buttons, const QString& title, const QString& text,
                        int defaultButton = 1) = 0;
};

MessageService& messages();
// nullptr puts back the service that answers nothing.
void setMessageService(std::unique_ptr<MessageService> s);

// The answer a box gives when nobody chose: its default button.
Answer defaultAnswer(Buttons buttons, int defaultButton);

class ScriptedMessageService : public MessageService {
public:
    Answer show(QWidget* owner, Icon icon, Buttons buttons, const QString& title, const QString& text,
                int defaultButton = 1) override;

    std::vector<BoxRecord> shown;
    std::deque<Answer> answers;                 // taken in order; when empty, the default button
    std::function<void(const BoxRecord&)> onShow;

    void expect(Answer a) { answers.push_back(a); }
    void clear() { shown.clear(); answers.clear(); }
};

// Blocks the calling thread (the print-table build pauses before its summary step).
class PauseService {
public:
    virtual ~PauseService() = default;
    virtual void pause(long milliseconds);
};
PauseService& pauser();
void setPauseService(std::unique_ptr<PauseService> s);

}
