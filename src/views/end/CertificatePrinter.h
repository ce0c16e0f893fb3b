#pragma once

#include "platform/render/ImageData.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"
#include "views/end/CertificateControl.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {
class LayoutFields;
class Node;
} // namespace Platform

// Renders the certificate off screen at a fixed size and keeps it: a web build hands the PNG to the
// hosting page ("printImage", Base64), a desktop build saves it in the player's pictures folder
// without overwriting an earlier one. Layout: <CertificatePrinter width="1024" height="768"/> with a
// child Canvas holding the printed certificate at Canvas/Certificate.
class CertificatePrinter : public Platform::Component {
    FT_COMPONENT(CertificatePrinter)

public:
    struct Result {
        bool ok = false;
        // The saved file, when the picture went to a folder.
        std::optional<std::filesystem::path> file;
    };

    void Configure(const Platform::LayoutFields& fields) override;

    Platform::ImageData Render(const CertificateControl::Content& content);
    Result Print(const CertificateControl::Content& content);

    // The first of certificate.png, certificate-2.png, … that does not exist in `folder`.
    static std::filesystem::path FreeFile(const std::filesystem::path& folder);

    int width() const { return _width; }
    int height() const { return _height; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Platform::Node* _canvas = nullptr;
    CertificateControl* _certificate = nullptr;
    int _width = 1024;
    int _height = 768;
};
