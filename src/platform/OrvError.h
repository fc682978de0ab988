#pragma once

#include <QString>

#include <stdexcept>

namespace orv {

// The one exception type for run-time errors. Procedures that "ignore errors and go on"
// catch it at the step where they carry on; nothing else should leave a slot or handler.
class OrvError : public std::runtime_error
{
public:
    explicit OrvError(const QString &message, int number = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_number(number)
    {
    }

    QString message() const { return m_message; }
    int number() const { return m_number; }

private:
    QString m_message;
    int m_number = 0;
};

// Runs one step of a procedure that skips a failing step and goes on with the next one.
template<typename Step>
void SkipOnError(Step step)
{
    try {
        step();
    } catch (const OrvError &) {
    }
}

} // namespace orv
