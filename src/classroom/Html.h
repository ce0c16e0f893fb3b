#pragma once

#include <string>
#include <string_view>

namespace Classroom {

// The service's few pages: one template, self-contained (no scripts, fonts or images from
// anywhere else), every inserted text escaped.
class Html {
public:
    static std::string Escape(std::string_view text);
    // A whole page around `body`, which is already HTML.
    static std::string Page(std::string_view title, std::string_view body);
    // The headers every page carries.
    static const char* ContentSecurityPolicy();
};

} // namespace Classroom
