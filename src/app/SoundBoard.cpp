/*
 * Lays out sound names in columns that fill the window and plays one at a time, by click or by
 * keyboard. Draw records the output size, and Handle uses it to find the clicked cell and to jump
 * between columns, so input follows the layout last drawn.
 */
#include "SoundBoard.h"

#include "audio/SoundManager.h"

#include <algorithm>

namespace {

constexpr float MARGIN = 24.0f;
constexpr float HEADER = 56.0f;
constexpr float ROW = 30.0f;
constexpr float COLUMN = 300.0f;
const Platform::FontRequest FONT{"Fonts/Lato-Regular.ttf", 18};
const Platform::FontRequest TITLE{"Fonts/Lato-Bold.ttf", 22};

} // namespace

SoundBoard::SoundBoard(std::vector<std::string> names) : _names(std::move(names)) {}

// A height of 720 leaves 640 for rows of 30, which makes 21. The minimum of one keeps Cell from
// dividing by zero.
std::size_t SoundBoard::Rows(Platform::Vec2 output) const {
    return std::max<std::size_t>(1, static_cast<std::size_t>((output.y - HEADER - MARGIN) / ROW));
}

// Fills each column from top to bottom before starting the next. With 21 rows, index 45 lands in
// column 2, row 3, at x 624 and y 146. The 8 and 4 taken off leave gaps between cells.
Platform::Rect SoundBoard::Cell(std::size_t index, Platform::Vec2 output) const {
    const std::size_t rows = Rows(output);
    const auto column = static_cast<float>(index / rows);
    const auto row = static_cast<float>(index % rows);
    return {MARGIN + column * COLUMN, HEADER + row * ROW, COLUMN - 8.0f, ROW - 4.0f};
}

// An index past the end is ignored, which also covers Enter on an empty list. The previous sound
// is stopped first so that two never overlap.
void SoundBoard::Play(std::size_t index) {
    if (index >= _names.size()) {
        return;
    }
    _selected = index;
    _playing.Stop();
    _playingName = _names[index];
    _playing = Lanthorn::Audio::SoundManager::PlayTest(_playingName, 1.0f);
}

// Gives false only for a pressed Escape, the signal to leave; everything else gives true,
// including events it ignores.
bool SoundBoard::Handle(const Platform::InputEvent& event) {
    if (const auto* key = std::get_if<Platform::KeyEvent>(&event); key != nullptr && key->down) {
        const std::size_t rows = Rows(_output);
        switch (key->key) {
        case Platform::Key::Escape:
            return false;
        case Platform::Key::Up:
            _selected = _selected > 0 ? _selected - 1 : 0;
            break;
        case Platform::Key::Down:
            _selected = std::min(_selected + 1, _names.size() - 1);
            break;
        case Platform::Key::Left:
            // Moves a whole column, or stays put when there is none: with 21 rows, 25 goes to 4
            // while 10 remains.
            _selected = _selected >= rows ? _selected - rows : _selected;
            break;
        case Platform::Key::Right:
            // Stays put when the column to the right has no entry in this row, even if it has some
            // higher up.
            _selected = _selected + rows < _names.size() ? _selected + rows : _selected;
            break;
        case Platform::Key::Enter:
        case Platform::Key::Space:
            Play(_selected);
            break;
        default:
            break;
        }
    } else if (const auto* pointer = std::get_if<Platform::PointerEvent>(&event);
               pointer != nullptr && pointer->phase == Platform::PointerPhase::Down) {
        for (std::size_t i = 0; i < _names.size(); ++i) {
            if (Cell(i, _output).Contains(pointer->position)) {
                Play(i);
            }
        }
    }
    return true;
}

void SoundBoard::Draw(Platform::Renderer& renderer) {
    _output = renderer.outputSize();
    // Once the sound has ended this turns false, and both the status text and the highlight go
    // back to normal.
    const bool playing = _playing.isPlaying() && _playing.name() == _playingName;
    const std::string status =
        playing ? "Playing: " + _playingName : "Click a sound, or use the arrows and Enter";
    renderer.DrawText("Sound board - " + status, TITLE, Platform::Transform2D::Translation({MARGIN, 16}),
                      {1, 1, 1, 1});
    for (std::size_t i = 0; i < _names.size(); ++i) {
        const Platform::Rect cell = Cell(i, _output);
        const bool current = playing && _names[i] == _playingName;
        // The playing colour wins over the selection colour, as a played entry is usually the
        // selected one too.
        const Platform::Color fill = current          ? Platform::Color{0.85f, 0.65f, 0.2f, 1}
                                     : i == _selected ? Platform::Color{0.3f, 0.42f, 0.6f, 1}
                                                      : Platform::Color{0.18f, 0.28f, 0.42f, 1};
        renderer.FillRect(Platform::Transform2D::Translation({cell.x, cell.y}), {cell.width, cell.height},
                          fill);
        renderer.DrawText(_names[i], FONT, Platform::Transform2D::Translation({cell.x + 8, cell.y + 3}),
                          {1, 1, 1, 1});
    }
}
