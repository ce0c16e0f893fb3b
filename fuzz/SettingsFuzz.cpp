// A settings set read from any text: a set or a message naming the field, never a throw.
#include "FuzzInput.h"

#include "core/SettingsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::Quiet();
    std::string error;
    const std::optional<Settings> settings =
        SettingsReader::Read(FuzzInput::Text(data, size), "fuzz.json", error);
    if (settings.has_value() == !error.empty()) {
        FuzzInput::Broken("a settings set and an error at once, or neither: " + error);
    }
    if (!settings && error.rfind("fuzz.json: ", 0) != 0) {
        FuzzInput::Broken("the error does not name the file: " + error);
    }
    return 0;
}
