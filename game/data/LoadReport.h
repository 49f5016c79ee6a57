#pragma once
#include <string>
#include <vector>

// Where the loaders put their complaints: each one goes to the log at once and, when a
// caller wants the list (the level checker, tests), is kept in its words as well.
class LoadReport {
public:
    explicit LoadReport(std::vector<std::string>* sink = nullptr) : sink_(sink) {}

    // A value the loader mended; the level still plays.
    void Warning(const std::string& where, const std::string& what);
    // A whole file the loader had to replace.
    void Error(const std::string& where, const std::string& what);

    int Count() const { return count_; }

private:
    void Keep(const std::string& line);
    std::vector<std::string>* sink_;
    int count_ = 0;
};
