#pragma once

#include <filesystem>
#include <optional>

class Game;

// The moments of a term worth a picture: each time the year's clock passes a quarter, so that the
// pictures show the clock running down and the meters moving from year to year.
class TermPictures {
public:
    explicit TermPictures(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // The file for the next frame's picture when the clock has passed a quarter since the last call:
    // turn<T>-<25|50|75>.png.
    std::optional<std::filesystem::path> Due(Game& game);
    std::filesystem::path End() const { return _folder / "end.png"; }

private:
    static constexpr int QUARTERS = 3;

    std::filesystem::path _folder;
    int _turn = -1;
    int _taken = 0;
};
