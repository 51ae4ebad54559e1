#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <utility>

// The last guard against exceptions: one that escaped the code meant to handle it is
// reported (a line in the log, a message once the event loop runs again) instead of
// unwinding through Qt's event dispatch, which would end the program.
class brxTLastGuard
{
public:
    // Runs AWork; an exception that leaves it is reported as stopping AWhere, and its text
    // returned. Nothing when AWork ended normally.
    template <class TWork> static std::optional<QString> Run(const char *AWhere, TWork &&AWork)
    {
        try {
            std::forward<TWork>(AWork)();
            return std::nullopt;
        } catch (const std::exception &AError) {
            return Report(AWhere, AError.what());
        } catch (...) {
            return Report(AWhere, "an error of unknown kind");
        }
    }

    // The log line at once, the message from the event loop; the text of AWhat.
    static QString Report(const char *AWhere, const char *AWhat);
};
