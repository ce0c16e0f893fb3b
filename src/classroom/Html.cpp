/*
 * Builds the HTML pages as strings: Page wraps a body in the fixed head, style sheet and header,
 * and Escape makes plain text fit for insertion. Page escapes the title but inserts the body as it
 * stands, so callers have to run each value through Escape while building the body.
 */
#include "classroom/Html.h"

namespace Classroom {

// Works in a single pass, so the ampersands it writes are not escaped again: a<b & c becomes
// a&lt;b &amp; c. Both kinds of quote are replaced as well, which lets the result stand inside a
// quoted attribute.
std::string Html::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Everything not named here falls under default-src and is blocked, scripts and images included.
// Inline styles have to be allowed because Page carries its style sheet in the document. The last
// two directives do not fall back to default-src, so they must be spelled out.
const char* Html::ContentSecurityPolicy() {
    return "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; frame-ancestors 'none'";
}

std::string Html::Page(std::string_view title, std::string_view body) {
    std::string page = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)";
    page += Escape(title);
    // The raw literal ends at the first closing parenthesis followed directly by a double quote,
    // so the style sheet must not contain that pair.
    page += R"( · First Term classroom</title>
<style>
body{margin:0;font-family:Lato,"Helvetica Neue",Arial,sans-serif;background:#f4f1e8;color:#1d2a3a}
header{background:#1d3557;color:#fff;padding:14px 28px;display:flex;align-items:center;gap:16px}
header h1{font-size:20px;margin:0;font-weight:700;letter-spacing:.5px}
header form{margin-left:auto}
main{max-width:1100px;margin:24px auto;padding:0 20px}
.card{background:#fff;border-radius:8px;box-shadow:0 1px 3px rgba(0,0,0,.15);padding:20px 24px;margin-bottom:20px}
h2{margin:0 0 12px;font-size:18px;color:#1d3557}
table{border-collapse:collapse;width:100%;font-size:14px}
th,td{text-align:left;padding:7px 8px;border-bottom:1px solid #e3ddd0;vertical-align:top}
th{background:#efe9da;font-weight:700}
label{display:block;margin:10px 0 4px;font-weight:700}
input[type=text],input[type=password]{font-size:16px;padding:8px;width:260px;border:1px solid #b9b09a;border-radius:4px}
button,a.button{font-size:14px;padding:7px 14px;border:0;border-radius:4px;background:#c1121f;color:#fff;cursor:pointer;text-decoration:none;display:inline-block}
button.quiet,a.quiet{background:#457b9d}
.note{color:#5c6670;font-size:13px}
.error{background:#fde2e1;color:#8a1c14;padding:10px 14px;border-radius:4px}
.code{font-family:"Courier Prime",monospace;font-size:22px;letter-spacing:2px;background:#efe9da;padding:6px 12px;border-radius:4px}
.counters{font-size:12px;color:#3a4550}
.actions{display:flex;gap:8px;align-items:center;flex-wrap:wrap;margin-top:12px}
.actions.tight{margin-top:0;flex-wrap:nowrap}
form{margin:0}
</style></head><body>
<header><h1>First Term · classroom</h1></header>
<main>)";
    page += body;
    page += "</main></body></html>\n";
    return page;
}

} // namespace Classroom
