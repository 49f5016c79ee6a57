// A UI text table: the file as the game finds it in its texts folder, read through the same
// lookups the screens make (the text of a key, with its placeholders filled).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/UiText.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {
const std::string& Assets() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexidrop-fuzz-texts-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::filesystem::create_directories(pattern + "/texts/En");
        return pattern;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    const std::string_view bytes = fuzz::Text(data, size);
    std::ofstream(Assets() + "/texts/En/common.json", std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    engine::Resources::SetRoot(Assets());
    engine::Prefs::Use(engine::CreateMemoryStore());
    uitext::Reload();
    const auto texts = uitext::ParseTextTable(bytes, "texts/En/common.json");
    size_t looked = 0;
    for (const auto& [key, text] : texts) {
        if (uitext::Get(key) != text) __builtin_trap();  // what the table says is what shows
        (void)uitext::Format(key, {{"n", "3"}, {"score", "{n}"}, {"", "x"}});
        if (++looked == 32) break;
    }
    (void)uitext::Get("no such key");
    uitext::Reload();
    engine::Prefs::Use(nullptr);
    return 0;
}
