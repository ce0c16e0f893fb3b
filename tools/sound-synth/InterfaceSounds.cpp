/*
 * Builds the short sounds for clicks, toggles, tooltips, answers and the title screen, and
 * registers them by name. Each builder mixes glides, filtered noise, mallets or bells into one
 * buffer with Add, then calls Finish as the last step. AddInterfaceSounds is the way in: it stores
 * the builders as callables and renders nothing itself. The builders share no state, so they can
 * run in any order.
 */
#include "Dsp.h"
#include "Effects.h"
#include "Harmony.h"
#include "Mallets.h"
#include "Percussion.h"
#include "Recipes.h"

namespace Synth {

namespace {

Samples Click() {
    Samples out(Frames(0.08));
    Add(out, NoiseTap(71, 3200.0f, 1.8f, 0.006f), 0, 1.0f);
    Add(out, Glide(1800.0f, 1200.0f, 0.05, 0.012f), 0, 0.5f);
    Finish(out, 0.6f, 0.0005);
    return out;
}

// Built like Click but lower and quieter: the noise is centred at 600 Hz instead of 3200, and
// Finish gets 0.45 instead of 0.6.
Samples DisabledClick() {
    Samples out(Frames(0.12));
    Add(out, NoiseTap(73, 600.0f, 1.2f, 0.012f), 0, 1.0f);
    Add(out, Glide(220.0f, 180.0f, 0.1, 0.03f, 0.5f), 0, 0.6f);
    Finish(out, 0.45f, 0.0005);
    return out;
}

Samples TwoNotes(float first, float second, double gap, float peak) {
    // The second mallet lasts 0.4 s from the gap onward, so 0.45 leaves 0.05 s to spare. Lengthen
    // this if either mallet gets longer.
    Samples out(Frames(gap + 0.45));
    Add(out, Mallet(first, 0.35f), 0, 1.0f);
    Add(out, Mallet(second, 0.4f), Frames(gap), 1.0f);
    Finish(out, peak);
    return out;
}

Samples Hover() {
    Samples out = Glide(2400.0f, 2600.0f, 0.05, 0.01f);
    Finish(out, 0.2f, 0.001);
    return out;
}

Samples MoveIndicator() {
    Samples out(Frames(0.22));
    Add(out, Glide(600.0f, 1100.0f, 0.12, 0.04f, 0.3f), 0, 1.0f);
    Add(out, NoiseTap(79, 2000.0f, 1.0f, 0.005f), 0, 0.4f);
    Finish(out, 0.55f);
    return out;
}

Samples TooltipExpand() {
    Samples out(Frames(0.3));
    Add(out, SweptNoise(83, 0.22, 1200, 4800, 1.0f, 0.6f), 0, 0.5f);
    Add(out, Glide(700.0f, 1400.0f, 0.2, 0.08f), Frames(0.04), 0.5f);
    Finish(out, 0.5f);
    return out;
}

Samples Arpeggiated(std::string_view notes, double step, float ring, float peak) {
    // Only the first chord is used, so anything after a bar sign is ignored, and the text must
    // hold at least one note or front() has nothing to return. The chord is copied because the
    // list it comes from is a temporary.
    const auto pitches = Progression(notes).front();
    // The last bell starts one step before the ring begins to count, so it fits with a step left
    // over. "G5 D6" at 0.11 with a 0.5 s ring takes 0.72 s, and its last bell ends at 0.61.
    Samples out(Frames(step * static_cast<double>(pitches.size()) + ring));
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        Add(out, Bell(MidiToHz(static_cast<float>(pitches[i])), ring), Frames(step * static_cast<double>(i)),
            1.0f);
    }
    Finish(out, peak);
    return out;
}

Samples MailArrived() {
    return Arpeggiated("G5 D6", 0.11, 0.5f, 0.6f);
}

Samples WrongChoice() {
    Samples out(Frames(0.6));
    Add(out, Glide(311.0f, 300.0f, 0.25, 0.12f, 0.6f), 0, 1.0f);
    Add(out, Glide(233.0f, 220.0f, 0.33, 0.15f, 0.6f), Frames(0.22), 1.0f);
    Finish(out, 0.6f);
    return out;
}

Samples RightChoice() {
    return Arpeggiated("C6 E6 G6 C7", 0.06, 0.6f, 0.55f);
}

// Each issue gets its own little motif so the choice is heard as well as seen.
Samples IssueMotif(std::string_view notes) {
    const auto pitches = Progression(notes).front();
    // Each mallet lasts 0.55 s, which must stay below the 0.6 added here. Four notes give 0.96 s,
    // with the last one sounding from 0.27 to 0.82.
    Samples out(Frames(0.09 * static_cast<double>(pitches.size()) + 0.6));
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        Add(out, Mallet(MidiToHz(static_cast<float>(pitches[i])), 0.55f),
            Frames(0.09 * static_cast<double>(i)), 1.0f);
    }
    Finish(out, 0.6f);
    return out;
}

