/*
 * Fills a front page by moving in its two texts.
 */
#include "content/NewspaperContent.h"

#include <utility>

NewspaperContent::NewspaperContent(std::string headline, std::string subheader)
    : _headline(std::move(headline)), _subheader(std::move(subheader)) {}
