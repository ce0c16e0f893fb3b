/*
 * Registers the five music pieces by name along with the functions that render them; nothing is
 * rendered here, and all share one quality value.
 */
#include "Music.h"
#include "Recipes.h"

namespace Synth {

void AddMusic(Recipes& recipes) {
    const float quality = 0.0f;
    recipes.push_back({"Marble Desk Intro", StatelyIntro, quality});
    recipes.push_back({"Marble Desk Brass Loop", BrassMenuLoop, quality});
    recipes.push_back({"Marble Desk Level", PeacetimeTheme, quality});
    recipes.push_back({"news_jingle", NewsJingle, quality});
    recipes.push_back({"Marble Desk War", WartimeTheme, quality});
}

} // namespace Synth
