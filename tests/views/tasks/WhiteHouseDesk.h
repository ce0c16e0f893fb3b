#pragma once

#include "ScreenWorld.h"

#include "platform/input/InputEvent.h"

#include <string>

// The White House screen in the shipped game, played through the harness by clicking its named
// nodes as a player would, or with the keyboard alone: Tab to the control, then Enter (Space on a
// thumb), and Escape to leave.
class WhiteHouseDesk {
public:
    enum class Input { Mouse, Keyboard };

    inline static const std::string VIEW = "MidCanvas/WhiteHouseView";
    inline static const std::string NEXT = VIEW + "/Controls/NextMessage";
    inline static const std::string ENVELOPE = VIEW + "/Mailbox/Envelope";
    inline static const std::string LEAVE = VIEW + "/Controls/Leave";
    inline static const std::string LAW = VIEW + "/Papers/Law";
    inline static const std::string LETTER = VIEW + "/Papers/Diplomacy";
    inline static const std::string SIGN = VIEW + "/Papers/Signature/Buttons/Sign";
    inline static const std::string VETO = VIEW + "/Papers/Signature/Buttons/Veto";
    inline static const std::string OKAY = VIEW + "/Papers/Okay";
    inline static const std::string PRESIDENT = VIEW + "/Papers/Stamps/President";
    inline static const std::string SECRETARY = VIEW + "/Papers/Stamps/SecretaryOfState";

    explicit WhiteHouseDesk(ScreenWorld& world, Input input = Input::Mouse) : _world(world), _input(input) {}

    // Row numbers start at 1, as the layout names them.
    static std::string Row(int row) { return LAW + "/Votes/Row" + std::to_string(row); }
    static std::string Printed(int row) { return LAW + "/Paper/Policies/Row" + std::to_string(row); }

    // Shows the screen and waits until its buttons have come in.
    bool Enter();
    // Takes the next paper and waits until it lies in the reading position.
    bool TakePaper();
    bool Thumb(int row, bool up);
    // Signs or vetoes and waits until every line is judged and the okay button is up.
    bool Sign();
    bool Veto();
    // Okay under a judged paper; waits until the mailbox is back or the screen has closed.
    bool Okay();
    bool Stamp(bool inPerson);
    bool MailboxBack();
    // Leaves by the leave button, or by Escape from the keyboard.
    bool Leave();
    // Presses a control with the desk's input.
    bool Press(const std::string& path, Platform::Key key = Platform::Key::Enter);

    // The keyboard alone: Tab until the control at `path` has the focus, then Enter or Space.
    bool TabTo(const std::string& path);
    bool KeyPress(const std::string& path, Platform::Key key = Platform::Key::Enter);
    bool Focused(const std::string& path) const;

private:
    bool Decide(const std::string& button);

    ScreenWorld& _world;
    Input _input;
};
