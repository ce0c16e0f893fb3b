#pragma once

#include "audio/SoundInterface.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Renderer.h"

#include <string>
#include <vector>

// Every clip of the game as a grid of names: click one (or pick it with the arrow keys and press
// Enter or Space) to hear it on the sound manager's test channel. Escape closes the board.
class SoundBoard {
public:
    explicit SoundBoard(std::vector<std::string> names);

    // False once the board should close.
    bool Handle(const Platform::InputEvent& event);
    void Draw(Platform::Renderer& renderer);

private:
    void Play(std::size_t index);
    std::size_t Rows(Platform::Vec2 output) const;
    Platform::Rect Cell(std::size_t index, Platform::Vec2 output) const;

    std::vector<std::string> _names;
    std::size_t _selected = 0;
    Lanthorn::Audio::SoundInterface _playing;
    std::string _playingName;
    Platform::Vec2 _output{1280, 720};
};
