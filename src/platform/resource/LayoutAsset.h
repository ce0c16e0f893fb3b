#pragma once

#include <pugixml.hpp>

#include <string>

namespace Platform {

// A parsed layout file (a view or a template), shared by every instance made from it.
struct LayoutAsset {
    std::string path; // under the asset folder, e.g. "Views/HudView.xml"
    pugi::xml_document document;

    pugi::xml_node root() const { return document.child("Node"); }
};

} // namespace Platform