Samples TitleEnter() {
    Samples out(Frames(1.4));
    Add(out, SweptNoise(89, 0.8, 300, 3500, 0.7f, 0.75f), 0, 0.45f);
    // A D major chord struck at once while the 0.8 s noise is still sounding. Four bells at 0.25
    // add up to a gain of 1.
    for (float hz : {293.66f, 369.99f, 440.0f, 587.33f}) {
        Add(out, Bell(hz, 1.0f), Frames(0.55), 0.25f);
    }
    Finish(out, 0.7f);
    return out;
}

Samples TitleExit() {
    // The sweep itself is the buffer, so its 0.9 s sets the length of the whole sound.
    Samples out = SweptNoise(97, 0.9, 3200, 350, 0.7f, 0.3f);
    Add(out, Glide(600.0f, 300.0f, 0.7, 0.25f, 0.2f), Frames(0.1), 0.3f);
    Finish(out, 0.65f);
    return out;
}

} // namespace

void AddInterfaceSounds(Recipes& recipes) {
    recipes.push_back({"ui_click", Click, 0.3f});
    recipes.push_back({"ui_click_disabled", DisabledClick, 0.3f});
    // On and off use the same two pitches in opposite order, a fifth up and a fifth down. The
    // lambda is needed because a recipe's function takes no arguments.
    recipes.push_back({"ui_toggle_on", [] { return TwoNotes(880.0f, 1318.5f, 0.06, 0.5f); }, 0.3f});
    recipes.push_back({"ui_toggle_off", [] { return TwoNotes(1318.5f, 880.0f, 0.06, 0.45f); }, 0.3f});
    recipes.push_back({"ui_hover", Hover, 0.3f});
    recipes.push_back({"click_to_move_indicator", MoveIndicator, 0.3f});
    recipes.push_back({"tooltip_expand", TooltipExpand, 0.3f});
    recipes.push_back({"nice_nav_08", MailArrived, 0.3f});
    recipes.push_back({"two_tone_23d", WrongChoice, 0.3f});
    recipes.push_back({"success_light_18", RightChoice, 0.3f});
    recipes.push_back({"toggle_deficit", [] { return IssueMotif("C5 G5"); }, 0.3f});
    recipes.push_back({"toggle_education", [] { return IssueMotif("D5 F#5 A5"); }, 0.3f});
    recipes.push_back({"toggle_energy", [] { return IssueMotif("E5 B5 E6"); }, 0.3f});
    recipes.push_back({"toggle_youth", [] { return IssueMotif("G5 A5 B5 D6"); }, 0.3f});
    recipes.push_back({"toggle_health", [] { return IssueMotif("F5 A5 C6"); }, 0.3f});
    recipes.push_back({"toggle_security", [] { return IssueMotif("A4 E5 A5"); }, 0.3f});
    recipes.push_back({"title_screen_enter", TitleEnter, 0.3f});
    recipes.push_back({"title_screen_exit", TitleExit, 0.3f});
}

} // namespace Synth
