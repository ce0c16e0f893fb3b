/*
 * Holds a skit as an id and an ordered list of lines, each joining a speaker, a picture and a
 * text. Both classes are filled by their constructors and only read afterwards. The two tables at
 * the end give the names of speakers and pictures to code that uses Utils::EnumNames.
 */
#pragma once

#include "util/EnumNames.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One intermission skit: the two anchors' lines in order.
class SkitContent {
public:
    enum class Speaker : int { Ted = 0, Jane = 1 };
    enum class Image : int { Inauguration = 0, PressConference = 1, GoodWar = 2, BadWar = 3 };

    // Each line carries its own picture, so the image can change in the middle of a skit.
    class Dialog {
    public:
        Dialog(Speaker speaker, Image image, std::string content);

        Speaker speaker() const { return _speaker; }
        // The picture shown behind the line.
        Image image() const { return _image; }
        const std::string& content() const { return _content; }

    private:
        Speaker _speaker;
        Image _image;
        std::string _content;
    };

    SkitContent(std::string id, std::vector<Dialog> dialogs);

    const std::string& id() const { return _id; }
    // Returns a reference into the skit, so it must not be used after the skit is gone.
    const std::vector<Dialog>& dialogs() const { return _dialogs; }

private:
    std::string _id;
    std::vector<Dialog> _dialogs;
};

namespace Utils {

// Each speaker added to the enum needs an entry here too.
template <>
struct EnumNames<SkitContent::Speaker> {
    static constexpr std::string_view typeName = "SkitContent::Speaker";
    static constexpr std::pair<SkitContent::Speaker, std::string_view> entries[] = {
        {SkitContent::Speaker::Ted, "Ted"}, {SkitContent::Speaker::Jane, "Jane"}};
};

// Kept in step with Image by hand, like the table above.
template <>
struct EnumNames<SkitContent::Image> {
    static constexpr std::string_view typeName = "SkitContent::Image";
    static constexpr std::pair<SkitContent::Image, std::string_view> entries[] = {
        {SkitContent::Image::Inauguration, "Inauguration"},
        {SkitContent::Image::PressConference, "PressConference"},
        {SkitContent::Image::GoodWar, "GoodWar"},
        {SkitContent::Image::BadWar, "BadWar"},
    };
};

} // namespace Utils
