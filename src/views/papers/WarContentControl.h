#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentName.h"

#include <string>
#include <vector>

class WarContent;

namespace Platform {
class Text;
}

// The declaration of war: the war's description, one paragraph per line, in three paragraphs.
// Layout: <WarContentControl/> with the text children Paragraph1, Paragraph2 and Paragraph3.
class WarContentControl : public Platform::Component {
    FT_COMPONENT(WarContentControl)

public:
    void SetContent(const WarContent& content);

    // Splits at every "\r\n" or "\n", keeping empty pieces.
    static std::vector<std::string> SplitLines(const std::string& text);

    const Platform::Text* paragraph(int index) const;

protected:
    void Awake() override;

private:
    void Print();

    Platform::Text* _paragraph1 = nullptr;
    Platform::Text* _paragraph2 = nullptr;
    Platform::Text* _paragraph3 = nullptr;
    std::vector<std::string> _lines;
};
