#pragma once
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Every line goes to stderr and is kept until the next state dump takes it.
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
};

} // namespace engine
