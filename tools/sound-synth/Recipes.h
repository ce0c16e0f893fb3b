#pragma once

#include "Sound.h"

#include <functional>
#include <string>
#include <vector>

namespace Synth {

struct Recipe {
    std::string name; // the clip name, which is also the file name without ".ogg"
    std::function<Samples()> make;
    float quality; // Vorbis quality, -0.1 .. 1
};

using Recipes = std::vector<Recipe>;

void AddMusic(Recipes& recipes);
void AddPaperSounds(Recipes& recipes);
void AddInterfaceSounds(Recipes& recipes);
void AddGameCues(Recipes& recipes);
void AddCrowdSounds(Recipes& recipes);
void AddStingers(Recipes& recipes);
void AddTravelSounds(Recipes& recipes);

} // namespace Synth
