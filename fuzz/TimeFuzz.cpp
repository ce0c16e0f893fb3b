// The text forms of time spans (play time) and local dates (save stamps) as saves hold them: any
// text parses or is refused, and a parsed value prints as text that parses to the same value.
#include "FuzzInput.h"

#include "platform/service/LocalDateTime.h"
#include "platform/service/TimeSpan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzInput::Text(data, size);
    if (const auto span = Platform::TimeSpan::Parse(text)) {
        const std::string printed = span->ToString();
        if (Platform::TimeSpan::Parse(printed) != span) {
            FuzzInput::Broken("the span " + text + " prints as " + printed + ", which reads differently");
        }
        const Platform::TimeSpan sum = *span + Platform::TimeSpan::FromSeconds(1.5);
        sum.ToString();
    }
    if (const auto date = Platform::LocalDateTime::Parse(text)) {
        const std::string printed = date->ToString();
        if (Platform::LocalDateTime::Parse(printed) != date) {
            FuzzInput::Broken("the date " + text + " prints as " + printed + ", which reads differently");
        }
    }
    return 0;
}
