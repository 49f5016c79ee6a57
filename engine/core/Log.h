#pragma once
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Every line is kept until the next state dump takes it. Warnings and errors are also echoed
// to stderr; information lines only when the echo level asks for them (--verbose), so a
// player's terminal stays quiet.
class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // Lines written since the previous call, oldest first.
    static std::vector<LogLine> TakeRecent();
    // Silences stderr echo (tests that provoke errors on purpose).
    static void SetEcho(bool on);
    // The least level echoed to stderr; Warning unless set.
    static void SetEchoLevel(LogLevel least);
};

}  // namespace engine
