#pragma once

#include <string>

// What the site that serves the web build sets for it in its site.json, read by the page.
namespace SiteSettings {

// Points the game's web configuration (WebConfig.json in the asset folder) at the web service the
// site names, so a school can host the service beside the game on one origin. Without one, the
// shipped configuration stands. False, with a logged error, when the configuration cannot be changed.
bool ApplyServiceAddress(const std::string& assetDir);

} // namespace SiteSettings
