/*
 * Builds skits and their single lines, moving texts and the line list into place.
 */
#include "content/SkitContent.h"

SkitContent::Dialog::Dialog(Speaker speaker, Image image, std::string content)
    : _speaker(speaker), _image(image), _content(std::move(content)) {}

SkitContent::SkitContent(std::string id, std::vector<Dialog> dialogs)
    : _id(std::move(id)), _dialogs(std::move(dialogs)) {}
