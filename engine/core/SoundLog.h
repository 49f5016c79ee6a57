#pragma once
#include <string>
#include <vector>

namespace engine {

// Names of the sound operations played, kept for the state dump (headless runs have no
// speaker, so this is how scripts hear the game).
class SoundLog {
public:
    static void Record(const std::string& name) {
        auto& l = List();
        if (l.size() > 10000) l.erase(l.begin(), l.begin() + 5000);
        l.push_back(name);
    }
    static std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(List());
        return out;
    }

private:
    static std::vector<std::string>& List() {
        static std::vector<std::string> names;
        return names;
    }
};

}  // namespace engine
